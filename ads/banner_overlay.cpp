/*
 * Draws the dark strip that marks the banner's place. The work runs in a routine begun by start:
 * it waits for the ads manager, reads the banner's edge once, then builds a full-size canvas with
 * the strip as its child. A later change of adPosition does not move the strip.
 */
#include "ads/banner_overlay.hpp"

#include "ads/ad_networks_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/render/screen.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

SPLASH_COMPONENT(BannerOverlay);

void BannerOverlay::start() {
  startCoroutine(build());
}

engine::Routine BannerOverlay::build() {
  co_await engine::nextFrame();
  co_await engine::nextFrame();
  // Polls once a frame without a time limit, as the manager may not exist yet or may still be
  // initialising.
  for (;;) {
    AdNetworksManager* m = AdNetworksManager::instance();
    if (m && m->IsInitialized) break;
    co_await engine::nextFrame();
  }
  engine::Log::info("Ads", "BannerOVerlay");
  gameObject().name(AdNetworksManager::kOverlayName);

  engine::GameObject& canvasObject = engine::createObject("BannerOverlayCanvas", &gameObject());
  auto* canvasRect = canvasObject.addComponent<engine::RectTransform>();
  canvasRect->anchorMin = {0, 0};
  canvasRect->anchorMax = {1, 1};
  canvasRect->sizeDelta = {0, 0};
  canvasObject.addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  // Stays at the bottom when there is no banner unit to ask.
  bool bottom = true;
  if (AdNetworksManager* m = AdNetworksManager::instance())
    if (MaxAdsBannerUnit* banner = m->banner())
      bottom = banner->adPosition == BannerAdUnit::Position::Bottom;

  engine::GameObject& strip = engine::createObject("ImageBannerOverlay", &canvasObject);
  auto* r = strip.addComponent<engine::RectTransform>();
  // Anchors and pivot share this value, so the strip grows inwards from its edge: up from 0, down
  // from 1.
  float edge = bottom ? 0.0f : 1.0f;
  r->anchorMin = {0, edge};
  r->anchorMax = {1, edge};
  r->pivot = {0.5f, edge};
  r->anchoredPosition = {0, 0};
  // The canvas covers the logical screen; reference units scale with its height.
  float scale = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
  // The anchors span the full width, so x adds nothing. On a screen 960 high the scale is 0.5 and
  // the strip is 67.5 high.
  r->sizeDelta = {0, kStripHeight * scale};
  auto* image = strip.addComponent<engine::Image>();
  image->color = {0, 0, 0, 0.7f};
}
