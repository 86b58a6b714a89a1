#pragma once

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/delegate.hpp"

// The process-wide publish/subscribe hub that carries record changes (stars, coins, hints,
// skins, passed levels) to the widgets showing them. Each event has one slot; a slot holds the
// handlers of one shape, called synchronously in subscription order.
class MessageManager {
 public:
  enum class Event : std::int32_t {
    STARS_UPDATE = 0,  // argument: the section index whose stored stars changed
    COIN_UPDATE = 1,
    HINT_UPDATE = 2,
    MAN_CHANGE = 3,
    NEW_LEVEL_PASSED = 4,
    MAN_PROMOTE_COIN_UNLOCK = 5,
    MAX = 6  // the number of events, not an event
  };

  // Handler shapes: funsig<> takes nothing, funsig<T1, ..., T5> takes those arguments;
  // funsigret<T> returns T, funsigret<T, T1, ..., T5> takes T1..T5 and returns T.
  template <class... Ts>
  using funsig = engine::Delegate<void(Ts...)>;
  template <class T, class... Ts>
  using funsigret = engine::Delegate<T(Ts...)>;

  // Thrown when a handler joins, leaves or is published to a slot holding another shape:
  // a programming error, never a play condition.
  class ShapeMismatch : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  // The game's one hub. A separately constructed hub is independent (useful in tests).
  static MessageManager& instance();

  MessageManager();

  // Appends `listener` to the slot of `signal`; an empty listener is ignored.
  // Throws ShapeMismatch for another shape, std::out_of_range for a signal outside 0..5.
  template <class R, class... A>
  void Subscribe(Event signal, const engine::Delegate<R(A...)>& listener) {
    if (!listener) return;
    std::any& slot = slotAt(signal);
    if (!slot.has_value()) slot = engine::Multicast<R(A...)>{};
    handlersIn<R(A...)>(slot, signal).add(listener);
  }

  // Removes every handler equal to `listener` (same target and method).
  template <class R, class... A>
  void Unsubscribe(Event signal, const engine::Delegate<R(A...)>& listener) {
    if (!listener) return;
    std::any& slot = slotAt(signal);
    if (!slot.has_value()) return;
    auto& handlers = handlersIn<R(A...)>(slot, signal);
    handlers.remove(listener);
    // An emptied slot forgets its shape, like one nobody ever joined.
    if (handlers.empty()) slot.reset();
  }

  // Calls the handlers of shape funsig<A...> present when the publish begins. Argument types
  // are deduced by value; name them (Publish<const std::string&>) for other shapes.
  template <class... A>
  void Publish(Event signal, A... args) {
    std::any& slot = slotAt(signal);
    if (!slot.has_value()) return;
    // A copy, so handlers may join or leave (or empty the slot) while it runs.
    auto snapshot = handlersIn<void(A...)>(slot, signal);
    snapshot(args...);
  }

  // Like Publish for shape funsigret<T, A...>; answers the last handler's result, or T{} when
  // nobody listens.
  template <class T, class... A>
  T PublishRet(Event signal, A... args) {
    std::any& slot = slotAt(signal);
    if (!slot.has_value()) return T{};
    auto snapshot = handlersIn<T(A...)>(slot, signal);
    return snapshot(args...);
  }

  // Drops every slot; afterwards each signal is out of range. Not part of normal play.
  void Dispose();

 private:
  std::any& slotAt(Event signal);
  [[noreturn]] static void throwShapeMismatch(Event signal);

  template <class Sig>
  static engine::Multicast<Sig>& handlersIn(std::any& slot, Event signal) {
    auto* handlers = std::any_cast<engine::Multicast<Sig>>(&slot);
    if (handlers == nullptr) throwShapeMismatch(signal);
    return *handlers;
  }

  std::vector<std::any> _msgMap = std::vector<std::any>(static_cast<std::size_t>(Event::MAX));
};
