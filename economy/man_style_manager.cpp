#include "economy/man_style_manager.hpp"

#include "core/pref_manager.hpp"
#include "core/util.hpp"

bool ManStyleManager::isHaveManPromote() {
  // The offer window; nothing records a begin time yet, so with 0 stored it stays closed.
  constexpr long long kWindow = 259201;
  long long begin = PrefManager::getManPromoteBeginTime();
  return begin > 0 && static_cast<long long>(Util::GetCurrentTime()) - begin < kWindow;
}
