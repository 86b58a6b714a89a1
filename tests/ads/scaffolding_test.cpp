/*
 * Checks what the ads code stands on: services that exist once and outlive scene loads, delayed
 * actions, the wait for a network, and the dispatcher that carries calls to the main thread.
 * ProbeService counts its awakenings, which tells a service taken up from one turned away. Delays
 * are measured in frames of 1/60 s, with checks shortly before and after the expected moment. The
 * last test follows a network answer all the way to a unit's listener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/helper_mono.hpp"
#include "ads/vantro_main_thread_dispatcher.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/clock.hpp"
#include "engine/time/time.hpp"
#include "tests/ads/ads_fixture.hpp"

// A service that records its start-up.
class ProbeService : public SingletonMono<ProbeService> {
 public:
  static inline int awakenings = 0;
  void AwakeSingleton() override { ++awakenings; }
};

namespace {

class Scaffolding : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The counter is static and would otherwise carry over from the test before.
    ProbeService::awakenings = 0;
  }
  // Asks the root, so that an object below a kept parent counts as kept too.
  bool kept(engine::GameObject& o) {
    return o.root().scene() == &engine::SceneManager::keptScene();
  }
};

TEST_F(Scaffolding, AnInstanceNoSceneProvidesIsMadeOnceAndKept) {
  ProbeService* first = ProbeService::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "ProbeService");
  EXPECT_TRUE(kept(first->gameObject()));
  EXPECT_EQ(ProbeService::instance(), first);
  EXPECT_EQ(ProbeService::awakenings, 1);
}

TEST_F(Scaffolding, NoInstanceInTheFrameTheLastOneWentAndANewOneAfter) {
  frames(1);
  engine::Time::timeScale(0);  // game time stands still: only frames tell the moments apart
  // instance() makes the service here, just so that there is one to destroy.
  engine::destroy(ProbeService::instance()->gameObject());
  frames(1);
  // Asking in this frame must not make a replacement either, as the count of zero confirms.
  // Callers have to expect null here; from the next frame on, asking makes a new service.
  EXPECT_EQ(ProbeService::instance(), nullptr) << "the frame of the destruction";
  EXPECT_EQ(engine::findObjectsOfType<ProbeService>(true).size(), 0u);
  frames(1);
  EXPECT_NE(ProbeService::instance(), nullptr);
}

TEST_F(Scaffolding, ASecondServiceInASceneIsDestroyedUnawoken) {
  ProbeService* first = ProbeService::instance();
  engine::GameObject& other = engine::createObject("Duplicate");
  other.addComponent<ProbeService>();
  // The duplicate's object is switched off while the component is being added, and it is gone
  // after the next frame. AwakeSingleton is never called on it, so the counter stays at 1.
  EXPECT_FALSE(other.activeSelf());
  frames(1);
  EXPECT_EQ(engine::findObjectsOfType<ProbeService>(true).size(), 1u);
  EXPECT_EQ(ProbeService::instance(), first);
  EXPECT_EQ(ProbeService::awakenings, 1);
}

TEST_F(Scaffolding, AServiceFoundInASceneBecomesTheInstanceAndSurvivesLoads) {
  engine::GameObject& holder = engine::createObject("Holder");
  holder.setActive(false);
  holder.addComponent<ProbeService>();
  // Inactive only: a copy is made and kept.
  ProbeService* copy = ProbeService::instance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(&copy->gameObject(), &holder);
  EXPECT_TRUE(kept(copy->gameObject()));
  EXPECT_TRUE(copy->gameObject().activeInHierarchy());
}

TEST_F(Scaffolding, AServicePlacedInASceneIsKeptAcrossLoads) {
  engine::GameObject& holder = engine::createObject("Services");
  ProbeService* placed = holder.addComponent<ProbeService>();
  EXPECT_EQ(ProbeService::instance(), placed);
  EXPECT_TRUE(kept(holder));
  // The load replaces the scene in which the holder was created. The pointer stays valid because
  // the holder's root was moved to the kept scene, and the service is not awoken a second time.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_1"));
  frames(1);
  EXPECT_EQ(ProbeService::instance(), placed);
  EXPECT_EQ(ProbeService::awakenings, 1);
}

TEST_F(Scaffolding, CoroutinesRunOnTheHelperHost) {
  int ran = 0;
  Coroutines::ActionDelayed([&] { ++ran; });
  EXPECT_NE(Coroutines::Helper(), nullptr);
  EXPECT_EQ(ran, 0);
  frames(1);
  EXPECT_EQ(ran, 1) << "no delay: the next frame";
  // One second is 60 frames: after 59 the action must still wait, and after 61 it must have run.
  Coroutines::ActionDelayed([&] { ++ran; }, 1.0f);
  frames(59);
  EXPECT_EQ(ran, 1);
  frames(2);
  EXPECT_EQ(ran, 2);
}

// Real seconds: the wait is usually started under a dialog, where game time stands still.
TEST_F(Scaffolding, WaitingForTheNetworkTestsAtOnceThenEveryFiveRealSeconds) {
  start();
  int ran = 0;
  manager().helper().WaitInternetConnection([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "reachable: in the frame of the call";

  // The network is away just for the moment of the call. The immediate test fails and starts the
  // wait, although the connection is back before the first frame.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  manager().helper().WaitInternetConnection([&] { ++ran; });
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaCarrierDataNetwork);
  engine::Time::timeScale(0);
  // 298 frames are 4.97 s and the four that follow make 5.03 s, so the second test of the network
  // falls between the two checks. A returning connection is not noticed any earlier.
  frames(60 * 5 - 2);
  EXPECT_EQ(ran, 1) << "not before the next test, 5 s later";
  frames(4);
  EXPECT_EQ(ran, 2) << "under a dialog too";
  engine::Time::timeScale(1);
}

TEST_F(Scaffolding, TheSdkDependentDelayIsLongRightAfterStartUp) {
  start();
  EXPECT_FLOAT_EQ(manager().helper().MaxDependsDelay(), 1.0f);
  // 61 frames take the time just past one second, where the delay drops to 0.01 s. That is shorter
  // than a frame, so the action below runs within two frames.
  frames(61);
  EXPECT_FLOAT_EQ(manager().helper().MaxDependsDelay(), 0.01f);
  int ran = 0;
  manager().helper().ActionDelayedMaxDepends([&] { ++ran; });
  frames(2);
  EXPECT_EQ(ran, 1);
}

TEST_F(Scaffolding, CurrentTimeCountsFromTheStartOf2017) {
  using namespace std::chrono;
  engine::WallClock::setNow(sys_days{year{2017} / January / 1} + minutes(1));
  EXPECT_EQ(AdNetworksHelper::CurrentTime(), 60);
  // The set time is global and would otherwise stay in force for the tests that follow.
  engine::WallClock::useRealClock();
}

TEST_F(Scaffolding, TheSdkCallbackReceiverIsProtectedUnderTheManager) {
  start();
  AdNetworksHelper::FindAndProtectMaxSdkCallbacks(manager());
  engine::GameObject* receiver =
      engine::GameObject::find(platform::HouseAdNetwork::kCallbacksObjectName);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->parent(), &manager().gameObject());
}

TEST_F(Scaffolding, DispatcherRunsActionsAtTheNextFrameInOrder) {
  auto& dispatcher = *engine::createObject("D").addComponent<VantroMainThreadDispatcher>();
  EXPECT_TRUE(VantroMainThreadDispatcher::Exists());
  std::vector<int> order;
  dispatcher.Enqueue([&] {
    order.push_back(1);
    dispatcher.Enqueue([&] { order.push_back(3); });  // from inside the drain: the same drain
  });
  dispatcher.Enqueue([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  frames(1);
  // The 3 is queued while 1 is running and lines up behind 2, which was already waiting.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Scaffolding, DispatcherWithoutInstanceSaysSo) {
  EXPECT_FALSE(VantroMainThreadDispatcher::Exists());
  // Unlike instance() of a service, this one does not make a missing object but throws, so callers
  // test Exists() first when they are not sure.
  EXPECT_THROW(VantroMainThreadDispatcher::Instance(), std::runtime_error);
}

TEST_F(Scaffolding, ActionsFromAWorkerThreadRunOnTheMainThread) {
  auto& dispatcher = *engine::createObject("D").addComponent<VantroMainThreadDispatcher>();
  frames(1);
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker([&] { dispatcher.Enqueue([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure that the action is queued before the frame that drains it, and that
  // the worker can no longer be the thread running it.
  worker.join();
  frames(1);
  EXPECT_EQ(ranOn, mainThread);
}

// The network raises every answer from its worker thread; units hear them on the main thread.
TEST_F(Scaffolding, NetworkEventsFromItsWorkerReachTheUnitsOnTheMainThread) {
  start();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> seenOn;
  // No frame is stepped between start() and the two registrations, so the loaded answer cannot be
  // delivered before both listeners are in place.
  interstitial().onStatusChanged.add(engine::Delegate<void(AdUnit::LoadStatus)>::bindCallable(
      this, 1, [&](AdUnit::LoadStatus) { seenOn.push_back(std::this_thread::get_id()); }));
  std::thread::id raisedOn;
  network().Interstitial.OnAdLoadedEvent.add(
      engine::Delegate<void(std::string, platform::AdSdk::AdInfo)>::bindCallable(
          this, 2,
          [&](std::string, platform::AdSdk::AdInfo) { raisedOn = std::this_thread::get_id(); }));
  ASSERT_TRUE(stepUntil(interstitial(), AdUnit::LoadStatus::loaded));
  EXPECT_EQ(raisedOn, mainThread);
  // An empty list would let the loop below pass without having checked a single thread.
  ASSERT_FALSE(seenOn.empty());
  for (auto id : seenOn)
    EXPECT_EQ(id, mainThread);
}

}  // namespace
