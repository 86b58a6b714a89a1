/*
 * Holds typed values in an in-memory map and mirrors changes into an SQLite table through three
 * prepared statements. Reads are answered from cache_ alone; a put or delete goes to SQLite first
 * and then changes the map whether or not SQLite accepted it. attach() swaps databases and empties
 * the map, so loadCache() has to run after it. Within a transaction, begin() and end() count the
 * nesting depth, and write() records a failure that makes the outermost end() roll everything
 * back.
 */
#include "engine/store/key_value_store.hpp"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/store/store_file.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

constexpr std::string_view kLog = "KeyValueStore";

// Stored in the kind column; never renumber.
enum class Kind : int { Int = 0, Text = 1, Float = 2 };

// The index follows the order of alternatives in Value, so 1 is "a text"; reordering the variant
// means reordering these names.
constexpr const char* kindName(std::size_t variantIndex) {
  constexpr const char* names[] = {"an integer", "a text", "a float"};
  return names[variantIndex];
}

std::string formatFloat(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::optional<float> parseFloat(std::string_view text) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "1.5x" stops at the x and is rejected, as is an empty text.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The view points into SQLite's own memory and dies with the next step on the statement, so
// callers copy what they keep. The text is fetched before the byte count so that the count refers
// to the text form.
std::string_view columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

SqliteStatement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    return nullptr;
  }
  return SqliteStatement(raw);
}

// Runs a prepared write once and leaves the statement ready for the next use.
int step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  // A reset keeps bound values. Without this, an integer written after a text would carry the old
  // text along in ?4.
  sqlite3_clear_bindings(statement);
  return code;
}

}  // namespace

KeyValueStore::KeyValueStore() {
  attach(openMemoryStore());
}

// Members are destroyed in reverse order of declaration, so the statements are finalized before
// db_ closes.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::main() {
  static KeyValueStore store;
  return store;
}

bool KeyValueStore::open(const std::filesystem::path& file) {
  // Lets go of the previous file before the new one is opened; its values are gone even if this
  // open fails.
  attach(nullptr);
  std::error_code ec;
  // An error here is not examined: if the directory is missing, openStoreFile() fails and reports
  // it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  StoreFile opened = openStoreFile(file);
  if (opened.status == StoreFileStatus::Damaged) {
    Log::error(kLog, "KeyValueStore: damaged store " + file.string() + " (" + opened.error + ")");
    std::optional<std::filesystem::path> aside =
        setDamagedStoreAside(file, static_cast<long>(std::time(nullptr)));
    if (aside) {
      Log::warning(kLog, "KeyValueStore: damaged store kept as " + aside->string() +
                             "; starting an empty store");
      // The old name is free now, so this creates a new file, whose status goes through the same
      // checks below.
      opened = openStoreFile(file);
    } else {
      // The status stays Damaged, so neither branch below matches and the run ends up in memory.
      opened.error = "cannot set the damaged file aside";
    }
  }
  if (opened.status == StoreFileStatus::Newer) {
    // Its values are played from memory; the file itself is never written by this version.
    Log::warning(kLog, "KeyValueStore: " + file.string() + " was " + opened.error +
                           "; it is kept unchanged and this run keeps its data in memory only");
    attach(openMemoryStore());
    // Fills only the map, through the file's own connection, which closes on return. The rows are
    // not copied into the memory database.
    loadCache(opened.db.get());
    return false;
  }
  if (opened.status == StoreFileStatus::Ready) {
    attach(std::move(opened.db));
    // attach() leaves db_ null when the statements cannot be prepared.
    if (db_ != nullptr) {
      file_ = file;
      loadCache(db_.get());
      return true;
    }
    opened.error = "cannot prepare statements";
  }
  Log::error(kLog, "KeyValueStore: cannot use " + file.string() + " (" + opened.error +
                       "); this run keeps its data in memory only");
  attach(openMemoryStore());
  return false;
}

void KeyValueStore::close() {
  attach(openMemoryStore());
}

void KeyValueStore::attach(SqliteDatabase db) {
  // Statements go before the connection: sqlite3_close() refuses to close while any of them is
  // still alive.
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  db_ = std::move(db);
  // A transaction open across a change of file cannot be stored any more.
  if (transactionDepth_ > 0) {
    // The depth is kept because living Transaction objects will still call end(). Until the
    // outermost one does, write() refuses writes to the new database too.
    transactionFailed_ = true;
    transactionError_ = "the store was closed";
  }
  file_.clear();
  cache_.clear();
  reportedMismatches_.clear();
  if (db_ != nullptr && !prepareStatements()) db_.reset();
}

bool KeyValueStore::prepareStatements() {
  // REPLACE drops the key's old row, so a key that turns from text to integer keeps no stale
  // text_value.
  upsert_ = prepare(db_.get(),
                    "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) "
                    "VALUES (?1, ?2, ?3, ?4)");
  erase_ = prepare(db_.get(), "DELETE FROM entries WHERE key = ?1");
  eraseAll_ = prepare(db_.get(), "DELETE FROM entries");
  return upsert_ != nullptr && erase_ != nullptr && eraseAll_ != nullptr;
}

// Takes the connection as a parameter because a newer store is read through one that never becomes
// db_. A row that does not fit its kind is skipped with a warning and the rest still load.
void KeyValueStore::loadCache(sqlite3* db) {
  SqliteStatement select = prepare(db, "SELECT key, kind, int_value, text_value FROM entries");
  if (select == nullptr) return;
  sqlite3_stmt* row = select.get();
  int code = SQLITE_OK;
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key(columnText(row, 0));
    int kind = sqlite3_column_int(row, 1);
    sqlite3_int64 number = sqlite3_column_int64(row, 2);
    std::string_view text = columnText(row, 3);
    // A NULL would read as 0, hence the type check; 3000000000 would not survive the cast to 32
    // bits, hence the range.
    bool intFits = sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                   number >= std::numeric_limits<std::int32_t>::min() &&
                   number <= std::numeric_limits<std::int32_t>::max();
    std::optional<float> real = parseFloat(text);
    if (kind == static_cast<int>(Kind::Int) && intFits) {
      cache_.emplace(std::move(key), static_cast<std::int32_t>(number));
    } else if (kind == static_cast<int>(Kind::Text) && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
      cache_.emplace(std::move(key), std::string(text));
    } else if (kind == static_cast<int>(Kind::Float) && real) {
      cache_.emplace(std::move(key), *real);
    } else {
      Log::warning(kLog, "KeyValueStore: ignoring unreadable stored value of '" + key + "'");
    }
  }
  // Rows read before the error stay in the map.
  if (code != SQLITE_DONE) {
    Log::error(kLog,
               std::string("KeyValueStore: reading the store stopped: ") + sqlite3_errmsg(db));
  }
}

// The pointer leads into cache_ and is good only until that entry changes, so the getters copy
// from it at once. A mismatch is logged once per key, until put() or attach() forgets it.
template <typename T>
const T* KeyValueStore::find(std::string_view key, std::string_view wanted) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  if (!reportedMismatches_.contains(key)) {
    reportedMismatches_.emplace(key);
    Log::warning(kLog, "KeyValueStore: '" + std::string(key) + "' holds " +
                           kindName(it->second.index()) + ", read as " + std::string(wanted) +
                           "; answering the default");
  }
  return nullptr;
}

// Answers whether the step ran, not whether it is durable. Outside a transaction SQLite commits
// each step by itself; inside one, the error text is kept for end() to log.
bool KeyValueStore::write(sqlite3_stmt* statement, const std::string& what) {
  if (transactionDepth_ > 0) {
    // After a failed step SQLite may have rolled the transaction back already; a further step
    // would then commit on its own and store half of the event.
    if (transactionFailed_) {
      // The caller has already bound its values, so they are cleared although the statement never
      // runs.
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      return false;
    }
    if (step(statement) == SQLITE_DONE) {
      // Counts the step even if the transaction is rolled back later.
      ++writeCount_;
      return true;
    }
    transactionFailed_ = true;
    transactionError_ = what + " failed: " + sqlite3_errmsg(db_.get());
    return false;
  }
  if (step(statement) != SQLITE_DONE) {
    Log::error(kLog, "KeyValueStore: " + what + " failed: " + sqlite3_errmsg(db_.get()));
    return false;
  }
  ++writeCount_;
  ++commitCount_;
  // Runs before the caller updates cache_, so an observer that reads the store here still sees the
  // old value.
  if (commitObserver_) commitObserver_();
  return true;
}

void KeyValueStore::begin() {
  // The depth grows even without a database, so that every end() finds its begin().
  if (transactionDepth_++ > 0 || db_ == nullptr) return;
  transactionFailed_ = false;
  transactionError_.clear();
  // IMMEDIATE takes the write lock now, so a lock held elsewhere shows up here and not halfway
  // through the writes.
  if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    transactionFailed_ = true;
    transactionError_ = std::string("cannot begin: ") + sqlite3_errmsg(db_.get());
  }
}

bool KeyValueStore::end(const std::string& what) {
  // With two nested transactions the inner end() takes the depth from 2 to 1 and answers true with
  // nothing committed yet; the outer one reaches 0 and goes on.
  if (transactionDepth_ == 0 || --transactionDepth_ > 0) return true;
  if (db_ == nullptr) {
    transactionFailed_ = false;
    return true;
  }
  if (!transactionFailed_ &&
      sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    transactionFailed_ = true;
    transactionError_ = std::string("commit failed: ") + sqlite3_errmsg(db_.get());
  }
  if (transactionFailed_) {
    // Autocommit is off only while a transaction is open. It is already on if BEGIN failed, SQLite
    // rolled back by itself, or the connection was replaced.
    if (!sqlite3_get_autocommit(db_.get()))
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Log::error(kLog, "KeyValueStore: " + what + " not stored (" + transactionError_ +
                         "); it is kept for this run only");
    transactionFailed_ = false;
    return false;
  }
  ++commitCount_;
  if (commitObserver_) commitObserver_();
  return true;
}

KeyValueStore::Transaction::Transaction(std::string what, KeyValueStore& store)
    : store_(store), what_(std::move(what)) {
  store_.begin();
}

// Leaving the scope commits, also on an early return or exception; there is no way to abandon the
// writes.
KeyValueStore::Transaction::~Transaction() {
  commit();
}

bool KeyValueStore::Transaction::commit() {
  if (!open_) return true;
  // Cleared first so that the destructor does not lower the depth a second time. Later calls
  // answer true whatever the first one answered.
  open_ = false;
  return store_.end(what_);
}

// An integer goes to ?3, a text or float to ?4, and the unused one stays NULL: 7 is stored as kind
// 0 with int_value 7, 1.5f as kind 2 with text_value "1.5".
void KeyValueStore::put(std::string_view key, Value value) {
  if (db_ != nullptr) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string floatText;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
      sqlite3_bind_int(s, 3, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_int(s, 2, static_cast<int>(Kind::Text));
      sqlite3_bind_text(s, 4, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      floatText = formatFloat(std::get<float>(value));
      sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
      sqlite3_bind_text(s, 4, floatText.data(), static_cast<int>(floatText.size()),
                        SQLITE_TRANSIENT);
    }
    write(s, "write of '" + std::string(key) + "'");
  }
  // The value stays readable for this run even if the disk refused it.
  reportedMismatches_.erase(std::string(key));
  cache_.insert_or_assign(std::string(key), std::move(value));
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  const std::int32_t* value = find<std::int32_t>(key, "an integer");
  return value != nullptr ? *value : defaultValue;
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) {
  put(key, value);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = find<std::string>(key, "a text");
  return value != nullptr ? *value : std::string(defaultValue);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  const float* value = find<float>(key, "a float");
  return value != nullptr ? *value : defaultValue;
}

void KeyValueStore::setFloat(std::string_view key, float value) {
  put(key, value);
}

// True for a value of any kind, so getInt() may still answer its default for this key.
bool KeyValueStore::hasKey(std::string_view key) const {
  return cache_.contains(key);
}

void KeyValueStore::deleteKey(std::string_view key) {
  if (db_ != nullptr) {
    sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Runs even for an unknown key; deleting no row still counts as a write.
    write(erase_.get(), "delete of '" + std::string(key) + "'");
  }
  auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
}

void KeyValueStore::deleteAll() {
  if (db_ != nullptr) write(eraseAll_.get(), "delete of all keys");
  // If SQLite refused the delete, the rows are still in the file and come back at the next open().
  cache_.clear();
}

}  // namespace engine
