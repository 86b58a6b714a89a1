/*
 * Locates resources relative to the executable, two levels up: /opt/bin/splashdown gives
 * /opt/share/splashdown/Resources.
 */
#include "app/install_layout.hpp"

std::optional<std::filesystem::path> installedResourceRoot(
    const std::filesystem::path& executable) {
  if (executable.empty()) return std::nullopt;
  std::filesystem::path root =
      executable.parent_path().parent_path() / "share" / "splashdown" / "Resources";
  // With an error code, a missing or unreadable path answers nullopt instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return std::nullopt;
  return root.lexically_normal();
}

std::filesystem::path executablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self;
}
