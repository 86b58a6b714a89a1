#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"

// Plays an effect template over a HUD element: a UI effect is placed beside the element, a
// world effect (particles) where the element shows on the screen. Every canvas and renderer of
// the effect is drawn at sortingOrder. Null when there is no template.
engine::GameObject* makeHudEffect(const engine::TemplateRef& effect, engine::GameObject& at,
                                  int sortingOrder);
