#include "engine/store/store_file.hpp"

#include <sqlite3.h>

#include <system_error>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID;";

// The layout this version writes; a file of a later one is never written down to it.
constexpr int kStoreVersion = 1;

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreFile failure(sqlite3* db, int code, std::string what) {
  StoreFile result;
  result.status = isDamage(code) ? StoreFileStatus::Damaged : StoreFileStatus::Unavailable;
  result.error = what + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  return result;
}

// Answers SQLITE_OK when quick_check reports "ok", SQLITE_CORRUPT when it reports a problem.
int quickCheck(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(raw);
  if (code != SQLITE_ROW) return code;
  const unsigned char* text = sqlite3_column_text(raw, 0);
  bool ok = text != nullptr && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
  return ok ? SQLITE_OK : SQLITE_CORRUPT;
}

// The single integer a query answers, or the failing code (negated).
int queryInt(sqlite3* db, const char* sql, int& value) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(raw);
  if (code != SQLITE_ROW) return code;
  value = sqlite3_column_int(raw, 0);
  return SQLITE_OK;
}

// Confirms the table has the columns the store reads and one row per key: without a unique
// key a write would append a row and the oldest one would be read back.
int checkShape(sqlite3* db, std::string& problem) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM entries LIMIT 0",
                                -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if ((code & 0xff) == SQLITE_ERROR) {
    problem = "the entries table lacks a column the store reads";
    return SQLITE_CORRUPT;
  }
  if (code != SQLITE_OK) return code;
  int uniqueKeys = 0;
  code = queryInt(db,
                  "SELECT count(*) FROM pragma_index_list('entries') AS i"
                  " WHERE i.\"unique\" = 1"
                  " AND (SELECT count(*) FROM pragma_index_info(i.name)) = 1"
                  " AND (SELECT name FROM pragma_index_info(i.name)) = 'key'",
                  uniqueKeys);
  if (code != SQLITE_OK) return code;
  if (uniqueKeys == 0) {
    problem = "the entries table has no unique key";
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

}  // namespace

StoreFile openStoreFile(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabase db(raw);
  if (code != SQLITE_OK) return failure(raw, code, "open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  int version = 0;
  code = queryInt(raw, "PRAGMA user_version", version);
  if (code != SQLITE_OK) return failure(raw, code, "version");
  if (version > kStoreVersion) {
    StoreFile result;
    result.status = StoreFileStatus::Newer;
    result.error = "written by a later version (store version " + std::to_string(version) +
                   ", this one writes " + std::to_string(kStoreVersion) + ")";
    result.db = std::move(db);
    return result;
  }
  // WAL with synchronous=FULL syncs the log at every commit: a write that has returned survives
  // a killed process and a power cut alike. The store is written a few times per level, so the
  // sync is never felt in play.
  code = sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                      nullptr);
  if (code != SQLITE_OK) return failure(raw, code, "journal set-up");
  code = quickCheck(raw);
  if (code != SQLITE_OK) return failure(raw, code, "integrity check");
  code = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return failure(raw, code, "schema");
  std::string problem;
  code = checkShape(raw, problem);
  if (code != SQLITE_OK) {
    StoreFile result = failure(raw, code, "table shape");
    if (!problem.empty()) result.error = "table shape: " + problem;
    return result;
  }
  if (version < kStoreVersion) {
    std::string setVersion = "PRAGMA user_version = " + std::to_string(kStoreVersion);
    code = sqlite3_exec(raw, setVersion.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failure(raw, code, "version");
  }
  StoreFile result;
  result.db = std::move(db);
  result.status = StoreFileStatus::Ready;
  return result;
}

SqliteDatabase openMemoryStore() {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabase db(raw);
  if (code != SQLITE_OK) return nullptr;
  if (sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
  return db;
}

std::optional<std::filesystem::path> setDamagedStoreAside(const std::filesystem::path& file,
                                                          long unixTime) {
  std::filesystem::path aside = file;
  aside += ".damaged-" + std::to_string(unixTime);
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(unixTime) + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return std::nullopt;
  // A log left beside the old file must not be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::path companionAside = aside;
    companionAside += suffix;
    std::filesystem::rename(companion, companionAside, ec);
    if (ec) std::filesystem::remove(companion, ec);
  }
  return aside;
}

}  // namespace engine
