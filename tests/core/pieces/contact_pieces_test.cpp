/*
 * Plays small scenes frame by frame and checks pieces that react to physics: a switch that fires
 * once and shrinks its blocks, a body released by its trigger, and a part torn off a jointed
 * figure. The tests load their scene first; those that wait for an event step frames until it
 * shows or a frame limit runs out, so a missing event fails the test and cannot hang it.
 */
#include <gtest/gtest.h>

#include "core/man_body_item.hpp"
#include "core/switch.hpp"
#include "core/switch_block.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "tests/core/session/session_fixture.hpp"

// Notes the frame a joint of its object broke.
class JointBreakRecorder : public engine::Behaviour {
 public:
  // Stays -1 until the first break; later breaks leave that first frame number in place.
  long brokeAt = -1;
  void onJointBreak2D(engine::Joint2D&, float) override {
    if (brokeAt < 0) brokeAt = engine::Time::frameCount();
  }
};
SPLASH_COMPONENT(JointBreakRecorder);

using ContactPieces = SessionTest;

TEST_F(ContactPieces, ASwitchShrinksItsBlocksAndRemovesItselfOnce) {
  load("switch");
  // Held as Refs because these objects are destroyed during the test; a Ref tests false once its
  // object is gone.
  engine::Ref<engine::GameObject> sw(&object("Switch"));
  engine::Ref<engine::GameObject> blockA(&object("BlockA"));
  engine::Ref<engine::GameObject> blockB(&object("BlockB"));
  // Both boxes fall into the switch in the same step.
  long sounds = soundsPlayed();
  float firedAt = -1;
  for (int i = 0; i < 120 && sw; ++i) {
    frames(1);
    // Taken in the frame the switch vanishes, so the waits below count from the moment it fired.
    if (!sw) firedAt = engine::Time::time();
  }
  ASSERT_FALSE(sw) << "the switch was never touched";
  EXPECT_EQ(soundsPlayed(), sounds + 1);
  EXPECT_EQ(lastSound(), "Switch");
  ASSERT_TRUE(blockA);
  auto* sprite = blockA->getComponent<engine::SpriteRenderer>();
  auto* box = blockA->getComponent<engine::BoxCollider2D>();
  runUntil(firedAt + 0.15f);
  EXPECT_LT(sprite->size.x, 2.0f);
  EXPECT_GT(sprite->size.x, 0.0f);
  EXPECT_FLOAT_EQ(box->size().x, sprite->size.x);
  // With the centre at half the width, the box's left edge stays at local x 0 while it shrinks:
  // width 1 gives offset 0.5.
  EXPECT_FLOAT_EQ(box->offset().x, sprite->size.x * 0.5f);
  EXPECT_FLOAT_EQ(box->offset().y, 0.1f);
  EXPECT_FLOAT_EQ(sprite->size.y, 0.4f);
  runUntil(firedAt + SwitchBlock::kShrinkTime + 2.0f / 60.0f);
  EXPECT_FALSE(blockA);
  EXPECT_FALSE(blockB);
}

TEST_F(ContactPieces, SetDynamicReleasesItsBodyWhenItsTriggerArrives) {
  load("switch");
  auto* gate = object("Gate").getComponent<engine::Rigidbody2D>();
  for (int i = 0; i < 120 && gate->bodyType() != engine::RigidbodyType2D::Dynamic; ++i)
    frames(1);
  EXPECT_EQ(gate->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(ContactPieces, ABrokenPartLeavesTheFigureOneFrameLaterWithItsHangers) {
  load("tear");
  engine::GameObject& arm = object("Figure/arm");
  engine::GameObject& hand = object("Figure/hand");
  auto* recorder = arm.getComponent<JointBreakRecorder>();
  for (int i = 0; i < 30 && recorder->brokeAt < 0; ++i)
    frames(1);
  ASSERT_GE(recorder->brokeAt, 0) << "the weak joint held";
  // The break and the detaching are one frame apart: the arm keeps its parent here and loses it
  // after the next frame.
  EXPECT_NE(arm.parent(), nullptr) << "detached in the frame of the break";
  frames(1);
  EXPECT_EQ(arm.parent(), nullptr);
  EXPECT_EQ(hand.parent(), nullptr);
  EXPECT_FALSE(hand.getComponent<engine::Rigidbody2D>()->sharedMaterial().has_value());
  EXPECT_NE(object("Figure/torso").parent(), nullptr);
}

TEST_F(ContactPieces, TwoCollidersEnteringTogetherFireTheSwitchOnce) {
  load("switch");
  frames(1);
  auto* sw = object("Switch").getComponent<Switch>();
  auto* left = object("BoxL").getComponent<engine::BoxCollider2D>();
  auto* right = object("BoxR").getComponent<engine::BoxCollider2D>();
  long sounds = soundsPlayed();
  // Called by hand with no frame in between, so the second entry meets a switch that has already
  // fired and must add no sound.
  sw->onTriggerEnter2D(*left);
  sw->onTriggerEnter2D(*right);
  EXPECT_EQ(soundsPlayed(), sounds + 1);
}
