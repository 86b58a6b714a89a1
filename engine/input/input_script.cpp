/*
 * Replays timed pointer and key actions from a text script as if a player had made them. load
 * reads a file within a size limit and hands it to parse, which checks each line and sorts the
 * actions by time. Each poll then performs the actions that are due, pushing events into Input. A
 * tap is split over two polls, and its pending release goes out before any further action.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/object/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Verbs followed by two numbers. For tap-screen they are a screen point; for the others they are
// world coordinates that perform converts through the main camera.
bool needsPoint(const std::string& verb) {
  return verb == "tap" || verb == "tap-screen" || verb == "press" || verb == "move" ||
         verb == "release";
}

std::optional<Vec2> worldToScreen(Vec2 world) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->worldToScreenPoint(Vec3(world, 0)).xy();
}

}  // namespace

// Bad lines are logged and skipped one by one, so the result is a script even when no line was
// usable; it then has no actions.
std::unique_ptr<InputScript> InputScript::parse(std::string_view text, const std::string& origin) {
  auto script = std::unique_ptr<InputScript>(new InputScript());
  script->origin_ = origin;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.size() > kMaxScriptLine) {
      Log::error("input", origin + ":" + std::to_string(number) + ": longer than " +
                              std::to_string(kMaxScriptLine) + " characters; line skipped");
      continue;
    }
    // Text from # on is a comment, so an object name cannot contain that character.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Action a;
    a.line = number;
    std::string first;
    // Blank and comment-only lines end here without a message.
    if (!(words >> first)) continue;
    auto bad = [&](const std::string& why) {
      Log::error("input", origin + ":" + std::to_string(number) + ": " + why + "; line skipped");
    };
    char* end = nullptr;
    a.time = std::strtof(first.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5s" leaves end at the s and is
    // refused. It also accepts "inf" and "nan", which the finite test turns away.
    if (*end != '\0' || !std::isfinite(a.time) || a.time < 0) {
      bad("\"" + first + "\" is not a time in seconds");
      continue;
    }
    if (!(words >> a.verb)) {
      bad("no action after the time");
      continue;
    }
    if (needsPoint(a.verb)) {
      if (!(words >> a.point.x >> a.point.y)) {
        bad(a.verb + " needs two numbers");
        continue;
      }
    } else if (a.verb == "tap-object") {
      // The name is the rest of the line, so it may contain spaces; those around it are trimmed.
      std::getline(words >> std::ws, a.object);
      while (!a.object.empty() && std::isspace(static_cast<unsigned char>(a.object.back())))
        a.object.pop_back();
      if (a.object.empty()) {
        bad("tap-object needs an object name");
        continue;
      }
    } else if (a.verb != "back") {
      bad("unknown action \"" + a.verb + "\"");
      continue;
    }
    script->actions_.push_back(std::move(a));
  }
  // Lines may come in any order of time. The stable sort keeps actions with equal times in file
  // order, so a press and a release both at 2.0 run as written.
  std::stable_sort(script->actions_.begin(), script->actions_.end(),
                   [](const Action& x, const Action& y) { return x.time < y.time; });
  return script;
}

std::unique_ptr<InputScript> InputScript::load(const std::filesystem::path& file) {
  std::error_code ec;
  // A device or a pipe would be read for ever; a directory reads as nothing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::error("input", "the input script " + file.string() + " is not a regular file");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error("input", "cannot read the input script " + file.string());
    return nullptr;
  }
  // Read at most one byte past the limit, whatever size the file claims.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the zero padding left when the file is shorter than the buffer.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    Log::error("input", "the input script " + file.string() + " is larger than " +
                            std::to_string(kMaxScriptBytes / 1024) + " KB");
    return nullptr;
  }
  return parse(text, file.string());
}

void InputScript::poll() {
  if (releasePending_) {
    Input::pushPointerUp(releaseAt_);
    releasePending_ = false;
    return;  // the next action waits a frame, so each tap is seen whole
  }
  // Small slack so an action at t runs in the frame whose clock reads t despite float drift.
  while (next_ < actions_.size() && actions_[next_].time <= Time::unscaledTime() + 1e-4f) {
    // The index moves on before the action runs, so one that fails with a warning is not tried
    // again.
    perform(actions_[next_++]);
    // A tap has just begun: actions due at the same time must wait until its release is out.
    if (releasePending_) return;
  }
}

void InputScript::perform(const Action& a) {
  auto where = [&](const std::string& what) {
    return origin_ + ":" + std::to_string(a.line) + ": " + what;
  };
  std::optional<Vec2> screen;
  if (a.verb == "back") {
    // Both events are pushed at once; Input takes one change per key each frame, so the release
    // shows up a frame after the press.
    Input::pushKey(KeyCode::Escape, true);
    Input::pushKey(KeyCode::Escape, false);
    return;
  }
  if (a.verb == "tap-screen") {
    screen = a.point;
  } else if (a.verb == "tap-object") {
    // "Root/child/..." finds the root by name, then the path below it.
    auto slash = a.object.find('/');
    // Without a slash, substr takes the whole name. "Menu/Panel/Ok" looks up Menu, then Panel/Ok
    // below it.
    GameObject* o = GameObject::find(a.object.substr(0, slash));
    if (o && slash != std::string::npos) o = o->findChild(a.object.substr(slash + 1));
    if (!o) {
      Log::warning("input", where("no active object \"" + a.object + "\" to tap"));
      return;
    }
    screen = Input::screenPointOf(*o);
  } else {
    screen = worldToScreen(a.point);
  }
  if (!screen) {
    Log::warning("input", where("no main camera to place the " + a.verb));
    return;
  }
  if (a.verb == "press") {
    Input::pushPointerDown(*screen);
  } else if (a.verb == "move") {
    Input::pushPointerMove(*screen);
  } else if (a.verb == "release") {
    Input::pushPointerUp(*screen);
  } else {
    // All three tap verbs end here. The release uses this same point at the next poll, even if the
    // object or the camera has moved since.
    Input::pushPointerDown(*screen);
    releasePending_ = true;
    releaseAt_ = *screen;
  }
}

}  // namespace engine
