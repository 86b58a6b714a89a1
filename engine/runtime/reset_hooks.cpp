#include "engine/runtime/reset_hooks.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Filled from static initialisers, so it is made on first use.
std::vector<void (*)()>& hooks() {
  static std::vector<void (*)()> list;
  return list;
}

}  // namespace

void ResetHooks::add(void (*reset)()) {
  if (!reset || std::find(hooks().begin(), hooks().end(), reset) != hooks().end()) return;
  hooks().push_back(reset);
}

void ResetHooks::runAll() {
  for (auto* reset : hooks())
    reset();
}

}  // namespace engine
