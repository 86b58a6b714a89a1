/*
 * Holds the skin catalogue, the worn skin and a cache of skin sprites behind one lazily made
 * instance. The constructor copies the tables into typeConfig and order, which changePromoteMan
 * may then rearrange for that instance. changeManStyle stores a new skin and publishes MAN_CHANGE,
 * upon which listeners fetch their sprites through getSkinSprite. Lookups by type or id scan
 * typeConfig and return copies.
 */
#include "economy/man_style_manager.hpp"

#include <algorithm>
#include <utility>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace {

// Must cover the ids in both tables, "0" to "39": the constructor builds a folder for each number
// below it, and getSkinSprite refuses any other id.
constexpr std::int32_t kSkinCount = 40;

using C = ManConfig;

// The catalogue in its order: the order decides which level, video, daily and lottery skin
// comes next.
const ManConfig kCatalogue[] = {
    {"0", C::TYPE_COIN, 0},        {"16", C::TYPE_COIN, 1000}, {"13", C::TYPE_COIN, 2000},
    {"11", C::TYPE_COIN, 3000},    {"15", C::TYPE_COIN, 4000}, {"1", C::TYPE_COIN, 4000},
    {"19", C::TYPE_COIN, 500},     {"17", C::TYPE_COIN, 4000}, {"18", C::TYPE_COIN, 4000},
    {"14", C::TYPE_COIN, 4000},    {"8", C::TYPE_COIN, 4000},  {"5", C::TYPE_COIN, 2000},
    {"20", C::TYPE_COIN, 4000},    {"25", C::TYPE_COIN, 2000}, {"26", C::TYPE_COIN, 4000},
    {"27", C::TYPE_COIN, 2000},    {"30", C::TYPE_COIN, 4000}, {"31", C::TYPE_COIN, 4000},
    {"32", C::TYPE_COIN, 4000},    {"33", C::TYPE_COIN, 4000}, {"34", C::TYPE_COIN, 4000},
    {"35", C::TYPE_COIN, 4000},    {"36", C::TYPE_COIN, 4000}, {"37", C::TYPE_COIN, 4000},
    {"39", C::TYPE_COIN, 4000},    {"2", C::TYPE_DAILY, 0},    {"7", C::TYPE_DAILY, 0},
    {"22", C::TYPE_DAILY, 0},      {"28", C::TYPE_LOTTERY, 0}, {"24", C::TYPE_LOTTERY, 0},
    {"29", C::TYPE_LOTTERY, 0},    {"38", C::TYPE_VIDEO, 10},  {"6", C::TYPE_VIDEO, 20},
    {"23", C::TYPE_VIDEO, 35},     {"21", C::TYPE_VIDEO, 50},  {"4", C::TYPE_LEVEL, 5},
    {"3", C::TYPE_LEVEL, 35},      {"10", C::TYPE_LEVEL, 50},  {"9", C::TYPE_LEVEL, 100},
    {"12", C::TYPE_PROMOTE, 4000},
};

// Lists the same 40 ids as the catalogue in a separate sequence. A skin added to one table belongs
// in the other too.
const char* const kOrder[] = {"0",  "16", "12", "38", "2",  "29", "32", "11", "15", "14",
                              "36", "1",  "6",  "7",  "4",  "33", "18", "8",  "20", "37",
                              "13", "3",  "22", "24", "25", "26", "27", "28", "23", "10",
                              "30", "31", "17", "34", "35", "19", "5",  "9",  "21", "39"};

}  // namespace

std::unique_ptr<ManStyleManager>& ManStyleManager::slot() {
  static std::unique_ptr<ManStyleManager> manager;
  return manager;
}

ManStyleManager& ManStyleManager::instance() {
  auto& manager = slot();
  if (!manager) manager.reset(new ManStyleManager());
  return *manager;
}

// References taken from instance() dangle after this; the next call builds a new manager that
// reads the stored skin again.
void ManStyleManager::resetForTests() {
  slot().reset();
}

ManStyleManager::ManStyleManager() {
  for (std::int32_t i = 0; i < kSkinCount; ++i)
    styles[std::to_string(i)] = manPrefix + std::to_string(i) + "/";
  manID = PrefManager::getManStyle();
  if (!styles.contains(manID)) {
    // A stored skin outside the catalogue would leave the figure without sprites.
    engine::Log::warning("skins", "stored skin \"" + manID + "\" is unknown; wearing \"0\"");
    // Only the skin in memory changes; the stored id stays until changeManStyle writes one.
    manID = "0";
  }
  typeConfig.assign(std::begin(kCatalogue), std::end(kCatalogue));
  order.assign(std::begin(kOrder), std::end(kOrder));
}

// The id must be a key of styles, as getSkinSprite finds no sprite for others. Preference and
// manID are set before publishing, because listeners may ask for the new skin during the call.
void ManStyleManager::changeManStyle(const std::string& id) {
  PrefManager::setManStyle(id);
  manID = id;
  MessageManager::instance().Publish(MessageManager::Event::MAN_CHANGE);
}

engine::SpritePtr ManStyleManager::getSkinSprite(const std::string& key, const std::string& id) {
  auto folder = styles.find(id);
  if (folder == styles.end()) {
    engine::Log::error("skins", "no skin \"" + id + "\" in the catalogue");
    return nullptr;
  }
  const std::string path = folder->second + key;
  // A null entry is a hit as well, so a part known to be missing is not searched for again.
  if (auto hit = skinCache.find(path); hit != skinCache.end()) return hit->second;
  engine::Sprite::registerResourceKind();
  engine::SpritePtr sprite;
  // A skin without this part draws nothing for it; that is not worth a message.
  if (engine::Resources::locate(path, {".png", ".jpg"}))
    sprite = engine::Resources::load<engine::Sprite>(path);
  // Stores the null of a missing part too.
  skinCache.emplace(path, sprite);
  return sprite;
}

// Keeps the catalogue order, so TYPE_LEVEL gives "4", "3", "10", "9" before any promotion swap. An
// unused type gives an empty list.
std::vector<ManConfig> ManStyleManager::getMansByType(std::int32_t type) const {
  std::vector<ManConfig> found;
  for (const ManConfig& man : typeConfig)
    if (man.unlockType == type) found.push_back(man);
  return found;
}

std::optional<ManConfig> ManStyleManager::getPromoteMan() const {
  for (const ManConfig& man : typeConfig)
    if (man.unlockType == ManConfig::TYPE_PROMOTE) return man;
  return std::nullopt;
}

std::optional<ManConfig> ManStyleManager::getManByID(const std::string& id) const {
  for (const ManConfig& man : typeConfig)
    if (man.manID == id) return man;
  return std::nullopt;
}

// The map sorts ids as text, "10" before "2", so the catalogue order is lost.
std::map<std::string, ManConfig> ManStyleManager::getManConfig() const {
  std::map<std::string, ManConfig> byId;
  for (const ManConfig& man : typeConfig)
    byId.emplace(man.manID, man);
  return byId;
}

// Trades ids between the promoted rule and the rule that holds id. From the initial table, "16"
// takes the promotion at 4000 coins and "12" takes over the coin price of 1000. Every id keeps
// exactly one rule.
void ManStyleManager::changePromoteMan(const std::string& id) {
  auto man = std::find_if(typeConfig.begin(), typeConfig.end(),
                          [&](const ManConfig& m) { return m.manID == id; });
  // An unknown or already promoted id changes nothing.
  if (man == typeConfig.end() || man->unlockType == ManConfig::TYPE_PROMOTE) return;
  auto promote = std::find_if(typeConfig.begin(), typeConfig.end(), [](const ManConfig& m) {
    return m.unlockType == ManConfig::TYPE_PROMOTE;
  });
  if (promote == typeConfig.end()) return;
  // The rules stay in their places; only the ids move.
  const std::string formerPromoted = promote->manID;
  man->manID = formerPromoted;
  promote->manID = id;
  auto a = std::find(order.begin(), order.end(), id);
  auto b = std::find(order.begin(), order.end(), formerPromoted);
  // Swaps the two in the order list as well, so each takes the other's position there.
  if (a != order.end() && b != order.end()) std::iter_swap(a, b);
}

// True while the promoted skin is still locked and its time has not run out.
bool ManStyleManager::isHaveManPromote() {
  auto promote = instance().getPromoteMan();
  if (!promote) return false;
  const auto unlocked = PrefManager::getUnlockedMan();
  if (std::find(unlocked.begin(), unlocked.end(), promote->manID) != unlocked.end()) return false;
  const long long begin = PrefManager::getManPromoteBeginTime();
  // The added 1 lets an elapsed time equal to timePromote still count.
  return static_cast<long long>(Util::GetCurrentTime()) - begin < timePromote + 1;
}
