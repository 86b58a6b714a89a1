#include "ads/loading_screen_popup.hpp"

void LoadingScreenPopup::Show(AdUnit*, std::function<void()> onShow, std::function<void()>) {
  if (onShow) onShow();
}
