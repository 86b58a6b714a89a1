// The --script reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_script.hpp"
#include "engine/system/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The initialiser of a static runs once, so the first input silences the log and later inputs
  // skip this step.
  static const bool quiet = [] {
    engine::Log::setSink([](auto&&...) {});
    return true;
  }();
  (void)quiet;
  engine::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
