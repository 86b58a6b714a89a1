/*
 * Builds the skin gallery dialog and runs its promotion header. start sets the canvas order, shows
 * or hides the promotion panel and makes one cell per known skin from the template of its unlock
 * kind. The offer can be taken by a coin purchase in a cell, heard as MAN_PROMOTE_COIN_UNLOCK, or
 * by a rewarded video; both hide the panel and let the list grow into its place. Listeners added
 * in awake are removed in onDestroy.
 */
#include "frontend/dialog_charactor.hpp"

#include <algorithm>
#include <cstdio>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/charactor_item.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"
#include "frontend/dialog_parts.hpp"

SPLASH_COMPONENT(CharactorItemPromoteTop)
    .field("shortCut", &CharactorItemPromoteTop::shortCut)
    .field("price", &CharactorItemPromoteTop::price)
    .field("timeLeft", &CharactorItemPromoteTop::timeLeft);
SPLASH_COMPONENT(DialogCharactor)
    .base<Dialog>()
    .field("itemTemplates", &DialogCharactor::itemTemplates)
    .field("parent", &DialogCharactor::parent)
    .field("promoteObj", &DialogCharactor::promoteObj)
    .field("promoteMan", &DialogCharactor::promoteMan)
    .field("topCanvas", &DialogCharactor::topCanvas)
    .field("gallery", &DialogCharactor::gallery);
SPLASH_METHOD(DialogCharactor, onCoinClick);

namespace {

// "hh:mm:ss", each part with a leading 0 below 10.
std::string clockText(std::int32_t seconds) {
  // 3725 seconds give "01:02:05", and a negative time gives "00:00:00". Hours do not wrap into
  // days: 100 hours read "100:00:00".
  seconds = std::max(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

MessageManager::funsig<> promoteHandler(DialogCharactor* dialog) {
  return MessageManager::funsig<>::bind(dialog, &DialogCharactor::onPromoteManCoinUnlock);
}

}  // namespace

void CharactorItemPromoteTop::start() {
  auto man = ManStyleManager::instance().getPromoteMan();
  // Without a promoted skin the header keeps the look it was built with and no countdown starts.
  if (!man) return;
  if (shortCut)
    shortCut->sprite =
        ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID);
  dialog_parts::setText(price, std::to_string(man->unlockValue));
  // The time left is begin + timePromote - now: an offer of 3600 s that began 100 s ago has 3500 s
  // to go.
  timeLeftValue =
      PrefManager::getManPromoteBeginTime() - Util::GetCurrentTime() + ManStyleManager::timePromote;
  startCoroutine(countdown());
}

engine::Routine CharactorItemPromoteTop::countdown() {
  while (true) {
    dialog_parts::setText(timeLeft, clockText(timeLeftValue));
    co_await engine::realSeconds(1.0f);
    --timeLeftValue;
    // "00:00:00" stands for its own second, then the value drops to -1 and the loop ends with that
    // text in place. The panel is not hidden from here.
    if (timeLeftValue < 0) co_return;
  }
}

void DialogCharactor::reOrderMan(std::vector<std::string>& ids,
                                 const std::vector<std::string>& unlocked) {
  // With b and d owned, a b c d becomes b d a c. The stable form is needed because a plain
  // partition may shuffle the ids within a group.
  std::stable_partition(ids.begin(), ids.end(), [&](const std::string& id) {
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
  });
}

void DialogCharactor::awake() {
  Dialog::awake();
  if (auto* ads = AdsControl::Instance()) {
    // Kept so that onDestroy removes the listener from the same object it was added to, if that
    // still exists.
    ads_ = engine::Ref<AdsControl>(ads);
    ads->onRewardVideoComplete.add(this, &DialogCharactor::onRewardVideoComplete);
  }
  MessageManager::instance().Subscribe(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK,
                                       promoteHandler(this));
}

void DialogCharactor::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogCharactor::onRewardVideoComplete);
  MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK,
                                         promoteHandler(this));
  Dialog::onDestroy();
}

void DialogCharactor::start() {
  Dialog::start();
  auto& skins = ManStyleManager::instance();
  auto* canvas = gameObject().getComponent<engine::Canvas>();
  const std::int32_t order = canvas ? canvas->sortingOrder : 0;
  if (auto promote = skins.getPromoteMan(); promote && promoteMan)
    DialogManUnlock::redeal(*promoteMan, order, promote->manID);
  // The offset stays below the 20 that OVER_CURRENT adds, so a dialog opened over the gallery also
  // covers this canvas: with the gallery at 20 it lies at 29 and the new dialog at 40.
  if (topCanvas) topCanvas->sortingOrder = order + 9;

  unlockMans = PrefManager::getUnlockedMan();
  showPromote(ManStyleManager::isHaveManPromote());

  std::vector<std::string> ids = skins.getManOrder();
  reOrderMan(ids, unlockMans);
  if (!parent) {
    engine::Log::error("skins", gameObject().path() + ": the gallery has no cell container");
    return;
  }
  for (const std::string& id : ids) {
    auto man = skins.getManByID(id);
    if (!man) continue;
    // The promoted skin has a kind of its own but no template, so it borrows the coin cell and is
    // bought through CharactorItemCoin.
    const std::int32_t kind =
        man->unlockType == ManConfig::TYPE_PROMOTE ? ManConfig::TYPE_COIN : man->unlockType;
    // The kind is used as the index, so the order of itemTemplates must match the ManConfig
    // values. A kind outside the list costs only its own cell; the rest of the gallery is still
    // built.
    if (kind < 0 || static_cast<std::size_t>(kind) >= itemTemplates.size()) {
      engine::Log::error("skins", "no gallery cell for unlock kind " + std::to_string(kind));
      continue;
    }
    engine::GameObject* cell =
        itemTemplates[static_cast<std::size_t>(kind)].instantiate(parent.get());
    if (!cell) continue;
    if (auto* item = cell->getComponent<CharactorItemBase>()) {
      item->manID = man->manID;
      item->unlockValue = man->unlockValue;
    }
    cell->transform().localScale({1, 1});
  }
}

void DialogCharactor::onRewardVideoComplete(const std::string& from) {
  // The event carries the origin of the video, and only one watched for the promotion earns the
  // skin.
  if (from != "Promote_manUI") return;
  auto promote = ManStyleManager::instance().getPromoteMan();
  if (!promote) return;
  PrefManager::unlockMan(promote->manID);
  PrefManager::setPromoteManUnlocked();
  DialogManUnlock::unlockManID = promote->manID;
  if (auto* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
  showPromote(false);
  // Makes the cells redraw, so that the promoted skin's cell stops showing as locked.
  MessageManager::instance().Publish(MessageManager::Event::MAN_CHANGE);
}

void DialogCharactor::onPromoteManCoinUnlock() {
  showPromote(false);
}

void DialogCharactor::showPromote(bool shown) {
  dialog_parts::setActive(promoteObj, shown);
  // The list grows at most once and is not shrunk again if the panel is shown later.
  if (shown || grown_ || !gallery || !promoteObj) return;
  auto* panel = promoteObj->getComponent<engine::RectTransform>();
  if (!panel) return;
  // The list's top edge moves up to the panel's top edge; its bottom edge stays.
  const float listTop = gallery->anchoredPosition.y + gallery->sizeDelta.y / 2;
  const float panelTop = panel->anchoredPosition.y + panel->sizeDelta.y / 2;
  const float grow = panelTop - listTop;
  if (grow <= 0) return;
  // Both positions are taken as centres in the same coordinates. A list at y 0 with height 800 has
  // its top at 400, a panel at y 500 with height 200 at 600. The list grows by 200 to 1000 and
  // moves up by 100, which keeps its bottom at -400.
  gallery->sizeDelta.y += grow;
  gallery->anchoredPosition.y += grow / 2;
  grown_ = true;
}

void DialogCharactor::onCoinClick() {
  if (auto* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
}
