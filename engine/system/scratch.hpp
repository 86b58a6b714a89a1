#pragma once

#include <utility>
#include <vector>

namespace engine {

// A list that an every-frame loop fills and walks, on storage kept from the last frame, so
// the loop allocates nothing once it has run. A nested use (the loop reached again from
// inside itself) takes storage of its own; the larger storage is kept.
template <class T>
class Scratch {
 public:
  explicit Scratch(std::vector<T>& kept) : kept_(kept) {
    items.swap(kept_);
    items.clear();
  }
  ~Scratch() {
    items.clear();
    if (items.capacity() > kept_.capacity()) items.swap(kept_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T> items;

 private:
  std::vector<T>& kept_;
};

}  // namespace engine
