#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "frontend/base_controller.hpp"

// The section map: a tile per section, then one announcing more, scrolled to the section the
// player continues in.
class SectionController : public BaseController {
 public:
  static constexpr float kStarUnlockTipDelay = 0.3f;

  engine::Ref<engine::Text> stars = {};
  engine::TemplateRef sectionItemPrefab = {};
  engine::TemplateRef sectionItemSoonPrefab = {};
  engine::Ref<engine::ScrollRect> scrollView = {};
  // Set before loading "Section" when the next section still needs stars, so the screen
  // explains why play stopped there.
  static bool showStarUnlockTip;

  // The child the map opens on: the continue section, or the closing tile once the last
  // section is done.
  static std::size_t scrollTarget();

  void start() override;

 private:
  engine::Routine build();
};
