#pragma once

namespace engine {

// Owns the engine for one run of the program. However the run ends, leaving the scope drops
// the scenes and everything timed, then closes graphics, audio and the web client, in that
// order, so no module outlives what it uses.
class EngineSession {
 public:
  EngineSession() = default;
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;
};

}  // namespace engine
