/*
 * Builds live object trees from scene and template JSON, and copies existing trees. A file is
 * located, parsed or taken from a cache, and walked by a Reader, which creates objects and
 * components and records errors in a LoadContext. References are resolved once the tree stands,
 * afterLoad hooks run next, and the result is handed over only if no error was counted. Templates
 * are built by the same path with a context of their own. Cloning skips the JSON and works from
 * the registered fields.
 */
#include "engine/io/scene_files.hpp"

#include <deque>
#include <map>
#include <set>

#include "engine/io/component_registry.hpp"
#include "engine/io/json_limits.hpp"
#include "engine/io/load_context.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

using nlohmann::json;

// Templates, which many scenes share, are kept parsed for the whole run; scene files only for
// the last few loads (a retry or a reload of the same level): keeping every level's file made
// the memory grow with the catalogue.
std::map<std::string, std::shared_ptr<const json>> parsedFiles;
constexpr std::size_t kKeptScenes = 2;
std::deque<std::pair<std::string, std::shared_ptr<const json>>> recentScenes;
std::vector<std::string> templatesInProgress;  // guards against a template that includes itself

// Objects nested in one file (its JSON nesting bounds this at about half of kMaxJsonDepth),
// and templates nested in templates.
constexpr std::size_t kMaxObjectDepth = 64;
constexpr std::size_t kMaxTemplateDepth = 16;
// Objects in one scene, templates included; a level holds a few hundred.
constexpr std::size_t kMaxSceneObjects = 10000;

// Chooses the cache: ForTheRun keeps the document in parsedFiles until clearCache(), RecentLoads
// puts it in the short recentScenes queue.
enum class Kept { ForTheRun, RecentLoads };

// The parsed file of a resource path, or null (after logging why).
std::shared_ptr<const json> readJson(const std::string& resourcePath, const std::string& what,
                                     Kept kept) {
  auto file = Resources::locate(resourcePath, {".json"});
  if (!file) {
    Log::error("scene", what + " \"" + resourcePath + "\" not found (no " + resourcePath +
                            ".json in the resource roots)");
    return nullptr;
  }
  std::string key = file->string();
  const bool scene = kept == Kept::RecentLoads;
  if (scene) {
    // A hit does not move the entry to the back, so the oldest read is dropped first: loading A,
    // B, A, C leaves B and C.
    for (const auto& [path, doc] : recentScenes)
      if (path == key) return doc;
  } else if (auto it = parsedFiles.find(key); it != parsedFiles.end()) {
    return it->second;
  }
  // A failed read is not remembered, so the next request tries the file again.
  std::string error;
  auto parsed = readJsonFile(key, error);
  if (!parsed) {
    Log::error("scene", key + ": " + error);
    return nullptr;
  }
  // Shared ownership lets a build go on using its document even if the entry is dropped from the
  // cache meanwhile.
  auto shared = std::make_shared<const json>(std::move(*parsed));
  if (scene) {
    recentScenes.emplace_back(key, shared);
    if (recentScenes.size() > kKeptScenes) recentScenes.pop_front();
  } else {
    parsedFiles[key] = shared;
  }
  return shared;
}

// Keys such as "_note" or "// why" let a file carry remarks, which JSON has no syntax for. The key
// checks for scenes, objects, fields and overrides skip them.
bool isComment(const std::string& key) {
  return (!key.empty() && key[0] == '_') || key.rfind("//", 0) == 0;
}

// Refuses a scene larger than any level needs: past these the game stops being playable
// (a pile of 20 000 bodies takes minutes per game second) rather than failing cleanly.
void checkSize(const std::vector<std::unique_ptr<GameObject>>& tops, LoadContext& ctx) {
  std::size_t objects = 0;
  std::map<const ComponentType*, std::size_t> limited;
  std::vector<const GameObject*> open;
  for (auto& top : tops)
    open.push_back(top.get());
  auto& registry = ComponentRegistry::instance();
  while (!open.empty()) {
    const GameObject* o = open.back();
    open.pop_back();
    ++objects;
    // Counted by exact class: a derived component counts under its own entry and its own limit,
    // not under its base's.
    for (auto& c : o->components()) {
      const ComponentType* type = registry.find(std::type_index(typeid(*c)));
      if (type && type->perSceneLimit > 0) ++limited[type];
    }
    for (auto& child : o->children())
      open.push_back(child.get());
  }
  // Exactly kMaxSceneObjects still passes. The excess is recorded as an error in ctx, and
  // buildScene refuses the scene because of it.
  if (objects > kMaxSceneObjects)
    ctx.error("the scene holds " + std::to_string(objects) + " objects, more than " +
              std::to_string(kMaxSceneObjects));
  for (auto& [type, count] : limited)
    if (count > type->perSceneLimit)
      ctx.error("the scene holds " + std::to_string(count) + " " + type->name +
                " components, more than " + std::to_string(type->perSceneLimit));
}

// A component whose afterLoad is still due. The object owns the component, so the pointer holds
// only while the tree being built exists.
struct Built {
  Component* component;
  const ComponentType* type;
};

// Used once per file: object() for the top objects, then LoadContext::resolve(), then finish().
// The tree must stay alive until finish() returns, since deferred references and built_ hold plain
// pointers into it.
class Reader {
 public:
  explicit Reader(LoadContext& ctx) : ctx_(ctx) {}

  // Builds an object and everything below it. The tree is walked with a stack of its own, so a
  // deep file costs memory, not the thread's stack, and nesting is refused past a bound.
  std::unique_ptr<GameObject> object(const json& j, const std::string& parentPath);
  // Must follow resolve(), because the hooks may use references. A component listed twice, such as
  // one set in "components" and changed again by an override, has its hook run twice, so hooks
  // must bear repetition.
  void finish() {
    for (auto& b : built_)
      if (b.type->afterLoad) b.type->afterLoad(*b.component);
  }

 private:
  // One object of the walk: its description, what was built of it, its next child.
  struct Step {
    // Points into the parsed document, which the caller keeps alive during the walk.
    const json* description;
    std::unique_ptr<GameObject> built;
    std::string path;
    std::size_t nextChild = 0;
  };

  std::unique_ptr<GameObject> begin(const json& j, const std::string& parentPath);
  void settings(const json& j, GameObject& o);
  void pose(const json& j, GameObject& o);
  void components(const json& list, GameObject& o);
  bool fields(const json& j, Component& c, const ComponentType& type, const char* const* skip);
  void overrides(const json& list, GameObject& o);
  const json* children(const json& j);

  LoadContext& ctx_;
  std::vector<Built> built_;
};

// Keys that are handled apart from the registered fields, so fields() must not report them as
// unknown. The null entry ends the list for listed().
const char* const kComponentKeys[] = {"type", "enabled", nullptr};
const char* const kOverrideKeys[] = {"type", "enabled", "child", "active", nullptr};

bool listed(const char* const* keys, const std::string& key) {
  for (; *keys; ++keys)
    if (key == *keys) return true;
  return false;
}

// Goes depth first. For A with children B and C: A is begun, B is begun, finished and attached to
// A, then C likewise, and at last A is finished and returned. An object that could not be begun is
// left out with its whole subtree, and the walk continues with its siblings so that one load
// reports as many errors as it can. Null means the top object itself failed.
std::unique_ptr<GameObject> Reader::object(const json& j, const std::string& parentPath) {
  std::vector<Step> stack;
  auto enter = [&](const json& description, const std::string& parent) {
    // The stack holds the open ancestors, so its size is the depth of the parent. With 64 of them
    // open, a further level is refused.
    if (stack.size() >= kMaxObjectDepth) {
      ctx_.error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return;
    }
    auto built = begin(description, parent);
    if (built) stack.push_back({&description, std::move(built), ctx_.objectPath});
  };
  enter(j, parentPath);
  std::unique_ptr<GameObject> top;
  while (!stack.empty()) {
    Step& step = stack.back();
    const json* list = children(*step.description);
    if (list && step.nextChild < list->size()) {
      const json& child = (*list)[step.nextChild++];
      // A copy, because enter() may grow the stack and move its steps. For the same reason
      // nextChild was advanced before the call and step is not touched after it.
      std::string path = step.path;
      enter(child, path);
      continue;
    }
    // The children changed the path while they were read; messages about the overrides need this
    // object's own.
    ctx_.objectPath = step.path;
    // Applied after the children are attached, so "child" can name objects that this file added as
    // well as those of the template.
    if (step.description->contains("overrides"))
      overrides((*step.description)["overrides"], *step.built);
    // Taken out of the step first, since pop_back() destroys it and would take the object along.
    std::unique_ptr<GameObject> done = std::move(step.built);
    stack.pop_back();
    if (stack.empty())
      top = std::move(done);
    else
      stack.back().built->addChild(std::move(done));
  }
  return top;
}

// Answers null for a missing or malformed list, which the walk treats as no children; begin() has
// already reported the malformed one.
const json* Reader::children(const json& j) {
  auto it = j.find("children");
  return it != j.end() && it->is_array() ? &*it : nullptr;
}

// The object itself, before its children: template or new object, settings, components.
std::unique_ptr<GameObject> Reader::begin(const json& j, const std::string& parentPath) {
  static const std::set<std::string> known = {"name",     "id",         "tag",      "active",
                                              "position", "rotation",   "scale",    "template",
                                              "children", "components", "overrides"};
  // Worked out before the type check so that even the error about a non-object has a path to show.
  std::string name = j.is_object() && j.contains("name") && j["name"].is_string()
                         ? j["name"].get<std::string>()
                         : "GameObject";
  ctx_.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  if (!j.is_object()) {
    ctx_.error("an object description must be a JSON object");
    return nullptr;
  }
  // A misspelt key fails the file instead of being silently ignored, but reading goes on to find
  // further errors.
  for (auto& [key, value] : j.items())
    if (!known.count(key) && !isComment(key)) ctx_.error("unknown key \"" + key + "\"");

  std::unique_ptr<GameObject> o;
  if (j.contains("template")) {
    if (!j["template"].is_string()) {
      ctx_.error("\"template\" must be a resource path");
      return nullptr;
    }
    std::string path = ctx_.objectPath;
    // The template is built in a context of its own, so its ids cannot be reached from this file,
    // its references are already bound and its afterLoad hooks have already run.
    o = SceneFiles::buildTemplate(j["template"].get<std::string>());
    ctx_.objectPath = path;
    if (!o) {
      ctx_.error("template \"" + j["template"].get<std::string>() + "\" could not be built");
      return nullptr;
    }
    // Without a "name" the instance keeps the name of the template's root, although messages call
    // it GameObject.
    if (j.contains("name")) o->name(name);
  } else {
    o = std::make_unique<GameObject>(name);
  }
  // Settings and pose change just the keys that are present, so an instance inherits the others
  // from its template.
  settings(j, *o);
  pose(j, *o);
  if (j.contains("components")) components(j["components"], *o);
  if (j.contains("children") && !j["children"].is_array())
    ctx_.error("\"children\" must be an array");
  return o;
}

void Reader::settings(const json& j, GameObject& o) {
  if (j.contains("id")) {
    if (j["id"].is_string())
      ctx_.declareId(j["id"].get<std::string>(), o);
    else
      ctx_.error("\"id\" must be a text");
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      o.tag(j["tag"].get<std::string>());
    else
      ctx_.error("\"tag\" must be a text");
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      o.setActive(j["active"].get<bool>());
    else
      ctx_.error("\"active\" must be true or false");
  }
}

void Reader::pose(const json& j, GameObject& o) {
  std::string error;
  if (j.contains("position")) {
    // The codec replaces the whole position: [3, 4] sets z to 0 even if the template had another
    // z.
    Vec3 p = o.transform().localPosition();
    if (FieldCodec<Vec3>::read(j["position"], p, ctx_, error))
      o.transform().localPosition(p);
    else
      ctx_.error("\"position\": " + error);
  }
  if (j.contains("rotation")) {
    if (j["rotation"].is_number())
      o.transform().localRotation(j["rotation"].get<float>());
    else
      ctx_.error("\"rotation\" must be a number of degrees");
  }
  if (j.contains("scale")) {
    Vec2 s = o.transform().localScale();
    // A single number scales both axes: 2 gives (2, 2).
    if (j["scale"].is_number()) {
      float v = j["scale"].get<float>();
      o.transform().localScale({v, v});
    } else if (FieldCodec<Vec2>::read(j["scale"], s, ctx_, error)) {
      o.transform().localScale(s);
    } else {
      ctx_.error("\"scale\": " + error);
    }
  }
}

// Reads the entry's keys into the component's registered fields, inherited ones included.
// Reference fields merely queue their binding here and are still empty afterwards. A bad key does
// not stop the others; the callers rely on the error count in ctx_ rather than on the result.
bool Reader::fields(const json& j, Component& c, const ComponentType& type,
                    const char* const* skip) {
  bool ok = true;
  for (auto& [key, value] : j.items()) {
    if (listed(skip, key) || isComment(key)) continue;
    const FieldInfo* f = type.field(key);
    if (!f) {
      ctx_.error(type.name + " has no field \"" + key + "\"");
      ok = false;
      continue;
    }
    std::string error;
    if (!f->read(c, value, ctx_, error)) {
      ctx_.error(type.name + "." + key + ": " + error);
      ok = false;
    }
  }
  if (j.contains("enabled")) {
    // The cast gives null for a component that is not a Behaviour, which has no such switch, and
    // that is reported as an error.
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!j["enabled"].is_boolean() || !b) {
      ctx_.error(type.name + ".enabled: only a behaviour can be switched, with true or false");
      ok = false;
    } else {
      b->enabled(j["enabled"].get<bool>());
    }
  }
  return ok;
}

void Reader::components(const json& list, GameObject& o) {
  if (!list.is_array()) {
    ctx_.error("\"components\" must be an array");
    return;
  }
  for (auto& j : list) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      ctx_.error("a component needs a \"type\" text");
      continue;
    }
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) {
      ctx_.error("unknown component type \"" + typeName + "\"");
      continue;
    }
    // Adds a new component even if the object already has one of this type, for example from its
    // template. Changing the existing one takes an override.
    Component* c = o.attach(type->create());
    built_.push_back({c, type});
    fields(j, *c, *type, kComponentKeys);
  }
}

// Changes to objects of a template instance: {"child": "A/B", "type": "T", field: value} or
// {"child": "A/B", "active": false}. A type the object lacks is added.
void Reader::overrides(const json& list, GameObject& o) {
  if (!list.is_array()) {
    ctx_.error("\"overrides\" must be an array");
    return;
  }
  std::string path = ctx_.objectPath;
  for (auto& j : list) {
    // The previous entry may have extended the path with its child.
    ctx_.objectPath = path;
    if (!j.is_object()) {
      ctx_.error("an override must be an object");
      continue;
    }
    // Without "child" the override is for the instance's root.
    GameObject* target = &o;
    if (j.contains("child")) {
      target = j["child"].is_string() ? o.findChild(j["child"].get<std::string>()) : nullptr;
      if (!target) {
        ctx_.error("override names no child " + j["child"].dump());
        continue;
      }
      ctx_.objectPath = path + "/" + j["child"].get<std::string>();
    }
    // One entry may carry both "active" and "type". Without a type there is no component to set,
    // so further keys are errors.
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        target->setActive(j["active"].get<bool>());
      else
        ctx_.error("\"active\" must be true or false");
    }
    if (!j.contains("type")) {
      for (auto& [key, value] : j.items())
        if (key != "child" && key != "active" && !isComment(key))
          ctx_.error("override without \"type\" cannot set \"" + key + "\"");
      continue;
    }
    const ComponentType* type =
        j["type"].is_string() ? ComponentRegistry::instance().find(j["type"].get<std::string>())
                              : nullptr;
    if (!type) {
      ctx_.error("unknown component type " + j["type"].dump());
      continue;
    }
    Component* c = nullptr;
    // Takes the first component of exactly this class. A derived class does not match, and a
    // second component of the same class cannot be reached by an override.
    for (auto& existing : target->components())
      if (std::type_index(typeid(*existing)) == type->type) {
        c = existing.get();
        break;
      }
    if (!c) c = target->attach(type->create());
    // Recorded again even if the template's build has already run its hook, so that derived values
    // are worked out anew from the overridden fields.
    built_.push_back({c, type});
    fields(j, *c, *type, kOverrideKeys);
  }
  ctx_.objectPath = path;
}

}  // namespace

void SceneFiles::install() {
  SceneManager::setBuilder(&SceneFiles::buildScene);
}

// All or nothing: the objects stay in tops until the last check has passed, so a failed load adds
// nothing to the scene. The name "Level1" reads Scenes/Level1.json.
bool SceneFiles::buildScene(const std::string& name, Scene& into) {
  std::string resourcePath = "Scenes/" + name;
  auto doc = readJson(resourcePath, "scene", Kept::RecentLoads);
  if (!doc) return false;
  auto file = Resources::locate(resourcePath, {".json"});
  LoadContext ctx(file ? file->string() : resourcePath);
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    ctx.error("a scene file is an object with an \"objects\" array");
    return false;
  }
  for (auto& [key, value] : doc->items())
    if (key != "objects" && !isComment(key)) ctx.error("unknown key \"" + key + "\"");

  Reader reader(ctx);
  std::vector<std::unique_ptr<GameObject>> tops;
  for (auto& j : (*doc)["objects"]) {
    auto o = reader.object(j, "");
    if (!o) continue;
    ctx.addTop(*o);
    tops.push_back(std::move(o));
  }
  // Size errors concern the whole file, so no object path should precede them.
  ctx.objectPath.clear();
  checkSize(tops, ctx);
  // Waits for the last top object, so a reference may name an object that comes later in the file.
  ctx.resolve();
  if (ctx.failed()) {
    Log::error("scene", "scene \"" + name + "\" not loaded: " + std::to_string(ctx.errorCount()) +
                            " error(s) in " + ctx.file());
    return false;
  }
  // The hooks run before adoption, so the objects enter the scene with their derived values in
  // place.
  reader.finish();
  for (auto& o : tops)
    into.adopt(std::move(o));
  return true;
}

// Gives a detached tree that the caller owns, or null after logging. templatesInProgress lists the
// chain being built: A including B including A is refused, while the same template twice side by
// side is fine, because the first has left the list by then.
std::unique_ptr<GameObject> SceneFiles::buildTemplate(std::string_view path) {
  std::string p(path);
  if (std::find(templatesInProgress.begin(), templatesInProgress.end(), p) !=
      templatesInProgress.end()) {
    Log::error("scene", "template \"" + p + "\" includes itself");
    return nullptr;
  }
  // With 16 templates open, the seventeenth level is refused.
  if (templatesInProgress.size() >= kMaxTemplateDepth) {
    Log::error("scene", "template \"" + p + "\" not built: templates nested deeper than " +
                            std::to_string(kMaxTemplateDepth) + " levels");
    return nullptr;
  }
  auto doc = readJson(p, "template", Kept::ForTheRun);
  if (!doc) return nullptr;
  auto file = Resources::locate(p, {".json"});
  templatesInProgress.push_back(p);
  auto built = buildObject(*doc, file ? file->string() : p);
  templatesInProgress.pop_back();
  return built;
}

// The description is the single top object, so name paths in its references start with that
// object's name.
std::unique_ptr<GameObject> SceneFiles::buildObject(const nlohmann::json& description,
                                                    const std::string& file) {
  LoadContext ctx(file);
  Reader reader(ctx);
  auto o = reader.object(description, "");
  if (o) ctx.addTop(*o);
  ctx.objectPath.clear();
  ctx.resolve();
  if (!o || ctx.failed()) {
    Log::error("scene", file + ": not built, " + std::to_string(ctx.errorCount()) + " error(s)");
    return nullptr;
  }
  reader.finish();
  return o;
}

// The parent or the active scene owns the new object; the returned pointer merely refers to it.
// The root keeps the pose written in the template.
GameObject* SceneFiles::instantiate(std::string_view templatePath, GameObject* parent) {
  auto tree = buildTemplate(templatePath);
  if (!tree) return nullptr;
  if (parent) return &parent->addChild(std::move(tree));
  return &SceneManager::activeScene().adopt(std::move(tree));
}

GameObject* SceneFiles::instantiate(std::string_view templatePath, Vec3 position, float rotation,
                                    GameObject* parent) {
  auto tree = buildTemplate(templatePath);
  if (!tree) return nullptr;
  // The pose is set before the tree goes live, so its hooks already see it.
  if (parent) {
    // Position and rotation are given in world space and converted to the parent's: rotation 90
    // under a parent turned by 30 becomes 60 locally, and z 5 under a parent at z 2 becomes 3.
    Transform& pt = parent->transform();
    tree->transform().localPosition(
        Vec3(pt.inverseTransformPoint(position.xy()), position.z - pt.position().z));
    tree->transform().localRotation(rotation - pt.rotation());
    return &parent->addChild(std::move(tree));
  }
  tree->transform().localPosition(position);
  tree->transform().localRotation(rotation);
  return &SceneManager::activeScene().adopt(std::move(tree));
}

// Later builds read their files again. Documents still in use stay alive through their shared
// pointers.
void SceneFiles::clearCache() {
  parsedFiles.clear();
  recentScenes.clear();
}

namespace {

// First pass of a clone: copies the tree and enters each copied object and component in map, since
// a reference may aim at either. Copied references still point at the originals until cloneObject
// remaps them, for which made lists the new components.
std::unique_ptr<GameObject> copyTree(
    const GameObject& from, CloneMap& map,
    std::vector<std::pair<Component*, const ComponentType*>>& made) {
  auto to = std::make_unique<GameObject>(from.name());
  map[&from] = to.get();
  to->tag(from.tag());
  to->setActive(from.activeSelf());
  to->transform().localPosition(from.transform().localPosition());
  to->transform().localRotation(from.transform().localRotation());
  to->transform().localScale(from.transform().localScale());
  for (auto& c : from.components()) {
    // Parts already being destroyed are not copied.
    if (c->isDestroying()) continue;
    const ComponentType* type = ComponentRegistry::instance().find(std::type_index(typeid(*c)));
    if (!type) {
      Log::warning("scene", "clone of '" + from.path() + "' skips an unregistered component");
      continue;
    }
    Component* copy = to->attach(type->create());
    // Only registered fields are carried over, inherited ones included; other members keep the
    // values that create() gave them.
    for (const FieldInfo* f : type->allFields())
      f->copy(*c, *copy);
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
      static_cast<Behaviour*>(copy)->enabled(b->enabled());
    map[c.get()] = copy;
    made.emplace_back(copy, type);
  }
  for (auto& child : from.children())
    if (!child->isDestroying()) to->addChild(copyTree(*child, map, made));
  return to;
}

}  // namespace

// Remapping waits until the whole tree is copied, because a component in the first child may refer
// to the second, which is not in the map before then. References to objects outside the tree are
// not in the map and keep their target.
GameObject& cloneObject(const GameObject& original, GameObject* parent) {
  CloneMap map;
  std::vector<std::pair<Component*, const ComponentType*>> made;
  auto tree = copyTree(original, map, made);
  for (auto& [copy, type] : made) {
    for (const FieldInfo* f : type->allFields())
      f->remap(*copy, map);
    if (type->afterLoad) type->afterLoad(*copy);
  }
  // Under a given parent the copied local pose stays, now relative to that parent.
  if (parent) return parent->addChild(std::move(tree));
  // Without a parent the copy becomes a top object, so the original's world pose becomes its local
  // one: local x 2 under an unrotated, unscaled parent at x 10 gives 12.
  tree->transform().localPosition(original.transform().position());
  tree->transform().localRotation(original.transform().rotation());
  tree->transform().localScale(original.transform().lossyScale());
  // The scene is asked of the topmost ancestor; if that has none, the copy goes to the active
  // scene.
  const GameObject* top = &original;
  while (top->parent())
    top = top->parent();
  Scene* scene = top->scene();
  return (scene ? *scene : SceneManager::activeScene()).adopt(std::move(tree));
}

}  // namespace engine
