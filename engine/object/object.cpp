/*
 * Numbers objects from 1 upward and, on destruction, turns their weak handles empty.
 */
#include "engine/object/object.hpp"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : id_(nextId++) {}

Object::~Object() {
  lifetime_->alive = false;
  HierarchyRevision::bump();
}

}  // namespace engine
