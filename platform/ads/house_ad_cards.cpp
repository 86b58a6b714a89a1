/*
 * Builds the visible side of the house ads: one full-screen layout for interstitials and rewarded
 * videos, and a strip for banners. promotion() reads the texts and picture from a resource, and
 * the builders lay them out under a new root canvas. They return references to the pieces that
 * change or are clicked. Nothing here keeps time or reacts to a click; the caller attaches
 * handlers and destroys the root when the card is done.
 */
#include "platform/ads/house_ad_cards.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/json_limits.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/overlay/overlay_kit.hpp"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Over the game's dialogs (100) and its banner overlay (125).
constexpr int kCardSortingOrder = 300;
constexpr Color kShade = {0.02f, 0.05f, 0.12f, 0.92f};
constexpr Color kInk = {0.16f, 0.2f, 0.32f, 1};
constexpr Color kWhite = overlay::kWhite;
constexpr Color kBannerBlue = {0.1f, 0.36f, 0.72f, 1};

using overlay::centred;
using overlay::element;
using overlay::image;
using overlay::text;

engine::Button* button(GameObject& o, engine::Graphic* target) {
  auto* b = o.addComponent<engine::Button>();
  b->targetGraphic = target;
  return b;
}

GameObject& canvasRoot(const std::string& name) {
  return overlay::canvasRoot(name, kCardSortingOrder);
}

// The full-screen card shared by interstitials and rewarded videos.
HouseCard fullScreen(const HousePromotion& promo, const std::string& name,
                     const std::string& badge) {
  HouseCard card;
  GameObject& root = canvasRoot(name);
  card.root = &root;
  // Anchors from corner to corner with no extra size stretch the shade over the whole screen.
  GameObject& shade = element("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  image(shade, "", kShade);

  GameObject& frame = centred("Card", root, {0, 20}, {600, 900});
  image(frame, "Sprites/UI/panel", kWhite, true);
  // Positions are measured from the middle of the 900-high frame. The header spans 372 to 468 and
  // so stands 18 above the frame's top at 450; the picture spans -100 to 340, the line -195 to
  // -105 and the button -355 to -245, so none of them overlap.
  GameObject& header = centred("Header", frame, {0, 420}, {460, 96});
  image(header, "Sprites/UI/panel_header", kWhite, true);
  text(centred("Title", header, {0, 4}, {440, 80}), promo.title, 40, kWhite);

  GameObject& picture = centred("Picture", frame, {0, 120}, {440, 440});
  auto* pic = image(picture, promo.picture);
  pic->preserveAspect = true;

  text(centred("Line", frame, {0, -150}, {520, 90}), promo.line, 30, kInk,
       engine::Text::FontStyle::Normal);

  GameObject& action = centred("Action", frame, {0, -300}, {340, 110});
  auto* actionImage = image(action, "Sprites/UI/button_green", kWhite, true);
  text(centred("Label", action, {0, 4}, {320, 90}), promo.action, 40, kWhite);
  card.action = button(action, actionImage);

  GameObject& tag = element("Badge", root, {0, 1}, {0, 1}, {110, -60}, {180, 56});
  image(tag, "Sprites/UI/button_yellow", kWhite, true);
  text(centred("Label", tag, {0, 2}, {170, 50}), badge, 26, kInk);

  // Stays empty until the network writes the remaining seconds at the end of a frame.
  GameObject& count = element("Countdown", root, {0.5f, 1}, {0.5f, 1}, {0, -60}, {400, 80});
  card.countdown = text(count, "", 40, kWhite);

  GameObject& close = element("Close", root, {1, 1}, {1, 1}, {-70, -60}, {90, 90});
  card.close = button(close, image(close, "Sprites/UI/btn_close"));
  return card;
}

}  // namespace

// Picks a promotion by wrapping the index round the list, so a caller can keep counting up: with 3
// promotions, index 4 gives entry 1. A missing resource, unreadable text or an empty list gives
// the default promotion, so there is still a card to show.
HousePromotion HouseAdCards::promotion(int index) {
  HousePromotion promo;
  auto text = engine::Resources::loadText("Ads/house_ads");
  if (!text) return promo;
  std::string error;
  // A failed parse becomes a discarded value, which lets the single check below handle it with the
  // other bad shapes.
  auto j =
      engine::parseJson(*text, error).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  // The order matters: contains() is false for anything but an object, so the lookups after it run
  // only when the key exists.
  if (j.is_discarded() || !j.contains("promotions") || !j["promotions"].is_array() ||
      j["promotions"].empty())
    return promo;
  auto& list = j["promotions"];
  auto& p = list[static_cast<std::size_t>(index) % list.size()];
  // value() throws on anything but an object, so other entries end here with the defaults.
  if (!p.is_object()) return promo;
  // A key that is absent keeps the default set in HousePromotion.
  promo.title = p.value("title", promo.title);
  promo.line = p.value("line", promo.line);
  promo.picture = p.value("picture", promo.picture);
  promo.action = p.value("action", promo.action);
  return promo;
}

HouseCard HouseAdCards::interstitial(const HousePromotion& promo) {
  return fullScreen(promo, "[HouseAds] Interstitial", "AD");
}

HouseCard HouseAdCards::rewarded(const HousePromotion& promo) {
  return fullScreen(promo, "[HouseAds] Rewarded", "REWARD");
}

// Leaves close and countdown empty in the returned card, as a strip has neither.
HouseCard HouseAdCards::banner(const HousePromotion& promo, bool top) {
  HouseCard card;
  GameObject& root = canvasRoot("[HouseAds] Banner");
  card.root = &root;
  Vec2 edge = top ? Vec2{0, 1} : Vec2{0, 0};
  Vec2 edgeMax = top ? Vec2{1, 1} : Vec2{1, 0};
  // The strip's middle lies 60 from the chosen edge, half its height of 120, so it sits flush
  // against that edge.
  GameObject& strip = element("Strip", root, edge, edgeMax, {0, top ? -60.0f : 60.0f}, {0, 120});
  image(strip, "", kBannerBlue);
  GameObject& pic = element("Picture", strip, {0, 0.5f}, {0, 0.5f}, {70, 0}, {100, 100});
  image(pic, promo.picture)->preserveAspect = true;
  // The negative width is relative to the strip, as the anchors span it: 300 narrower and shifted
  // 10 to the left, which leaves 140 for the picture and 160 on the button's side.
  text(element("Title", strip, {0, 0.5f}, {1, 0.5f}, {-10, 18}, {-300, 50}), promo.title, 30,
       kWhite);
  text(element("Line", strip, {0, 0.5f}, {1, 0.5f}, {-10, -22}, {-300, 40}), promo.line, 20, kWhite,
       engine::Text::FontStyle::Normal);
  GameObject& action = element("Action", strip, {1, 0.5f}, {1, 0.5f}, {-90, 0}, {150, 70});
  auto* actionImage = image(action, "Sprites/UI/button_green", kWhite, true);
  text(centred("Label", action, {0, 2}, {140, 60}), promo.action, 24, kWhite);
  card.action = button(action, actionImage);
  GameObject& tag = element("Badge", strip, {0, 1}, {0, 1}, {30, -14}, {50, 24});
  image(tag, "Sprites/UI/button_yellow", kWhite, true);
  text(centred("Label", tag, {0, 0}, {48, 22}), "AD", 14, kInk);
  return card;
}

}  // namespace platform
