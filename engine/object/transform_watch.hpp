#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// The transforms one module mirrors elsewhere (the physics its bodies' poses, the UI layout
// the elements it places), so that module can tell from one number that none of them changed
// while the rest of the scene moves, and which of them did. Each module owns its watch; a
// transform may be watched by several (at most kMaxWatches alive at once).
class TransformWatch {
 public:
  enum class Counts {
    changes,  // every change of the pose, but the world poses the mirror wrote itself
    moves,    // changes of the local position only, from whatever source
  };
  // keepList: also list the changed transforms for takeChanged().
  explicit TransformWatch(Counts counts, bool keepList = false);
  ~TransformWatch();
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  // Lasts as long as the transform. withParents: its parents too, as they stand now (after a
  // move under new parents, call again).
  void watch(Transform& transform, bool withParents = false);
  bool watches(const Transform& transform) const;
  // The change stamp (Transform::ownStamp) of the newest counted change; 0: none yet.
  std::uint64_t lastChange() const { return lastChange_; }
  // The watched transforms changed since the last call, each once, in the order of their
  // first change, into `into` (emptied first). A freed transform leaves the list.
  void takeChanged(std::vector<Transform*>& into);

  static constexpr int kMaxWatches = 8;

 private:
  friend class Transform;
  // Called by Transform for its watchers.
  static void changed(Transform& t, std::uint8_t watchers);
  static void moved(Transform& t, std::uint8_t watchers);
  static void freed(Transform& t, std::uint8_t listedIn);
  void note(Transform& t);

  Counts counts_;
  bool keepList_;
  std::uint8_t bit_ = 0;
  std::uint64_t lastChange_ = 0;
  std::vector<Transform*> changed_;
};

}  // namespace engine
