/*
 * Carries a purchase from the request to its grant. start() leads to InitializePurchasing, which
 * hands the catalogue to the store, and OnInitialized then supplies the static pointers that
 * buying and restoring need. A started purchase comes back through ProcessPurchase, which grants
 * it and tells the waiting handler true, or through OnPurchaseFailed, which tells it false.
 * Transactions delivered late or restored are granted by the same ProcessPurchase. On the China
 * channel init() skips the store and purchases are refused.
 */
#include "economy/purchaser.hpp"

#include <algorithm>

#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/coins.hpp"
#include "economy/sale_config.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"

namespace {

constexpr std::string_view kLog = "Purchaser";

using platform::ProductType;

bool china() {
  return ChannelController::channel == ChannelController::CHANNEL_CHINA;
}

}  // namespace

// A catalogue entry in a scene file: {"productID": "...", "productID_ios": "...", "value": 1000,
// "productType": 0}.
template <>
struct engine::FieldCodec<IAPItem> {
  // Only productID is required; absent fields keep the defaults of IAPItem. A productID_ios that
  // is not text is ignored, while a wrong value or productType rejects the entry.
  static bool read(const nlohmann::json& j, IAPItem& out, engine::LoadContext&,
                   std::string& error) {
    if (!j.is_object() || !j.contains("productID") || !j["productID"].is_string())
      return error = "expected an object with a productID text", false;
    out.productID = j["productID"].get<std::string>();
    if (auto it = j.find("productID_ios"); it != j.end() && it->is_string())
      out.productID_ios = it->get<std::string>();
    if (auto it = j.find("value"); it != j.end()) {
      if (!it->is_number_integer()) return error = "value: expected a whole number", false;
      out.value = it->get<std::int32_t>();
    }
    if (auto it = j.find("productType"); it != j.end()) {
      // The range is checked before the cast, so that the enum only receives one of its three
      // values.
      if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 2)
        return error = "productType: expected 0, 1 or 2", false;
      out.productType = static_cast<ProductType>(it->get<int>());
    }
    return true;
  }
};

SPLASH_COMPONENT(Purchaser).field("iapItems", &Purchaser::iapItems);

std::string Purchaser::grantedKey(const std::string& transactionID) {
  return "IAP_granted_" + transactionID;
}

void Purchaser::awake() {
  instance = this;
}

void Purchaser::start() {
  init();
}

void Purchaser::onDestroy() {
  platform::PurchaseService::current().detach(*this);
  // The store pointers are static and shared by all instances. Only the live controller clears
  // them, so destroying a replaced one does not cut its successor off from the store.
  if (instance == this) {
    instance.reset();
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
  }
}

// Back from the store's own screen: a loading dialog its flow left behind must not stay.
void Purchaser::onApplicationPause(bool paused) {
  if (!paused) dismissLoading();
}

void Purchaser::init() {
  if (china() || m_StoreController) return;
  InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
  // One initialisation at a time: a second one would register the catalogue twice.
  if (IsInitialized() || initializing_) return;
  // Set before Initialize, so the flag is right even if the service answers inside that call.
  // Success and failure both clear it, which lets a failed initialisation be tried again.
  initializing_ = true;
  // The sale product must be in the catalogue the store hears of, whichever comes first.
  SaleConfig::Instance()->listSaleProduct(iapItems);
  platform::ConfigurationBuilder builder;
  for (const auto& entry : iapItems) {
    // Without an iOS identifier the productID serves for every store. With one, each store gets
    // its own identifier, and productID remains the name used by the game and by item().
    if (entry.productID_ios.empty()) {
      builder.AddProduct(entry.productID, entry.productType);
    } else {
      builder.AddProduct(entry.productID, entry.productType,
                         {{platform::kAppleAppStore, entry.productID_ios},
                          {platform::kGooglePlay, entry.productID}});
    }
  }
  platform::PurchaseService::current().Initialize(*this, builder);
}

bool Purchaser::IsInitialized() const {
  return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void Purchaser::OnInitialized(platform::StoreController& controller,
                              platform::ExtensionProvider& extensions) {
  initializing_ = false;
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  engine::Log::info(kLog, "OnInitialized: PASS");
}

void Purchaser::OnInitializeFailed(platform::InitializationFailureReason reason) {
  initializing_ = false;
  engine::Log::error(kLog, "OnInitializeFailed InitializationFailureReason:" +
                               std::string(platform::reasonName(reason)));
}

bool Purchaser::BuyProductIDFrom(const std::string& productId, const std::string& fromScreen,
                                 ResultHandler onResult) {
  if (!china()) from = fromScreen;
  return BuyProductID(productId, std::move(onResult));
}

// The handler and userAction are taken only once the purchase really starts: a refused one
// must leave nothing behind for the next purchase to pick up.
bool Purchaser::BuyProductID(const std::string& productId, ResultHandler onResult) {
  // A refusal tells the new handler false before BuyProductID returns, and leaves the stored
  // handler and userAction as they were.
  auto refuse = [&] {
    if (onResult) onResult(false);
    return false;
  };
  if (china()) return refuse();
  engine::Log::info(kLog, "BuyProductID " + productId);
  if (!IsInitialized()) {
    engine::Log::info(kLog, "### Purchaser not inited!");
    return refuse();
  }
  const platform::Product* product = m_StoreController->productWithID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::info(kLog,
                      "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                      "available for purchase");
    return refuse();
  }
  // The handler and the loading dialog are in place before InitiatePurchase, because the store may
  // answer inside that call. In the reverse order the answer would find no handler, and the dialog
  // would open after dismissLoading had already run.
  onPurchaseResult = std::move(onResult);
  userAction = true;
  showLoading();
  engine::Log::info(kLog, "Purchasing product asychronously: '" + product->definition.id + "'");
  m_StoreController->InitiatePurchase(*product);
  return true;
}

// The pointer leads into iapItems, so it holds only until that vector is changed.
const IAPItem* Purchaser::item(const std::string& productId) const {
  auto it = std::find_if(iapItems.begin(), iapItems.end(),
                         [&](const IAPItem& entry) { return entry.productID == productId; });
  return it == iapItems.end() ? nullptr : &*it;
}

platform::PurchaseProcessingResult Purchaser::ProcessPurchase(
    const platform::PurchaseEventArgs& args) {
  engine::Log::info(kLog, "### PurchaseProcessingResult ProcessPurchase");
  dismissLoading();
  const std::string& id = args.purchasedProduct.definition.id;
  const IAPItem* entry = item(id);
  if (!entry) {
    engine::Log::warning(kLog, "ProcessPurchase: product '" + id +
                                   "' is not in the catalogue; completed without effect");
    return platform::PurchaseProcessingResult::Complete;
  }
  engine::Log::info(kLog, "ProcessPurchase: PASS. Product: '" + id + "'");
  // The grant comes before the handler, so a handler that looks at the coins or the ad state sees
  // the result of the purchase.
  grant(*entry, args);
  if (onPurchaseResult) {
    ResultHandler handler = std::move(onPurchaseResult);
    onPurchaseResult = {};
    handler(true);
  }
  userAction = false;
  onPurchaseResult = {};
  return platform::PurchaseProcessingResult::Complete;
}

// A paid transaction is granted whenever it arrives, also when the store hands it over at a
// later start; only a finished non-consumable handed out again (restored) brings no more than
// the removal of ads. The record of the grant goes in the same commit as the grant itself.
void Purchaser::grant(const IAPItem& entry, const platform::PurchaseEventArgs& args) {
  auto& store = engine::KeyValueStore::main();
  const std::string& transaction = args.purchasedProduct.transactionID;
  // A purchase without a transaction ID has no key of its own, so it is neither looked up here nor
  // recorded below.
  bool granted = !transaction.empty() && store.getInt(grantedKey(transaction), 0) == 1;
  // Opened before the first write and held until the function returns, because the record written
  // after the switch must still fall inside it.
  engine::KeyValueStore::Transaction event("IAP " + entry.productID, store);
  switch (entry.productType) {
    case ProductType::NonConsumable: {
      engine::Log::info(kLog, "### buy noads " + entry.productID);
      AdsControl::setAdsRemoved();
      SaleConfig* sale = SaleConfig::Instance();
      if (sale->isSaleProduct(entry.productID)) {
        // The sale's reward is for a first, unrestored delivery. A restored or already recorded
        // one still passes through the ad removal above and the bought mark below.
        if (!args.restored && !granted) sale->onPurchaseSucess(entry.productID);
        // Also when the dialog is gone: an offer already owned is not offered again.
        PrefManager::setSaleBoughted();
      }
      break;
    }
    case ProductType::Consumable:
      // For a pack worth 1000 with transaction T1, the first delivery adds 1000 coins and stores
      // IAP_granted_T1 as 1. A second delivery reads that 1 and leaves before updateCoin.
      if (granted) {
        engine::Log::info(kLog, "### " + transaction + " was granted before");
        break;
      }
      engine::Log::info(kLog, "### updateCoin " + std::to_string(entry.value));
      Coins::updateCoin(entry.value, "IAP");
      break;
    case ProductType::Subscription:
      break;
  }
  // Reached for each product type, restored purchases included, so a later delivery of the same
  // transaction finds its record.
  if (!transaction.empty() && !granted) store.setInt(grantedKey(transaction), 1);
}

void Purchaser::OnPurchaseFailed(const platform::Product& product,
                                 platform::PurchaseFailureReason reason) {
  userAction = false;
  dismissLoading();
  if (onPurchaseResult) {
    // The handler is moved out and the field emptied before the call, and userAction is already
    // reset. A handler that starts another purchase from here can therefore store its own without
    // losing it afterwards.
    ResultHandler handler = std::move(onPurchaseResult);
    onPurchaseResult = {};
    handler(false);
  }
  engine::Log::info(kLog,
                    "OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                        "', PurchaseFailureReason: " + std::string(platform::reasonName(reason)));
}

void Purchaser::RestorePurchases() {
  if (china()) return;
  if (!IsInitialized()) {
    engine::Log::info(kLog, "RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (m_StoreExtensionProvider->supportsRestoreTransactions()) {
    engine::Log::info(kLog, "RestorePurchases started ...");
    // The callback only logs the outcome; the restored products themselves arrive as
    // ProcessPurchase calls. It captures nothing, so it does not depend on this object still being
    // alive.
    m_StoreExtensionProvider->RestoreTransactions([](bool result) {
      engine::Log::info(kLog, std::string("RestorePurchases continuing: ") +
                                  (result ? "True" : "False") +
                                  ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  engine::Log::info(kLog, "RestorePurchases FAIL. Not supported on this platform. Current = " +
                              platform::PurchaseService::current().platformName());
}

// Without a DialogController the purchase goes on, just without the loading dialog.
void Purchaser::showLoading() {
  if (DialogController* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::Loading, DialogShow::OVER_CURRENT, "");
}

void Purchaser::dismissLoading() {
  if (DialogController* dialogs = DialogController::instance.get())
    dialogs->CloseDialog(DialogType::Loading);
}
