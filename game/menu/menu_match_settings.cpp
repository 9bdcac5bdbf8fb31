// Per-player match settings of Tanks, Sumos and Combat: the panels and their pages, the
// sliders that write the tuning arrays, the band labels, and the player-count figures.
#include <array>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/core/tuning_array.h"
#include "game/menu/match_settings.h"
#include "game/menu/menu_ui.h"

namespace game::menu {

namespace {

using MC = MenuController;
using Save = void (MC::*)(eng::GameObject*);

// A row's place is its page number minus one. The same index is used for the lock object and is
// passed to saveSlider by the setSaveTank methods, so moving a row means changing those too. The
// four holders stand in player order, and the cast picks the one-argument overload of each save
// method.
const std::array<SettingsPage, 4> kTankPages = {{
    {"Speed", "tankSpeedBar", key::tankForwardSpeed, key::tankSettingsLockStatus[0], &MC::setTankSpeedButton,
     {&MC::setTank1Speed, &MC::setTank2Speed, &MC::setTank3Speed, &MC::setTank4Speed}, "setSaveTankSpeed",
     static_cast<Save>(&MC::setSaveTankSpeed)},
    {"Rotate", "tankRotateBar", key::tankRotateSpeed, key::tankSettingsLockStatus[1], &MC::setTankRotateButton,
     {&MC::setTank1Rotate, &MC::setTank2Rotate, &MC::setTank3Rotate, &MC::setTank4Rotate}, "setSaveTankRotate",
     static_cast<Save>(&MC::setSaveTankRotate)},
    {"Size", "tankSizeBar", key::tankSize, key::tankSettingsLockStatus[2], &MC::setTankSizeButton,
     {&MC::setTank1Size, &MC::setTank2Size, &MC::setTank3Size, &MC::setTank4Size}, "setSaveTankSize",
     static_cast<Save>(&MC::setSaveTankSize)},
    {"ReloadTime", "tankReloadTimeBar", key::tankReloadTime, key::tankSettingsLockStatus[3],
     &MC::setTankReloadButton,
     {&MC::setTank1ReloadTime, &MC::setTank2ReloadTime, &MC::setTank3ReloadTime, &MC::setTank4ReloadTime},
     "setSaveTankReloadTime", static_cast<Save>(&MC::setSaveTankReloadTime)},
}};
// Sumos has no reload time, so its page numbers end at 3 and a request for page 4 shows nothing.
const std::array<SettingsPage, 3> kSumoPages = {{
    {"Speed", "sumoSpeedBar", key::sumoForwardSpeed, key::sumoSettingsLockStatus[0], &MC::setSumoSpeedButton,
     {&MC::setSumo1Speed, &MC::setSumo2Speed, &MC::setSumo3Speed, &MC::setSumo4Speed}, "setSaveSumoSpeed",
     static_cast<Save>(&MC::setSaveSumoSpeed)},
    {"Rotate", "sumoRotateBar", key::sumoRotateSpeed, key::sumoSettingsLockStatus[1], &MC::setSumoRotateButton,
     {&MC::setSumo1Rotate, &MC::setSumo2Rotate, &MC::setSumo3Rotate, &MC::setSumo4Rotate}, "setSaveSumoRotate",
     static_cast<Save>(&MC::setSaveSumoRotate)},
    {"Size", "sumoSizeBar", key::sumoSize, key::sumoSettingsLockStatus[2], &MC::setSumoSizeButton,
     {&MC::setSumo1Size, &MC::setSumo2Size, &MC::setSumo3Size, &MC::setSumo4Size}, "setSaveSumoSize",
     static_cast<Save>(&MC::setSaveSumoSize)},
}};
// Same page order as Tanks: speed, rotation, size, reload time. The indices 0 to 3 in the
// setSaveCombat methods rely on it.
const std::array<SettingsPage, 4> kCombatPages = {{
    {"Speed", "combatSpeedBar", key::combatForwardSpeed, key::combatSettingsLockStatus[0],
     &MC::setCombatSpeedButton,
     {&MC::setCombat1Speed, &MC::setCombat2Speed, &MC::setCombat3Speed, &MC::setCombat4Speed},
     "setSaveCombatSpeed", static_cast<Save>(&MC::setSaveCombatSpeed)},
    {"Rotate", "combatRotateBar", key::combatRotateSpeed, key::combatSettingsLockStatus[1],
     &MC::setCombatRotateButton,
     {&MC::setCombat1Rotate, &MC::setCombat2Rotate, &MC::setCombat3Rotate, &MC::setCombat4Rotate},
     "setSaveCombatRotate", static_cast<Save>(&MC::setSaveCombatRotate)},
    {"Size", "combatSizeBar", key::combatSize, key::combatSettingsLockStatus[2], &MC::setCombatSizeButton,
     {&MC::setCombat1Size, &MC::setCombat2Size, &MC::setCombat3Size, &MC::setCombat4Size}, "setSaveCombatSize",
     static_cast<Save>(&MC::setSaveCombatSize)},
    {"ReloadTime", "combatReloadTimeBar", key::combatReloadTime, key::combatSettingsLockStatus[3],
     &MC::setCombatReloadButton,
     {&MC::setCombat1ReloadTime, &MC::setCombat2ReloadTime, &MC::setCombat3ReloadTime,
      &MC::setCombat4ReloadTime},
     "setSaveCombatReloadTime", static_cast<Save>(&MC::setSaveCombatReloadTime)},
}};

// settingsGame indexes this by the id's numeric value, so the entries must follow the order of
// SettingsGameId. The second text is compared with the current gameType, the third is the stem
// from which holder names are built.
const std::array<SettingsGame, 3> kGames = {{
    {SettingsGameId::Tanks, "Tanks", "Tank", &MC::tankMatchSettingsPanel, &MC::tankMatchSettingsPanelOpenFlag,
     &MC::tankSettings_LockObjects, kTankPages},
    {SettingsGameId::Sumos, "Sumos", "Sumo", &MC::sumoMatchSettingsPanel, &MC::sumoMatchSettingsPanelOpenFlag,
     &MC::sumoSettings_LockObjects, kSumoPages},
    {SettingsGameId::Combat, "Combat", "Combat", &MC::combatMatchSettingsPanel,
     &MC::combatMatchSettingsPanelOpenFlag, &MC::combatSettings_LockObjects, kCombatPages},
}};

constexpr float kPanelFade = 0.3f;
constexpr float kTabScale = 2.75f;
// The tab of the page on show is enlarged from 2.75 to 3.0, and its rotation tween runs.
constexpr float kTabScaleShown = 3.0f;
const eng::Color kBandActive{1, 1, 1, 1};
const eng::Color kBandInactive{0.627451f, 0.627451f, 0.627451f, 1};

// The band labels of a slider, slow to fast, and the value range of each.
struct Band {
  std::string_view label;
  float from, to;  // from <= Val < to (the last band includes 1)
};
constexpr std::array<Band, 3> kBands = {{{"slowText", 0.0f, 0.4f}, {"normalText", 0.4f, 0.6f}, {"fastText", 0.6f, 1.0f}}};

}  // namespace

std::span<const SettingsGame> settingsGames() { return kGames; }
const SettingsGame& settingsGame(SettingsGameId id) { return kGames[static_cast<size_t>(id)]; }

// For the Tank stem, player 2 and the Speed page this gives "setTank2Speed". saveSlider compares
// the result with the name of the slider's parent object, so renaming such an object in the scene
// would stop its slider from saving.
std::string holderName(const SettingsGame& game, const SettingsPage& page, int player) {
  return "set" + std::string(game.stem) + std::to_string(player) + std::string(page.quantity);
}

// Gives null for an empty holder or one without the page's slider child; callers test for that.
eng::GameObject* sliderOf(const ObjRef& holder, const SettingsPage& page) {
  eng::Transform* t = holder ? holder->transform().Find(page.slider) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

// Without a slider control the default tuning value is returned, so a caller cannot tell a missing
// control from one that stands at the default.
float sliderValue(eng::GameObject* slider) {
  auto* bar = slider ? slider->GetComponent<eng::UISlider>() : nullptr;
  return bar ? bar->value() : kTuningDefault;
}

// ---- panels ------------------------------------------------------------------------------------

void MenuController::openSettingsPanel(SettingsGameId id) {
  const SettingsGame& game = settingsGame(id);
  // A second open request returns here, which also keeps the page the player is on instead of
  // jumping back to page 1.
  if (this->*game.flag) return;
  // The page is shown before the flag is set, so its slider refresh stores nothing.
  showSettingsPage(id, "1");
  openPanel(this->*game.panel, this->*game.flag, kPanelFade);
}

void MenuController::closeSettingsPanel(SettingsGameId id) {
  const SettingsGame& game = settingsGame(id);
  closePanel(this->*game.panel, this->*game.flag, kPanelFade);
}

void MenuController::TankMatchSettingsPanelOpen() { openSettingsPanel(SettingsGameId::Tanks); }
void MenuController::SumoMatchSettingsPanelOpen() { openSettingsPanel(SettingsGameId::Sumos); }
void MenuController::CombatMatchSettingsPanelOpen() { openSettingsPanel(SettingsGameId::Combat); }
void MenuController::TankMatchSettingsPanelClose() { closeSettingsPanel(SettingsGameId::Tanks); }
void MenuController::SumoMatchSettingsPanelClose() { closeSettingsPanel(SettingsGameId::Sumos); }
void MenuController::CombatMatchSettingsPanelClose() { closeSettingsPanel(SettingsGameId::Combat); }

void MenuController::infoMatchSettingsPanelOpen() {
  if (!infoMatchSettingsOpenFlag) openPanel(infoMatchSettingsPanel, infoMatchSettingsOpenFlag, kPanelFade);
}
void MenuController::infoMatchSettingsPanelClose() {
  closePanel(infoMatchSettingsPanel, infoMatchSettingsOpenFlag, kPanelFade);
}
void MenuController::infoAboutGamePanelOpen(eng::GameObject*) {
  if (!infoAboutGameFlag) openPanel(infoAboutGamePanel, infoAboutGameFlag, kPanelFade);
}
void MenuController::infoAboutGamePanelClose() { closePanel(infoAboutGamePanel, infoAboutGameFlag, kPanelFade); }

// ---- pages -------------------------------------------------------------------------------------

void MenuController::showSettingsPage(SettingsGameId id, const std::string& Count) {
  // Hides every page of the game first and then shows page n, so at most one page is visible
  // however often this is called. An unusable Count ends with all tabs plain and all holders and
  // locks hidden.
  const SettingsGame& game = settingsGame(id);
  std::optional<int> n = parseInt(Count);
  for (const SettingsPage& page : game.pages) {
    if (eng::GameObject* tab = (this->*page.tab).get()) {
      tab->transform().setLocalScale(eng::Vector3::one() * kTabScale);
      setRotationTween(tab, false);
    }
    for (auto holder : page.holders) setActive(this->*holder, false);
  }
  for (const ObjRef& lock : this->*game.lockObjects) setActive(lock, false);
  // A page appears only while its own game is the current one; for another game the call just
  // clears the panel.
  if (gameType != game.gameType) return;
  if (!n || *n < 1 || *n > static_cast<int>(game.pages.size())) return;
  const SettingsPage& page = game.pages[static_cast<size_t>(*n - 1)];
  if (eng::GameObject* tab = (this->*page.tab).get()) {
    tab->transform().setLocalScale(eng::Vector3::one() * kTabScaleShown);
    setRotationTween(tab, true);
  }
  // One stored array holds the values of all players for this page's quantity, and holder i
  // belongs to player i + 1.
  PlayerTuning values = readPlayerTuning(eng::Prefs::store(), page.arrayKey);
  for (size_t i = 0; i < page.holders.size(); ++i) {
    const ObjRef& holder = this->*page.holders[i];
    setActive(holder, true);
    // When pages change while the panel is open, a change reported by the slider reaches
    // saveSlider. That does no harm to the stored tuning, since the value set is the one just read
    // for the same player.
    if (eng::GameObject* slider = sliderOf(holder, page))
      if (auto* bar = slider->GetComponent<eng::UISlider>()) bar->setValue(values[i]);
  }
  const ObjList& locks = this->*game.lockObjects;
  // Only a lock key of exactly 1 shows the lock. unlockBought writes 0, so a bought page stays
  // open on later visits.
  if (eng::Prefs::GetInt(page.lockKey) == 1 && static_cast<size_t>(*n - 1) < locks.size())
    setActive(locks[static_cast<size_t>(*n - 1)], true);
}

void MenuController::UpdateTankMatchSettings(const std::string& Count) { showSettingsPage(SettingsGameId::Tanks, Count); }
void MenuController::UpdateSumoMatchSettings(const std::string& Count) { showSettingsPage(SettingsGameId::Sumos, Count); }
void MenuController::UpdateCombatMatchSettings(const std::string& Count) {
  showSettingsPage(SettingsGameId::Combat, Count);
}

// ---- sliders -------------------------------------------------------------------------------------

void MenuController::saveSlider(SettingsGameId id, int pageIndex, eng::GameObject* obj, float Val) {
  // Here pageIndex starts at 0 and comes from the fixed numbers in the setSave methods, so it is
  // not range-checked. The Count of showSettingsPage starts at 1.
  const SettingsGame& game = settingsGame(id);
  // While the panel is closed a slider change stores nothing, leaves the band labels alone and
  // makes no click. openSettingsPanel depends on this when it fills the sliders before opening.
  if (!(this->*game.flag)) return;
  const SettingsPage& page = game.pages[static_cast<size_t>(pageIndex)];
  // The player is found from the name of the slider's parent. On the Tanks size page a parent
  // named "setTank3Size" matches player 3, so element 2 is written.
  eng::Transform* parent = obj ? obj->transform().parent() : nullptr;
  for (int player = 1; parent && player <= kSeatCount; ++player) {
    if (parent->gameObject().name != holderName(game, page, player)) continue;
    // The players share one stored array, so it is read, changed in one place and written back
    // whole; writing from fresh values would wipe the other players' settings.
    PlayerTuning values = readPlayerTuning(eng::Prefs::store(), page.arrayKey);
    values[static_cast<size_t>(player - 1)] = Val;
    writeTuningArray(eng::Prefs::store(), page.arrayKey, values);
    break;
  }
  // Runs even when no holder name matched: the label and the click respond, but nothing is stored.
  SetGameSettingsLabel(obj, Val);
  ButtonClickPlay();
}

// In this and the following methods the number is the page's place in the game's table, not the
// page number shown to the player.
void MenuController::setSaveTankSpeed(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Tanks, 0, o, v); }
void MenuController::setSaveTankRotate(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Tanks, 1, o, v); }
void MenuController::setSaveTankSize(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Tanks, 2, o, v); }
void MenuController::setSaveTankReloadTime(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Tanks, 3, o, v); }
void MenuController::setSaveSumoSpeed(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Sumos, 0, o, v); }
void MenuController::setSaveSumoRotate(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Sumos, 1, o, v); }
void MenuController::setSaveSumoSize(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Sumos, 2, o, v); }
// Combat index 3 is reload time, as with Tanks; Sumos stops at 2.
void MenuController::setSaveCombatSpeed(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Combat, 0, o, v); }
void MenuController::setSaveCombatRotate(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Combat, 1, o, v); }
void MenuController::setSaveCombatSize(eng::GameObject* o, float v) { saveSlider(SettingsGameId::Combat, 2, o, v); }
void MenuController::setSaveCombatReloadTime(eng::GameObject* o, float v) {
  saveSlider(SettingsGameId::Combat, 3, o, v);
}
// The sliders' change lists pass the slider; its value is the new one.
void MenuController::setSaveTankSpeed(eng::GameObject* o) { setSaveTankSpeed(o, sliderValue(o)); }
// These one-argument forms are the ones the page tables point to. They read the slider's current
// value and pass it to the two-argument form, where the checks and the storing happen.
void MenuController::setSaveTankRotate(eng::GameObject* o) { setSaveTankRotate(o, sliderValue(o)); }
void MenuController::setSaveTankSize(eng::GameObject* o) { setSaveTankSize(o, sliderValue(o)); }
void MenuController::setSaveTankReloadTime(eng::GameObject* o) { setSaveTankReloadTime(o, sliderValue(o)); }
void MenuController::setSaveSumoSpeed(eng::GameObject* o) { setSaveSumoSpeed(o, sliderValue(o)); }
void MenuController::setSaveSumoRotate(eng::GameObject* o) { setSaveSumoRotate(o, sliderValue(o)); }
void MenuController::setSaveSumoSize(eng::GameObject* o) { setSaveSumoSize(o, sliderValue(o)); }
void MenuController::setSaveCombatSpeed(eng::GameObject* o) { setSaveCombatSpeed(o, sliderValue(o)); }
void MenuController::setSaveCombatRotate(eng::GameObject* o) { setSaveCombatRotate(o, sliderValue(o)); }
void MenuController::setSaveCombatSize(eng::GameObject* o) { setSaveCombatSize(o, sliderValue(o)); }
void MenuController::setSaveCombatReloadTime(eng::GameObject* o) { setSaveCombatReloadTime(o, sliderValue(o)); }

void MenuController::SetGameSettingsLabel(eng::GameObject* obj, float Val) {
  // Written as a negated range test so that a NaN is refused along with values below 0 or above 1;
  // comparing the other way round would let it through.
  if (!obj || !(Val >= 0.0f && Val <= 1.0f)) return;
  for (size_t i = 0; i < kBands.size(); ++i) {
    const Band& b = kBands[i];
    // At 0.5 only the middle band matches. At 1.0 the test against the upper edge fails for all
    // three, and the position check is what makes the last band active.
    bool active = Val >= b.from && (Val < b.to || i + 1 == kBands.size());
    eng::Transform* t = obj->transform().Find(b.label);
    // A slider without one of the labels still gets its other labels updated.
    if (!t) continue;
    setColor(&t->gameObject(), active ? kBandActive : kBandInactive);
    setRotationTween(&t->gameObject(), active);
  }
}

void MenuController::resetTankGameSettings() {
  const SettingsGame& game = settingsGame(SettingsGameId::Tanks);
  // All pages are stored as defaults before any slider is touched. A change reported by a slider
  // later on then works on arrays that are already reset and cannot bring back an old value.
  for (const SettingsPage& page : game.pages) writeTuningArray(eng::Prefs::store(), page.arrayKey, kDefaultTuning);
  for (const SettingsPage& page : game.pages) {
    PlayerTuning values = readPlayerTuning(eng::Prefs::store(), page.arrayKey);
    for (size_t i = 0; i < page.holders.size(); ++i) {
      // Covers every page, not just the visible one, so a hidden page already stands at its
      // defaults when it is next shown. Lock keys are left alone: a reset neither locks nor
      // unlocks a page.
      eng::GameObject* slider = sliderOf(this->*page.holders[i], page);
      if (!slider) continue;
      if (auto* bar = slider->GetComponent<eng::UISlider>()) bar->setValue(values[i]);
      // The text is fixed rather than worked out from values[i], so a change to the default tuning
      // needs a change here as well.
      if (eng::Transform* label = slider->transform().Find("Label")) setLabel(&label->gameObject(), "50%");
    }
  }
}

// Left without effect, as the Sumos page has always been.
void MenuController::resetSumoGameSettings() {}

// ---- player-count figures ------------------------------------------------------------------------

void MenuController::disablePlayerCountCustomObjects() {
  // Clears the figures of every family, whatever the current game type. UpdatePlayerCount calls
  // this first and then shows the one family it needs.
  for (const ObjList& set : playerCountFigures)
    for (const ObjRef& figure : set) setActive(figure, false);
}

}  // namespace game::menu
