#pragma once

#include <functional>

#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "platform/consent/consent_texts.hpp"

namespace platform {

// The desktop consent plugin's dialog, drawn over everything: what is collected and why, a
// switch each for ads and analytics (both on at first) and Accept / Refuse. Accept answers the
// switches; Refuse answers no to both. The object is "[Consent] Dialog" with children
// "Panel/Ads", "Panel/Analytics", "Panel/Accept" and "Panel/Refuse", for scripts.
class ConsentDialog {
 public:
  using Answer = std::function<void(bool ads, bool analytics)>;
  static constexpr const char* kObjectName = "[Consent] Dialog";

  // Builds the dialog in the kept scene; it destroys itself after answering once.
  static engine::GameObject& show(const ConsentTexts& texts, Answer answer);
};

}  // namespace platform
