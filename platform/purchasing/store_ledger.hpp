#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/sqlite_handle.hpp"
#include "platform/purchasing/purchase_service.hpp"

namespace platform {

// The desktop store's own record of transactions, in its own SQLite file. A payment is on disk
// before the game hears of it, so a process killed in between finds it again at the next start.
class StoreLedger {
 public:
  enum class State : std::int32_t {
    Paid = 0,      // paid, not yet finished by the game
    Finished = 1,  // the game processed it
    Deferred = 2,  // the payment itself is still pending
  };
  struct Entry {
    std::string transactionID = {};
    std::string productID = {};
    ProductType type = ProductType::Consumable;
    State state = State::Paid;
  };

  StoreLedger() = default;
  ~StoreLedger();
  StoreLedger(const StoreLedger&) = delete;
  StoreLedger& operator=(const StoreLedger&) = delete;

  // Opens or creates the file. On failure (logged) the ledger lives in memory for the run.
  bool open(const std::filesystem::path& file);
  bool isOnDisk() const { return static_cast<bool>(db_); }

  // Records a new transaction, committed before it returns; answers its identifier, unique
  // also across ledgers.
  std::string record(const std::string& productID, ProductType type, State state);
  void setState(const std::string& transactionID, State state);

  std::optional<Entry> find(const std::string& transactionID) const;
  std::vector<Entry> withState(State state) const;
  // A non-consumable paid or finished for this product.
  bool owns(const std::string& productID) const;

 private:
  bool exec(const char* sql);
  void load();

  engine::SqliteDatabase db_ = {};
  std::vector<Entry> entries_ = {};  // in the order they were recorded
};

}  // namespace platform
