/*
 * Works out a clamped offset that centres a list entry and applies it to the scroll view's
 * content.
 */
#include "frontend/scroll_to_child.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

// Positions run downwards as negative y. With a view of 600 over content of 2000, a child at -900
// gives 600, one at -100 gives -200 and is raised to 0, and one at -1900 gives 1600 and is cut to
// 1400.
float ScrollToChild::offsetFor(float childY, float viewHeight, float contentHeight) {
  float d = std::max(0.0f, -viewHeight / 2 - childY);
  d = std::min(d, contentHeight - viewHeight);
  // Content shorter than the view stays at its top instead of being pushed above it.
  return std::max(0.0f, d);
}

bool ScrollToChild::scroll(engine::ScrollRect& view, std::size_t index) {
  engine::RectTransform* content = view.content.get();
  if (!content || content->gameObject().children().empty()) {
    engine::Log::warning("ui", view.gameObject().path() + ": nothing to scroll to");
    return false;
  }
  const auto& children = content->gameObject().children();
  // The empty list has already returned, so size() - 1 cannot wrap around.
  const std::size_t target = std::min(index, children.size() - 1);
  auto* child = children[target]->getComponent<engine::RectTransform>();
  auto* viewRect = view.getComponent<engine::RectTransform>();
  if (!child || !viewRect) return false;
  const float d = offsetFor(child->anchoredPosition.y, viewRect->size().y, content->size().y);
  // Stopped first, so that leftover scroll motion does not carry the content away from the new
  // position.
  view.stopMovement();
  content->anchoredPosition = {0, d};
  return true;
}
