/*
 * Simulates a phone store on the desktop, with purchases recorded in a ledger and reported to one
 * listener. Initialisation joins the game's catalogue with the listed products, then delivers what
 * the ledger holds as paid or owned. A purchase runs from InitiatePurchase() through the sheet to
 * answer(), which either records a payment through pay() or reports a failure through fail().
 * Delayed steps go through later() into a queue that endFrame() works off, so the listener is not
 * called from inside InitiatePurchase(). At most one purchase is open at a time, held by its
 * identifier in purchasing_.
 */
#include "platform/purchasing/desktop_store.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/io/json_limits.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "purchasing";

struct Listed {
  std::string title;
  std::string price;
  bool available = true;
};

// The store's side of the catalogue: titles and price texts by product identifier.
std::map<std::string, Listed> listedProducts() {
  std::map<std::string, Listed> listed;
  std::string path = Settings::getString("purchasing.desktop.products", "Purchasing/products");
  auto text = engine::Resources::loadText(path);
  // A missing resource gives an empty map without a warning; finishInitialize() then finds nothing
  // to sell and reports NoProductsAvailable.
  if (!text) return listed;
  std::string error;
  auto j = engine::parseJson(*text, error);
  if (!j || !j->is_object() || !j->contains("products") || !(*j)["products"].is_array()) {
    engine::Log::warning(kLog, "Desktop store: " + path + " lists no products" +
                                   (error.empty() ? "" : ": " + error));
    return listed;
  }
  for (const auto& p : (*j)["products"]) {
    // An entry without a string id is skipped, and a field of the wrong type keeps its default:
    // {"id": "gems", "available": "no"} stays available, since "no" is not a boolean. A repeated
    // id overwrites the earlier entry.
    if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
    Listed entry;
    if (p.contains("title") && p["title"].is_string()) entry.title = p["title"];
    if (p.contains("price") && p["price"].is_string()) entry.price = p["price"];
    if (p.contains("available") && p["available"].is_boolean()) entry.available = p["available"];
    listed[p["id"].get<std::string>()] = entry;
  }
  return listed;
}

}  // namespace

DesktopStore::DesktopStore(const std::filesystem::path& ledgerFile, bool interactive)
    : interactive_(interactive) {
  if (!ledgerFile.empty()) ledger_.open(ledgerFile);
  engine::Runtime::addSubsystem(*this);
}

// Closing the sheet also resumes the game, which would otherwise stay paused after a store
// destroyed mid-purchase.
DesktopStore::~DesktopStore() {
  engine::Runtime::removeSubsystem(*this);
  closeSheet();
}

void DesktopStore::later(float seconds, std::function<void()> action) {
  due_.push_back(
      Due{engine::Time::realtimeSinceStartup() + std::max(seconds, 0.0f), std::move(action)});
}

void DesktopStore::endFrame() {
  double now = engine::Time::realtimeSinceStartup();
  // An action may queue more; those wait for a later frame.
  std::vector<Due> ready;
  // Entries still waiting move to the front and due ones to the back, each group in queue order.
  // At now = 5.0, due times 4.9, 6.0, 5.0 become 6.0, 4.9, 5.0, and the last two run. They leave
  // due_ before running because an action may call later(), which can reallocate the vector.
  auto split =
      std::stable_partition(due_.begin(), due_.end(), [now](const Due& d) { return d.at > now; });
  std::move(split, due_.end(), std::back_inserter(ready));
  due_.erase(split, due_.end());
  for (auto& d : ready)
    d.action();
}

void DesktopStore::reset() {
  due_.clear();
  sheet_ = {};  // the scenes that held it are gone
  // With the sheet gone no answer can be accepted, so the identifier must go too, or later
  // purchases would be refused as ExistingPurchasePending.
  purchasing_.clear();
}

void DesktopStore::Initialize(StoreListener& listener, const ConfigurationBuilder& builder) {
  // A call during a pending initialisation only changes who hears the result; the definitions
  // captured by the first call stay in use.
  listener_ = &listener;
  if (initializing_) return;
  initializing_ = true;
  later(Settings::getFloat("purchasing.desktop.init_latency", 0.1f),
        [this, definitions = builder.products()] { finishInitialize(definitions); });
}

void DesktopStore::detach(StoreListener& listener) {
  if (listener_ == &listener) listener_ = nullptr;
}

void DesktopStore::finishInitialize(std::vector<ProductDefinition> definitions) {
  initializing_ = false;
  if (!listener_) return;
  std::string failure = Settings::getString("purchasing.desktop.init", "ok");
  if (failure != "ok") {
    auto reason = failure == "NoProductsAvailable"
                      ? InitializationFailureReason::NoProductsAvailable
                  : failure == "AppNotKnown" ? InitializationFailureReason::AppNotKnown
                                             : InitializationFailureReason::PurchasingUnavailable;
    listener_->OnInitializeFailed(reason);
    return;
  }
  auto listed = listedProducts();
  products_.clear();
  for (auto& definition : definitions) {
    Product product;
    auto store = definition.storeIds.find(kGooglePlay);
    // The Google Play identifier wins when one is registered: a product "coins" with GooglePlay
    // "coins_100" is looked up as "coins_100", without one as "coins". A product absent from the
    // listing stays unavailable.
    product.storeSpecificId = store != definition.storeIds.end() ? store->second : definition.id;
    if (auto it = listed.find(product.storeSpecificId); it != listed.end()) {
      product.availableToPurchase = it->second.available;
      product.localizedTitle = it->second.title;
      product.localizedPriceString = it->second.price;
    }
    // Moved last, because `store` points into the definition's own map.
    product.definition = std::move(definition);
    products_.push_back(std::move(product));
  }
  bool any = std::any_of(products_.begin(), products_.end(),
                         [](const Product& p) { return p.availableToPurchase; });
  if (!any) {
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // Set before the call-back so that the listener can start a purchase from inside
  // OnInitialized().
  initialized_ = true;
  listener_->OnInitialized(*this, *this);
  // What the game never finished comes first, then what it owns, as the stores hand it out.
  for (const auto& entry : ledger_.withState(StoreLedger::State::Paid))
    deliver(entry, false);
  for (const auto& entry : ledger_.withState(StoreLedger::State::Finished))
    if (entry.type != ProductType::Consumable) deliver(entry, true);
}

Product* DesktopStore::find(const std::string& id) {
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const Product& p) { return p.definition.id == id; });
  return it == products_.end() ? nullptr : &*it;
}

const Product* DesktopStore::productWithID(const std::string& id) const {
  return const_cast<DesktopStore*>(this)->find(id);
}

DesktopStore::Answer DesktopStore::answerSetting() const {
  std::string answer = Settings::getString("purchasing.desktop.answer", "auto");
  if (answer == "taps") return Answer::Taps;
  if (answer == "approve") return Answer::Approve;
  if (answer == "cancel") return Answer::Cancel;
  if (answer == "fail") return Answer::Fail;
  if (answer == "pending") return Answer::Pending;
  if (answer != "auto")
    engine::Log::warning(kLog, "Desktop store: purchasing.desktop.answer \"" + answer +
                                   "\" is not one of auto, taps, approve, cancel, fail, pending");
  return interactive_ ? Answer::Taps : Answer::Approve;
}

void DesktopStore::InitiatePurchase(const Product& requested) {
  // The lookup swaps the caller's copy for the store's own product, so availability and type are
  // judged by the catalogue, not by what was passed in. Refusals go through fail(), which queues
  // them.
  Product* product = find(requested.definition.id);
  if (!initialized_ || !product) {
    fail(requested, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!purchasing_.empty()) {
    fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  if (!product->availableToPurchase) {
    fail(*product, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (product->definition.type != ProductType::Consumable &&
      ledger_.owns(product->storeSpecificId)) {
    fail(*product, PurchaseFailureReason::DuplicateTransaction);
    return;
  }
  purchasing_ = product->definition.id;
  // The sheet is the system's: the game goes to the background under it, as on a phone.
  engine::Runtime::applicationPause(true);
  sheet_ = StoreOverlay::show(
      product->localizedTitle.empty() ? product->definition.id : product->localizedTitle,
      product->localizedPriceString);
  sheet_.buy->onClick.add(this, &DesktopStore::tapBuy);
  sheet_.cancel->onClick.add(this, &DesktopStore::tapCancel);
  Answer scripted = answerSetting();
  if (scripted != Answer::Taps) {
    later(Settings::getFloat("purchasing.desktop.answer_delay", 0.5f),
          [this, scripted] { answer(scripted); });
  }
}

void DesktopStore::tapBuy() {
  answer(Answer::Approve);
}

void DesktopStore::tapCancel() {
  answer(Answer::Cancel);
}

void DesktopStore::closeSheet() {
  if (!sheet_.root) return;
  sheet_.close();
  engine::Runtime::applicationPause(false);
}

void DesktopStore::answer(Answer answer) {
  if (purchasing_.empty() || !sheet_.root) return;  // answered already
  Product* product = find(purchasing_);
  closeSheet();
  if (!product) {
    purchasing_.clear();
    return;
  }
  switch (answer) {
    case Answer::Approve:
    case Answer::Taps:
      pay(false);
      break;
    case Answer::Pending:
      pay(true);
      break;
    case Answer::Cancel:
      // Cleared before the failure is queued, so the game may start a new purchase when
      // OnPurchaseFailed() arrives.
      purchasing_.clear();
      fail(*product, PurchaseFailureReason::UserCancelled);
      break;
    case Answer::Fail:
      purchasing_.clear();
      fail(*product, purchaseFailureReasonFrom(
                         Settings::getString("purchasing.desktop.fail_reason", "PaymentDeclined")));
      break;
  }
}

void DesktopStore::pay(bool deferred) {
  // answer() has checked that the product exists, so the pointer is not null. The reference is
  // into products_, so clearing purchasing_ leaves it valid.
  Product& product = *find(purchasing_);
  purchasing_.clear();
  auto state = deferred ? StoreLedger::State::Deferred : StoreLedger::State::Paid;
  std::string id = ledger_.record(product.storeSpecificId, product.definition.type, state);
  engine::Log::info(kLog, "Desktop store: " + id + " " + product.storeSpecificId +
                              (deferred ? " waits for its payment" : " paid"));
  if (onPaymentRecorded) onPaymentRecorded(id);
  if (deferred) {
    // The payment clears a while later, in this run, or is found at the next start.
    later(Settings::getFloat("purchasing.desktop.pending_clears_after", 3.0f), [this, id] {
      auto entry = ledger_.find(id);
      if (!entry || entry->state != StoreLedger::State::Deferred) return;
      ledger_.setState(id, StoreLedger::State::Paid);
      // deliver() finishes a transaction only if the entry it gets says Paid, so this entry must
      // match the ledger.
      entry->state = StoreLedger::State::Paid;
      deliver(*entry, false);
    });
    return;
  }
  auto entry = ledger_.find(id);
  later(0, [this, entry = *entry] { deliver(entry, false); });
}

void DesktopStore::fail(const Product& product, PurchaseFailureReason reason) {
  // Product and reason are captured by value since the caller's reference may be gone when this
  // runs, and the listener is checked then because it may have detached.
  later(0, [this, product, reason] {
    if (listener_) listener_->OnPurchaseFailed(product, reason);
  });
}

void DesktopStore::deliver(const StoreLedger::Entry& entry, bool restored) {
  // Without a listener the ledger is left as it is, so a paid entry is delivered again at a later
  // initialisation.
  if (!listener_) return;
  PurchaseEventArgs args;
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const Product& p) { return p.storeSpecificId == entry.productID; });
  if (it != products_.end()) {
    args.purchasedProduct = *it;
  } else {
    // Bought under a catalogue the game no longer registers.
    args.purchasedProduct.definition = {.id = entry.productID, .type = entry.type, .storeIds = {}};
    args.purchasedProduct.storeSpecificId = entry.productID;
  }
  args.purchasedProduct.transactionID = entry.transactionID;
  args.restored = restored;
  auto result = listener_->ProcessPurchase(args);
  // A restored entry is already Finished and is left alone, whatever the listener answers. A paid
  // one answered Pending stays Paid until ConfirmPendingPurchase().
  if (result == PurchaseProcessingResult::Complete && entry.state == StoreLedger::State::Paid)
    ledger_.setState(entry.transactionID, StoreLedger::State::Finished);
}

// Needs the product that came with ProcessPurchase(): deliver() puts the transactionID on that
// copy only, so one from productWithID() names no transaction.
void DesktopStore::ConfirmPendingPurchase(const Product& product) {
  auto entry = ledger_.find(product.transactionID);
  if (entry && entry->state == StoreLedger::State::Paid)
    ledger_.setState(entry->transactionID, StoreLedger::State::Finished);
}

}  // namespace platform
