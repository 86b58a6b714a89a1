#pragma once

#include "engine/object/behaviour.hpp"

// Marks a balloon, so a tap on it sounds like a pop. Thorns come with the level props.
class Balloon : public engine::Behaviour {};
