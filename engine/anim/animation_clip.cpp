/*
 * Reads animation clips from JSON and writes their values onto game objects. FieldCodec::read
 * passes inline objects to AnimationClip::parse, which checks the data, sorts keys and events by
 * time and works out a length when none is given. At run time apply finds each track's target
 * below the root, asks AnimationTrack::sample for up to four floats and writes them to the
 * matching component. Sampling relies on sorted keys, so tracks built by other means must be put
 * in time order first.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <map>

#include "engine/anim/animator_controller.hpp"
#include "engine/io/load_context.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// The names accepted in a track's "property". A new property needs an entry here and a case in
// AnimationClip::apply; an unlisted name makes parse fail.
const std::map<std::string, AnimatedProperty, std::less<>>& propertyNames() {
  static const std::map<std::string, AnimatedProperty, std::less<>> names{
      {"position", AnimatedProperty::Position},    {"scale", AnimatedProperty::Scale},
      {"rotation", AnimatedProperty::Rotation},    {"alpha", AnimatedProperty::Alpha},
      {"active", AnimatedProperty::Active},        {"color", AnimatedProperty::Color},
      {"fillAmount", AnimatedProperty::FillAmount}};
  return names;
}

// A CanvasGroup takes the value alone, and the graphics keep their own alpha. Without one every
// Graphic on the object gets it, and sprites are touched only when there is no Graphic either.
void setAlpha(GameObject& o, float a) {
  if (auto* g = o.getComponent<CanvasGroup>()) {
    g->alpha = a;
    return;
  }
  bool any = false;
  for (Graphic* g : o.getComponents<Graphic>()) {
    g->color.a = a;
    any = true;
  }
  if (!any)
    for (SpriteRenderer* s : o.getComponents<SpriteRenderer>())
      s->color.a = a;
}

// Replaces all four channels, alpha included. Without a CanvasGroup, a Color and an Alpha track on
// one object therefore overwrite each other's alpha, and the later track in the clip wins.
void setColor(GameObject& o, Color c) {
  bool any = false;
  for (Graphic* g : o.getComponents<Graphic>()) {
    g->color = c;
    any = true;
  }
  if (!any)
    for (SpriteRenderer* s : o.getComponents<SpriteRenderer>())
      s->color = c;
}

}  // namespace

// Times outside the keys hold the first or last value. Between keys the value is linear: with 10
// at time 1 and 20 at time 3, t = 1.5 gives f = 0.25 and 12.5.
std::array<float, 4> AnimationTrack::sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than t; the range checks above guarantee that it exists and
  // has a key before it. When two inner keys share a time, prev is the second of them, which gives
  // an instant jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
  auto prev = next - 1;
  if (step || property == AnimatedProperty::Active) return prev->value;
  float span = next->time - prev->time;
  float f = span > 0 ? (t - prev->time) / span : 1.0f;
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i)
    out[i] = lerp(prev->value[i], next->value[i], f);
  return out;
}

void AnimationClip::apply(GameObject& root, float t) const {
  for (const AnimationTrack& track : tracks) {
    GameObject* o = track.path.empty() ? &root : root.findChild(track.path);
    // A track without keys would sample as zeros, for example scaling the object to nothing, so it
    // is skipped, as is one whose child is not found.
    if (!o || track.keys.empty()) continue;
    auto v = track.sample(t);
    switch (track.property) {
      case AnimatedProperty::Position:
        if (auto* rt = o->getComponent<RectTransform>()) {
          rt->anchoredPosition = {v[0], v[1]};
        } else {
          // The track carries only x and y; z is read back so that the object keeps its depth.
          Vec3 p = o->transform().localPosition();
          o->transform().localPosition({v[0], v[1], p.z});
        }
        break;
      case AnimatedProperty::Scale:
        o->transform().localScale({v[0], v[1]});
        break;
      case AnimatedProperty::Rotation:
        o->transform().localRotation(v[0]);
        break;
      case AnimatedProperty::Alpha:
        setAlpha(*o, v[0]);
        break;
      case AnimatedProperty::Active:
        // The value is a flag held in a float, on from 0.5 up. setActive is called only on a
        // change, not on every frame the clip plays.
        if (o->activeSelf() != (v[0] >= 0.5f)) o->setActive(v[0] >= 0.5f);
        break;
      case AnimatedProperty::Color:
        setColor(*o, {v[0], v[1], v[2], v[3]});
        break;
      case AnimatedProperty::FillAmount:
        for (Image* img : o->getComponents<Image>())
          img->fillAmount = v[0];
        break;
    }
  }
}

std::shared_ptr<AnimationClip> AnimationClip::parse(const nlohmann::json& j, std::string name,
                                                    std::string& error) {
  if (!j.is_object()) return error = "clip \"" + name + "\" must be an object", nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0)
      return error = "clip \"" + clip->name + "\": length must be seconds", nullptr;
    clip->length = j["length"].get<float>();
  }
  if (j.contains("loop")) clip->loop = j["loop"].is_boolean() && j["loop"].get<bool>();
  float lastKey = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array())
      return error = "clip \"" + clip->name + "\": tracks must be an array", nullptr;
    for (const auto& tj : j["tracks"]) {
      AnimationTrack track;
      std::string where = "clip \"" + clip->name + "\" track";
      if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string())
        return error = where + " needs a \"property\"", nullptr;
      auto it = propertyNames().find(tj["property"].get<std::string>());
      if (it == propertyNames().end())
        return error = where + ": unknown property \"" + tj["property"].get<std::string>() + "\"",
               nullptr;
      track.property = it->second;
      if (tj.contains("path"))
        track.path = tj["path"].is_string() ? tj["path"].get<std::string>() : "";
      track.step = tj.contains("step") && tj["step"].is_boolean() && tj["step"].get<bool>();
      if (!tj.contains("keys") || !tj["keys"].is_array())
        return error = where + " needs \"keys\": [[time, value...], ...]", nullptr;
      for (const auto& kj : tj["keys"]) {
        if (!kj.is_array() || kj.size() < 2 || kj.size() > 5)
          return error = where + ": a key is [time, value...]", nullptr;
        Keyframe k;
        for (std::size_t i = 0; i < kj.size(); ++i) {
          if (!kj[i].is_number() && !kj[i].is_boolean())
            return error = where + ": key values must be numbers", nullptr;
          float v = kj[i].is_boolean() ? (kj[i].get<bool>() ? 1.0f : 0.0f) : kj[i].get<float>();
          if (i == 0)
            k.time = v;
          else
            k.value[i - 1] = v;
        }
        // A single scale value scales both axes.
        if (track.property == AnimatedProperty::Scale && kj.size() == 2) k.value[1] = k.value[0];
        // A key of time plus r, g, b is opaque: [0, 1, 0, 0] becomes red with alpha 1.
        if (track.property == AnimatedProperty::Color && kj.size() == 4) k.value[3] = 1;
        track.keys.push_back(k);
        lastKey = std::max(lastKey, k.time);
      }
      // sample needs the keys in time order. The stable sort keeps the file order of keys with
      // equal times, which decides the values before and after a jump.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      clip->tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array())
      return error = "clip \"" + clip->name + "\": events must be an array", nullptr;
    for (const auto& ej : j["events"]) {
      if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string())
        return error = "clip \"" + clip->name + "\": an event needs a \"function\"", nullptr;
      AnimationEvent e;
      e.function = ej["function"].get<std::string>();
      e.time = ej.contains("time") && ej["time"].is_number() ? ej["time"].get<float>() : 0.0f;
      // An argument that is not a string is kept as its JSON text: 3 becomes "3" and true becomes
      // "true", forms that NamedMethods converts back for int and bool methods.
      if (ej.contains("argument"))
        e.argument =
            ej["argument"].is_string() ? ej["argument"].get<std::string>() : ej["argument"].dump();
      lastKey = std::max(lastKey, e.time);
      clip->events.push_back(std::move(e));
    }
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Without a stated length the clip lasts until its last key or event.
  if (!j.contains("length")) clip->length = lastKey;
  return clip;
}

bool FieldCodec<AnimationClipPtr>::read(const nlohmann::json& j, AnimationClipPtr& out,
                                        LoadContext& ctx, std::string& error) {
  if (j.is_null()) return out.reset(), true;
  if (j.is_number()) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = std::max(0.0f, j.get<float>());
    out = clip;
    return true;
  }
  if (j.is_object()) {
    out = AnimationClip::parse(j, "inline", error);
    return out != nullptr;
  }
  if (!j.is_string()) return error = "expected \"Controller#clip\", a length or a clip", false;
  std::string s = j.get<std::string>();
  auto hash = s.find('#');
  if (hash == std::string::npos) return error = "expected \"Controller#clip\"", false;
  auto controller = AnimatorController::load(s.substr(0, hash));
  out = controller ? controller->clip(s.substr(hash + 1)) : nullptr;
  // A missing controller or clip is only a warning and leaves the field null, while a string
  // without '#' or a malformed inline clip fails the read.
  if (!out) ctx.warning("animation clip \"" + s + "\" not found; left empty");
  return true;
}

}  // namespace engine
