/*
 * Collects what reading one file needs beyond the JSON itself: error counts with their place, ids,
 * top objects and postponed references. The reader declares ids and defers references as it goes,
 * adds the top objects, and then calls resolve(), which looks up each target and runs its binding.
 */
#include "engine/io/load_context.hpp"

#include "engine/system/log.hpp"

namespace engine {

namespace {
std::string place(const std::string& file, const std::string& objectPath) {
  return objectPath.empty() ? file : file + ": " + objectPath;
}
}  // namespace

void LoadContext::error(const std::string& message) {
  ++errors_;
  Log::error("scene", place(file_, objectPath) + ": " + message);
}

void LoadContext::warning(const std::string& message) {
  Log::warning("scene", place(file_, objectPath) + ": " + message);
}

void LoadContext::declareId(const std::string& id, GameObject& object) {
  if (!ids_.emplace(id, &object).second) error("id \"" + id + "\" is declared twice");
}

// For "A/B/C" the top object must be named A and findChild gets "B/C". When several top objects
// share the name, the search goes on to the next if the rest of the path is not found. Null means
// no match or an empty reference.
GameObject* LoadContext::lookup(const std::string& reference) const {
  if (reference.empty()) return nullptr;
  if (reference[0] == '#') {
    auto it = ids_.find(reference.substr(1));
    return it == ids_.end() ? nullptr : it->second;
  }
  auto slash = reference.find('/');
  std::string first = reference.substr(0, slash);
  for (GameObject* top : tops_) {
    if (top->name() != first) continue;
    if (slash == std::string::npos) return top;
    if (GameObject* found = top->findChild(std::string_view(reference).substr(slash + 1)))
      return found;
  }
  return nullptr;
}

void LoadContext::defer(std::string reference, std::function<bool(GameObject&)> bind) {
  pending_.push_back({std::move(reference), objectPath, std::move(bind)});
}

bool LoadContext::resolve() {
  bool ok = true;
  // The list is moved out first, so a binding that defers again cannot disturb this loop.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    GameObject* target = lookup(p.reference);
    // Errors should name the object that holds the reference, not the one read last, so its
    // recorded path is put in place for the message.
    std::string saved = std::exchange(objectPath, p.where);
    if (!target) {
      error("reference \"" + p.reference + "\" names no object of this file");
      ok = false;
    } else if (!p.bind(*target)) {
      error("reference \"" + p.reference + "\" has no component of the wanted type");
      ok = false;
    }
    objectPath = saved;
  }
  return ok;
}

}  // namespace engine
