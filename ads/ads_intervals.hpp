#pragma once

#include <chrono>
#include <optional>
#include <string>

// The pacing clock shared by every paced unit: the first launch of the ads layer on this device
// and the earliest moment of the next paced ad, both in the key-value store, and the start of
// this run. Dates are UTC, stored as whole seconds since 1970 in decimal text, so a change of
// the device's language or zone cannot make them unreadable.
class AdsIntervals {
 public:
  // Whole seconds: the stored precision, and wide enough for the earliest date.
  using DateTime = std::chrono::sys_seconds;

  static constexpr const char* kFirstLaunchKey = "FIRST_LAUNCH_DATE";
  static constexpr const char* kNextShowKey = "NEXT_SHOW_ADS_DATE";
  static constexpr const char* kLastShowKey = "LAST_SHOW_ADS_DATE";

  static AdsIntervals* instance() { return _instance; }

  // Whether "#ADS: " lines are written; the manager passes its logging switch.
  bool isLog = true;

  void Initialize();
  void Dispose();
  ~AdsIntervals();

  DateTime firstLauncDate() const;
  void firstLauncDate(DateTime value);
  DateTime nextTimeShow();
  void nextTimeShow(DateTime value);
  DateTime lastTimeShow();
  void lastTimeShow(DateTime value);

  bool isCanShowAds();
  void OnAdsWatch(float secondsCooldown);

  DateTime _initializationTime() const { return _initTime; }
  double secondsAfterInit();
  double secondsAfterFirstLaunch() const;
  double secondsAfterLastAds();

  static DateTime now();
  static std::string FormatDate(DateTime value);
  // Nullopt for a text that is not a stored date.
  static std::optional<DateTime> ParseDate(const std::string& text);
  // What an unreadable date reads as: the earliest date, so a broken cool-down allows ads.
  static DateTime earliest();

 private:
  static inline AdsIntervals* _instance = nullptr;
  void log(const std::string& line) const;
  DateTime readDate(const char* key, DateTime whenAbsent, bool writeWhenAbsent) const;

  DateTime _initTime = {};
  // When the running cool-down began and how long it is, to notice a clock moved back.
  std::optional<DateTime> _cooldownFrom = {};
  double _cooldownSeconds = 0;
};
