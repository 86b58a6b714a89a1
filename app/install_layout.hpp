#pragma once

#include <filesystem>
#include <optional>

// Where an installed game keeps its resources: <prefix>/share/splashdown/Resources beside
// <prefix>/bin/splashdown. A game run from its build tree has none and keeps the built-in root.
std::optional<std::filesystem::path> installedResourceRoot(const std::filesystem::path& executable);

// The running executable's own path (empty when the system cannot tell).
std::filesystem::path executablePath();
