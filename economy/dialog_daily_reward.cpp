#include "economy/dialog_daily_reward.hpp"

bool DialogDailyReward::isShouldShow() {
  return false;
}
