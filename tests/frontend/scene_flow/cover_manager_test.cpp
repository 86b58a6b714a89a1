/*
 * Takes SceneAnimCoverManager through scene changes: loadScene() starts the closing animation, the
 * load follows when the cover reports closed or its timeout runs out, and then the cover opens
 * again. Two covers are used, the game's own template and a silent one built here whose clips send
 * no event, while some tests use the bare manager that Instance() makes on demand. The tests move
 * time by whole frames and read the active scene, the animator's state and animating() in between.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "tests/frontend/scene_flow/scene_flow_fixture.hpp"

namespace {

// A cover whose closing clip never calls back: the lost event the fallback is there for.
constexpr const char* kSilentCover = R"({
  "defaultState": "Idle",
  "clips": {"close": {"length": 0.4}, "open": {"length": 0.4}},
  "states": [{"name": "Idle"}, {"name": "Closing", "clip": "close", "next": "Covered"},
             {"name": "Covered"}, {"name": "Opening", "clip": "open", "next": "Idle"}],
  "transitions": [{"from": "Idle", "trigger": "start", "to": "Closing"},
                  {"from": "Covered", "trigger": "end", "to": "Opening"}]})";

SceneAnimCoverManager* silentCover() {
  engine::GameObject& o = engine::createObject("SilentCover");
  // The cover has to survive the scene change that it carries out itself.
  engine::SceneManager::dontDestroyOnLoad(o);
  auto* animator = o.addComponent<engine::Animator>();
  std::string error;
  animator->controller =
      engine::AnimatorController::parse(nlohmann::json::parse(kSilentCover), error);
  // Unscaled time lets the clips play on when the game's time scale is 0.
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  auto* cover = o.addComponent<SceneAnimCoverManager>();
  return cover;
}

// The game's own cover, as the scenes bring it with their persistent object.
SceneAnimCoverManager* gameCover() {
  engine::GameObject* o = engine::SceneFiles::instantiate("Prefabs/Menu/SceneCover");
  // Null if the template cannot be made, for the caller to check.
  if (!o) return nullptr;
  engine::SceneManager::dontDestroyOnLoad(*o);
  return o->getComponent<SceneAnimCoverManager>();
}

}  // namespace

class CoverManagerTest : public SceneFlowTest {};

TEST_F(CoverManagerTest, TheGameCoverCoversLoadsAndOpensAgain) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = gameCover();
  ASSERT_NE(cover, nullptr);
  ASSERT_EQ(SceneAnimCoverManager::Instance(), cover);
  ASSERT_TRUE(cover->coverAnim) << "the cover template has its animator";

  cover->loadScene("Second");
  EXPECT_TRUE(cover->animating());
  // Five frames are too few for the closing clip to end, so the old scene must still be there.
  frames(5);
  EXPECT_EQ(activeScene(), "First") << "nothing loads before the cover has closed";
  EXPECT_EQ(cover->coverAnim->currentStateName(), "Closing");

  ASSERT_TRUE(runUntilIn("Second"));
  EXPECT_EQ(cover->coverAnim->currentStateName(), "Opening");
  EXPECT_EQ(SceneAnimCoverManager::Instance(), cover) << "the manager outlives its change";
  // Gives the opening clip time to run out; the cover must then rest in Idle, ready for the next
  // trigger.
  frames(40);
  EXPECT_EQ(cover->coverAnim->currentStateName(), "Idle");
}

TEST_F(CoverManagerTest, TwoRequestsInARowLoadTheFirstOnly) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = gameCover();
  cover->loadScene("Second");
  cover->loadScene("First");
  ASSERT_TRUE(runUntilIn("Second"));
  // Runs on well past the first change, so a second request that was merely put off would show up
  // here.
  frames(60);
  EXPECT_EQ(activeScene(), "Second");
  // requested lists what was asked for, the ignored request included, and not what was loaded.
  EXPECT_EQ(cover->requested, (std::vector<std::string>{"Second", "First"}));

  cover->loadScene("First");
  EXPECT_TRUE(runUntilIn("First")) << "once the change is over, the next one is taken";
}

TEST_F(CoverManagerTest, TheChangeSetsTimeRunningAgain) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = gameCover();
  engine::Time::timeScale(0);  // as under an open dialog
  cover->loadScene("Second");
  // On scaled time the closing clip would stand still at 0 and the change would never come.
  ASSERT_TRUE(runUntilIn("Second")) << "the cover runs in real time";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CoverManagerTest, ListenersHearOfTheLoadJustBeforeItAndFadeInSkipsThem) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = gameCover();
  int heard = 0;
  std::string sceneWhenHeard;
  // The scene's name is noted inside the callback, since by the time runUntilIn returns it has
  // already changed.
  cover->actionBeforeLoadScene.add(engine::Delegate<void()>::bindCallable(this, 1, [&] {
    ++heard;
    sceneWhenHeard = activeScene();
  }));
  cover->loadScene("Second");
  ASSERT_TRUE(runUntilIn("Second"));
  EXPECT_EQ(heard, 1);
  // The old scene is still active during the call, so listeners can still reach its objects.
  EXPECT_EQ(sceneWhenHeard, "First");

  // A cover that calls fadeIn instead of onFadeOutEnd loads without telling the listeners.
  SceneAnimCoverManager* silent = silentCover();
  silent->actionBeforeLoadScene.add(
      engine::Delegate<void()>::bindCallable(this, 1, [&] { ++heard; }));
  silent->loadScene("First");
  frames(2);
  // Called by hand in place of the clip's event, which this cover lacks.
  silent->fadeIn();
  ASSERT_TRUE(runUntilIn("First"));
  // Still the 1 from the first change: the silent cover's listener adds to the same counter and
  // would have made it 2.
  EXPECT_EQ(heard, 1);
  silent->onFadeOutEnd();  // a late event after the load loads nothing twice
  frames(2);
  EXPECT_EQ(silent->requested, std::vector<std::string>{"First"});
  EXPECT_FALSE(silent->animating());
}

TEST_F(CoverManagerTest, ACoverThatNeverReportsClosedStillChangesScene) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = silentCover();
  ASSERT_EQ(SceneAnimCoverManager::Instance(), cover);
  testing_support::LogCapture log;
  cover->loadScene("Second");
  // About a second at 60 frames each, well past the clip's 0.4 seconds. The end of the clip alone
  // must not start the load.
  frames(60);
  EXPECT_EQ(activeScene(), "First") << "the cover gets its time first";
  // The timeout in seconds turned into frames, with one second to spare: a coverTimeout of 3 would
  // allow 60 * 4 = 240 frames.
  ASSERT_TRUE(runUntilIn("Second", static_cast<int>(60 * (cover->coverTimeout + 1))));
  EXPECT_TRUE(log.contains("the cover did not report closed; loading Second")) << log.joined();
  EXPECT_FALSE(cover->animating());

  cover->loadScene("First");
  EXPECT_TRUE(runUntilIn("First", 400)) << "one lost event does not block later changes";
}

TEST_F(CoverManagerTest, AFailedLoadOpensTheCoverOnTheCurrentScene) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = gameCover();
  testing_support::LogCapture log;
  cover->loadScene("NoSuchScene");
  frames(60);
  // A failed load has to end the change as well, or the manager would refuse all later requests.
  EXPECT_FALSE(cover->animating());
  EXPECT_EQ(activeScene(), "First");
  EXPECT_TRUE(log.contains("scene NoSuchScene could not be loaded")) << log.joined();
  // The cover must not stay shut over the scene that is still there, so it opens and comes to
  // rest.
  frames(40);
  EXPECT_EQ(cover->coverAnim->currentStateName(), "Idle");

  cover->loadScene("Second");
  EXPECT_TRUE(runUntilIn("Second"));
}

TEST_F(CoverManagerTest, ALoadOvertakenByAnotherOneDoesNotBlockTheNextChange) {
  ASSERT_TRUE(enter("First"));
  // No cover has been placed, so this manager has no animation to wait for and asks for its load
  // straight away.
  SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
  cover->loadScene("Second");
  engine::SceneManager::loadScene("First");  // an uncovered load in the same frame wins
  frames(2);
  EXPECT_EQ(activeScene(), "First");
  // The manager's own scene never arrived, so it must not go on waiting for it; the request below
  // would otherwise be ignored.
  EXPECT_FALSE(cover->animating());
  cover->loadScene("Second");
  EXPECT_TRUE(runUntilIn("Second"));
}

TEST_F(CoverManagerTest, BeforeAnySceneBroughtOneAManagerWithoutCoverChangesAtOnce) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->coverAnim);
  cover->loadScene("Second");
  // One frame is enough, as there is no closing or opening to wait for.
  frames(1);
  EXPECT_EQ(activeScene(), "Second");
  EXPECT_FALSE(cover->animating());
}

TEST_F(CoverManagerTest, AManagerFromTheScenesTakesOverFromOneMadeOnDemand) {
  ASSERT_TRUE(enter("First"));
  SceneAnimCoverManager* made = SceneAnimCoverManager::Instance();
  // The Ref turns empty when its object is destroyed, which the plain pointer could not show.
  engine::Ref<SceneAnimCoverManager> madeRef = made;
  SceneAnimCoverManager* placed = silentCover();
  // The change of manager is given one frame to complete.
  frames(1);
  EXPECT_EQ(SceneAnimCoverManager::Instance(), placed);
  EXPECT_FALSE(madeRef) << "the one made on demand steps aside";
}
