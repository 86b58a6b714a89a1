/*
 * Builds native alerts and the store-rating popup and hands them to the platform with a preloader
 * raised first. The Show methods share one path: they wrap the call-backs with answered(), fill
 * the popup and pass it to _Show(), which also starts a real-time timer. The preloader comes down
 * on an answer or at the timer's end, whichever is first, and both ways go through
 * PreloaderHide().
 */
#include "services/mobile_native_popups_controller.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "platform/store/store_page.hpp"

SPLASH_COMPONENT(MobileNativePopupsController);

std::string MobileNativePopupsController::appLink() {
  return platform::storePageAddress();
}

void MobileNativePopupsController::PreloaderShow() {
  platform::NativePopups::current().ShowPreloader("Title", "Message");
}

void MobileNativePopupsController::PreloaderHide() {
  // The timer goes too. Otherwise, after an answer at 1 s, a preloader raised at 2 s by a direct
  // PreloaderShow() would be taken down by the old timer at 3 s.
  preloaderTimer_.cancel();
  platform::NativePopups::current().HidePreloader();
}

void MobileNativePopupsController::OnPreloaderTimeOut() {
  PreloaderHide();
}

// The wrapper holds a Ref, so an answer that comes after the controller is gone skips the
// preloader but still runs the caller's action. An empty action is allowed.
MobileNativePopupsController::Action MobileNativePopupsController::answered(Action action) {
  engine::Ref<MobileNativePopupsController> self(this);
  return [self, action = std::move(action)] {
    // The preloader goes down before the action runs, because the action may show the next popup.
    // Hiding afterwards would remove that popup's preloader and cancel its timer.
    if (auto* controller = self.get()) controller->PreloaderHide();
    if (action) action();
  };
}

template <class Popup>
void MobileNativePopupsController::_Show(Popup popup) {
  PreloaderShow();
  platform::NativePopups::current().Show(std::move(popup));
  // Real time: a popup stops the game, and game time would keep the preloader up for ever.
  preloaderTimer_.cancel();
  preloaderTimer_ = after(
      kPreloaderTimeOut, [this] { OnPreloaderTimeOut(); }, engine::TimeKind::Real);
}

void MobileNativePopupsController::ShowMessage(const std::string& title, const std::string& message,
                                               const std::string& btText, Action onAction,
                                               Action onDismiss) {
  platform::NativeAlert alert(title, message);
  alert.AddAction(btText, answered(std::move(onAction)));
  alert.SetDismissAction(answered(std::move(onDismiss)));
  _Show(std::move(alert));
}

void MobileNativePopupsController::ShowDialog(const std::string& title, const std::string& message,
                                              const std::string& btOne, const std::string& btTwo,
                                              Action onActionFirst, Action onActionSecond,
                                              Action onDismiss) {
  platform::NativeAlert alert(title, message);
  alert.AddAction(btOne, answered(std::move(onActionFirst)));
  alert.AddAction(btTwo, answered(std::move(onActionSecond)));
  alert.SetDismissAction(answered(std::move(onDismiss)));
  _Show(std::move(alert));
}

void MobileNativePopupsController::ShowCustom(const std::string& title, const std::string& message,
                                              const std::vector<NativePopupAction>& actions,
                                              Action onDismiss) {
  platform::NativeAlert alert(title, message);
  // The list is const, so each action is copied into its wrapper; buttons are added in list order.
  for (const auto& entry : actions)
    alert.AddAction(entry.buttonText, answered(entry.action));
  alert.SetDismissAction(answered(std::move(onDismiss)));
  _Show(std::move(alert));
}

void MobileNativePopupsController::ShowRate(const std::string& title, const std::string& message,
                                            const std::string& btRate, const std::string& btCancell,
                                            const std::string& btLater, Action onRate,
                                            Action onCancelled, Action onLater) {
  platform::NativeRatePopup popup;
  popup.title = title;
  popup.message = message;
  popup.rateLabel = btRate;
  popup.declineLabel = btCancell;
  popup.remindLabel = btLater;
  popup.storeUrl = appLink();
  popup.onRate = answered(std::move(onRate));
  popup.onDecline = answered(std::move(onCancelled));
  popup.onRemind = answered(std::move(onLater));
  // Callers have no call-back for a plain dismissal, so it is only logged, but it is still wrapped
  // so that the preloader goes.
  popup.onDismiss =
      answered([] { engine::Log::info("NativePopups", "rate us dialog dismissed!"); });
  _Show(std::move(popup));
}
