#pragma once

#include "engine/object/behaviour.hpp"

// Watches a level for a dead end. For now only the type the level controller switches off;
// the rules and the countdown come with failure detection.
class FailDetector : public engine::Behaviour {};
