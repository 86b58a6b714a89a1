#pragma once

// Names shared by the level scenes and the code that reacts to them.
struct Constants {
  // Scene tags of the level layer.
  struct Tag {
    static constexpr const char* Tag_Clickable = "clickable";
    static constexpr const char* Tag_Clickable_movable = "clickable_movable";
    static constexpr const char* Tag_Man = "Man";
    static constexpr const char* Tag_RAIN = "rain";
    static constexpr const char* Tag_Thorn = "thorn";
    static constexpr const char* Tag_Trigger_dynamic = "trigger_dynamic";
  };
};
