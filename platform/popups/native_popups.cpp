/*
 * Builds an alert button by button and holds the single popup service in use, which current()
 * hands out and install() or uninstall() replaces.
 */
#include "platform/popups/native_popups.hpp"

#include <algorithm>

#include "engine/system/log.hpp"
#include "platform/popups/desktop_popups.hpp"

namespace platform {

namespace {

std::unique_ptr<NativePopups>& installed() {
  static std::unique_ptr<NativePopups> popups;
  return popups;
}

}  // namespace

NativeAlert::NativeAlert(std::string title, std::string message)
    : title_(std::move(title)), message_(std::move(message)) {}

bool NativeAlert::AddAction(std::string label, Action onPress) {
  // The count is tested first, so a fourth button is refused for the limit even when its label is
  // also a repeat.
  if (buttons_.size() >= kMaxButtons) {
    engine::Log::warning("NativePopups", "Action NOT added! Actions limit exceeded");
    return false;
  }
  if (std::any_of(buttons_.begin(), buttons_.end(),
                  [&](const Button& b) { return b.label == label; })) {
    engine::Log::warning("NativePopups", "Action NOT added! Action with this Title already exists");
    return false;
  }
  buttons_.push_back({std::move(label), std::move(onPress)});
  return true;
}

NativePopups& NativePopups::current() {
  auto& popups = installed();
  // Runs again after uninstall(), so the fallback is made anew rather than null being
  // dereferenced.
  if (!popups) popups = std::make_unique<DesktopPopups>();
  return *popups;
}

void NativePopups::install(std::unique_ptr<NativePopups> popups) {
  installed() = std::move(popups);
}

void NativePopups::uninstall() {
  installed().reset();
}

}  // namespace platform
