/*
 * Turns JSON configuration into banner, interstitial and rewarded units. LoadResource fetches the
 * text, FromText parses it, and FromJson passes each kind to readKind, which hands the default and
 * custom entries to readBanner or readPaced. Input of the wrong shape is logged and then skipped
 * or left at defaults, so the caller still gets a settings object. The units are only filled here;
 * initialising them is a separate step.
 */
#include "ads/ads_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace {

using nlohmann::json;
constexpr const char* kLog = "Ads";

void problem(const std::string& where, const std::string& what) {
  engine::Log::warning(kLog, "#ADS: settings " + where + ": " + what);
}

// An absent key is normal and stays silent. The assignment happens only after a successful
// conversion, so a value of the wrong kind leaves the old one in out.
template <class T>
void read(const json& j, const char* key, T& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    problem(where, std::string("\"") + key + "\" has the wrong kind; default kept");
  }
}

// Starts from a default IntervalsSetting, so a partial object changes just the delays it names.
IntervalsSetting readSetting(const json& j, const std::string& where) {
  IntervalsSetting s;
  if (!j.is_object()) {
    problem(where, "not an object");
    return s;
  }
  read(j, "delayBetweenAds", s.delayBetweenAds, where);
  read(j, "delayOnStart", s.delayOnStart, where);
  return s;
}

void readCommon(const json& j, AdUnit& unit, const std::string& where) {
  read(j, "identifier", unit.identifier, where);
}

// The where text grows with the nesting, so a warning names the exact place, such as
// interstitials.custom[1].intervalsCustom[0].setting.
void readPaced(const json& j, AdUnitDelayed& unit, const std::string& where) {
  readCommon(j, unit, where);
  read(j, "isShowAdsBreakPopup", unit._isShowAdsBreakPopup, where);
  if (auto it = j.find("intervals"); it != j.end())
    unit.intervals.intervals = readSetting(*it, where + ".intervals");
  if (auto it = j.find("intervalsCustom"); it != j.end()) {
    if (!it->is_array()) {
      problem(where, "\"intervalsCustom\" is not a list");
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& r = (*it)[i];
      std::string at = where + ".intervalsCustom[" + std::to_string(i) + "]";
      if (!r.is_object()) {
        problem(at, "not an object; skipped");
        continue;
      }
      IntervalsSettingRule rule;
      read(r, "afterMinutes", rule.afterMinutes, at);
      if (auto s = r.find("setting"); s != r.end()) rule.setting = readSetting(*s, at + ".setting");
      // Rules keep the order of the JSON list. GetCurrentRule stops at the first one not yet due,
      // so the configuration must list them by rising afterMinutes.
      unit.intervals.intervalsCustom.push_back(rule);
    }
  }
}

void readBanner(const json& j, MaxAdsBannerUnit& unit, const std::string& where) {
  readCommon(j, unit, where);
  read(j, "isShowOnLoad", unit.isShowOnLoad, where);
  // Preset so that a missing key passes the check below without a warning. The match is
  // case-sensitive: "top" is reported and Bottom is used.
  std::string position = "Bottom";
  read(j, "adPosition", position, where);
  if (position == "Top")
    unit.adPosition = BannerAdUnit::Position::Top;
  else if (position == "Bottom")
    unit.adPosition = BannerAdUnit::Position::Bottom;
  else
    problem(where, "\"adPosition\" is \"" + position + "\", not Top or Bottom; Bottom used");
}

// T is the unit type to create for custom entries, and reader fills one unit from its JSON object.
// A bad default entry does not stop the custom list from being read.
template <class T, class Units, class Reader>
void readKind(const json& config, const char* key, Units& units, Reader reader) {
  auto it = config.find(key);
  if (it == config.end()) return;
  if (!it->is_object()) {
    problem(key, "not an object");
    return;
  }
  if (auto d = it->find("default"); d != it->end()) {
    // The default unit already exists in the group, so it is filled in place.
    if (d->is_object())
      reader(*d, units.adUnit(), std::string(key) + ".default");
    else
      problem(std::string(key) + ".default", "not an object");
  }
  if (auto c = it->find("custom"); c != it->end()) {
    if (!c->is_array()) {
      problem(key, "\"custom\" is not a list");
      return;
    }
    for (std::size_t i = 0; i < c->size(); ++i) {
      std::string where = std::string(key) + ".custom[" + std::to_string(i) + "]";
      const json& u = (*c)[i];
      std::string name;
      // The order of these tests matters: indexing a const JSON value is valid only once it is
      // known to be an object that has the key. The last test also stores the name, and an empty
      // one is refused because GetAdUnit takes it to mean the default unit.
      if (!u.is_object() || !u.contains("name") || !u["name"].is_string() ||
          (name = u["name"].get<std::string>()).empty()) {
        problem(where, "a custom unit needs a name; skipped");
        continue;
      }
      auto unit = std::make_unique<T>(name);
      reader(u, *unit, where);
      units.addCustom(std::move(unit));
    }
  }
}

}  // namespace

std::shared_ptr<AdsSettings> AdsSettings::FromJson(const json& config) {
  auto settings = std::make_shared<AdsSettings>();
  if (!config.is_object()) {
    problem("", "not a JSON object; units have no identifiers");
    return settings;
  }
  readKind<MaxAdsBannerUnit>(config, "banners", settings->_bannerUnits, readBanner);
  readKind<MaxAdsInterstitialAdUnit>(config, "interstitials", settings->_interstitialUnits,
                                     readPaced);
  readKind<MaxAdsRewardedAdUnit>(config, "rewardeds", settings->_rewardedVideoUnits, readPaced);
  return settings;
}

std::shared_ptr<AdsSettings> AdsSettings::FromText(std::string_view text) {
  // With exceptions off, malformed text parses to a discarded value. That is not an object, so
  // FromJson logs it and returns units at their defaults.
  return FromJson(json::parse(text, nullptr, false));
}

std::shared_ptr<AdsSettings> AdsSettings::LoadResource(std::string_view path) {
  auto text = engine::Resources::loadText(path);
  if (!text) {
    problem(std::string(path), "resource missing; units have no identifiers");
    return std::make_shared<AdsSettings>();
  }
  return FromText(*text);
}
