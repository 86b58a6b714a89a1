#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"

// Plays an effect template over a HUD element: a UI effect is placed beside the element, a
// world effect (particles) where the element shows on the screen. Every canvas and renderer of
// the effect is drawn at sortingOrder. Null when there is no template.
engine::GameObject* makeHudEffect(const engine::TemplateRef& effect, engine::GameObject& at,
                                  int sortingOrder);

// Grows a balance's icon to `scale` and back, in real time: balances are mostly granted under a
// dialog, while the game stands still.
void pulseIcon(engine::GameObject& icon, float scale, float growTime, float shrinkTime);
