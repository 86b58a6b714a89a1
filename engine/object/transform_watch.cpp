#include "engine/object/transform_watch.hpp"

#include <algorithm>
#include <array>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {
// The live watches by their bit; a transform names its watchers by these bits.
std::array<TransformWatch*, TransformWatch::kMaxWatches> slots{};
}  // namespace

TransformWatch::TransformWatch(Counts counts, bool keepList)
    : counts_(counts), keepList_(keepList) {
  auto free = std::find(slots.begin(), slots.end(), nullptr);
  if (free == slots.end()) {
    Log::error("engine", "more than " + std::to_string(kMaxWatches) +
                             " transform watches alive; this one sees no changes");
    return;
  }
  *free = this;
  bit_ = static_cast<std::uint8_t>(1u << (free - slots.begin()));
}

TransformWatch::~TransformWatch() {
  for (Transform* t : changed_)
    t->listedIn_ &= static_cast<std::uint8_t>(~bit_);
  for (auto& slot : slots)
    if (slot == this) slot = nullptr;
  // Transforms still carrying the bit would report to the next watch in this slot: the
  // engine's watches live as long as the process, and a short-lived one (a test) should watch
  // only objects that go before it.
}

void TransformWatch::watch(Transform& transform, bool withParents) {
  for (Transform* t = &transform; t; t = withParents ? t->parentTransform() : nullptr)
    t->watchers_ |= bit_;
}

bool TransformWatch::watches(const Transform& transform) const {
  return bit_ && (transform.watchers_ & bit_);
}

void TransformWatch::takeChanged(std::vector<Transform*>& into) {
  into.clear();
  into.swap(changed_);  // the two lists trade their storage back and forth
  for (Transform* t : into)
    t->listedIn_ &= static_cast<std::uint8_t>(~bit_);
}

void TransformWatch::note(Transform& t) {
  lastChange_ = t.ownStamp();
  if (!keepList_ || (t.listedIn_ & bit_)) return;
  t.listedIn_ |= bit_;
  changed_.push_back(&t);
}

void TransformWatch::changed(Transform& t, std::uint8_t watchers) {
  for (TransformWatch* w : slots)
    if (w && (watchers & w->bit_) && w->counts_ == Counts::changes) w->note(t);
}

void TransformWatch::moved(Transform& t, std::uint8_t watchers) {
  for (TransformWatch* w : slots)
    if (w && (watchers & w->bit_) && w->counts_ == Counts::moves) w->note(t);
}

void TransformWatch::freed(Transform& t, std::uint8_t listedIn) {
  for (TransformWatch* w : slots)
    if (w && (listedIn & w->bit_)) std::erase(w->changed_, &t);
}

}  // namespace engine
