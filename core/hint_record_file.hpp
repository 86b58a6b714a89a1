#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/hint_bean.hpp"

// Where a recording made in edit mode is kept: the persistent data directory, laid out like
// the shipped resources ("Hints/Release/<section>/<scene>.json"), so the file can be copied
// into assets/Resources as it is, or the data directory given to --resources.
class HintRecordFile {
 public:
  static std::filesystem::path pathFor(const std::string& section, const std::string& scene);
  // Writes the steps (a previous recording of the level is replaced only once the new one is
  // complete on disk). Answers the file, or nullopt (logged) when it could not be written.
  static std::optional<std::filesystem::path> write(const HintBeanList& steps,
                                                    const std::string& section,
                                                    const std::string& scene);
};
