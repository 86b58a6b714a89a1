#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "economy/man_config.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

// The celebration of a newly unlocked skin: the figure in the new skin, "use now" or "later",
// and for level and video skins the progress towards the next skin of that kind.
class DialogManUnlock : public Dialog {
 public:
  static constexpr std::int32_t FROM_OTHER = 0;
  static constexpr std::int32_t FROM_LEVEL = 1;
  static constexpr std::int32_t FROM_VIDEO = 2;

  // The skin to celebrate; every opener sets it before showing the dialog.
  static inline std::string unlockManID = "0";

  // Dresses the figure under `obj` (not `obj` itself) in skin `manID`: world sprites and UI
  // images take the skin's sprite of the same name, and every draw order is lifted above
  // `baseOrder`; particles keep playing while game time stands still.
  static void redeal(engine::GameObject& obj, std::int32_t baseOrder, const std::string& manID);

  engine::Ref<engine::GameObject> man = {};
  engine::Ref<engine::Button> useNowBtn = {};
  engine::Ref<engine::Button> latterBtn = {};
  engine::Ref<engine::GameObject> levelDesc = {};
  engine::Ref<engine::GameObject> videoDesc = {};
  engine::Ref<engine::Text> levelDescTxt = {};
  engine::Ref<engine::Text> videoDescTxt = {};
  engine::Ref<engine::Text> levelProgressTxt = {};
  engine::Ref<engine::Text> videoProgressTxt = {};
  engine::Ref<engine::Image> levelProgressImg = {};
  engine::Ref<engine::Image> videoProgressImg = {};
  engine::Ref<engine::Image> levelManShortCut = {};
  engine::Ref<engine::Image> videoManShortCut = {};
  std::int32_t unlockFrom = FROM_OTHER;
  std::optional<ManConfig> nextMan = {};

  void start() override;
  void DoClose() override;

  void onUseNow();
  void onLater();
  void setNextManValue();

 private:
  std::int32_t baseOrder = 0;

  engine::Routine progress(bool level);
};
