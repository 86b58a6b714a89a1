#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/store/sqlite_handle.hpp"

namespace engine {

// Player data by text key: 32-bit integers, texts and floats. Every write is on disk when the
// call returns; reads come from memory. Until open() succeeds the store lives in memory, so
// tools and tests can use it freely. Main thread only.
class KeyValueStore {
 public:
  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The process-wide player store; the application opens it in the data directory.
  static KeyValueStore& main();

  // Opens or creates the store file. A damaged file is set aside and an empty store started in
  // its place. Answers false when no file could be used; the store then keeps working in memory.
  bool open(const std::filesystem::path& file);
  void close();  // back to an empty in-memory store
  const std::filesystem::path& file() const { return file_; }

  // A key that is missing, or holds another kind of value, reads as the default.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void setInt(std::string_view key, std::int32_t value);
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  void setString(std::string_view key, std::string_view value);
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  void setFloat(std::string_view key, float value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  std::uint64_t writeCount() const { return writeCount_; }
  // Durable commits so far: one per write outside a transaction, one per transaction.
  std::uint64_t commitCount() const { return commitCount_; }
  // Called after every durable commit (tests and the kill soak use it to stop there).
  void setCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

  // The writes of one game event (a win, a claim, a purchase), stored all or nothing with one
  // sync. Transactions nest; only the outermost one commits. Reads inside see the new values.
  // When the disk refuses the commit, nothing of it is stored, it is logged once under `what`,
  // and the values stay readable for this run.
  class Transaction {
   public:
    explicit Transaction(std::string what, KeyValueStore& store = KeyValueStore::main());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Ends it early; answers whether the writes are on disk (true in a memory-only store).
    bool commit();

   private:
    KeyValueStore& store_;
    std::string what_;
    bool open_ = true;
  };

 private:
  using Value = std::variant<std::int32_t, std::string, float>;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  void attach(SqliteDatabase db);
  bool prepareStatements();
  void loadCache(sqlite3* db);
  void put(std::string_view key, Value value);
  bool write(sqlite3_stmt* statement, const std::string& what);
  void begin();
  bool end(const std::string& what);
  template <typename T>
  const T* find(std::string_view key, std::string_view wanted) const;

  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  std::filesystem::path file_;
  Cache cache_;
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedMismatches_;
  std::uint64_t writeCount_ = 0;
  std::uint64_t commitCount_ = 0;
  std::function<void()> commitObserver_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
  std::string transactionError_;
};

}  // namespace engine
