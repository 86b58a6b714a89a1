// Every loader of JSON text, fed the same bytes: the bounded parser, the scene reader, the
// cached remote and sale configurations, a fetched remote configuration document, hint files and
// the section catalogue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/hint_bean.hpp"
#include "core/section_config.hpp"
#include "economy/remote_cache_files.hpp"
#include "economy/remote_config.hpp"
#include "economy/remote_config_file.hpp"
#include "economy/sale_config_file.hpp"
#include "engine/io/json_limits.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/system/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setSink([](auto&&...) {});
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto parsed = engine::parseJson(text, error)) {
    engine::SceneFiles::buildObject(*parsed, "fuzz");
    platform::remoteConfigValues(*parsed, error);
    remoteCacheFiles(*parsed, error);
  }
  RemoteConfig config;
  applyRemoteConfigText(config, text);
  readSaleText(text);
  HintBeanList::parse(text, "fuzz");
  for (auto line : SectionConfig::splitLines(text))
    SectionConfig::parseLine(line, 1);
  return 0;
}
