/*
 * Checks TransformWatch, which notes changes to the transforms it is told to follow. A watch
 * counts either changes in general or moves alone, and lastChange() gives the stamp of the latest
 * one counted, 0 meaning none so far. A watch built with a list also hands out the changed
 * transforms through takeChanged, which then starts afresh. The tests alter watched and unwatched
 * poses and compare the result with the transform's own stamp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/transform_watch.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace engine;

class TransformWatchTest : public testing_support::EngineTest {};

TEST_F(TransformWatchTest, ChangesOfWatchedPosesAloneCountAndAreListedOnce) {
  GameObject& parent = createObject("parent");
  GameObject& body = createObject("body", &parent);
  GameObject& fuse = createObject("fuse");
  std::vector<Transform*> changed;
  {
    TransformWatch watch(TransformWatch::Counts::changes, true);
    // The second argument takes in the parents too: a change to the parent moves the body, and so
    // the parent is watched without being passed itself.
    watch.watch(body.transform(), true);
    EXPECT_TRUE(watch.watches(parent.transform()));
    EXPECT_FALSE(watch.watches(fuse.transform()));

    fuse.transform().localPosition({1, 0, 0});
    EXPECT_EQ(watch.lastChange(), 0u) << "an unwatched pose moves freely";
    // Three changes to two transforms: body changes twice but is listed once, in the place of its
    // first change, ahead of parent.
    body.transform().localRotation(10);
    parent.transform().localScale({2, 2});
    body.transform().localPosition({1, 1, 0});
    EXPECT_EQ(watch.lastChange(), body.transform().ownStamp());
    watch.takeChanged(changed);
    EXPECT_EQ(changed, (std::vector<Transform*>{&body.transform(), &parent.transform()}));
    // The vector still holds the two entries of the last call, so finding it empty shows that its
    // contents are replaced, not added to.
    watch.takeChanged(changed);
    EXPECT_TRUE(changed.empty()) << "a new list starts";

    // The mirror's own pose is no change to it.
    std::uint64_t before = watch.lastChange();
    body.transform().worldPose({5, 5}, 0);
    EXPECT_EQ(watch.lastChange(), before);

    // A freed transform leaves the list.
    GameObject& piece = createObject("piece", &parent);
    watch.watch(piece.transform());
    // This puts piece on the list, so that freeing it has an entry to remove.
    piece.transform().localPosition({2, 0, 0});
    destroy(piece);
    frames(1);
    watch.takeChanged(changed);
    // Pointers are compared by address alone, never followed, so the check itself does not touch a
    // freed transform.
    for (Transform* t : changed)
      EXPECT_TRUE(t == &body.transform() || t == &parent.transform());
  }
}

TEST_F(TransformWatchTest, AMovesWatchSeesLocalPositionsWhoeverSetsThem) {
  GameObject& element = createObject("element");
  TransformWatch watch(TransformWatch::Counts::moves);
  watch.watch(element.transform());
  element.transform().localRotation(30);
  element.transform().localScale({2, 1});
  EXPECT_EQ(watch.lastChange(), 0u) << "a turn or a scale is no move";
  element.transform().localPosition({1, 0, 0});
  EXPECT_EQ(watch.lastChange(), element.transform().ownStamp());
  // Unlike a watch that counts changes, this one also counts a position set through worldPose.
  element.transform().worldPose({3, 0}, 30);
  EXPECT_EQ(watch.lastChange(), element.transform().ownStamp());
  std::vector<Transform*> changed;
  watch.takeChanged(changed);
  EXPECT_TRUE(changed.empty()) << "this watch keeps no list";
}

TEST_F(TransformWatchTest, TwoWatchesOnOnePose) {
  GameObject& o = createObject("o");
  TransformWatch changes(TransformWatch::Counts::changes, true);
  TransformWatch moves(TransformWatch::Counts::moves);
  changes.watch(o.transform());
  moves.watch(o.transform());
  o.transform().localRotation(5);
  EXPECT_NE(changes.lastChange(), 0u);
  EXPECT_EQ(moves.lastChange(), 0u);
  // A move counts for both kinds of watch, and both report the same stamp for it.
  o.transform().localPosition({0, 1, 0});
  EXPECT_EQ(changes.lastChange(), moves.lastChange());
}

}  // namespace
