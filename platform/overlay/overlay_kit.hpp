#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class Image;
}

// The few calls the desktop services' own screens (house-ad cards, popups, the store's sheet,
// the consent dialog) are built from: they draw over the game in its style without templates.
namespace platform::overlay {

inline constexpr engine::Color kWhite = {1, 1, 1, 1};

// A UI element under `parent` with its anchors, position and size.
engine::GameObject& element(const std::string& name, engine::GameObject& parent,
                            engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                            engine::Vec2 size);
// An element anchored at its parent's centre.
engine::GameObject& centred(const std::string& name, engine::GameObject& parent,
                            engine::Vec2 position, engine::Vec2 size);
// An image of `sprite` (none: a plain colour), sliced when asked.
engine::Image* image(engine::GameObject& o, const std::string& sprite, engine::Color color = kWhite,
                     bool sliced = false);
// A centred label.
engine::Text* text(engine::GameObject& o, const std::string& value, int size, engine::Color color,
                   engine::Text::FontStyle style = engine::Text::FontStyle::Bold);
// A full-screen canvas at `sortingOrder` that survives scene loads.
engine::GameObject& canvasRoot(const std::string& name, int sortingOrder);

}  // namespace platform::overlay
