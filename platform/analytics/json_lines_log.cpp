/*
 * Keeps JSON records in a file, one a line, and reads them back. append() turns the record into
 * text before taking the lock, then under it makes the directory, moves a full file aside, opens
 * the file, mends a torn end, writes and syncs. The file is opened anew for each record, so the
 * record that triggers a rotation lands in the new file. read() works from a path alone and takes
 * no lock.
 */
#include "platform/analytics/json_lines_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/io/json_limits.hpp"
#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "Analytics";

// write() may take fewer bytes than asked, so the loop goes on from done; a call interrupted by a
// signal is retried.
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file that a killed writer left without its final newline: the next record starts anew.
bool endsTorn(int fd, off_t size) {
  if (size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

}  // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::filesystem::path JsonLinesLog::rotatedPath() const {
  return path_.string() + ".1";
}

bool JsonLinesLog::append(const nlohmann::json& record) {
  // Invalid UTF-8 is replaced, since dump() would otherwise throw.
  std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard guard(lock_);
  std::error_code ec;
  if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), ec);
  auto size = std::filesystem::file_size(path_, ec);
  // With a limit of 100, 90 bytes plus a line of 20 rotate first, while 80 plus 20 still fit. A
  // limit of 0 turns rotation off, and an empty or missing file takes a record of any length.
  if (!ec && maxBytes_ > 0 && size > 0 && size + line.size() > maxBytes_) {
    std::filesystem::rename(path_, rotatedPath(), ec);
    if (ec) engine::Log::warning(kLog, "Analytics: could not rotate " + path_.string());
  }
  // Read access is needed too: endsTorn() looks at the last byte.
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && endsTorn(fd, st.st_size)) line.insert(line.begin(), '\n');
    ok = writeAll(fd, line) && ::fsync(fd) == 0;
    ::close(fd);
  }
  if (!ok && !warned_) {
    warned_ = true;
    engine::Log::warning(kLog, "Analytics: could not write to " + path_.string());
  }
  return ok;
}

std::vector<nlohmann::json> JsonLinesLog::read(const std::filesystem::path& path) {
  std::vector<nlohmann::json> records;
  std::ifstream in(path, std::ios::binary);
  if (!in) return records;
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // A line without its newline was cut short by a killed writer.
    if (end == std::string::npos) break;
    std::string error;
    auto j = engine::parseJson(std::string_view(text).substr(begin, end - begin), error);
    if (j && j->is_object()) records.push_back(std::move(*j));
    begin = end + 1;
  }
  return records;
}

}  // namespace platform
