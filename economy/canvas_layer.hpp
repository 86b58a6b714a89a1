#pragma once

#include <cstdint>

#include "engine/object/game_object.hpp"

// The sorting order of the nearest canvas above `object` (its own canvas is not looked at),
// 0 when no ancestor carries one. Widgets draw their effects just above it.
std::int32_t canvasLayerAbove(const engine::GameObject& object);
