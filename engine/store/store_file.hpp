#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/sqlite_handle.hpp"

namespace engine {

enum class StoreFileStatus { Ready, Damaged, Unavailable, Newer };

struct StoreFile {
  SqliteDatabase db;
  StoreFileStatus status = StoreFileStatus::Unavailable;
  std::string error;
};

// Opens (or creates) a store database, sets its journal up and checks it. `Damaged` means the
// file is not a usable store and may be set aside; `Unavailable` means it could not be reached
// (permissions, locks, I/O) and must be left alone. `Newer` is a store of a later version: its
// database is open but only to be read, never written.
StoreFile openStoreFile(const std::filesystem::path& file);

// An empty store that lives in memory only.
SqliteDatabase openMemoryStore();

// Renames a damaged store (and its write-ahead log) to "<name>.damaged-<unix time>"; answers
// the new name.
std::optional<std::filesystem::path> setDamagedStoreAside(const std::filesystem::path& file,
                                                          long unixTime);

}  // namespace engine
