/*
 * Drives behaviours through creation, activation, frames and destruction, and checks the exact
 * hooks they receive. Recorders append entries tagged with their label to one journal shared by
 * the whole file; a test sets up objects, advances the engine with frames(n) and compares the
 * journal with a literal list. As the journal only grows until it is cleared, tests empty it
 * between phases so that a comparison covers one phase alone. The remaining tests look at lookup
 * by name and type and at the world pose across reparenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

// One list for every recorder, so a comparison also shows the order between different objects, not
// just within one behaviour.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, tagged with its label.
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  void awake() override { journal.push_back(label + ".awake"); }
  void onEnable() override { journal.push_back(label + ".onEnable"); }
  void start() override { journal.push_back(label + ".start"); }
  void update() override { journal.push_back(label + ".update"); }
  void lateUpdate() override { journal.push_back(label + ".lateUpdate"); }
  void onDisable() override { journal.push_back(label + ".onDisable"); }
  void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// Sets the label once addComponent has returned. On an active object the attach hooks have already
// run by then under the default "r"; on an inactive object they come later and carry the given
// label.
Recorder& addRecorder(GameObject& o, std::string label) {
  auto* r = o.addComponent<Recorder>();
  r->label = std::move(label);
  return *r;
}

// Per-frame hooks declared in the ways game classes declare them.
class HiddenUpdate : public Behaviour {
 private:
  // Access is checked against the static type of a call, so a call through the base class still
  // lands in this private override.
  void update() override { journal.push_back("hidden.update"); }
};
class FixedOnly : public Behaviour {
 public:
  void fixedUpdate() override { journal.push_back(label + ".fixedUpdate"); }
  std::string label = "fixed";
};
// Declares no fixedUpdate of its own: the override sits one class up, and the engine has to call
// it all the same.
class InheritsFixed : public FixedOnly {
 public:
  void lateUpdate() override { journal.push_back("inherits.lateUpdate"); }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is a global that outlives each test, so entries of the test before would
    // otherwise show up in the next comparison.
    journal.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject& o = createObject("thing");
  // awake and onEnable come with the attach; the label is set afterwards, so they read "r".
  addRecorder(o, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.onEnable"}));
  journal.clear();

  // start is held back until the first frame and comes just before that frame's update.
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
  journal.clear();

  // The object is only marked here, so the reference can still be asked below; after the next
  // frame it must not be used.
  destroy(o);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  EXPECT_TRUE(o.isDestroying());
  frames(1);
  // Requested before the frame began: no more updates, only the destroy hooks at its end.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateFreesAtFrameEnd) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    void update() override {
      // The handle is tested first because a later update would find it empty. The second test,
      // right after destroy, records whether the object can still be reached at that point.
      if (victim) {
        destroy(*victim);
        journal.push_back(victim ? "victim still readable" : "victim gone");
      }
    }
  };
  GameObject& victim = createObject("victim");
  addRecorder(victim, "v");
  GameObject& killer = createObject("killer");
  killer.addComponent<Killer>()->victim = &victim;
  // The plain reference dangles once the frame has freed the object, so the check afterwards goes
  // through this handle.
  Ref<GameObject> handle(&victim);
  frames(1);  // both start; killer destroys victim in its update
  EXPECT_FALSE(handle) << "a weak handle reads empty once the object is freed";
  // Gives the index of the first match, or the journal's size if there is none. So the first check
  // fails when the killer's entry is missing, and the second passes only when lateUpdate was never
  // written.
  auto at = [](const std::string& s) {
    return std::find(journal.begin(), journal.end(), s) - journal.begin();
  };
  EXPECT_LT(at("victim still readable"), at("v.onDestroy"));
  EXPECT_EQ(at("v.lateUpdate"), static_cast<long>(journal.size()))
      << "an object being destroyed takes no further part in the frame";
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
  GameObject& parent = createObject("parent");
  GameObject& child = createObject("child", &parent);
  addRecorder(child, "c");
  journal.clear();
  // The child's own flag stays set, so activeSelf is still true; activeInHierarchy takes the
  // parent into account, and that is what the hooks follow.
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"c.onDisable"}));
  journal.clear();
  frames(1);
  EXPECT_TRUE(journal.empty()) << "inactive behaviours get no updates";
  // start is still owed, because the recorder was disabled before its first frame. It follows
  // onEnable now, while awake, already run at the attach, is not repeated.
  parent.setActive(true);
  frames(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"c.onEnable", "c.start", "c.update", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesOnFirstActivation) {
  GameObject& o = createObject("sleeper");
  o.setActive(false);
  addRecorder(o, "s");
  EXPECT_TRUE(journal.empty());
  // Both hooks, put off at the attach, run inside this call; no frame is needed.
  o.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.awake", "s.onEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButStillDestroys) {
  GameObject& o = createObject("o");
  Recorder& r = addRecorder(o, "d");
  r.enabled(false);
  journal.clear();
  frames(2);
  EXPECT_TRUE(journal.empty());
  destroy(o);
  frames(1);
  // There is no onDisable here, as the recorder was already disabled when it was destroyed. That
  // it never reached start does not cost it its onDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"d.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenOnce) {
  GameObject& parent = createObject("p");
  addRecorder(parent, "p");
  GameObject& child = createObject("c", &parent);
  addRecorder(child, "c");
  frames(1);
  journal.clear();
  destroy(child);
  // The child is now due twice, by its own request and through its parent, and must still get a
  // single onDestroy.
  destroy(parent);
  frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.onDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.onDestroy"), 1);
  // The count covers the whole engine, so zero shows that neither recorder stayed registered after
  // its object went.
  EXPECT_EQ(Lifecycle::behaviourCount(), 0u);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndFrameGoesOn) {
  struct Thrower : Behaviour {
    void update() override { throw std::runtime_error("boom"); }
  };
  // Has to exist before the frame runs, or the message of the exception would not be captured.
  testing_support::LogCapture log;
  createObject("bad").addComponent<Thrower>();
  GameObject& good = createObject("good");
  addRecorder(good, "g");
  journal.clear();
  frames(1);
  EXPECT_TRUE(log.contains("boom"));
  // Only the presence of the entry matters: one behaviour's exception must not cost another its
  // update.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.update"), journal.end());
}

TEST_F(LifecycleTest, FindByNameAndTypeSeeOnlyActiveLiveObjects) {
  GameObject& a = createObject("Alpha");
  addRecorder(a, "a");
  GameObject& b = createObject("Beta", &a);
  addRecorder(b, "b");
  EXPECT_EQ(GameObject::find("Beta"), &b);
  EXPECT_EQ(GameObject::find("Alpha/Beta"), &b);
  EXPECT_EQ(findObjectsOfType<Recorder>().size(), 2u);
  b.setActive(false);
  EXPECT_EQ(GameObject::find("Beta"), nullptr);
  EXPECT_EQ(findObjectsOfType<Recorder>().size(), 1u);
  // Passing true takes in components on inactive objects as well.
  EXPECT_EQ(findObjectsOfType<Recorder>(true).size(), 2u);
  destroy(a);
  // No frame has run since destroy, so nothing is freed yet: a is hidden by its mark alone, and b
  // by being inactive.
  EXPECT_EQ(findObjectOfType<Recorder>(), nullptr) << "destroying objects are not found";
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
  GameObject& a = createObject("a");
  a.transform().position(Vec3{10, 0, 0});
  a.transform().localRotation(90);
  a.transform().localScale({2, 2});
  GameObject& b = createObject("b");
  b.transform().position(Vec3{10, 4, 1});
  b.setParent(&a);
  EXPECT_NEAR(b.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(b.transform().position().y, 4, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().x, 2, 1e-4);  // (0,4) back through 90 deg, scale 2
  EXPECT_NEAR(b.transform().localPosition().y, 0, 1e-4);
  // The parent's scale is 2, so keeping a world scale of 1 means that b's local scale has become
  // 0.5.
  EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-4);
  EXPECT_EQ(b.parent(), &a);
  // Without a parent, local and world coordinates are the same, so the local y returns to 4.
  b.setParent(nullptr);
  EXPECT_NEAR(b.transform().localPosition().y, 4, 1e-4);
}

TEST_F(LifecycleTest, HooksAreCalledHoweverTheClassDeclaresThem) {
  GameObject& o = createObject("thing");
  o.addComponent<HiddenUpdate>();
  o.addComponent<InheritsFixed>()->label = "inherited";
  frames(1);
  // The first frame's physics step comes before the behaviour has started.
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden.update", "inherits.lateUpdate"}));
  journal.clear();
  frames(2);
  // In both frames the fixed step comes first, then update, then lateUpdate, now that the
  // behaviours have started.
  EXPECT_EQ(journal, (std::vector<std::string>{"inherited.fixedUpdate", "hidden.update",
                                               "inherits.lateUpdate", "inherited.fixedUpdate",
                                               "hidden.update", "inherits.lateUpdate"}));
}

TEST_F(LifecycleTest, NewBehaviourStartsBeforeTheUpdatesAndADestroyedOneGetsNone) {
  GameObject& o = createObject("thing");
  addRecorder(o, "a");
  frames(1);
  journal.clear();
  Recorder& b = addRecorder(o, "b");
  Recorder& c = addRecorder(o, "c");
  // b is marked before its first frame, so it gets neither start nor update. It was enabled at the
  // attach, though, and so still gets onDisable before onDestroy. Only the component goes; the
  // object and its other recorders live on.
  destroy(b);
  frames(1);
  destroy(c);
  frames(1);
  // c.start precedes a.update although a is older: pending starts run before the updates. Likewise
  // both updates are done before the first lateUpdate. In the second frame c, marked beforehand,
  // gets only its two destroy hooks, after a has finished its frame.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "r.awake", "r.onEnable", "r.awake", "r.onEnable", "c.start", "a.update",
                         "c.update", "a.lateUpdate", "c.lateUpdate", "b.onDisable", "b.onDestroy",
                         "a.update", "a.lateUpdate", "c.onDisable", "c.onDestroy"}));
}

}  // namespace
