#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.hpp"
#include "platform/remote_config/remote_config_service.hpp"

namespace platform {

// The values of a fetched or kept document as text by key, or none (with the reason in
// `problem`) when it is not a JSON object of non-null values.
std::optional<std::map<std::string, std::string>> remoteConfigValues(const nlohmann::json& document,
                                                                     std::string& problem);

// A file the game derives from a fetched document; written when the values are activated.
struct RemoteCacheFile {
  std::filesystem::path path = {};
  std::optional<std::string> content = {};  // none: the file is removed
};

// The desktop remote configuration: one JSON object of key/value pairs fetched from the address
// in the setting `remote_config.url` (empty: defaults only), within `remote_config.timeout`
// seconds. Activated values are kept in the data directory's "remote_config.json", so a start
// without network answers the last ones; a fetch that fails or does not validate changes nothing.
class DesktopRemoteConfig : public RemoteConfigService {
 public:
  // Answers the files the game derives from a fetched document, or none (with the reason in
  // `problem`) when the document cannot be used; then the fetch counts as invalid.
  using CacheFiles = std::function<std::optional<std::vector<RemoteCacheFile>>(
      const nlohmann::json& document, std::string& problem)>;

  explicit DesktopRemoteConfig(std::filesystem::path dataDir);

  void setCacheFiles(CacheFiles cacheFiles) { cacheFiles_ = std::move(cacheFiles); }

  void SetDefaults(const Defaults& defaults) override;
  void FetchAsync(std::chrono::seconds cacheExpiration, FetchDone done) override;
  ConfigInfo Info() const override { return info_; }
  bool ActivateFetched() override;
  ConfigValue GetValue(std::string_view key) const override;

  std::filesystem::path keptValuesFile() const { return dataDir_ / "remote_config.json"; }

 private:
  void answered(const engine::WebResponse& response, const std::string& where);
  void failed(FetchFailureReason reason);
  void loadKept();

  std::filesystem::path dataDir_;
  CacheFiles cacheFiles_;
  Defaults defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::optional<nlohmann::json> fetchedDocument_;
  std::vector<RemoteCacheFile> fetchedFiles_;
  ConfigInfo info_;
  engine::WebRequestHandle request_;
  FetchDone done_;
};

}  // namespace platform
