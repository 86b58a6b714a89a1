/*
 * Gives failure reasons their names, collects the catalogue and holds the one purchase service in
 * use. current() falls back to a service that refuses initialisation, so callers get a usable
 * reference with nothing installed. install() and uninstall() destroy the service they replace, so
 * references from current() must not be kept across them.
 */
#include "platform/purchasing/purchase_service.hpp"

#include <array>
#include <utility>

#include "engine/system/log.hpp"

namespace platform {

namespace {

// Both tables are indexed by enum value, so their order must follow the declarations; a misplaced
// name would break reasonName() and purchaseFailureReasonFrom().
constexpr std::array<std::string_view, 3> kInitReasons = {"PurchasingUnavailable",
                                                          "NoProductsAvailable", "AppNotKnown"};
constexpr std::array<std::string_view, 8> kPurchaseReasons = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

std::unique_ptr<PurchaseService>& installed() {
  static std::unique_ptr<PurchaseService> service;
  return service;
}

}  // namespace

std::string_view reasonName(InitializationFailureReason reason) {
  return kInitReasons.at(static_cast<std::size_t>(reason));
}

std::string_view reasonName(PurchaseFailureReason reason) {
  return kPurchaseReasons.at(static_cast<std::size_t>(reason));
}

PurchaseFailureReason purchaseFailureReasonFrom(std::string_view name) {
  // The position found is the enum value: "UserCancelled" is at index 4, which is
  // PurchaseFailureReason::UserCancelled.
  for (std::size_t i = 0; i < kPurchaseReasons.size(); ++i)
    if (kPurchaseReasons[i] == name) return static_cast<PurchaseFailureReason>(i);
  return PurchaseFailureReason::Unknown;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
  // An empty map makes DesktopStore use `id` as the store's identifier.
  return AddProduct(id, type, {});
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(
    const std::string& id, ProductType type, std::map<std::string, std::string> storeIds) {
  products_.push_back(ProductDefinition{.id = id, .type = type, .storeIds = std::move(storeIds)});
  return *this;
}

StoreController::~StoreController() = default;
ExtensionProvider::~ExtensionProvider() = default;
StoreListener::~StoreListener() = default;
PurchaseService::~PurchaseService() = default;

PurchaseService& PurchaseService::current() {
  static NoPurchaseService none;
  if (auto& service = installed()) return *service;
  return none;
}

void PurchaseService::install(std::unique_ptr<PurchaseService> service) {
  installed() = std::move(service);
}

void PurchaseService::uninstall() {
  installed().reset();
}

void NoPurchaseService::Initialize(StoreListener& listener, const ConfigurationBuilder&) {
  engine::Log::warning("purchasing", "No purchase service installed: purchasing unavailable");
  // Answered inside the call, whereas DesktopStore answers from endFrame(); no listener is kept,
  // so detach() has nothing to do.
  listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
}

}  // namespace platform
