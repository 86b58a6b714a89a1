/*
 * Shuts the engine down from one destructor; Runtime::reset goes first because it still calls into
 * the joined subsystems.
 */
#include "engine/runtime/engine_session.hpp"

#include "engine/audio/audio.hpp"
#include "engine/net/web_request.hpp"
#include "engine/render/graphics.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

EngineSession::~EngineSession() {
  Runtime::reset();
  Graphics::close();
  Audio::close();
  WebClient::shutdown();
}

}  // namespace engine
