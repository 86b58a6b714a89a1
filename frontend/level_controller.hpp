#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "frontend/base_controller.hpp"

// The level grid of the current section: a cell per level with its stars, scrolled to the
// first level not yet passed.
class LevelController : public BaseController {
 public:
  engine::TemplateRef levelItemPrefab = {};
  engine::Ref<engine::ScrollRect> scrollView = {};
  engine::Ref<engine::Text> stars = {};
  engine::Ref<engine::Text> progressTxt = {};
  engine::Ref<engine::Image> progressImg = {};
  engine::Ref<engine::Text> title = {};
  engine::Ref<engine::Text> levelProgressTxt = {};

  // The cell the grid opens on: the first level not passed, the last one once all are.
  static std::size_t scrollTarget();

  void start() override;

 private:
  engine::Routine build();
};
