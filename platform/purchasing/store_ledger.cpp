/*
 * Keeps the store's transactions in a vector and mirrors them to an SQLite table, so that lookups
 * never touch the database. open() must come first for anything to persist: it sets up the
 * connection and schema, then load() fills the vector from the table. After that record() and
 * setState() change both copies, while find(), withState() and owns() read the vector alone. A
 * null db_ means memory-only mode, in which the same calls work but write nothing to disk.
 */
#include "platform/purchasing/store_ledger.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "purchasing";
constexpr const char* kPrefix = "desktop.";

// Unique across runs and across a lost or memory-only ledger: the game keeps the identifiers of
// the transactions it granted, and a new one must never look like one of those.
std::string newTransactionID() {
  // Seeded once, on the first call, and then shared by later calls.
  static std::mt19937_64 random{std::random_device{}()};
  // Sixteen hex digits and the terminating zero. The padding keeps the length fixed: a draw of 255
  // gives "desktop.00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
  return kPrefix + std::string(text);
}

}  // namespace

StoreLedger::~StoreLedger() = default;

bool StoreLedger::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  engine::Log::warning(kLog, std::string("Store ledger: ") + (message ? message : "error"));
  // sqlite3_exec allocates the message and leaves it to the caller to free; freeing null does
  // nothing.
  sqlite3_free(message);
  return false;
}

bool StoreLedger::open(const std::filesystem::path& file) {
  // Forgets the earlier connection and entries first, so reopening cannot mix two ledgers or load
  // rows twice.
  db_.reset();
  entries_.clear();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Wrapped before rc is checked, because SQLite usually hands out a handle even when opening
  // fails, and that handle must be closed too.
  engine::SqliteDatabase db(raw);
  if (rc != SQLITE_OK) {
    engine::Log::warning(kLog, "Store ledger: cannot open " + file.string() +
                                   "; transactions are kept in memory for this run");
    return false;
  }
  db_ = std::move(db);
  // A lock held by another connection is waited on for up to two seconds before a statement fails
  // as busy.
  sqlite3_busy_timeout(db_.get(), 2000);
  // In WAL mode, FULL syncs the log at each commit, so a committed payment survives a power loss;
  // NORMAL could lose the latest ones. db_ is already set here because exec() works on it.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
      !exec("CREATE TABLE IF NOT EXISTS transactions("
            "seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
            "product TEXT NOT NULL, type INTEGER NOT NULL, state INTEGER NOT NULL)")) {
    engine::Log::warning(kLog, "Store ledger: " + file.string() +
                                   " is not usable; transactions are kept in memory for this run");
    db_.reset();
    return false;
  }
  load();
  return true;
}

void StoreLedger::load() {
  sqlite3_stmt* raw = nullptr;
  // Ordering by seq restores the order of recording, which entries_ keeps and withState() passes
  // on.
  sqlite3_prepare_v2(db_.get(), "SELECT id, product, type, state FROM transactions ORDER BY seq",
                     -1, &raw, nullptr);
  engine::SqliteStatement statement(raw);
  while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* id = sqlite3_column_text(statement.get(), 0);
    const auto* product = sqlite3_column_text(statement.get(), 1);
    int type = sqlite3_column_int(statement.get(), 2);
    int state = sqlite3_column_int(statement.get(), 3);
    // The range test comes before the casts to the enums. A row with state 3, for example, is left
    // out of memory but stays in the file.
    if (!id || !product || type < 0 || type > 2 || state < 0 || state > 2) continue;
    // The column text belongs to SQLite only until the next step, so it is copied into the entry's
    // strings here.
    entries_.push_back(Entry{.transactionID = reinterpret_cast<const char*>(id),
                             .productID = reinterpret_cast<const char*>(product),
                             .type = static_cast<ProductType>(type),
                             .state = static_cast<State>(state)});
  }
}

std::string StoreLedger::record(const std::string& productID, ProductType type, State state) {
  std::string id = newTransactionID();
  if (db_) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_.get(),
                       "INSERT INTO transactions(id, product, type, state) VALUES(?, ?, ?, ?)", -1,
                       &raw, nullptr);
    // Owns the statement, so it is finalized on leaving the block; a failed prepare leaves it
    // null, which the tests below catch.
    engine::SqliteStatement statement(raw);
    if (statement) {
      sqlite3_bind_text(statement.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(statement.get(), 2, productID.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(statement.get(), 3, static_cast<int>(type));
      sqlite3_bind_int(statement.get(), 4, static_cast<int>(state));
    }
    // Outside an explicit transaction the INSERT commits within this step. If it fails, the entry
    // is still kept in memory and its identifier returned, so the purchase goes on for this run.
    if (!statement || sqlite3_step(statement.get()) != SQLITE_DONE) {
      engine::Log::warning(kLog, std::string("Store ledger: a payment was not written: ") +
                                     sqlite3_errmsg(db_.get()));
    }
  }
  entries_.push_back(
      Entry{.transactionID = id, .productID = productID, .type = type, .state = state});
  return id;
}

void StoreLedger::setState(const std::string& transactionID, State state) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.transactionID == transactionID; });
  // An unknown identifier is ignored, in memory and on disk.
  if (it == entries_.end()) return;
  // Memory changes first and keeps the new state even if the write below fails; the next start
  // then reads the old state from the file.
  it->state = state;
  if (!db_) return;
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_.get(), "UPDATE transactions SET state = ? WHERE id = ?", -1, &raw,
                     nullptr);
  engine::SqliteStatement statement(raw);
  if (!statement) return;
  sqlite3_bind_int(statement.get(), 1, static_cast<int>(state));
  sqlite3_bind_text(statement.get(), 2, transactionID.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    engine::Log::warning(kLog, std::string("Store ledger: a state change was not written: ") +
                                   sqlite3_errmsg(db_.get()));
}

std::optional<StoreLedger::Entry> StoreLedger::find(const std::string& transactionID) const {
  for (const auto& e : entries_)
    if (e.transactionID == transactionID) return e;
  return std::nullopt;
}

std::vector<StoreLedger::Entry> StoreLedger::withState(State state) const {
  std::vector<Entry> out;
  for (const auto& e : entries_)
    if (e.state == state) out.push_back(e);
  return out;
}

bool StoreLedger::owns(const std::string& productID) const {
  // Consumables never count as owned, however often they were bought, and a Deferred entry counts
  // only once setState() moves it to Paid or Finished.
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.productID == productID && e.type != ProductType::Consumable &&
           e.state != State::Deferred;
  });
}

}  // namespace platform
