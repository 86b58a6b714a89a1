/*
 * Feeds the engine's input from SDL's event queue. useSdlEvents registers a source whose poll()
 * drains the queue, converts pointer positions to screen points and SDL key codes to KeyCode
 * values, and pushes them to Input in the order SDL delivered them. Size changes go to Screen on
 * the same pass. The source keeps no state between polls.
 */
#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {

std::optional<KeyCode> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the window's back action
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F12:
      return KeyCode::F12;
    default:
      // Printable keys have their character as SDL code (SDLK_a is 97), and the cast passes that
      // number on unchanged, so KeyCode must use the same values for 0 to 3 and a to z. Other keys
      // give nullopt and are dropped by poll().
      if ((k >= SDLK_0 && k <= SDLK_3) || (k >= SDLK_a && k <= SDLK_z))
        return static_cast<KeyCode>(k);
      return std::nullopt;
  }
}

Vec2 screenPoint(int x, int y) {
  return Screen::windowToScreen({static_cast<float>(x), static_cast<float>(y)});
}

// Turns SDL's queue into input events. Touch screens reach us as the mouse events SDL
// synthesises for them, so the finger events are not read twice.
class SdlInputSource : public InputSource {
 public:
  void poll() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          Input::requestQuit();
          break;
        case SDL_MOUSEBUTTONDOWN:
          // Other buttons are ignored. A touch that SDL turns into a mouse event arrives as the
          // left button, so it passes this test.
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::pushPointerDown(screenPoint(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::pushPointerUp(screenPoint(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          Input::pushPointerMove(screenPoint(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEWHEEL:
          Input::pushScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // SDL repeats the key-down event while a key is held; dropping the repeats leaves one
          // press and one release.
          if (e.key.repeat) break;
          if (auto k = keyOf(e.key.keysym.sym)) Input::pushKey(*k, e.type == SDL_KEYDOWN);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::setWindowSize(e.window.data1, e.window.data2);
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

void Input::useSdlEvents() {
  addSource(std::make_unique<SdlInputSource>());
}

}  // namespace engine
