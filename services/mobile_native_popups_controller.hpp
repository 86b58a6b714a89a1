#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/singleton_mono.hpp"
#include "engine/time/timers.hpp"
#include "platform/popups/native_popups.hpp"

struct NativePopupAction {
  std::string buttonText = {};
  std::function<void()> action = {};  // may be empty
};

// The native popups for the services layer: message, two-button dialog, custom alert and the
// store-rating popup, each shown with the preloader briefly in front.
class MobileNativePopupsController : public SingletonMono<MobileNativePopupsController> {
 public:
  using Action = std::function<void()>;

  // How long the preloader stays at most, in real seconds: popups are shown at time scale 0,
  // where game time never moves.
  static constexpr float kPreloaderTimeOut = 3.0f;

  void ShowMessage(const std::string& title, const std::string& message, const std::string& btText,
                   Action onAction, Action onDismiss);
  void ShowDialog(const std::string& title, const std::string& message, const std::string& btOne,
                  const std::string& btTwo, Action onActionFirst, Action onActionSecond,
                  Action onDismiss);
  void ShowCustom(const std::string& title, const std::string& message,
                  const std::vector<NativePopupAction>& actions, Action onDismiss);
  void ShowRate(const std::string& title, const std::string& message, const std::string& btRate,
                const std::string& btCancell, const std::string& btLater, Action onRate,
                Action onCancelled, Action onLater);

  static std::string appLink();

  void PreloaderShow();
  void PreloaderHide();
  void OnPreloaderTimeOut();

 private:
  template <class Popup>
  void _Show(Popup popup);
  // Wraps a call-back so that it also takes the preloader down.
  Action answered(Action action);

  engine::TimerHandle preloaderTimer_ = {};
};
