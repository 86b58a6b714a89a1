/*
 * Destroys objects whose onDisable or onDestroy hooks add components, create objects or destroy
 * others in the middle of the walk. Meddler runs a given action from the chosen hook, and Noted
 * writes each of its hooks to a shared journal. The tests play frames, count journal entries to
 * see that each checked behaviour was told exactly once, and look at the hierarchy and the number
 * of live behaviours to see what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/scene.hpp"
#include "engine/object/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

// Hooks that change the hierarchy while their object is being destroyed: the walk over the
// dying objects must not trip over the lists the hooks change.
namespace {

// Global because hooks run while their components are dying, so the record has to live outside
// them. The fixture clears it before each test, and tests clear it again after their set-up.
std::vector<std::string> journal;

class Noted : public Behaviour {
 public:
  std::string label = "n";
  void onDisable() override { journal.push_back(label + ".onDisable"); }
  void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// Runs `act` from the hook it is told to use, once.
class Meddler : public Behaviour {
 public:
  enum class When { onDisable, onDestroy };
  When when = When::onDestroy;
  std::function<void(Meddler&)> act;
  void onDisable() override {
    if (when == When::onDisable) run();
  }
  void onDestroy() override {
    if (when == When::onDestroy) run();
  }

 private:
  void run() {
    // The action is moved to a local first, so the callable being run does not live in a component
    // that its own work may affect.
    if (auto a = std::move(act)) a(*this);
  }
};

// Hooks run only at destruction, so it is enough to set the fields after the component was added.
Meddler& meddle(GameObject& o, Meddler::When when, std::function<void(Meddler&)> act) {
  auto* m = o.addComponent<Meddler>();
  m->when = when;
  m->act = std::move(act);
  return *m;
}

Noted& note(GameObject& o, std::string label) {
  auto* n = o.addComponent<Noted>();
  n->label = std::move(label);
  return *n;
}

// Counting entries, instead of looking for one, also catches a hook that was called twice.
std::size_t count(const std::string& entry) {
  return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
}

class DestructionHooksTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
};

// Runs once for each hook, because the component list can grow at either stage. "first" and "last"
// stand on both sides of the meddler, so a walk that loses its place would skip or repeat one of
// them.
TEST_F(DestructionHooksTest, HookAddingComponentsToItsDyingObject) {
  for (auto when : {Meddler::When::onDisable, Meddler::When::onDestroy}) {
    SCOPED_TRACE(when == Meddler::When::onDisable ? "onDisable" : "onDestroy");
    journal.clear();
    GameObject& o = createObject("dying");
    note(o, "first");
    // Enough new components that the object's list has to grow while it is walked.
    meddle(o, when, [](Meddler& m) {
      for (int i = 0; i < 16; ++i)
        note(m.gameObject(), "late" + std::to_string(i));
    });
    note(o, "last");
    // A Ref turns empty once its object is gone, so it can be tested after the frame, when the
    // plain reference o must no longer be used.
    Ref<GameObject> handle(&o);
    frames(1);
    journal.clear();
    destroy(o);
    // destroy only marks the object; the hooks run and the object goes at the end of the frame.
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(count("first.onDestroy"), 1u);
    EXPECT_EQ(count("last.onDestroy"), 1u);
    // What joined the dying object goes with it and hears so.
    EXPECT_EQ(count("late0.onDestroy"), 1u);
    EXPECT_EQ(count("late15.onDestroy"), 1u);
    // Catches late components that were destroyed but are still registered with the lifecycle.
    EXPECT_EQ(Lifecycle::behaviourCount(), 0u);
  }
}

TEST_F(DestructionHooksTest, HookMakingASiblingUnderItsDyingParent) {
  GameObject& parent = createObject("parent");
  note(parent, "parent");
  for (int i = 0; i < 3; ++i)
    note(createObject("child" + std::to_string(i), &parent), "child" + std::to_string(i));
  GameObject& maker = createObject("maker", &parent);
  // Many siblings, so the parent's list of children is reallocated mid-walk.
  meddle(maker, Meddler::When::onDisable, [](Meddler& m) {
    for (int i = 0; i < 16; ++i) {
      GameObject& sibling = createObject("sibling" + std::to_string(i), m.gameObject().parent());
      note(sibling, "sibling" + std::to_string(i));
    }
  });
  // Placed after the maker, so the walk has to reach it through the list that has just grown by 16
  // children.
  note(createObject("after", &parent), "after");
  Ref<GameObject> handle(&parent);
  frames(1);
  journal.clear();
  destroy(parent);
  frames(1);
  EXPECT_FALSE(handle);
  for (const char* label : {"parent", "child0", "child2", "after", "sibling0", "sibling15"})
    EXPECT_EQ(count(std::string(label) + ".onDestroy"), 1u) << label;
  EXPECT_EQ(Lifecycle::behaviourCount(), 0u);
  EXPECT_EQ(GameObject::find("sibling0"), nullptr);
}

// The new object hangs under a parent that is not being destroyed, so it must survive and must not
// be swept away with the child that made it.
TEST_F(DestructionHooksTest, SiblingMadeByADyingChildOfALiveParentStays) {
  GameObject& parent = createObject("parent");
  GameObject& child = createObject("child", &parent);
  meddle(child, Meddler::When::onDestroy,
         [](Meddler& m) { note(createObject("heir", m.gameObject().parent()), "heir"); });
  frames(1);
  destroy(child);
  // The second frame would show an heir that was wrongly marked and removed one frame late.
  frames(2);
  ASSERT_EQ(parent.children().size(), 1u);
  EXPECT_EQ(parent.children()[0]->name(), "heir");
  EXPECT_EQ(count("heir.onDestroy"), 0u);
}

// The destruction moves upwards: the child's hook asks for its parent to go while the child itself
// is being removed. It must stop there, leaving the grandparent and the unrelated sibling in
// place.
TEST_F(DestructionHooksTest, HookDestroyingItsParent) {
  GameObject& grand = createObject("grand");
  note(grand, "grand");
  GameObject& parent = createObject("parent", &grand);
  note(parent, "parent");
  GameObject& child = createObject("child", &parent);
  note(child, "child");
  meddle(child, Meddler::When::onDestroy, [](Meddler& m) { destroy(*m.gameObject().parent()); });
  GameObject& other = createObject("other", &grand);
  Ref<GameObject> parentHandle(&parent);
  frames(1);
  journal.clear();
  destroy(child);
  frames(1);
  EXPECT_FALSE(parentHandle) << "the parent goes in the same frame's end";
  // The child is reached twice, by its own destruction and by that of its parent, yet must hear of
  // it once.
  EXPECT_EQ(count("child.onDestroy"), 1u);
  EXPECT_EQ(count("parent.onDestroy"), 1u);
  EXPECT_EQ(count("grand.onDestroy"), 0u);
  ASSERT_EQ(grand.children().size(), 1u);
  EXPECT_EQ(grand.children()[0].get(), &other);

  // The same while the parent's own destruction is already under way.
  GameObject& parent2 = createObject("parent2", &grand);
  GameObject& child2 = createObject("child2", &parent2);
  meddle(child2, Meddler::When::onDisable, [](Meddler& m) { destroy(*m.gameObject().parent()); });
  frames(1);
  // The parent goes first this time, so the hook asks for an object that is already being
  // destroyed; the second request must change nothing.
  destroy(parent2);
  frames(1);
  // Only "other" is left, as before parent2 was added.
  EXPECT_EQ(grand.children().size(), 1u);
}

// Unloading takes down a whole scene at once, while each piece adds a component to itself, a
// sibling under the dying root and a new object without a parent.
TEST_F(DestructionHooksTest, SceneUnloadWithHooksThatChangeTheScene) {
  SceneManager::setBuilder([](const std::string& name, Scene& into) {
    // Any other name succeeds without adding objects, which is how "empty" below replaces the
    // level with a bare scene.
    if (name != "level") return true;
    GameObject& root = into.adopt(std::make_unique<GameObject>("root"));
    for (int i = 0; i < 4; ++i) {
      GameObject& piece = createObject("piece" + std::to_string(i), &root);
      note(piece, "piece" + std::to_string(i));
      // The index is captured by value because the hook runs long after this loop has ended.
      meddle(piece, Meddler::When::onDisable, [i](Meddler& m) {
        note(m.gameObject(), "added" + std::to_string(i));
        createObject("extra" + std::to_string(i), m.gameObject().parent());
        createObject("loose" + std::to_string(i));
      });
    }
    return true;
  });
  ASSERT_TRUE(SceneManager::loadSceneNow("level"));
  frames(1);
  journal.clear();
  ASSERT_TRUE(SceneManager::loadSceneNow("empty"));
  frames(1);
  EXPECT_EQ(count("piece0.onDestroy"), 1u);
  EXPECT_EQ(count("piece3.onDestroy"), 1u);
  EXPECT_EQ(count("added3.onDestroy"), 1u);
  EXPECT_EQ(GameObject::find("root"), nullptr);
  EXPECT_EQ(GameObject::find("extra0"), nullptr);
  // Nothing the hooks added during the unload may stay behind as a live behaviour in the new
  // scene.
  EXPECT_EQ(Lifecycle::behaviourCount(), 0u);
}

}  // namespace
