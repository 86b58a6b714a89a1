/*
 * Pins down how the message hub delivers, answers, removes and refuses handlers. A test subscribes
 * widget methods to the fixture's hub, publishes an event and compares the shared call list with
 * the expected names in order. Handlers are bound to the address of a local widget, so the widget
 * has to stay in place for as long as the hub may call it. The later tests change the
 * subscriptions from inside a running publish, then cover failing handlers, mismatched signatures
 * and events outside the valid range.
 */
#include "core/message_manager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Event = MessageManager::Event;
using Calls = std::vector<std::string>;

// A widget that writes every call it gets into a shared list, tagged with its name.
struct Widget {
  std::string name;
  Calls* calls = nullptr;
  MessageManager* hub = nullptr;

  void onUpdate() { calls->push_back(name); }
  void onOther() { calls->push_back(name + ".other"); }
  void onSection(std::int32_t index) { calls->push_back(name + ":" + std::to_string(index)); }
  void onPair(std::int32_t a, std::string b) {
    calls->push_back(name + ":" + std::to_string(a) + b);
  }
  // Answers the length of the name, so widgets with names of different length give results that
  // can be told apart.
  std::int32_t answer() {
    calls->push_back(name);
    return static_cast<std::int32_t>(name.size());
  }
  std::string describe(std::int32_t n) { return name + std::to_string(n); }

  // Removes the widget's onUpdate subscription, not the one that got this method called. A widget
  // subscribed through this method therefore stays until the test takes it out.
  void leaveDuringPublish() {
    calls->push_back(name);
    hub->Unsubscribe(Event::COIN_UPDATE, handler());
  }
  void fail() { throw std::runtime_error(name + " failed"); }

  // Builds a new delegate on each call. Unsubscribe can still find the old one because it matches
  // by target and method.
  MessageManager::funsig<> handler() {
    return MessageManager::funsig<>::bind(this, &Widget::onUpdate);
  }
};

class MessageManagerTest : public ::testing::Test {
 protected:
  // Fills the fields in their declared order. Keep the result in a variable before binding it,
  // since the delegate is made from its address.
  Widget widget(const std::string& name) { return Widget{name, &calls, &hub}; }

  MessageManager hub;
  Calls calls;
};

// Deduces the signature from the method, so onSection gives funsig<std::int32_t>. It takes void
// methods; answer and describe return values and are bound through funsigret instead.
template <class... A>
MessageManager::funsig<A...> bind(Widget& w, void (Widget::*method)(A...)) {
  return MessageManager::funsig<A...>::bind(&w, method);
}

TEST_F(MessageManagerTest, PublishCallsHandlersInSubscriptionOrder) {
  Widget a = widget("a"), b = widget("b"), c = widget("c");
  // Subscribed as b, a, c so that an order sorted by name would fail the test.
  hub.Subscribe(Event::COIN_UPDATE, bind(b, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(c, &Widget::onUpdate));
  hub.Subscribe(Event::HINT_UPDATE, bind(a, &Widget::onOther));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"b", "a", "c"}));
}

TEST_F(MessageManagerTest, PublishPassesItsArguments) {
  Widget a = widget("a"), b = widget("b");
  hub.Subscribe(Event::STARS_UPDATE, bind(a, &Widget::onSection));
  hub.Subscribe(Event::STARS_UPDATE, bind(b, &Widget::onSection));
  hub.Publish(Event::STARS_UPDATE, 2);
  hub.Subscribe(Event::MAN_CHANGE, bind(a, &Widget::onPair));
  hub.Publish(Event::MAN_CHANGE, 4, std::string("x"));
  EXPECT_EQ(calls, (Calls{"a:2", "b:2", "a:4x"}));
}

TEST_F(MessageManagerTest, PublishingToNobodyDoesNothing) {
  hub.Publish(Event::COIN_UPDATE);
  hub.Publish(Event::STARS_UPDATE, 3);
  EXPECT_EQ(hub.PublishRet<std::int32_t>(Event::HINT_UPDATE), 0);
  EXPECT_EQ(hub.PublishRet<std::string>(Event::MAN_CHANGE, 5), "");
  // The default of 7 shows that the answer without handlers is a default-constructed value and not
  // zeroed memory.
  struct Tally {
    int value = 7;
  };
  EXPECT_EQ(hub.PublishRet<Tally>(Event::NEW_LEVEL_PASSED).value, 7);
}

TEST_F(MessageManagerTest, PublishRetCallsAllAndAnswersTheLastResult) {
  Widget longer = widget("longer"), ab = widget("ab");
  using Ask = MessageManager::funsigret<std::int32_t>;
  hub.Subscribe(Event::COIN_UPDATE, Ask::bind(&longer, &Widget::answer));
  hub.Subscribe(Event::COIN_UPDATE, Ask::bind(&ab, &Widget::answer));
  // "longer" answers 6 and "ab" answers 2. The expected 2 rules out the first result, the largest
  // and the sum of 8.
  EXPECT_EQ(hub.PublishRet<std::int32_t>(Event::COIN_UPDATE), 2);
  EXPECT_EQ(calls, (Calls{"longer", "ab"}));

  using Describe = MessageManager::funsigret<std::string, std::int32_t>;
  hub.Subscribe(Event::MAN_CHANGE, Describe::bind(&ab, &Widget::describe));
  EXPECT_EQ(hub.PublishRet<std::string>(Event::MAN_CHANGE, 9), "ab9");
}

// Subscribing does not filter duplicates, so a is called on both sides of b. A single Unsubscribe
// then removes both of its entries, not just one.
TEST_F(MessageManagerTest, SameTargetAndMethodTwiceIsCalledTwiceAndLeavesAtOnce) {
  Widget a = widget("a"), b = widget("b");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(b, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

  calls.clear();
  hub.Unsubscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(MessageManagerTest, UnsubscribeRemovesOnlyTheSameTargetAndMethod) {
  Widget a = widget("a"), b = widget("b");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onOther));
  hub.Subscribe(Event::COIN_UPDATE, bind(b, &Widget::onUpdate));
  hub.Unsubscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Unsubscribe(Event::HINT_UPDATE, bind(b, &Widget::onUpdate));  // other event: no effect
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"a.other", "b"}));
}

TEST_F(MessageManagerTest, EmptyListenersAreIgnored) {
  // An empty delegate must not fix the signature of the slot: if it did, the int32_t handler
  // subscribed below would be refused.
  hub.Subscribe(Event::COIN_UPDATE, MessageManager::funsig<>{});
  hub.Unsubscribe(Event::COIN_UPDATE, MessageManager::funsig<std::int32_t>{});
  // The slot is still free for any shape.
  Widget a = widget("a");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onSection));
  hub.Publish(Event::COIN_UPDATE, 1);
  EXPECT_EQ(calls, (Calls{"a:1"}));
}

TEST_F(MessageManagerTest, HandlerLeavingDuringPublishIsCalledThisTimeOnly) {
  Widget a = widget("a"), leaver = widget("leaver"), c = widget("c");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Subscribe(Event::COIN_UPDATE, bind(leaver, &Widget::leaveDuringPublish));
  hub.Subscribe(Event::COIN_UPDATE, bind(c, &Widget::onUpdate));
  // leaveDuringPublish removes leaver's onUpdate, which must not disturb this publish either.
  hub.Subscribe(Event::COIN_UPDATE, bind(leaver, &Widget::onUpdate));
  hub.Publish(Event::COIN_UPDATE);
  // The second "leaver" comes from its onUpdate, which the second handler had already removed. A
  // publish thus runs through the handlers that were subscribed when it began.
  EXPECT_EQ(calls, (Calls{"a", "leaver", "c", "leaver"}));

  calls.clear();
  hub.Unsubscribe(Event::COIN_UPDATE, bind(leaver, &Widget::leaveDuringPublish));
  hub.Publish(Event::COIN_UPDATE);
  // leaver's onUpdate was removed inside the first publish and its other handler just now, so
  // neither shows up here.
  EXPECT_EQ(calls, (Calls{"a", "c"}));
}

TEST_F(MessageManagerTest, HandlerEmptyingTheSlotDuringPublishDoesNotCutItShort) {
  Widget b = widget("b");
  struct Emptier {
    MessageManager* hub;
    Widget* b;
    void run() {
      hub->Unsubscribe(Event::COIN_UPDATE, MessageManager::funsig<>::bind(b, &Widget::onUpdate));
      // Removes the handler that is running at this moment, which leaves the slot empty in the
      // middle of the publish. b must still get its call, and the second publish must find nobody.
      hub->Unsubscribe(Event::COIN_UPDATE, MessageManager::funsig<>::bind(this, &Emptier::run));
    }
  } emptier{&hub, &b};
  hub.Subscribe(Event::COIN_UPDATE, MessageManager::funsig<>::bind(&emptier, &Emptier::run));
  hub.Subscribe(Event::COIN_UPDATE, bind(b, &Widget::onUpdate));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"b"}));
  calls.clear();
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageManagerTest, HandlerJoiningDuringPublishIsCalledFromTheNextPublish) {
  Widget late = widget("late");
  struct Inviter {
    MessageManager* hub;
    Widget* late;
    Calls* calls;
    void run() {
      calls->push_back("inviter");
      // Runs in both publishes, so by the end late is subscribed twice. The second publish still
      // calls it once, because the second entry was added after that publish had begun.
      hub->Subscribe(Event::COIN_UPDATE, MessageManager::funsig<>::bind(late, &Widget::onUpdate));
    }
  } inviter{&hub, &late, &calls};
  hub.Subscribe(Event::COIN_UPDATE, MessageManager::funsig<>::bind(&inviter, &Inviter::run));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"inviter"}));
  calls.clear();
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"inviter", "late"}));
}

// The exception passes through Publish unchanged, and the handlers after the failing one are not
// called.
TEST_F(MessageManagerTest, HandlerFailureReachesThePublisherAndStopsThePublish) {
  Widget failing = widget("failing"), after = widget("after");
  hub.Subscribe(Event::COIN_UPDATE, bind(failing, &Widget::fail));
  hub.Subscribe(Event::COIN_UPDATE, bind(after, &Widget::onUpdate));
  EXPECT_THROW(hub.Publish(Event::COIN_UPDATE), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

// An occupied slot accepts calls of one signature. Subscribe, Unsubscribe and Publish throw on any
// other, and none of these attempts may reach the handler.
TEST_F(MessageManagerTest, AnotherShapeOnAnOccupiedSlotIsRefused) {
  Widget a = widget("a");
  hub.Subscribe(Event::STARS_UPDATE, bind(a, &Widget::onSection));
  using Mismatch = MessageManager::ShapeMismatch;
  EXPECT_THROW(hub.Subscribe(Event::STARS_UPDATE, bind(a, &Widget::onUpdate)), Mismatch);
  EXPECT_THROW(hub.Unsubscribe(Event::STARS_UPDATE, bind(a, &Widget::onUpdate)), Mismatch);
  EXPECT_THROW(hub.Publish(Event::STARS_UPDATE), Mismatch);
  EXPECT_THROW(hub.Publish(Event::STARS_UPDATE, 1, std::string("x")), Mismatch);
  // The argument types must match exactly: an int64_t is not narrowed to the handler's int32_t.
  EXPECT_THROW(hub.Publish(Event::STARS_UPDATE, std::int64_t{1}), Mismatch);
  // The return type is part of the signature, so asking a void handler for a result is refused
  // even with the right argument.
  EXPECT_THROW(hub.PublishRet<std::int32_t>(Event::STARS_UPDATE, 1), Mismatch);
  EXPECT_TRUE(calls.empty());

  // The refused calls left the slot as it was.
  hub.Publish(Event::STARS_UPDATE, 6);
  EXPECT_EQ(calls, (Calls{"a:6"}));
}

// The signature goes with the last handler, so the same event can change from int32_t to no
// arguments once it is empty.
TEST_F(MessageManagerTest, EmptiedSlotTakesANewShape) {
  Widget a = widget("a");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onSection));
  hub.Unsubscribe(Event::COIN_UPDATE, bind(a, &Widget::onSection));
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Publish(Event::COIN_UPDATE);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(MessageManagerTest, SignalsOutsideTheEventsAreOutOfRange) {
  Widget a = widget("a");
  // Tries a value below the range, the end marker MAX itself and one far above. MAX is a bound and
  // not an event that can be used.
  for (auto bad : {static_cast<Event>(-1), Event::MAX, static_cast<Event>(99)}) {
    EXPECT_THROW(hub.Publish(bad), std::out_of_range);
    EXPECT_THROW(hub.Subscribe(bad, bind(a, &Widget::onUpdate)), std::out_of_range);
    EXPECT_THROW(hub.Unsubscribe(bad, bind(a, &Widget::onUpdate)), std::out_of_range);
  }
}

// A disposed hub differs from one with empty slots: publishing to nobody does nothing, but here
// valid events throw out_of_range, even STARS_UPDATE, which never had a handler.
TEST_F(MessageManagerTest, DisposeRemovesEverySlot) {
  Widget a = widget("a");
  hub.Subscribe(Event::COIN_UPDATE, bind(a, &Widget::onUpdate));
  hub.Dispose();
  EXPECT_THROW(hub.Publish(Event::COIN_UPDATE), std::out_of_range);
  EXPECT_THROW(hub.Subscribe(Event::STARS_UPDATE, bind(a, &Widget::onSection)), std::out_of_range);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
