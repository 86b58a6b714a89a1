/*
 * Lets unique_ptr own SQLite connections and statements, with forward declarations so that users
 * need not include sqlite3.h.
 */
#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};

struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace engine
