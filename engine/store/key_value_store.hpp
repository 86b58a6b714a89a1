#pragma once

#include <cstdint>
#include <filesystem>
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
  void loadCache();
  void put(std::string_view key, Value value);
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
};

}  // namespace engine
