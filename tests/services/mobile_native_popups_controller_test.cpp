/*
 * Drives the popup controller through DesktopPopups, which builds each popup out of game objects
 * that the tests find by path and click. A request puts the popup up by the next frame; a click on
 * a button or on the shade around the card runs the matching callback, and a further frame takes
 * the popup away. Settings feed the store address and the scripted answer, so the fixture resets
 * them on both sides of each test.
 */
#include "services/mobile_native_popups_controller.hpp"

#include <gtest/gtest.h>

#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/application.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "platform/popups/desktop_popups.hpp"
#include "platform/settings/settings.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

engine::GameObject* find(const std::string& path) {
  return engine::GameObject::find(path);
}

// A failed ASSERT leaves only this helper, not the test that called it, which is also why it
// returns void. The path goes into the message to tell which click failed.
void click(const std::string& path) {
  engine::GameObject* o = find(path);
  ASSERT_NE(o, nullptr) << path;
  auto* b = o->getComponent<engine::Button>();
  ASSERT_NE(b, nullptr) << path;
  b->click();
}

class MobileNativePopupsTest : public testing_support::EngineTest {
 protected:
  // The popups are installed after the engine is up and the settings are clean; TearDown undoes
  // this in the opposite order.
  void SetUp() override {
    EngineTest::SetUp();
    platform::Settings::reset();
    platform::NativePopups::install(std::make_unique<platform::DesktopPopups>());
  }
  void TearDown() override {
    platform::NativePopups::uninstall();
    platform::Settings::reset();
    EngineTest::TearDown();
  }
  MobileNativePopupsController* popups() { return MobileNativePopupsController::instance(); }
};

TEST_F(MobileNativePopupsTest, ADialogRunsTheChosenButtonsActionOrNothingForNone) {
  int first = 0, dismissed = 0;
  // The first action belongs to Button1, labelled "No", the second to Button2, labelled "Yes", and
  // the last runs on dismissal. Button2 has a null action here, so pressing it just closes the
  // popup.
  popups()->ShowDialog(
      "", "Do you like the game?", "No", "Yes", [&] { ++first; }, nullptr, [&] { ++dismissed; });
  frames(1);
  ASSERT_NE(find("[Popups] Alert"), nullptr);
  click("[Popups] Alert/Card/Buttons/Button2");
  frames(1);
  EXPECT_EQ(find("[Popups] Alert"), nullptr) << "the second button closed the popup";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(dismissed, 0);

  popups()->ShowDialog(
      "", "again", "No", "Yes", [&] { ++first; }, nullptr, [&] { ++dismissed; });
  frames(1);
  click("[Popups] Alert/Card/Buttons/Button1");
  frames(1);
  EXPECT_EQ(first, 1);

  popups()->ShowDialog(
      "", "again", "No", "Yes", [&] { ++first; }, nullptr, [&] { ++dismissed; });
  frames(1);
  // A click beside the card is a dismissal and runs the last callback only; first keeps the 1 from
  // the round before.
  click("[Popups] Alert/Shade");
  frames(1);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(first, 1);
}

TEST_F(MobileNativePopupsTest, AnAlertTakesThreeButtonsWithDistinctLabels) {
  testing_support::LogCapture log;
  std::vector<int> ran;
  std::vector<NativePopupAction> actions;
  // Offers four actions where three fit. Each lambda copies its i, so it still knows its own
  // number after the loop ends.
  for (int i = 0; i < 4; ++i)
    actions.push_back({"B" + std::to_string(i), [&ran, i] { ran.push_back(i); }});
  popups()->ShowCustom("T", "M", actions, nullptr);
  frames(1);
  EXPECT_NE(find("[Popups] Alert/Card/Buttons/Button3"), nullptr);
  EXPECT_EQ(find("[Popups] Alert/Card/Buttons/Button4"), nullptr);
  EXPECT_TRUE(log.contains("Action NOT added! Actions limit exceeded")) << log.joined();
  // Buttons count from 1 and the actions from 0, so Button3 runs the action with i = 2.
  click("[Popups] Alert/Card/Buttons/Button3");
  EXPECT_EQ(ran, std::vector<int>{2});
  frames(1);

  // The second "Same" is refused because of its label, which leaves one button. The null actions
  // are no reason to refuse either of them.
  popups()->ShowCustom("T", "M", {{"Same", nullptr}, {"Same", nullptr}}, nullptr);
  frames(1);
  EXPECT_TRUE(log.contains("Action NOT added! Action with this Title already exists"));
  EXPECT_EQ(find("[Popups] Alert/Card/Buttons/Button2"), nullptr);
}

TEST_F(MobileNativePopupsTest, TheRatePopupOpensTheStorePageOrRunsItsChoiceAndDismissesQuietly) {
  int rated = 0, cancelled = 0, later = 0;
  // Steps the frame that brings the popup up, so a click may follow directly.
  auto show = [&] {
    popups()->ShowRate(
        "Rate Us!", "Please rate us on the Play Store", "Yes", "No", "Later", [&] { ++rated; },
        [&] { ++cancelled; }, [&] { ++later; });
    frames(1);
  };
  testing_support::LogCapture log;
  show();
  click("[Popups] Rate/Shade");
  frames(1);
  // A dismissed rate popup runs none of its three callbacks and leaves only the log line.
  EXPECT_EQ(rated + cancelled + later, 0);
  EXPECT_TRUE(log.contains("rate us dialog dismissed!"));

  show();
  click("[Popups] Rate/Card/Buttons/Later");
  show();
  click("[Popups] Rate/Card/Buttons/Cancel");
  EXPECT_EQ(later, 1);
  EXPECT_EQ(cancelled, 1);
  show();
  click("[Popups] Rate/Card/Buttons/Rate");
  EXPECT_EQ(rated, 1);
  // The Rate button does two things: it runs its callback and opens the store page.
  EXPECT_EQ(engine::Application::lastOpenedURL(), MobileNativePopupsController::appLink());
}

TEST_F(MobileNativePopupsTest, TheStoreAddressEndsWithThePackageOfTheRunningGame) {
  const std::string link = MobileNativePopupsController::appLink();
  EXPECT_EQ(link,
            "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
  platform::Settings::set("store.package", "com.example.other");
  // The host ends in a slash, yet the expected address has a single one before the path.
  platform::Settings::set("store.host", "https://store.example/");
  EXPECT_EQ(MobileNativePopupsController::appLink(),
            "https://store.example/store/apps/details?id=com.example.other");
  // The ampersand would start a second id parameter in the query. Only the package falls back to
  // the game's own identifier; the host set above still applies.
  platform::Settings::set("store.package", "x&id=evil");
  EXPECT_EQ(MobileNativePopupsController::appLink(),
            "https://store.example/store/apps/details?id=" + engine::Application::identifier())
      << "a package that would change the address is not used";
}

TEST_F(MobileNativePopupsTest, ThePreloaderGoesAfterThreeRealSecondsUnderAStoppedGame) {
  // Game time stands still at scale 0, so the preloader can only run out if its timer follows real
  // time.
  engine::Time::timeScale(0);  // a dialog is up
  popups()->ShowDialog("", "Question", "No", "Yes", nullptr, nullptr, nullptr);
  frames(1);
  EXPECT_NE(find("[Popups] Preloader"), nullptr);
  frames(170);  // 2.85 s of real time
  EXPECT_NE(find("[Popups] Preloader"), nullptr);
  // At 60 frames a second, 1 + 170 frames were 2.85 s; these 12 make 183 frames, or 3.05 s, just
  // past the limit.
  frames(12);
  EXPECT_EQ(find("[Popups] Preloader"), nullptr);
  EXPECT_NE(find("[Popups] Alert"), nullptr) << "the question stays for the player";

  click("[Popups] Alert/Card/Buttons/Button1");
  frames(1);
  popups()->ShowDialog("", "Question", "No", "Yes", nullptr, nullptr, nullptr);
  // Far short of three seconds, so when the preloader is gone after the click, the answer removed
  // it and not the timer.
  frames(2);
  ASSERT_NE(find("[Popups] Preloader"), nullptr);
  click("[Popups] Alert/Card/Buttons/Button2");
  frames(1);
  EXPECT_EQ(find("[Popups] Preloader"), nullptr) << "an answer takes the preloader down too";
}

TEST_F(MobileNativePopupsTest, AScriptedAnswerPressesForNobody) {
  // The scripted answer is a button's label, and the action of the button so labelled runs without
  // a click.
  platform::Settings::set("popups.answer", "Yes");
  platform::Settings::set("popups.answer_after", 0.25);
  int yes = 0;
  popups()->ShowDialog(
      "", "Question", "No", "Yes", nullptr, [&] { ++yes; }, nullptr);
  // Ten frames are about 0.17 s, short of the 0.25 s set above; twenty are about 0.33 s, past it.
  frames(10);
  EXPECT_EQ(yes, 0);
  frames(10);
  EXPECT_EQ(yes, 1);
}

}  // namespace
