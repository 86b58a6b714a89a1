#pragma once

#include <string>
#include <vector>

// The covered scene change. For now it only asks the engine for the scene; the transition that
// covers the screen comes with the scene flow.
class SceneAnimCoverManager {
 public:
  // The one process-wide loader; never null.
  static SceneAnimCoverManager* Instance();

  void loadScene(const std::string& name);

  // Every scene asked for, oldest first, so callers' choices can be checked without a window.
  std::vector<std::string> requested = {};
};
