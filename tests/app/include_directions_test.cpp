/*
 * Keeps the source folders layered by reading their files as text and comparing each quoted
 * include with a table of permitted target folders. The table's keys serve twice: they name the
 * folders to scan and decide which include targets are judged at all. A new top-level folder is
 * therefore unchecked until it has an entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Which source folders each folder may include from; docs/architecture.md explains why.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"engine", {"engine"}},
    {"platform", {"engine", "platform"}},
    // The publisher's services stand on the ads layer's scaffolding (SingletonMono, dispatcher).
    {"services", {"engine", "platform", "ads", "services"}},
    {"ads", {"engine", "platform", "ads"}},
    {"core", {"engine", "platform", "services", "ads", "core", "economy", "frontend"}},
    {"economy", {"engine", "platform", "services", "ads", "core", "economy", "frontend"}},
    {"frontend", {"engine", "platform", "services", "ads", "core", "economy", "frontend"}},
    {"app", {"engine", "platform", "services", "ads", "core", "economy", "frontend", "app"}},
};

// Takes the parent of the assets path, a macro set by the build, so the result doesn't depend on
// the working directory.
fs::path sourceRoot() {
  return fs::path(SPLASH_ASSETS_DIR).parent_path();
}

// The folder an include names ("core/man.hpp" -> "core"), or "" for a library header.
std::string folderOf(const std::string& line) {
  const std::string prefix = "#include \"";
  if (line.rfind(prefix, 0) != 0) return {};
  const std::string path = line.substr(prefix.size());
  const auto slash = path.find('/');
  // A quoted name without a slash has no folder to judge and counts like a library header.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

TEST(IncludeDirections, EveryFolderIncludesOnlyWhatItMayUse) {
  int read = 0;
  for (const auto& [folder, allowed] : kAllowed) {
    const fs::path dir = sourceRoot() / folder;
    // A missing folder is skipped silently; the file count at the end keeps a wrong root from
    // passing with nothing read.
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      ++read;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string to = folderOf(line);
        // Targets that are not keys of the table are left alone, whichever folder includes them.
        if (to.empty() || !kAllowed.count(to)) continue;
        EXPECT_TRUE(allowed.count(to)) << fs::relative(entry.path(), sourceRoot()).string() << ":"
                                       << number << " includes " << to << "/";
      }
    }
  }
  EXPECT_GT(read, 100) << "the source tree was not found under " << sourceRoot();
}

}  // namespace
