#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "frontend/dialog.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// What a template says about a dialog is what the live dialog holds: no class writes its own
// default over the template's value once it is made.
class DialogTemplateFields : public testing_support::EngineTest,
                             public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  }

  Dialog* make(bool closeOnBack) {
    nlohmann::json description = {
        {"name", "Probe"},
        {"components",
         {{{"type", "Canvas"}}, {{"type", GetParam()}, {"closeOnBack", closeOnBack}}}}};
    auto tree = engine::SceneFiles::buildObject(description, "probe.json");
    if (!tree) return nullptr;
    auto* dialog = tree->getComponent<Dialog>();
    engine::SceneManager::activeScene().adopt(std::move(tree));  // runs the creation hooks
    return dialog;
  }
};

TEST_P(DialogTemplateFields, CloseOnBackIsTheTemplates) {
  Dialog* kept = make(false);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->closeOnBack);
  frames(1);  // and the first frame leaves it too
  EXPECT_FALSE(kept->closeOnBack);

  Dialog* closing = make(true);
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(closing->closeOnBack);
}

INSTANTIATE_TEST_SUITE_P(EveryDialogClass, DialogTemplateFields,
                         ::testing::Values("Dialog", "DialogWin", "DialogFail", "DialogPause",
                                           "DialogSetting", "DialogStarUnlockTip",
                                           "DialogHintGuide", "DialogNoInternet",
                                           "DialogVideoLoading"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
