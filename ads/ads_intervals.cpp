#include "ads/ads_intervals.hpp"

#include <algorithm>
#include <charconv>

#include "ads/ad_unit.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/clock.hpp"
#include "engine/system/log.hpp"

namespace {

using Seconds = std::chrono::duration<double>;

engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

double secondsBetween(AdsIntervals::DateTime from, AdsIntervals::DateTime to) {
  return std::chrono::duration_cast<Seconds>(to - from).count();
}

}  // namespace

AdsIntervals::~AdsIntervals() {
  Dispose();
}

AdsIntervals::DateTime AdsIntervals::now() {
  // Whole seconds, as stored: a date read back equals the one that was written.
  return std::chrono::floor<std::chrono::seconds>(engine::WallClock::now());
}

AdsIntervals::DateTime AdsIntervals::earliest() {
  // 0001-01-01T00:00:00Z, as seconds since 1970.
  return DateTime(std::chrono::seconds(-62135596800LL));
}

std::string AdsIntervals::FormatDate(DateTime value) {
  return std::to_string(value.time_since_epoch().count());
}

std::optional<AdsIntervals::DateTime> AdsIntervals::ParseDate(const std::string& text) {
  long long s = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, s);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return DateTime(std::chrono::seconds(s));
}

void AdsIntervals::log(const std::string& line) const {
  if (isLog) engine::Log::info("Ads", line);
}

void AdsIntervals::Initialize() {
  _initTime = now();
  _instance = this;
  _cooldownFrom.reset();
  engine::KeyValueStore::Transaction writes("ads pacing clock");
  std::string first = store().getString(kFirstLaunchKey, "");
  if (!store().hasKey(kFirstLaunchKey)) {
    firstLauncDate(_initTime);
  } else if (!ParseDate(first)) {
    // Read as the earliest date it would make the last pacing rule apply for good.
    engine::Log::warning("Ads", "#ADS: unreadable " + std::string(kFirstLaunchKey) + " \"" + first +
                                    "\" - rewritten with now");
    firstLauncDate(_initTime);
  }
  // A cool-down does not outlast a restart of the game.
  nextTimeShow(_initTime);
}

void AdsIntervals::Dispose() {
  if (_instance == this) _instance = nullptr;
}

AdsIntervals::DateTime AdsIntervals::readDate(const char* key, DateTime whenAbsent,
                                              bool writeWhenAbsent) const {
  if (!store().hasKey(key)) {
    if (writeWhenAbsent) store().setString(key, FormatDate(whenAbsent));
    return whenAbsent;
  }
  return ParseDate(store().getString(key, "")).value_or(earliest());
}

AdsIntervals::DateTime AdsIntervals::firstLauncDate() const {
  if (!store().hasKey(kFirstLaunchKey)) return now();
  return ParseDate(store().getString(kFirstLaunchKey, "")).value_or(now());
}

void AdsIntervals::firstLauncDate(DateTime value) {
  store().setString(kFirstLaunchKey, FormatDate(value));
}

AdsIntervals::DateTime AdsIntervals::nextTimeShow() {
  return readDate(kNextShowKey, now(), true);
}

void AdsIntervals::nextTimeShow(DateTime value) {
  store().setString(kNextShowKey, FormatDate(value));
}

AdsIntervals::DateTime AdsIntervals::lastTimeShow() {
  return readDate(kLastShowKey, firstLauncDate(), true);
}

void AdsIntervals::lastTimeShow(DateTime value) {
  store().setString(kLastShowKey, FormatDate(value));
}

bool AdsIntervals::isCanShowAds() {
  DateTime t = now();
  if (_cooldownFrom && t < *_cooldownFrom) {
    // The clock went back past the start of the cool-down: it would otherwise last as long
    // as the clock was moved. It runs its own length again from now.
    log("#ADS: clock moved back - cooldown restarted");
    _cooldownFrom = t;
    nextTimeShow(t + std::chrono::ceil<std::chrono::seconds>(Seconds(_cooldownSeconds)));
  }
  return t >= nextTimeShow();
}

void AdsIntervals::OnAdsWatch(float secondsCooldown) {
  log("#ADS: Add cooldown " + adsNumber(secondsCooldown));
  DateTime t = now();
  _cooldownFrom = t;
  _cooldownSeconds = secondsCooldown;
  nextTimeShow(t + std::chrono::ceil<std::chrono::seconds>(Seconds(secondsCooldown)));
}

double AdsIntervals::secondsAfterInit() {
  DateTime t = now();
  if (t < _initTime) {
    // A clock moved back before this run began: the run starts again from now.
    log("#ADS: clock moved back - start of the run reset");
    _initTime = t;
  }
  return secondsBetween(_initTime, t);
}

double AdsIntervals::secondsAfterFirstLaunch() const {
  return std::max(0.0, secondsBetween(firstLauncDate(), now()));
}

double AdsIntervals::secondsAfterLastAds() {
  return secondsBetween(lastTimeShow(), now());
}
