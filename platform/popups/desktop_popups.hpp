#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/object.hpp"
#include "platform/popups/native_popups.hpp"

namespace platform {

// The popups drawn by the engine over everything, in the game's style. Each popup is a canvas
// in the scene kept across loads: "[Popups] Alert" (buttons "Card/Buttons/Button1".."Button3"),
// "[Popups] Rate" ("Card/Buttons/Rate", "Cancel", "Later"), "[Popups] Preloader". A tap on
// the shade beside the card or the back key dismisses an alert or the rate popup. Setting
// `popups.answer` ("", "dismiss", or a button's label) presses for nobody after
// `popups.answer_after` seconds of real time: headless runs never wait for a person.
class DesktopPopups : public NativePopups {
 public:
  void Show(NativeAlert alert) override;
  void Show(NativeRatePopup popup) override;
  void ShowPreloader(const std::string& title, const std::string& message) override;
  void HidePreloader() override;
};

// Drives one shown popup: its answer, the back key, the preloader's spin. Closing destroys the
// popup's object before any call-back runs, so a call-back may show the next popup.
class DesktopPopupView : public engine::Behaviour {
 public:
  enum class Kind { Alert, Rate, Preloader };

  Kind kind = Kind::Alert;
  NativeAlert alert{"", ""};
  NativeRatePopup rate = {};
  engine::Ref<engine::GameObject> spinner = {};

  void start() override;
  void update() override;

  void press(std::size_t index);  // alert: button index; rate: 0 rate, 1 cancel, 2 later
  void dismiss();

 private:
  void close();
  bool closed_ = false;
};

}  // namespace platform
