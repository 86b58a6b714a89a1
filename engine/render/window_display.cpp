#include "engine/render/window_display.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

#include "engine/system/log.hpp"

namespace engine {

namespace {

std::atomic<bool> displayLost{false};

int quietIoError(Display*) {
  return 0;
}

// Called instead of the library's exit(1). Xlib marks the connection dead and turns every
// later call on it into a no-op, so the frame loop can end and shut down as usual.
void connectionLost(Display*, void*) {
  if (!displayLost.exchange(true)) Log::info("render", "the window's display went away; ending");
}

}  // namespace

void WindowDisplay::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(quietIoError);
  XSetIOErrorExitHandler(info.info.x11.display, connectionLost, nullptr);
}

bool WindowDisplay::lost() {
  return displayLost.load();
}

}  // namespace engine
