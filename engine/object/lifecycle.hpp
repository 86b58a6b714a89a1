#pragma once

#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Calls the behaviour hooks at their moments and keeps the list of live behaviours in creation
// order. GameObject and Behaviour report their changes here; the frame loop runs the phases.
class Lifecycle {
 public:
  // A component was attached to an object.
  static void attached(Component& component);
  // Activity of objects in this tree may have changed; runs awake/onEnable/onDisable as needed.
  static void activityChanged(GameObject& root);
  static void enabledChanged(Behaviour& behaviour);

  static void runStarts();
  static void runFixedUpdates();
  static void runUpdates();
  static void runLateUpdates();
  static void broadcastPause(bool paused);

  // Hooks of an object about to be freed (onDisable when it was active, then onDestroy).
  static void destroying(GameObject& object);
  static void destroying(Component& component);
  static void forget(Component& component);

  // Drops the entries of freed behaviours; end of frame only.
  static void compact();
  static std::size_t behaviourCount();
  static void reset();
};

// Deferred destruction: requests are collected during the frame and carried out at its end.
class Destroyer {
 public:
  static void request(GameObject& object);
  static void request(Component& component);
  // Marks an object, its components and everything under it as being destroyed, or one
  // component, without queueing: for what joins an object whose destruction is under way.
  static void markTree(GameObject& object);
  static void markTree(Component& component);
  static void flush();
  static std::size_t pendingCount();
  static void reset();
};

}  // namespace engine
