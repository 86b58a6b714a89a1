#pragma once

namespace engine {

// State that lives beside the engine for the whole process (a game's static managers and
// flags) and must start over whenever the engine does. Runtime::reset runs every hook after
// the scenes are gone, in the order they were added.
class ResetHooks {
 public:
  static void add(void (*reset)());
  static void runAll();
};

}  // namespace engine
