#include "economy/purchaser.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

namespace {
constexpr std::string_view kLog = "Purchaser";
}  // namespace

SPLASH_COMPONENT(Purchaser);

void Purchaser::awake() {
  instance = this;
}

void Purchaser::start() {
  init();
}

void Purchaser::onDestroy() {
  if (instance == this) instance.reset();
}

void Purchaser::init() {
  engine::Log::info(kLog, "Purchaser: no purchase service on this build, " +
                              std::to_string(iapItems.size()) + " products listed");
}

void Purchaser::BuyProductIDFrom(const std::string& productId, const std::string& from,
                                 ResultHandler onResult) {
  from_ = from;
  BuyProductID(productId, std::move(onResult));
}

void Purchaser::BuyProductID(const std::string& productId, ResultHandler /*onResult*/) {
  engine::Log::info(kLog, "BuyProductID " + productId);
  engine::Log::info(kLog,
                    "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                    "available for purchase");
}
