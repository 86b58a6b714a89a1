#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace platform {

// One promotion of the game itself, from the resource "Ads/house_ads".
struct HousePromotion {
  std::string title = "SPLASHDOWN";
  std::string line = {};
  std::string picture = {};
  std::string action = "PLAY";
};

// The pieces of a shown card the network drives.
struct HouseCard {
  engine::Ref<engine::GameObject> root = {};
  engine::Ref<engine::Button> close = {};   // hidden until the card may be closed (interstitial)
  engine::Ref<engine::Button> action = {};  // the promotion's button: a click on the ad
  engine::Ref<engine::Text> countdown = {};
};

// Builds the cards in the game's style, over everything else, in the scene kept across loads.
class HouseAdCards {
 public:
  static HousePromotion promotion(int index);
  static HouseCard interstitial(const HousePromotion& promo);
  static HouseCard rewarded(const HousePromotion& promo);
  // A strip across the bottom or top of the screen.
  static HouseCard banner(const HousePromotion& promo, bool top);
};

}  // namespace platform
