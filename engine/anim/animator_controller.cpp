/*
 * Loads animator controllers from JSON and answers the lookups an Animator makes while it runs.
 * load fetches a resource, lets parse check it and keeps the shared result in a cache; inline
 * controllers go straight from the field codec to parse and are not cached. parse refuses a
 * default state, next or transition that names an unknown state. State and transition lookups
 * return pointers into the controller's vectors, valid only while those are unchanged.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/io/json_limits.hpp"
#include "engine/io/load_context.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> c;
  return c;
}
}  // namespace

// Searches in list order, so with duplicate names the first state is the one found.
const AnimatorState* AnimatorController::state(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

AnimationClipPtr AnimatorController::clip(std::string_view name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

// Asks whether any transition uses the trigger, not whether the current state accepts it;
// Animator::setTrigger uses this to report unknown names.
bool AnimatorController::hasTrigger(std::string_view trigger) const {
  for (const AnimatorTransition& t : transitions)
    if (t.trigger == trigger) return true;
  return false;
}

const AnimatorTransition* AnimatorController::transition(std::string_view from,
                                                         std::string_view trigger) const {
  const AnimatorTransition* any = nullptr;
  for (const AnimatorTransition& t : transitions) {
    if (t.trigger != trigger) continue;
    if (t.from == from) return &t;
    // An "any" transition is only a fallback: a later entry naming the state exactly still wins,
    // and among several the first usable one is kept. One that leads to the current state is
    // passed over, so an "any" trigger to "Idle" does nothing in "Idle"; restarting a state takes
    // an entry with it as both from and to.
    if (t.from == "any" && !any && t.to != from) any = &t;
  }
  return any;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const nlohmann::json& j,
                                                              std::string& error) {
  if (!j.is_object()) return error = "an animator controller is a JSON object", nullptr;
  auto c = std::make_shared<AnimatorController>();
  // Clips come first because the states look them up by name as they are read.
  if (j.contains("clips")) {
    const auto& cj = j["clips"];
    if (!cj.is_object()) return error = "\"clips\" must map names to clips", nullptr;
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      auto clip = AnimationClip::parse(it.value(), it.key(), error);
      if (!clip) return nullptr;
      c->clips[it.key()] = clip;
    }
  }
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    return error = "\"states\" must list at least one state", nullptr;
  for (const auto& sj : j["states"]) {
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
      return error = "a state needs a \"name\"", nullptr;
    AnimatorState s;
    s.name = sj["name"].get<std::string>();
    if (sj.contains("clip")) {
      if (!sj["clip"].is_string())
        return error = "state \"" + s.name + "\": clip is a clip name", nullptr;
      s.clip = c->clip(sj["clip"].get<std::string>());
      if (!s.clip)
        return error =
                   "state \"" + s.name + "\": no clip \"" + sj["clip"].get<std::string>() + "\"",
               nullptr;
    }
    if (sj.contains("speed") && sj["speed"].is_number()) s.speed = sj["speed"].get<float>();
    if (sj.contains("next") && sj["next"].is_string()) s.next = sj["next"].get<std::string>();
    c->states.push_back(std::move(s));
  }
  c->defaultState = j.contains("defaultState") && j["defaultState"].is_string()
                        ? j["defaultState"].get<std::string>()
                        : c->states.front().name;
  if (!c->state(c->defaultState))
    return error = "default state \"" + c->defaultState + "\" is not a state", nullptr;
  // References between states are checked only after all are read, so a state may name a later one
  // as its next.
  for (const AnimatorState& s : c->states)
    if (!s.next.empty() && !c->state(s.next))
      return error = "state \"" + s.name + "\": next \"" + s.next + "\" is not a state", nullptr;
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) return error = "\"transitions\" must be an array", nullptr;
    for (const auto& tj : j["transitions"]) {
      AnimatorTransition t;
      if (!tj.is_object() || !tj.contains("trigger") || !tj.contains("to") ||
          !tj["trigger"].is_string() || !tj["to"].is_string())
        return error = "a transition needs \"trigger\" and \"to\"", nullptr;
      t.trigger = tj["trigger"].get<std::string>();
      t.to = tj["to"].get<std::string>();
      t.from =
          tj.contains("from") && tj["from"].is_string() ? tj["from"].get<std::string>() : "any";
      if (!c->state(t.to)) return error = "transition to unknown state \"" + t.to + "\"", nullptr;
      if (t.from != "any" && !c->state(t.from))
        return error = "transition from unknown state \"" + t.from + "\"", nullptr;
      c->transitions.push_back(std::move(t));
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  auto text = Resources::loadText(path);
  if (!text) {
    Log::error("anim", "animator controller \"" + path + "\" not found");
  } else {
    std::string error;
    // Turns a parse failure into a discarded value, so that the log can tell broken JSON from a
    // document that parse refused.
    auto j = parseJson(*text, error).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    result = j.is_discarded() ? nullptr : parse(j, error);
    if (!result)
      Log::error("anim", "animator controller \"" + path +
                             "\": " + (j.is_discarded() ? std::string("not valid JSON") : error));
  }
  // Failures are cached as null too, so a bad path is read and logged once until clearCache.
  c[path] = result;
  return result;
}

// Controllers that animators already hold live on through their shared pointers; later loads read
// the resource again.
void AnimatorController::clearCache() {
  cache().clear();
}

bool FieldCodec<AnimatorControllerPtr>::read(const nlohmann::json& j, AnimatorControllerPtr& out,
                                             LoadContext& ctx, std::string& error) {
  if (j.is_null()) return out.reset(), true;
  if (j.is_object()) {
    out = AnimatorController::parse(j, error);
    // A malformed inline controller fails the read, while a resource that does not load only warns
    // and leaves the field null.
    return out != nullptr;
  }
  if (!j.is_string()) return error = "expected a controller resource path or object", false;
  out = AnimatorController::load(j.get<std::string>());
  if (!out) ctx.warning("animator controller \"" + j.get<std::string>() + "\" not loaded");
  return true;
}

}  // namespace engine
