/*
 * Runs the spinner in front of an ad as one coroutine with two phases. Show() stores the unit and
 * its two actions and starts waiting(), which keeps the panel up for the panel time, then takes it
 * down and polls the unit until it is loaded or _timeToShow runs out. Either outcome clears the
 * state through _Hide() and then calls the matching action. Hide() and OnAdClosed() end the wait
 * without calling either.
 */
#include "ads/loading_screen_popup.hpp"

#include <cmath>

#include "ads/ad_unit.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

// Scene files take keys starting with "_" for comments: the fields go by their plain names.
SPLASH_COMPONENT(LoadingScreenPopup)
    .field("panel", &LoadingScreenPopup::_panel)
    .field("timeToShowBefore", &LoadingScreenPopup::_timeToShowBefore)
    .field("timeAdsBreakCounting", &LoadingScreenPopup::_timeAdsBreakCounting)
    .field("adsBreakCountingTicks", &LoadingScreenPopup::_adsBreakCountingTicks)
    .field("timeToShow", &LoadingScreenPopup::_timeToShow)
    .field("textCountdown", &LoadingScreenPopup::_textCountdown);

LoadingScreenPopup* LoadingScreenPopup::instance() {
  if (!_instance) {
    if (auto* found = engine::findObjectOfType<LoadingScreenPopup>()) _instance = found;
  }
  return _instance.get();
}

void LoadingScreenPopup::awake() {
  if (_instance) return;
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(gameObject().root());
}

// Only the registered popup clears the reference, so a duplicate can go without unregistering the
// live one.
void LoadingScreenPopup::onDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void LoadingScreenPopup::log(const std::string& line) const {
  engine::Log::info("Ads", "###Spinner: " + line);
}

bool LoadingScreenPopup::State() const {
  return _panel && _panel->activeSelf();
}

void LoadingScreenPopup::State(bool value) {
  if (_panel) _panel->setActive(value);
}

void LoadingScreenPopup::Show(AdUnit* unit, Action onShow, Action onFail) {
  if (_timeToShow <= 0 && !(isAdsBreak && _timeAdsBreakCounting > 0)) {
    if (onShow) onShow();
    _Hide();
    return;
  }
  _adUnit = unit;
  _actionOnShow = std::move(onShow);
  _onFail = std::move(onFail);
  // A wait in progress is reused: the new unit and actions replace the old ones, and its current
  // phase starts counting again from zero.
  if (_isShowing) {
    timer = 0;
    return;
  }
  float panelTime = isAdsBreak ? _timeAdsBreakCounting : _timeToShowBefore;
  startCoroutine(waiting(panelTime));
}

engine::Routine LoadingScreenPopup::waiting(float panelTime) {
  unsigned wait = ++_wait;
  auto running = [this, wait] { return _isShowing && _wait == wait; };
  State(true);
  _isShowing = true;
  co_await engine::nextFrame();
  timer = 0;
  const bool adsBreak = isAdsBreak;
  while (running() && timer < panelTime) {
    if (adsBreak && _textCountdown && panelTime > 0) {
      // With panelTime 2.5 and 3 ticks, timer 1.0 gives floor(0.6 * 3) + 1 = 2, and timer 2.0
      // gives floor(0.2 * 3) + 1 = 1.
      int tick =
          static_cast<int>(std::floor((1.0f - timer / panelTime) * _adsBreakCountingTicks)) + 1;
      _textCountdown->text = std::to_string(tick);
    }
    co_await engine::nextFrame();
    timer += engine::Time::unscaledDeltaTime();
  }
  if (!running()) co_return;
  State(false);
  timer = 0;
  while (running() && timer < _timeToShow) {
    if (_adUnit && _adUnit->loadStatus() == AdUnit::LoadStatus::loaded) {
      log("Show Action!");
      // Moved out first because _Hide() empties both actions. Calling it last lets the action
      // start a new Show() on a cleared popup.
      Action show = std::move(_actionOnShow);
      _Hide();
      if (show) show();
      co_return;
    }
    co_await engine::nextFrame();
    timer += engine::Time::unscaledDeltaTime();
  }
  if (running() && timer >= _timeToShow) {
    log("FAIL Action!");
    Action fail = std::move(_onFail);
    _Hide();
    if (fail) fail();
    co_return;
  }
  if (_wait == wait) _Hide();
}

void LoadingScreenPopup::Hide() {
  if (_isShowing) _Hide();
}

void LoadingScreenPopup::OnAdClosed() {
  if (_isShowing) _Hide();
}

// Clearing _isShowing makes running() false, so a suspended routine leaves its loop when it next
// resumes.
void LoadingScreenPopup::_Hide() {
  _isShowing = false;
  _actionOnShow = {};
  _onFail = {};
  _adUnit = nullptr;
  timer = _timeToShow + 1;
  State(false);
}
