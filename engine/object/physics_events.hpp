#pragma once

// Types of the physics call-backs that behaviours receive; defined by the physics module.
namespace engine {
class Collider2D;
struct Collision2D;
class Joint2D;
}  // namespace engine
