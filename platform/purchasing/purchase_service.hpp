#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the store treats a product.
enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// What the game answers for a delivered purchase: Complete lets the store finish the
// transaction; Pending keeps it open, to be confirmed later or delivered again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view reasonName(InitializationFailureReason reason);
std::string_view reasonName(PurchaseFailureReason reason);
// The reason named by `name` ("UserCancelled"); Unknown for any other text.
PurchaseFailureReason purchaseFailureReasonFrom(std::string_view name);

// The store names a product registered with per-store identifiers uses.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";

// One product as the game registers it.
struct ProductDefinition {
  std::string id = {};
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeIds = {};  // store name -> that store's identifier
};

// One product as the store knows it after initialisation.
struct Product {
  ProductDefinition definition = {};
  std::string storeSpecificId = {};  // the identifier in the store in use
  bool availableToPurchase = false;
  std::string localizedPriceString = {};
  std::string localizedTitle = {};
  // Of the purchase being delivered; empty otherwise.
  std::string transactionID = {};
};

// The catalogue handed to initialisation.
class ConfigurationBuilder {
 public:
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type,
                                   std::map<std::string, std::string> storeIds);
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_ = {};
};

// A delivered purchase. `restored` tells a finished non-consumable the store hands out again
// from one that was paid and never finished by the game.
struct PurchaseEventArgs {
  Product purchasedProduct = {};
  bool restored = false;
};

// The store's side after initialisation: products and purchases.
class StoreController {
 public:
  virtual ~StoreController();
  // Null when the catalogue holds no product of that identifier.
  virtual const Product* productWithID(const std::string& id) const = 0;
  virtual std::vector<Product> allProducts() const = 0;
  // Ends in ProcessPurchase or OnPurchaseFailed of the listener.
  virtual void InitiatePurchase(const Product& product) = 0;
  // Finishes a purchase the game answered Pending for.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Store-specific extras. Only the Apple stores restore on request.
class ExtensionProvider {
 public:
  virtual ~ExtensionProvider();
  // Stores without it answer false and complete with false at once.
  virtual bool supportsRestoreTransactions() const { return false; }
  virtual void RestoreTransactions(std::function<void(bool)> completion) { completion(false); }
};

// What the game implements. Every call comes on the main thread.
class StoreListener {
 public:
  virtual ~StoreListener();
  virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The in-app purchase service. A phone build binds the platform's billing behind this; the
// desktop has DesktopStore.
class PurchaseService {
 public:
  virtual ~PurchaseService();
  // Starts initialisation; the listener hears of it later, on the main thread. The listener
  // must call detach() before it goes.
  virtual void Initialize(StoreListener& listener, const ConfigurationBuilder& builder) = 0;
  virtual void detach(StoreListener& listener) = 0;
  // The name of the platform, for diagnostics ("LinuxPlayer").
  virtual std::string platformName() const = 0;

  // The service in use; without one installed every request is refused (NoPurchaseService).
  static PurchaseService& current();
  static void install(std::unique_ptr<PurchaseService> service);
  static void uninstall();
};

// What current() answers before a service is installed: initialisation fails at once.
class NoPurchaseService : public PurchaseService {
 public:
  void Initialize(StoreListener& listener, const ConfigurationBuilder& builder) override;
  void detach(StoreListener&) override {}
  std::string platformName() const override { return "None"; }
};

}  // namespace platform
