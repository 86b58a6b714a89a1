/*
 * Stores a recorded hint as one JSON file per level. The steps first go to a neighbouring
 * ".partial" file, and a rename then puts it in place, so a failed write leaves the earlier
 * recording untouched. Each failure is logged and answered with nullopt.
 */
#include "core/hint_record_file.hpp"

#include <fstream>
#include <system_error>

#include "engine/system/application.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr const char* kCategory = "hint";

// A name becomes one path element: nothing that climbs or splits it.
bool safeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::filesystem::path HintRecordFile::pathFor(const std::string& section,
                                              const std::string& scene) {
  return engine::Application::persistentDataPath() / "Hints" / "Release" / section /
         (scene + ".json");
}

std::optional<std::filesystem::path> HintRecordFile::write(const HintBeanList& steps,
                                                           const std::string& section,
                                                           const std::string& scene) {
  if (!safeName(section) || !safeName(scene)) {
    engine::Log::error(kCategory, "hint recording not written: section \"" + section +
                                      "\" or scene \"" + scene + "\" is not a file name");
    return std::nullopt;
  }
  std::filesystem::path file = pathFor(section, scene);
  std::error_code ec;
  // The error code is not tested here, because a directory that is still missing makes the open
  // below fail, and that branch reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << steps.toJson();
    // Buffered bytes can fail as late as the moment they leave the stream, so they are flushed
    // before the test. The enclosing block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      engine::Log::error(
          kCategory, "hint recording not written: " + partial.string() + " could not be written");
      std::filesystem::remove(partial, ec);
      return std::nullopt;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    engine::Log::error(kCategory,
                       "hint recording not written: " + file.string() + ": " + ec.message());
    std::filesystem::remove(partial, ec);
    return std::nullopt;
  }
  return file;
}
