// Stored texts that the record reads back as numbers: whatever a damaged or edited store
// holds must come back as a usable value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/pref_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setSink([](auto&&...) {});
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto& store = engine::KeyValueStore::main();
  store.setString("TimeGoldBeginTime", text);
  store.setString("unlockedMans", text);
  if (!std::isfinite(PrefManager::getTimeGoldBeginTime())) __builtin_trap();
  PrefManager::getUnlockedMan();
  store.deleteAll();
  return 0;
}
