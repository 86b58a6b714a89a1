#pragma once

// What the game keeps for the whole process outside the player's store: the static managers
// (catalogue, tunables, sale, paths, languages), the flags that cross scene loads and the
// handles to the one live object of a kind. reset() puts all of it back as a fresh process
// has it; the engine's reset runs it, so a test that resets the engine starts from a fresh
// game too.
class GameState {
 public:
  GameState() = delete;
  static void reset();
};
