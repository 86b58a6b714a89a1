#pragma once

#include <cstdint>
#include <string>

#include "engine/object/delegate.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

class AdsControl;
class ButtonVideo;
namespace engine {
class ParticleSystem;
}

// The triple offer: shows a coin amount and reports it to its opener once, unchanged when the
// player claims or goes back, three times over when the rewarded video of its own source
// completes. Used by the prize wheel and the coin chest.
class DialogLotteryTripple : public Dialog {
 public:
  using ResultHandler = engine::Delegate<void(std::int32_t)>;

  engine::Ref<engine::Text> coinTxt = {};
  engine::Ref<engine::ParticleSystem> ps = {};
  engine::Ref<ButtonVideo> videoBtn = {};
  // The source of the video that triples; the template's value unless setVideoType changes it.
  std::string videoFrom = {};
  std::int32_t coins = 0;
  engine::Multicast<void(std::int32_t)> onResult;

  void setVideoType(const std::string& from);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void Show() override;
  void OnBackPressed() override;

  // The plain claim button.
  void onClaim();
  void onRewardVideoComplete(const std::string& from);

  bool paid() const { return paid_; }

 private:
  void pay(std::int32_t amount);

  engine::Ref<AdsControl> ads_ = {};
  bool paid_ = false;
};
