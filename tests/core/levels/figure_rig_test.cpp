#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/hint_helpter.hpp"
#include "core/man.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

constexpr int kSkins = 40;

// One hinge of the figure: the two parts and where the joint sits on each, in its own space.
struct Hinge {
  std::string part;
  std::string other;
  engine::Vec2 onPart;
  engine::Vec2 onOther;
};

class FigureRig : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Input::reset();
    HintHelpter::reloadFromHintClick = false;
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_2"));
    man = engine::findObjectOfType<Man>();
    ASSERT_NE(man, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::reset();
  }

  // The figure's hinges as the prefab holds the parts (before any physics step).
  std::vector<Hinge> hinges() const {
    std::vector<Hinge> out;
    for (auto& part : man->gameObject().children()) {
      auto* joint = part->getComponent<engine::HingeJoint2D>();
      if (!joint || !joint->connectedBody()) continue;
      engine::GameObject& other = joint->connectedBody()->gameObject();
      engine::Vec2 world = part->transform().transformPoint(joint->anchor());
      out.push_back({part->name(), other.name(), joint->anchor(),
                     other.transform().inverseTransformPoint(world)});
    }
    return out;
  }

  engine::GameObject* part(const std::string& name) const {
    return man->gameObject().findChild(name);
  }

  Man* man = nullptr;
};

// Whether the part's sprite in skin `skin` is opaque all around a point of its own space, so the
// sprites of two parts overlap where their joint is.
bool solidAround(engine::GameObject& part, int skin, engine::Vec2 local, std::string& why) {
  auto* renderer = part.getComponent<engine::SpriteRenderer>();
  if (!renderer || !renderer->sprite) {
    why = part.name() + " draws nothing";
    return false;
  }
  std::string path = "Man/man" + std::to_string(skin) + "/" + renderer->sprite->name;
  auto sprite = engine::Resources::load<engine::Sprite>(path);
  if (!sprite || !sprite->image) {
    why = "no sprite " + path;
    return false;
  }
  const engine::Rect& r = sprite->rect;
  float px = sprite->pivot.x * r.width + local.x * sprite->pixelsPerUnit;
  float up = sprite->pivot.y * r.height + local.y * sprite->pixelsPerUnit;
  int x = static_cast<int>(r.x + px);
  int y = static_cast<int>(r.y + r.height - up);
  constexpr int kMargin = 4;
  for (int dy = -kMargin; dy <= kMargin; ++dy)
    for (int dx = -kMargin; dx <= kMargin; ++dx)
      if (sprite->image->pixel(x + dx, y + dy).a < 0.5f) {
        why = path + " is see-through at pixel " + std::to_string(x + dx) + "," +
              std::to_string(y + dy);
        return false;
      }
  return true;
}

// Every joint of the figure sits on the drawn pixels of both of its parts, in every skin: the
// parts overlap there and the figure reads as one body.
TEST_F(FigureRig, EveryJointSitsOnBothOfItsPartsInEverySkin) {
  std::vector<Hinge> all = hinges();
  ASSERT_EQ(all.size(), 10u);
  for (int skin = 0; skin < kSkins; ++skin)
    for (const Hinge& h : all) {
      std::string why;
      EXPECT_TRUE(solidAround(*part(h.part), skin, h.onPart, why))
          << "skin " << skin << ", " << h.part << " at its joint with " << h.other << ": " << why;
      EXPECT_TRUE(solidAround(*part(h.other), skin, h.onOther, why))
          << "skin " << skin << ", " << h.other << " at its joint with " << h.part << ": " << why;
    }
}

// Through a whole fall (the pin drawn, the figure dropping into the water) the joints hold the
// parts together at every frame.
TEST_F(FigureRig, TheJointsHoldThePartsTogetherThroughAFall) {
  std::vector<Hinge> all = hinges();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  engine::GameObject* pin =
      engine::SceneManager::activeScene().findRoot("sprites")->findChild("PinLeft");
  ASSERT_NE(pin, nullptr);
  float worst = 0;
  std::string where;
  for (int frame = 0; frame < 240 && !man->hasWon(); ++frame) {
    if (frame == 60) {
      engine::Vec2 screen = camera->worldToScreenPoint(pin->transform().position()).xy();
      engine::Input::pushPointerDown(screen);
      engine::Runtime::step(1.0f / 60.0f);
      engine::Input::pushPointerUp(screen);
    }
    engine::Runtime::step(1.0f / 60.0f);
    for (const Hinge& h : all) {
      engine::Vec2 a = part(h.part)->transform().transformPoint(h.onPart);
      engine::Vec2 b = part(h.other)->transform().transformPoint(h.onOther);
      float gap = engine::Vec2::distance(a, b);
      if (gap > worst) {
        worst = gap;
        where = h.part + " at frame " + std::to_string(frame);
      }
    }
  }
  EXPECT_TRUE(man->hasWon());
  // Within the four pixels every joint's sprites overlap by.
  EXPECT_LT(worst, 0.04f) << where;
}

}  // namespace
