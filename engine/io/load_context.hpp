#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"

namespace engine {

// State of one file being read: where we are (for messages), the objects by id and path, and
// the references that are resolved once the whole file has been read.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // Path of the object being read, for messages.
  std::string objectPath;

  void error(const std::string& message);
  void warning(const std::string& message);
  bool failed() const { return errors_ > 0; }
  int errorCount() const { return errors_; }

  // The file's top objects and the ids declared in it.
  void addTop(GameObject& object) { tops_.push_back(&object); }
  void declareId(const std::string& id, GameObject& object);
  // "#id" finds an object by id; otherwise a "/"-separated name path from the file's top objects.
  GameObject* lookup(const std::string& reference) const;

  // A reference to resolve after reading: called with the target object, or reports a dangling
  // reference (with the field's place) when none is found.
  void defer(std::string reference, std::function<bool(GameObject&)> bind);
  // Resolves every deferred reference; answers false when any was dangling.
  bool resolve();

 private:
  struct Pending {
    std::string reference;
    std::string where;
    std::function<bool(GameObject&)> bind;
  };
  std::string file_;
  int errors_ = 0;
  std::vector<GameObject*> tops_;
  std::map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace engine
