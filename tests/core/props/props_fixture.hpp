/*
 * Builds scene objects in code on top of the session fixture: box and wall both start from marker,
 * which makes a named object at a point, and return it so that a test can add more components.
 */
#pragma once

#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "tests/core/session/session_fixture.hpp"

// Small worlds built in code for the level props: bodies, walls and markers at given points.
class PropsTest : public SessionTest {
 protected:
  static engine::GameObject& marker(const std::string& name, engine::Vec2 at) {
    engine::GameObject& o = engine::createObject(name);
    o.transform().position(at);
    return o;
  }
  static engine::GameObject& box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                 engine::RigidbodyType2D kind, bool trigger = false) {
    engine::GameObject& o = marker(name, at);
    auto* rb = o.addComponent<engine::Rigidbody2D>();
    rb->bodyType(kind);
    auto* c = o.addComponent<engine::BoxCollider2D>();
    c->size(size);
    c->isTrigger(trigger);
    return o;
  }
  // With no Rigidbody2D the collider stays fixed, and joints find no body here to connect to.
  static engine::GameObject& wall(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& o = marker(name, at);
    o.addComponent<engine::BoxCollider2D>()->size(size);
    return o;
  }
};
