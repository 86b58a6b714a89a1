#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"

// How the store treats a product.
enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One entry of the purchase catalogue.
struct IAPItem {
  std::string productID = {};      // also the Google Play identifier
  std::string productID_ios = {};  // empty when the product has one identifier everywhere
  std::int32_t value = 0;          // coins granted by a consumable
  ProductType productType = ProductType::Consumable;
};

// The in-app purchase controller of the first scene. So far it only keeps the catalogue: no
// purchase service is bound on this build, so every purchase is reported as not available and
// the caller's handler is never called.
class Purchaser : public engine::Behaviour {
 public:
  using ResultHandler = engine::Delegate<void(bool)>;

  static inline engine::Ref<Purchaser> instance = {};  // the live controller

  std::vector<IAPItem> iapItems = {};

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Starts the purchase service once; there is none to start yet.
  void init();
  void BuyProductIDFrom(const std::string& productId, const std::string& from,
                        ResultHandler onResult);
  void BuyProductID(const std::string& productId, ResultHandler onResult);

 private:
  std::string from_ = {};  // the screen that started the purchase, for diagnostics
};
