/*
 * Checks a fetched configuration document and prepares the contents of two cache files without
 * writing them. The tunables are picked out, normalised and tried on a throwaway RemoteConfig,
 * then the sale text is parsed. The list is returned only when both parts pass, so the caller gets
 * both files or none.
 */
#include "economy/remote_cache_files.hpp"

#include <array>
#include <string_view>

#include "economy/path_helper.hpp"
#include "economy/remote_config.hpp"
#include "economy/remote_config_file.hpp"
#include "economy/sale_config_file.hpp"
#include "engine/io/json_limits.hpp"

namespace {

// The fields of RemoteConfig, the keys of "remote.data".
constexpr std::array<std::string_view, 15> kTunables = {
    "interstitial_pause_interval",
    "interstitial_level_interval",
    "interstitial_level_show",
    "banner_level_show",
    "interstitial_time_interval",
    "hint_free_level",
    "hint_hand_level_max",
    "promote_man_id",
    "promote_man_level",
    "fiveStarRateLevel",
    "collectStarShowCount",
    "freePrize_status",
    "timeGold_total",
    "timeGold_count",
    "interstitial_level_interval_new",
};

// Remote configuration services hand every value over as text: "12" or "[5,4,3]" is read as
// the number or list it spells. promote_man_id is text in the file.
nlohmann::json tunableValue(std::string_view key, const nlohmann::json& value) {
  // Without the exception the skin id "18" would turn into the number 18. Text that spells
  // something else, such as "true", stays text and is left for the probe below to judge.
  if (key == "promote_man_id" || !value.is_string()) return value;
  std::string error;
  auto parsed = engine::parseJson(value.get<std::string>(), error);
  return parsed && (parsed->is_number() || parsed->is_array()) ? *parsed : value;
}

}  // namespace

std::optional<std::vector<platform::RemoteCacheFile>> remoteCacheFiles(
    const nlohmann::json& document, std::string& problem) {
  if (!document.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  nlohmann::json tunables = nlohmann::json::object();
  // Keys outside the list are dropped, and listed keys the document lacks are left out, so the
  // record keeps its built-in values for them.
  for (auto key : kTunables) {
    auto it = document.find(std::string(key));
    if (it != document.end()) tunables[std::string(key)] = tunableValue(key, *it);
  }
  std::string text = tunables.dump();
  RemoteConfig probe;
  // RemoteConfig::init() reads the cached file with this same function, so the text is tested just
  // as it will be used; an empty answer means no problem.
  if (auto unused = applyRemoteConfigText(probe, text); !unused.empty()) {
    problem = "remote.data: " + unused;
    return std::nullopt;
  }
  std::vector<platform::RemoteCacheFile> files;
  files.push_back({PathHelper::CACHE_REMOTE_CONFIG_FILE(), text});

  platform::RemoteCacheFile sale{PathHelper::CACHE_SALE_REMOTE_CONFIG_FILE(), std::nullopt};
  if (auto it = document.find(kSaleConfigRemoteKey); it != document.end()) {
    if (!it->is_string()) {
      problem = std::string(kSaleConfigRemoteKey) + " is not text";
      return std::nullopt;
    }
    SaleText offers = readSaleText(it->get<std::string>());
    // One problem rejects the whole sale text, and so does a text without offers; only a missing
    // key leaves the content unset.
    if (!offers.problems.empty() || offers.offers.empty()) {
      problem = std::string(kSaleConfigRemoteKey) + ": " +
                (offers.problems.empty() ? "no offer" : offers.problems.front());
      return std::nullopt;
    }
    sale.content = it->get<std::string>();
  }
  files.push_back(std::move(sale));
  return files;
}
