#pragma once

#include <cstddef>

namespace engine {
class ScrollRect;
}

// Scrolls a vertical list so that one child sits in the middle of the view, as far as the
// content's ends allow; the section map and the level grid open on the entry to continue with.
class ScrollToChild {
 public:
  ScrollToChild() = delete;

  // The content offset that centres a child whose anchored vertical position is childY, in a
  // view of height viewHeight over content of height contentHeight. Never past either end.
  static float offsetFor(float childY, float viewHeight, float contentHeight);
  // Places the scroll view's content for child `index` (the last one when index is past the
  // end); answers false when the view has no content or no such child.
  static bool scroll(engine::ScrollRect& view, std::size_t index);
};
