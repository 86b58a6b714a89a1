#include "core/fail_detector.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(FailDetector);
