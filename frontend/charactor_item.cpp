/*
 * Runs the cells of the skin gallery: each shows its skin as locked, owned or worn and turns a tap
 * into wearing or unlocking it. awake subscribes the cell to MAN_CHANGE and start draws it once;
 * later messages redraw it through onManSelected. onClick decides by the state of lockedObj, not
 * by the preferences, and leaves the unlocking to the virtual canClickUnlock and unlock. Coin
 * cells override both, while level and video cells add only a progress display.
 */
#include "frontend/charactor_item.hpp"

#include <algorithm>

#include "core/hint_helpter.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/coins.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/button.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"
#include "frontend/dialog_parts.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(CharactorItemBase)
    .field("manImg", &CharactorItemBase::manImg)
    .field("manID", &CharactorItemBase::manID)
    .field("unlockValue", &CharactorItemBase::unlockValue)
    .field("lockedObj", &CharactorItemBase::lockedObj)
    .field("unlockedObj", &CharactorItemBase::unlockedObj)
    .field("inUseObj", &CharactorItemBase::inUseObj)
    .field("normal", &CharactorItemBase::normal)
    .field("unlocked", &CharactorItemBase::unlocked)
    .field("inUse", &CharactorItemBase::inUse);
SPLASH_COMPONENT(CharactorItemCoin)
    .base<CharactorItemBase>()
    .field("priceTxt", &CharactorItemCoin::priceTxt);
SPLASH_COMPONENT(CharactorItemDaily).base<CharactorItemBase>();
SPLASH_COMPONENT(CharactorItemLottery).base<CharactorItemBase>();
SPLASH_COMPONENT(CharactorItemLevel)
    .base<CharactorItemBase>()
    .field("progressTxt", &CharactorItemLevel::progressTxt)
    .field("progressImg", &CharactorItemLevel::progressImg);
SPLASH_COMPONENT(CharactorItemVideo)
    .base<CharactorItemBase>()
    .field("progressTxt", &CharactorItemVideo::progressTxt)
    .field("progressImg", &CharactorItemVideo::progressImg);

namespace {

using dialog_parts::setActive;

// Subscribe and Unsubscribe both take their handler from here, so the two bindings stay alike.
MessageManager::funsig<> selectedHandler(CharactorItemBase* item) {
  return MessageManager::funsig<>::bind(item, &CharactorItemBase::onManSelected);
}

bool isUnlocked(const std::string& id) {
  const auto ids = PrefManager::getUnlockedMan();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void playButton() {
  SoundManager::Instance()->playSound(SoundManager::Sound::button);
}

// ShowDialog has no parameter for the skin, so the id travels in a static that must be set before
// the dialog is built.
void celebrate(const std::string& id) {
  DialogManUnlock::unlockManID = id;
  if (auto* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
}

void showProgress(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Image>& image,
                  std::int32_t done, std::int32_t needed) {
  const std::int32_t shown = std::min(done, needed);
  dialog_parts::setText(text, std::to_string(shown) + "/" + std::to_string(needed));
  if (image)
    image->fillAmount = needed > 0 ? static_cast<float>(shown) / static_cast<float>(needed) : 1.0f;
}

}  // namespace

void CharactorItemBase::awake() {
  bg = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
  MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, selectedHandler(this));
}

void CharactorItemBase::onDestroy() {
  MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, selectedHandler(this));
}

// DialogCharactor writes manID and unlockValue after instantiating the cell, so they are first
// read here and not in awake.
void CharactorItemBase::start() {
  if (manImg)
    manImg->sprite =
        ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, manID);
  onManSelected();
  if (auto* button = gameObject().getComponent<engine::Button>())
    button->onClick.add(this, &CharactorItemBase::onClick);
}

// An owned skin shows one of unlockedObj and inUseObj, a locked one neither. Since onClick tests
// lockedObj, this redraw also decides what the next tap does.
void CharactorItemBase::onManSelected() {
  if (isUnlocked(manID)) {
    setActive(lockedObj, false);
    const bool worn = PrefManager::getManStyle() == manID;
    if (bg) bg->sprite = worn ? inUse : unlocked;
    setActive(unlockedObj, !worn);
    setActive(inUseObj, worn);
  } else {
    setActive(lockedObj, true);
    setActive(unlockedObj, false);
    setActive(inUseObj, false);
    if (bg) bg->sprite = normal;
  }
}

// Unlocking does not put the skin on, so the cell goes to owned and wearing it takes another tap.
void CharactorItemBase::showUnlocked() {
  setActive(lockedObj, false);
  setActive(inUseObj, false);
  setActive(unlockedObj, true);
  if (bg) bg->sprite = unlocked;
}

void CharactorItemBase::onClick() {
  // A cell with no lockedObj assigned counts as owned.
  if (!lockedObj || !lockedObj->activeSelf()) {
    playButton();
    ManStyleManager::instance().changeManStyle(manID);
  } else if (HintHelpter::openEdit) {
    // With openEdit set, a tap unlocks a skin of any kind directly, without asking canClickUnlock
    // or charging coins.
    playButton();
    PrefManager::unlockMan(manID);
    celebrate(manID);
    showUnlocked();
  } else if (canClickUnlock()) {
    playButton();
    // A false result, such as too few coins, leaves the cell locked.
    if (unlock()) showUnlocked();
  }
}

void CharactorItemCoin::start() {
  CharactorItemBase::start();
  dialog_parts::setText(priceTxt, std::to_string(unlockValue));
}

bool CharactorItemCoin::unlock() {
  // Owned already (a second gallery, a tap that beat the refresh): never charge again.
  if (isUnlocked(manID)) return true;
  // A balance equal to the price is enough: 500 coins buy a skin that costs 500.
  if (PrefManager::getCoin() < unlockValue) {
    if (ChannelController::channel != ChannelController::CHANNEL_CHINA)
      if (auto* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "NoCoins");
    return false;
  }
  Coins::updateCoin(-unlockValue, "unlockMan");
  PrefManager::unlockMan(manID);
  celebrate(manID);
  auto promote = ManStyleManager::instance().getPromoteMan();
  // Buying the promoted skin also ends its offer; the message makes an open DialogCharactor hide
  // the promotion panel.
  if (promote && promote->manID == manID) {
    PrefManager::setPromoteManUnlocked();
    MessageManager::instance().Publish(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK);
  }
  return true;
}

// The progress is read once, so the text does not follow levels passed while the cell exists.
void CharactorItemLevel::start() {
  CharactorItemBase::start();
  showProgress(progressTxt, progressImg, PrefManager::getLevelPassed(), unlockValue);
}

void CharactorItemVideo::start() {
  CharactorItemBase::start();
  showProgress(progressTxt, progressImg, PrefManager::getVideoWatchedCount(), unlockValue);
}
