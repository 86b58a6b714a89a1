/*
 * Keeps the level catalogue and the current position in one process-wide State that ready() fills
 * on first access. The play operations move the section and level indices, and playGame turns them
 * into a scene name and hands it to the scene cover. Star sums are cached here and corrected by
 * differences when STARS_UPDATE arrives. The level index may stand outside its section between
 * operations; playGame clamps it before use.
 */
#include "core/level_manager.hpp"

#include <algorithm>
#include <cstddef>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "core/section_config.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/section_controller.hpp"

namespace {

constexpr const char* kCategory = "LevelManager";
constexpr const char* kConfigPath = "LevelConfig/sectionConfig";

using Section = LevelManager::Section;

struct State {
  bool initialised = false;
  std::vector<Section> levelData = {};
  std::int32_t sectionIndex = 0;
  std::int32_t levelIndex = 0;
  std::int32_t totalStars = 0;
  std::int32_t totalStarGeted = 0;
  std::string lastSceneName = {};
  std::int32_t sameLevelCount = 0;
};

State& state() {
  static State s;
  return s;
}

MessageManager::funsig<std::int32_t> starUpdateHandler() {
  return MessageManager::funsig<std::int32_t>::bind(&LevelManager::onStarUpdate);
}

std::int32_t levelCount(const Section& section) {
  return static_cast<std::int32_t>(section.sceneName.size());
}

std::int32_t storedStars(std::int32_t sectionIndex, const Section& section) {
  std::int32_t sum = 0;
  for (std::int32_t level = 0; level < levelCount(section); ++level)
    sum += PrefManager::getStar(sectionIndex, level);
  return sum;
}

void initialise(State& s) {
  // Set first, so a ready() reached during the set-up returns this state and does not begin again.
  // It also means a missing configuration is not retried: the catalogue simply stays empty.
  s.initialised = true;
  s.levelData.clear();
  MessageManager::instance().Subscribe(MessageManager::Event::STARS_UPDATE, starUpdateHandler());

  auto text = engine::Resources::loadText(kConfigPath);
  if (!text) {
    engine::Log::error(kCategory, std::string(kConfigPath) + " is missing: no levels to play");
    return;
  }
  std::size_t lineNumber = 0;
  for (std::string_view line : SectionConfig::splitLines(*text)) {
    auto section = SectionConfig::parseLine(line, ++lineNumber);
    if (!section) continue;
    // The record keys stars by the position in levelData (the index every screen uses), not
    // by the line number, so the sums agree with what the win dialog stores.
    auto index = static_cast<std::int32_t>(s.levelData.size());
    section->starGeted = storedStars(index, *section);
    section->totalStars = 3 * levelCount(*section);
    s.totalStarGeted += section->starGeted;
    s.totalStars += section->totalStars;
    s.levelData.push_back(std::move(*section));
  }
}

State& ready() {
  State& s = state();
  if (!s.initialised) initialise(s);
  return s;
}

void loadScene(const std::string& name) {
  SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
  if (cover == nullptr) {
    // Without the cover the change is abrupt, but the player still gets the scene.
    engine::Log::error(kCategory, "no SceneAnimCoverManager; loading " + name + " uncovered");
    engine::SceneManager::loadScene(name);
    return;
  }
  cover->loadScene(name);
}

}  // namespace

const std::vector<Section>& LevelManager::levelData() {
  return ready().levelData;
}
std::int32_t LevelManager::sectionIndex() {
  return ready().sectionIndex;
}
void LevelManager::sectionIndex(std::int32_t value) {
  ready().sectionIndex = value;
}
std::int32_t LevelManager::levelIndex() {
  return ready().levelIndex;
}
void LevelManager::levelIndex(std::int32_t value) {
  ready().levelIndex = value;
}
std::int32_t LevelManager::totalStars() {
  return ready().totalStars;
}
std::int32_t LevelManager::totalStarGeted() {
  return ready().totalStarGeted;
}
const std::string& LevelManager::lastSceneName() {
  return ready().lastSceneName;
}
std::int32_t LevelManager::sameLevelCount() {
  return ready().sameLevelCount;
}

// With the name "Cave" and scene numbers {4, 7}, level index 1 gives "Cave_7": the suffix is the
// stored scene number, not the position.
std::string LevelManager::levelSceneName(const Section& section, std::int32_t levelIndex) {
  if (levelIndex < 0 || levelIndex >= levelCount(section)) return {};
  return section.name + "_" +
         std::to_string(section.sceneName[static_cast<std::size_t>(levelIndex)]);
}

void LevelManager::playGame() {
  State& s = ready();
  const Section& section = getCurrentSection();
  std::int32_t count = levelCount(section);
  // This test has to come before the clamp, whose upper bound would otherwise be -1, below its
  // lower bound.
  if (count == 0) {
    engine::Log::error(
        kCategory, "section " + std::to_string(s.sectionIndex) + " has no levels: nothing to play");
    return;
  }
  // After the last level of the last section playNext leaves the index equal to the count; with 10
  // levels, 10 becomes 9 here.
  s.levelIndex = std::clamp(s.levelIndex, 0, count - 1);
  std::string sceneName = levelSceneName(section, s.levelIndex);
  // The count is updated before the load because the new scene's HintUI reads it. Screens opened
  // through loadScene alone do not touch lastSceneName, so a detour over "Section" does not break
  // a run of repeats.
  if (sceneName == s.lastSceneName) {
    ++s.sameLevelCount;
  } else {
    s.sameLevelCount = 0;
    s.lastSceneName = sceneName;
  }
  loadScene(sceneName);
}

void LevelManager::playNext() {
  State& s = ready();
  ++s.levelIndex;
  if (s.levelIndex < levelCount(getCurrentSection())) {
    playGame();
    return;
  }
  // An empty catalogue also ends here, since 0 >= -1.
  if (s.sectionIndex >= getSectionCount() - 1) {
    // Everything is played; levelIndex stays one past the last level.
    loadScene("Section");
    return;
  }
  // The position moves on even if the new section turns out to be locked, so the section screen
  // opens with that section as the current one.
  ++s.sectionIndex;
  s.levelIndex = 0;
  if (getCurrentSection().unlockStarCount <= s.totalStarGeted) {
    playGame();
  } else {
    SectionController::showStarUnlockTip = true;
    loadScene("Section");
  }
}

// Searches from the last section down and takes the first that is open by stars and either has
// progress of its own or follows a finished section. If section 1 has no progress and section 0
// has 10 levels, an unlock level of 10 in section 0 gives 1, while 9 falls through to 0. The loop
// stops above 0, which keeps i - 1 valid.
std::int32_t LevelManager::continueSectionIndex() {
  State& s = ready();
  for (auto i = getSectionCount() - 1; i > 0; --i) {
    const Section& section = s.levelData[static_cast<std::size_t>(i)];
    if (section.unlockStarCount > s.totalStarGeted) continue;  // still locked
    if (PrefManager::getUnlockLevel(i) != 0) return i;
    const Section& before = s.levelData[static_cast<std::size_t>(i - 1)];
    if (PrefManager::getUnlockLevel(i - 1) >= levelCount(before)) return i;
  }
  return 0;
}

std::int32_t LevelManager::getContinueSectionIndex() {
  State& s = ready();
  s.sectionIndex = continueSectionIndex();
  return s.sectionIndex;
}

void LevelManager::continueGamePlay() {
  State& s = ready();
  s.sectionIndex = getContinueSectionIndex();
  s.levelIndex = PrefManager::getUnlockLevel(s.sectionIndex);
  std::int32_t count = levelCount(getCurrentSection());
  // A finished section's unlock level can equal its level count, so 10 of 10 replays index 9. An
  // empty section gives -1, but playGame returns before using it.
  if (s.levelIndex >= count) s.levelIndex = count - 1;
  playGame();
}

std::int32_t LevelManager::getLevelCountBeforeSection(std::int32_t sectionIndex) {
  const State& s = ready();
  // An index past the end counts the whole catalogue, and a negative one gives 0.
  std::int32_t end = std::min(sectionIndex, getSectionCount());
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < end; ++i)
    count += levelCount(s.levelData[static_cast<std::size_t>(i)]);
  return count;
}

std::string LevelManager::getLevelName() {
  const State& s = ready();
  // With 10 levels in section 0, level index 2 of section 1 is "13": 10 + 2 + 1.
  return std::to_string(getLevelCountBeforeSection(s.sectionIndex) + s.levelIndex + 1);
}

std::string LevelManager::getAnalyticLevelName() {
  const State& s = ready();
  std::string name = getCurrentSection().name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name + "-" + std::to_string(s.levelIndex + 1);
}

const Section& LevelManager::getSection(std::int32_t index) {
  const State& s = ready();
  if (s.levelData.empty()) {
    // Callers get a reference, so the empty section must outlive the call.
    static const Section none;
    return none;
  }
  if (index < 0 || index >= getSectionCount()) index = 0;
  return s.levelData[static_cast<std::size_t>(index)];
}

std::int32_t LevelManager::getSectionCount() {
  return static_cast<std::int32_t>(ready().levelData.size());
}

const Section& LevelManager::getCurrentSection() {
  return getSection(ready().sectionIndex);
}

void LevelManager::onStarUpdate(std::int32_t index) {
  State& s = ready();
  if (index < 0 || index >= getSectionCount()) {
    engine::Log::warning(kCategory, "STARS_UPDATE for unknown section " + std::to_string(index));
    return;
  }
  Section& section = s.levelData[static_cast<std::size_t>(index)];
  std::int32_t sum = storedStars(index, section);
  // Only the change is added: a section going from 12 to 14 stars raises the total by 2, and a
  // repeated event adds 0.
  s.totalStarGeted += sum - section.starGeted;
  section.starGeted = sum;
}

void LevelManager::resetForTests() {
  // Uses state() and not ready(), so a reset never loads the catalogue just to drop it.
  // Unsubscribing first keeps the next initialise from registering the handler twice.
  State& s = state();
  if (s.initialised)
    MessageManager::instance().Unsubscribe(MessageManager::Event::STARS_UPDATE,
                                           starUpdateHandler());
  s = State{};
}
