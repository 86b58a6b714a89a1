#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"

namespace engine {

// Timed input for headless runs (--script FILE). One action a line:
//   <seconds> tap <x> <y>             tap at a world point (main camera)
//   <seconds> tap-screen <x> <y>      tap at a screen point (logical pixels, y up)
//   <seconds> tap-object <name path>  tap where the active object of that name is shown
//   <seconds> press|move|release <x> <y>   the parts of a drag, at world points
//   <seconds> back                    the back key
// Seconds are real seconds since the run began (the fixed 1/60 s frames), so a script also
// reaches dialogs that stop game time. "#" starts a comment. A tap is a press in one frame
// and its release in the next.
class InputScript : public InputSource {
 public:
  struct Action {
    float time = 0;
    std::string verb = {};
    Vec2 point = {};
    std::string object = {};
    int line = 0;
  };

  // Parses the text; bad lines are logged with their number and skipped.
  static std::unique_ptr<InputScript> parse(std::string_view text, const std::string& origin);
  // Bounds on a script: hand-written ones are a few hundred bytes.
  static constexpr std::size_t kMaxScriptBytes = 1u << 20;
  static constexpr std::size_t kMaxScriptLine = 1024;
  // Null (logged) when the file cannot be read, is not a regular file or is too large.
  static std::unique_ptr<InputScript> load(const std::filesystem::path& file);

  const std::vector<Action>& actions() const { return actions_; }
  bool finished() const { return next_ >= actions_.size() && !releasePending_; }
  void poll() override;

 private:
  void perform(const Action& a);
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  bool releasePending_ = false;
  Vec2 releaseAt_ = {};
  std::string origin_;
};

}  // namespace engine
