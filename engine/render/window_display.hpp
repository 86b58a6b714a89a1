#pragma once

struct SDL_Window;

namespace engine {

// What becomes of the game when its window's display goes away under it: the window killed
// from outside (xkill, a window manager's force close) or the display server ending. The
// game is told and ends as if the player had closed the window, instead of the display
// library printing its fatal error and ending the process with status 1.
class WindowDisplay {
 public:
  static void watch(SDL_Window* window);
  static bool lost();
};

}  // namespace engine
