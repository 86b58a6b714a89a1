#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "platform/purchasing/purchase_service.hpp"

using ProductType = platform::ProductType;

// One entry of the purchase catalogue.
struct IAPItem {
  std::string productID = {};      // also the Google Play identifier
  std::string productID_ios = {};  // empty when the product has one identifier everywhere
  std::int32_t value = 0;          // coins granted by a consumable
  ProductType productType = ProductType::Consumable;
};

// The in-app purchase controller of the first scene: registers the catalogue with the purchase
// service, starts purchases, shows the loading dialog while the store works and grants what a
// processed purchase brings: coins for a pack, no ads for a non-consumable, the sale's coins and
// hints for the sale product. Each transaction is granted once, also when the store delivers it
// again after the game was stopped before it could finish.
class Purchaser : public engine::Behaviour, public platform::StoreListener {
 public:
  using ResultHandler = engine::Delegate<void(bool)>;

  static inline engine::Ref<Purchaser> instance = {};  // the live controller
  // Set when the service reports a successful initialisation.
  static inline platform::StoreController* m_StoreController = nullptr;
  static inline platform::ExtensionProvider* m_StoreExtensionProvider = nullptr;

  // The key under which a transaction's grant is recorded, in the same commit as the grant.
  static std::string grantedKey(const std::string& transactionID);

  std::vector<IAPItem> iapItems = {};

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  void init();
  void InitializePurchasing();
  bool IsInitialized() const;
  bool isInitializing() const { return initializing_; }
  // Both answer whether a purchase was started; when not, the handler has been told false.
  bool BuyProductIDFrom(const std::string& productId, const std::string& from,
                        ResultHandler onResult);
  bool BuyProductID(const std::string& productId, ResultHandler onResult);
  void RestorePurchases();
  // The catalogue entry of a product, or null.
  const IAPItem* item(const std::string& productId) const;

  static void showLoading();
  static void dismissLoading();

  // platform::StoreListener
  void OnInitialized(platform::StoreController& controller,
                     platform::ExtensionProvider& extensions) override;
  void OnInitializeFailed(platform::InitializationFailureReason reason) override;
  platform::PurchaseProcessingResult ProcessPurchase(
      const platform::PurchaseEventArgs& args) override;
  void OnPurchaseFailed(const platform::Product& product,
                        platform::PurchaseFailureReason reason) override;

 private:
  void grant(const IAPItem& item, const platform::PurchaseEventArgs& args);

  ResultHandler onPurchaseResult = {};
  bool userAction = false;
  std::string from = {};  // the screen that started the purchase, for diagnostics
  bool initializing_ = false;
};
