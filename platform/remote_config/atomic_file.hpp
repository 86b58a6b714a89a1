#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `content` so that a reader (or a crash) sees the old file or the new one,
// never a part: the text goes to a temporary file beside it, is flushed to disk and renamed over
// the old one. Creates missing folders. On failure the old file is untouched and `error` says why.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error);

}  // namespace platform
