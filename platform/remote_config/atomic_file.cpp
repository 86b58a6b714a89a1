/*
 * Writes a file by filling a temporary sibling, syncing it and renaming it over the target. The
 * order matters: a rename ahead of the sync could survive a crash that the data did not. On a
 * failure before or at the rename, the temporary file is removed and the target stays as it was.
 */
#include "platform/remote_config/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot make " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = path;
  // In the same folder, because a rename cannot cross file systems. Process 42 writing a.json uses
  // a.json.tmp.42.
  temp += ".tmp." + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  const char* data = content.data();
  std::size_t left = content.size();
  bool ok = true;
  while (left > 0) {
    // A write may take only part of the data: if 6 of 10 bytes go out, the next pass sends the
    // other 4.
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // Read before close(), which may change errno.
  if (!ok) error = "cannot write " + temp.string() + ": " + std::strerror(errno);
  ::close(fd);
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    if (ec) {
      ok = false;
      error = "cannot replace " + path.string() + ": " + ec.message();
    }
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The rename itself is made durable by syncing the folder that holds the entry.
  int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".",
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open or sync the folder is not reported, as the new content is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
