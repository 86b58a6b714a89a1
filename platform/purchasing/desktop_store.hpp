#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/subsystem.hpp"
#include "platform/purchasing/purchase_service.hpp"
#include "platform/purchasing/store_ledger.hpp"
#include "platform/purchasing/store_overlay.hpp"

namespace platform {

// The desktop's purchase service. It sells what the resource "Purchasing/products" lists, at
// the price texts given there; a purchase shows the store's own sheet over the game, answered
// by a tap (or a script) on Buy or Cancel, or in a headless run by the setting
// "purchasing.desktop.answer". Its ledger (store.db in the data directory) keeps every
// transaction: a paid one stays open until the game has processed it and is delivered again at
// the next start, and non-consumables are delivered again at every initialisation, as the
// phone stores do. Answers reach the game on a later frame, never inside the call that asked.
class DesktopStore : public PurchaseService,
                     public StoreController,
                     public ExtensionProvider,
                     public engine::Subsystem {
 public:
  enum class Answer { Taps, Approve, Cancel, Fail, Pending };

  // An empty path keeps the ledger in memory. `interactive`: a window or a script sits in
  // front of the run, so an "auto" answer waits for taps on the sheet.
  DesktopStore(const std::filesystem::path& ledgerFile, bool interactive);
  ~DesktopStore() override;

  // PurchaseService
  void Initialize(StoreListener& listener, const ConfigurationBuilder& builder) override;
  void detach(StoreListener& listener) override;
  std::string platformName() const override { return "LinuxPlayer"; }

  // StoreController
  const Product* productWithID(const std::string& id) const override;
  std::vector<Product> allProducts() const override { return products_; }
  void InitiatePurchase(const Product& product) override;
  void ConfirmPendingPurchase(const Product& product) override;

  // The sheet on screen, for scripts and tests.
  bool isSheetShown() const { return static_cast<bool>(sheet_.root); }
  void tapBuy();
  void tapCancel();

  StoreLedger& ledger() { return ledger_; }
  // Test hook: runs right after a payment is on disk, before the game hears of it.
  std::function<void(const std::string& transactionID)> onPaymentRecorded = {};

  // engine::Subsystem: due answers, after the frame's behaviours.
  int order() const override { return 45; }
  void endFrame() override;
  void reset() override;

 private:
  struct Due {
    double at = 0;
    std::function<void()> action;
  };

  void later(float seconds, std::function<void()> action);
  void finishInitialize(std::vector<ProductDefinition> definitions);
  void answer(Answer answer);
  void pay(bool deferred);
  void fail(const Product& product, PurchaseFailureReason reason);
  void deliver(const StoreLedger::Entry& entry, bool restored);
  void closeSheet();
  Answer answerSetting() const;
  Product* find(const std::string& id);

  StoreLedger ledger_;
  bool interactive_ = false;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<Product> products_ = {};
  std::string purchasing_ = {};  // the product whose sheet is up or whose answer is due
  StoreOverlay sheet_ = {};
  std::vector<Due> due_ = {};
};

}  // namespace platform
