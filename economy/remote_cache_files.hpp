#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/remote_config/desktop_remote_config.hpp"

// What a fetched remote configuration makes of the game's cached files: "remote.data" holds
// the document's keys that are tunables of RemoteConfig (numbers, or text that reads as one),
// "sale_remote.data" the sale lines of its "sale_config" text (removed when the document has
// none). None, with the reason in `problem`, when a tunable or the sale text cannot be used:
// then neither file changes.
std::optional<std::vector<platform::RemoteCacheFile>> remoteCacheFiles(
    const nlohmann::json& document, std::string& problem);

// The document key whose text becomes "sale_remote.data".
inline constexpr const char* kSaleConfigRemoteKey = "sale_config";
