#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class ButtonVideo;

// Small steps the level-end, pause and settings dialogs have in common.
namespace dialog_parts {

void setActive(const engine::Ref<engine::GameObject>& object, bool active);
void setText(const engine::Ref<engine::Text>& text, std::string value);

// "LEVEL <number over all sections>" in the player's language.
std::string levelTitle();
// "<stars collected>/<stars there are>".
std::string starTotal();

// Whether the lottery button wants a video: only once the free first spin is used, and only
// while the remote switch asks for videos (freePrize_status 0).
bool videoRequired();
// Shows the video marker and switches the video button on exactly when a video is required.
void showVideoRequirement(const engine::Ref<engine::GameObject>& adIcon,
                          const engine::Ref<ButtonVideo>& btnVideo);
// The lottery button was pressed. Answers whether the lottery opens for free now; otherwise
// the switched-on video button shows the video, and its reward opens the lottery. The first
// press is free and switches the video on for the next times.
bool pressLottery(const engine::Ref<engine::GameObject>& hand,
                  const engine::Ref<engine::GameObject>& adIcon,
                  const engine::Ref<ButtonVideo>& btnVideo);
// The pointing hand on the lottery button, on the first win or fail dialog of the
// installation.
void showFirstHand(const engine::Ref<engine::GameObject>& hand);
// Over the dialog that asks, which stays below it.
void openLottery();
void loadScene(const std::string& name);

// The sound and music switches: flip the stored flag and show its sprite.
void showToggle(const engine::Ref<engine::Image>& image, bool on, const engine::SpritePtr& onSprite,
                const engine::SpritePtr& offSprite);
void flipSound(const engine::Ref<engine::Image>& image, const engine::SpritePtr& onSprite,
               const engine::SpritePtr& offSprite);
void flipMusic(const engine::Ref<engine::Image>& image, const engine::SpritePtr& onSprite,
               const engine::SpritePtr& offSprite);

}  // namespace dialog_parts
