#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Names one record of a SimRecords pool: a slot and the generation the slot had when the
// record was made. A slot reused for another record gets a new generation, so a handle kept
// past its record's end finds nothing instead of someone else's record.
struct SimHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no record

  explicit operator bool() const { return generation != 0; }
  bool operator==(const SimHandle&) const = default;
};

// Records the physics world keeps for the components it simulates, in slots that are reused
// once freed. Looking a handle up is one index and one comparison.
template <class Record>
class SimRecords {
 public:
  SimHandle make() {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.record = Record{};
    slot.live = true;
    return SimHandle{index, slot.generation};
  }

  void free(SimHandle handle) {
    if (!find(handle)) return;
    Slot& slot = slots_[handle.index];
    slot.live = false;
    slot.record = Record{};
    // Never 0, which means "no record"; wrapping round takes four billion reuses of one slot.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
  }

  // The record the handle names, or nullptr when it ended (or never was).
  Record* find(SimHandle handle) {
    if (handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    return slot.live && slot.generation == handle.generation ? &slot.record : nullptr;
  }
  const Record* find(SimHandle handle) const { return const_cast<SimRecords*>(this)->find(handle); }

  template <class F>
  void forEach(F&& f) {
    for (Slot& slot : slots_)
      if (slot.live) f(slot.record);
  }

  std::size_t size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Record record{};
    std::uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
