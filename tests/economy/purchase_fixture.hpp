#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "economy/purchaser.hpp"
#include "platform/purchasing/desktop_store.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace economy_testing {

inline constexpr const char* kCoins1 = "com.splashdown.game.coins1";
inline constexpr const char* kNoAds = "com.splashdown.game.noads";
inline constexpr const char* kSale = "com.splashdown.game.sale";

// A game with its purchase controller over the desktop store: the player's record and the
// store's ledger in files of the test's data directory, a dialog controller, answers at once.
// restart() stops and starts the game over the same files.
class PurchaseTest : public EconomyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The start scene's catalogue: two coin packs and remove-ads.
  static std::vector<IAPItem> catalogue();
  void startGame();
  void restart();
  // Frames enough for the store's answer and its delivery.
  void settle() { frames(6); }
  bool loadingShown() const;
  std::filesystem::path ledgerFile() const { return dataDir_ / "store.db"; }
  std::filesystem::path playerFile() const { return dataDir_ / "player.db"; }

  platform::DesktopStore* store_ = nullptr;
  Purchaser* purchaser_ = nullptr;
};

// Records what a purchase's caller was answered.
struct ResultRecorder {
  std::vector<bool> answers;
  void onResult(bool success) { answers.push_back(success); }
  Purchaser::ResultHandler handler() {
    return Purchaser::ResultHandler::bind(this, &ResultRecorder::onResult);
  }
};

}  // namespace economy_testing
