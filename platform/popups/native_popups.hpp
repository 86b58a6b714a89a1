#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An operating-system alert: a title, a message, up to three buttons and a dismissal.
class NativeAlert {
 public:
  using Action = std::function<void()>;
  struct Button {
    std::string label;
    Action onPress;
  };
  static constexpr std::size_t kMaxButtons = 3;

  NativeAlert(std::string title, std::string message);

  // Refused, with a warning in the log, past three buttons or for a label already used.
  bool AddAction(std::string label, Action onPress);
  void SetDismissAction(Action onDismiss) { onDismiss_ = std::move(onDismiss); }

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::vector<Button>& buttons() const { return buttons_; }
  const Action& onDismiss() const { return onDismiss_; }

 private:
  std::string title_;
  std::string message_;
  std::vector<Button> buttons_;
  Action onDismiss_;
};

// The rate popup: rate (opens the store page first), decline, remind later, or dismissed.
struct NativeRatePopup {
  using Action = std::function<void()>;
  std::string title = {};
  std::string message = {};
  std::string rateLabel = {};
  std::string declineLabel = {};
  std::string remindLabel = {};
  std::string storeUrl = {};
  Action onRate = {};
  Action onDecline = {};
  Action onRemind = {};
  Action onDismiss = {};
};

// The native popups plugin. Shows return at once; the choice arrives later through the
// popup's call-backs, on the main thread.
class NativePopups {
 public:
  virtual ~NativePopups() = default;

  virtual void Show(NativeAlert alert) = 0;
  virtual void Show(NativeRatePopup popup) = 0;
  virtual void ShowPreloader(const std::string& title, const std::string& message) = 0;
  virtual void HidePreloader() = 0;

  // The plugin in use; before install() the engine-drawn desktop one.
  static NativePopups& current();
  static void install(std::unique_ptr<NativePopups> popups);
  static void uninstall();
};

}  // namespace platform
