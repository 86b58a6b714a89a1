#pragma once

#include <cstdint>

#include "economy/time_gold_fill.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The timed coin chest of the win dialog. It fills with the wall clock, also while the game is
// closed, from the begin time the player record keeps; a claim empties it whatever it holds.
// Half a filling or more is offered three times over for a rewarded video.
class TimeGold : public engine::Behaviour {
 public:
  static constexpr std::int32_t oneCircleTime = TimeGoldFill::oneCircleTime;
  static constexpr const char* kVideoSource = "timeGoldTripple";

  engine::Ref<engine::Text> time = {};
  engine::Ref<engine::Text> value = {};
  engine::Ref<engine::Text> claim = {};
  engine::Ref<engine::Image> progress = {};
  engine::Ref<engine::GameObject> shine = {};
  engine::TemplateRef particalOne = {};
  engine::TemplateRef particalFull = {};
  engine::Ref<engine::GameObject> particalAnchor = {};

  void start() override;
  void update() override;

  // The claim button.
  void onClaim();

  std::int32_t coins() const { return coinAdd; }
  double secondsUsed() const { return timeUsed; }
  const TimeGoldFill& fill() const { return fill_; }
  bool showsFullEffect() const { return static_cast<bool>(fullParitcal); }

 private:
  void setValue();
  void setTimeLeftValue();
  void setCoinValue();
  std::int32_t getCanvasLayers() const;
  engine::GameObject* burst(const engine::TemplateRef& effect);

  TimeGoldFill fill_ = {};
  double timeUsed = 0;
  double timeStart = 0;
  std::int32_t coinAdd = 0;
  engine::Ref<engine::GameObject> fullParitcal = {};
  std::int32_t canvasLayer = 0;
};
