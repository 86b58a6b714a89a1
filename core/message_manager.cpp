/*
 * Provides the shared hub, the bounds-checked slot lookup behind the templates, and the error for
 * a wrong handler shape.
 */
#include "core/message_manager.hpp"

MessageManager& MessageManager::instance() {
  static MessageManager hub;
  return hub;
}

MessageManager::MessageManager() = default;

void MessageManager::Dispose() {
  _msgMap.clear();
}

std::any& MessageManager::slotAt(Event signal) {
  auto index = static_cast<std::int32_t>(signal);
  // The table starts with MAX = 6 slots, so indexes 0 to 5 pass and MAX itself is rejected.
  if (index < 0 || static_cast<std::size_t>(index) >= _msgMap.size())
    throw std::out_of_range("MessageManager: signal " + std::to_string(index) + " out of range");
  return _msgMap[static_cast<std::size_t>(index)];
}

void MessageManager::throwShapeMismatch(Event signal) {
  throw ShapeMismatch("MessageManager: signal " + std::to_string(static_cast<int>(signal)) +
                      " holds handlers of another shape");
}
