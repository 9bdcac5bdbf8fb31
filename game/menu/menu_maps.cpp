// Map choice of Tanks and Combat, gold purchases of settings pages and maps, the two gate
// panels (not enough gold, level too low), the map choice when a game is selected and the
// gun pose of the menu's armed figures.
#include <array>
#include <optional>
#include <string>

#include "engine/media/animator.h"
#include "game/core/game_type.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_table.h"
#include "game/menu/match_settings.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/gold_purse.h"

namespace game::menu {

namespace {

using MC = MenuController;

constexpr float kPanelFade = 0.3f;
// One price for every settings page, whichever of the three games it belongs to; maps have their
// own price list.
constexpr int kSettingsPagePrice = 200;
constexpr float kMapButtonScale = 3.0f;
constexpr float kMapButtonChosen = 3.18f;
// An offset, not a position: markMap adds it to a marker to push it far out of view, while
// kMarkerShown is set outright.
const eng::Vector3 kMarkerAway{5000, 5000, 5000};
const eng::Vector3 kMarkerShown{42.3f, -20, -58};
constexpr float kGunPoseDelay = 0.1f;

// The two games with maps; map m's lock key is at m - 1, its lock button at m - 2.
struct MapGame {
  MapGameId id;
  std::string_view mapKey;
  std::span<const std::string_view> lockKeys;
  std::string_view boughtCountKey;
  ObjRef MC::*panel;
  bool MC::*flag;
  ObjList MC::*buttons;
  ObjList MC::*lockButtons;
};
const std::array<MapGame, 2> kMapGames = {{
    {MapGameId::Tanks, key::tankGameMap, key::tankMapLockStatus, key::tankMapBoughtCount, &MC::tankMapSelectPanel,
     &MC::tankMapSelectOpenFlag, &MC::tankMapButtons, &MC::tankMapLockButtons},
    {MapGameId::Combat, key::combatGameMap, key::combatMapLockStatus, key::combatMapBoughtCount,
     &MC::combatMapSelectPanel, &MC::combatMapSelectOpenFlag, &MC::combatMapButtons, &MC::combatMapLockButtons},
}};
// The id's numeric value is the index, so the entries of kMapGames must stay in the order of
// MapGameId.
const MapGame& mapGame(MapGameId id) { return kMapGames[static_cast<size_t>(id)]; }

// The game types whose stored map the game page takes up.
struct StoredMap {
  GameType gameType;
  std::string_view mapKey;
};
// Only these four types replace gameMap when a game is selected; for other types
// updateLocalGameMapSets leaves the field as it was.
constexpr std::array<StoredMap, 4> kStoredMaps = {{{GameType::Tanks, key::tankGameMap},
                                                   {GameType::Combat, key::combatGameMap},
                                                   {GameType::Racing, key::racingGameMap},
                                                   {GameType::Parking, key::parkingGameMap}}};

}  // namespace

// ---- choosing and marking maps -------------------------------------------------------------

void MenuController::selectMap(MapGameId id, const std::string& Count) {
  // Text that does not parse returns here, before the pref, gameMap or the buttons are touched.
  std::optional<int> m = parseInt(Count);
  if (!m) return;
  const MapGame& game = mapGame(id);
  // Pref and field are both built from the parsed number rather than from the raw text, so they
  // hold the same string. The buttons are then marked from the stored copy.
  eng::Prefs::SetString(game.mapKey, std::to_string(*m));
  gameMap = std::to_string(*m);
  markMap(id, eng::Prefs::GetString(game.mapKey));
}
void MenuController::SelectTankMap(const std::string& Count) { selectMap(MapGameId::Tanks, Count); }
void MenuController::SelectCombatMap(const std::string& Count) { selectMap(MapGameId::Combat, Count); }

// Works in two passes: every button is set back to plain, then the one for map m is enlarged,
// rotated and given its marker. Nothing is stored, so it can be called just to redraw.
void MenuController::markMap(MapGameId id, const std::string& Count) {
  std::optional<int> m = parseInt(Count);
  if (!m) return;
  const ObjList& buttons = this->*mapGame(id).buttons;
  for (const ObjRef& b : buttons) {
    if (!b) continue;
    b->transform().setLocalScale(eng::Vector3::one() * kMapButtonScale);
    setRotationTween(b.get(), false);
    // The offset is added on each call, so a marker left unchosen keeps moving: from x 42.3 it
    // goes to 5042.3, then to 10042.3. Setting kMarkerShown outright brings it back however often
    // it was pushed away.
    if (eng::Transform* marker = b->transform().Find("selectedSprite"))
      marker->setLocalPosition(marker->localPosition() + kMarkerAway);
  }
  // Checked after the reset pass, so a number outside the list leaves no map marked.
  if (*m < 1 || *m > static_cast<int>(buttons.size())) return;
  eng::GameObject* chosen = buttons[static_cast<size_t>(*m - 1)].get();
  if (!chosen) return;
  chosen->transform().setLocalScale(eng::Vector3::one() * kMapButtonChosen);
  setRotationTween(chosen, true);
  if (eng::Transform* marker = chosen->transform().Find("selectedSprite")) marker->setLocalPosition(kMarkerShown);
}
void MenuController::UpdateTankMapPanel(const std::string& Count) { markMap(MapGameId::Tanks, Count); }
void MenuController::UpdateCombatMapPanel(const std::string& Count) { markMap(MapGameId::Combat, Count); }

void MenuController::tankMapPanelOpen() {
  if (tankMapSelectOpenFlag) return;
  // Marks from the gameMap field, not from the pref; updateLocalGameMapSets and selectMap are what
  // bring that field in line with the stored map.
  markMap(MapGameId::Tanks, gameMap);
  openPanel(tankMapSelectPanel, tankMapSelectOpenFlag, kPanelFade);
}
void MenuController::combatMapPanelOpen() {
  if (combatMapSelectOpenFlag) return;
  // The armed figures get their weapon pose each time this panel opens; the routine waits a moment
  // before it touches their animators.
  StartCoroutine("menuCombatPlayerGunAnimNum");
  markMap(MapGameId::Combat, gameMap);
  openPanel(combatMapSelectPanel, combatMapSelectOpenFlag, kPanelFade);
}
void MenuController::tankMapPanelClose() { closePanel(tankMapSelectPanel, tankMapSelectOpenFlag, kPanelFade); }
void MenuController::combatMapPanelClose() {
  closePanel(combatMapSelectPanel, combatMapSelectOpenFlag, kPanelFade);
}

// ---- purchases ---------------------------------------------------------------------------------

// A paid item opens for good: its lock key clears, its lock marker goes, the gold is taken.
void MenuController::unlockBought(std::string_view lockKey, const ObjList& markers, int marker, int price) {
  // The price is not checked here: callers compare it with the purse first. A marker index outside
  // the list only skips hiding the marker; the item is still unlocked and paid for.
  eng::Prefs::SetInt(lockKey, 0);
  if (marker >= 0 && static_cast<size_t>(marker) < markers.size()) setActive(markers[static_cast<size_t>(marker)], false);
  progression::spendGold(price);
  ButtonBuyPlay();
}

void MenuController::buySettingsPage(SettingsGameId id, const std::string& SettingsId) {
  const SettingsGame& game = settingsGame(id);
  std::optional<int> n = parseInt(SettingsId);
  // While the game's panel is closed nothing is bought, and this test comes before the range
  // check, so such a call does not log a warning either.
  if (!(this->*game.flag)) return;
  if (!n || *n < 1 || *n > static_cast<int>(game.pages.size())) {
    eng::Log::warning("MenuController: \"" + SettingsId + "\" is no settings page of " + std::string(game.gameType));
    return;
  }
  // Exactly 200 gold is enough; with 199 the gate panel is asked for and neither the lock key nor
  // the purse changes.
  if (progression::purseGold() < kSettingsPagePrice) {
    inInsuffGoldPanelOpen();
    if (id == SettingsGameId::Sumos) eng::Log::debug("ye2");
    return;
  }
  // Page n uses index n - 1 for both its lock key and its lock object: page 3 clears the key of
  // pages[2] and hides lock object 2.
  unlockBought(game.pages[static_cast<size_t>(*n - 1)].lockKey, this->*game.lockObjects, *n - 1, kSettingsPagePrice);
}
void MenuController::buyTankGameSettings(const std::string& SettingsId) { buySettingsPage(SettingsGameId::Tanks, SettingsId); }
void MenuController::buySumoGameSettings(const std::string& SettingsId) { buySettingsPage(SettingsGameId::Sumos, SettingsId); }
void MenuController::buyCombatGameSettings(const std::string& SettingsId) {
  buySettingsPage(SettingsGameId::Combat, SettingsId);
}

void MenuController::buyMap(MapGameId id, const std::string& Map_id) {
  const MapGame& game = mapGame(id);
  std::optional<int> m = parseInt(Map_id);
  if (!(this->*game.flag)) return;
  // Map 1 is free; paid maps are 2 to 6, each with a price.
  if (!m || *m < 2 || *m > static_cast<int>(game.lockKeys.size()) ||
      *m > static_cast<int>(tankMapGoldList.size())) {
    eng::Log::warning("MenuController: \"" + Map_id + "\" is no map to buy");
    return;
  }
  // Both games take their prices from tankMapGoldList, so a change to that list changes the Combat
  // maps too.
  int price = tankMapGoldList[static_cast<size_t>(*m - 1)];
  if (progression::purseGold() < price) {
    inInsuffGoldPanelOpen();
    eng::Log::debug("ye2");
    return;
  }
  // The count of bought maps grows only once the gold is known to suffice.
  eng::Prefs::SetInt(game.boughtCountKey, eng::Prefs::GetInt(game.boughtCountKey) + 1);
  // Map 1 has a lock key but no lock button, hence the two offsets: buying map 3 clears
  // lockKeys[2] and hides lock button 1.
  unlockBought(game.lockKeys[static_cast<size_t>(*m - 1)], this->*game.lockButtons, *m - 2, price);
}
void MenuController::buyTankGameMaps(const std::string& Map_id) { buyMap(MapGameId::Tanks, Map_id); }
void MenuController::buyCombatGameMaps(const std::string& Map_id) { buyMap(MapGameId::Combat, Map_id); }

// ---- gate panels -------------------------------------------------------------------------------

void MenuController::inInsuffGoldPanelOpen() {
  // The gate panels stay shut while the daily reward is open. A purchase refused at that moment is
  // still refused, only without the panel.
  if (!dailyRewardOpenFlag) openPanel(clickInsuffGoldPanel, inInsuffGoldOpenFlag, kPanelFade);
}
void MenuController::inInsuffLevelPanelOpen() {
  if (!dailyRewardOpenFlag) openPanel(clickInsuffLevelPanel, inInsuffLevelOpenFlag, kPanelFade);
}
void MenuController::levelNeededPanelOpen(int level) {
  inInsuffLevelPanelOpen();
  // The labels are written even when the daily reward kept the panel shut. Text and shadow are
  // separate objects and must get the same string.
  const std::string text = "LEVEL " + std::to_string(level);
  setLabel(LevelLevelAmounth, text);
  setLabel(LevelLevelAmounthShad, text);
}
void MenuController::inInsuffGoldPanelClose() { closePanel(clickInsuffGoldPanel, inInsuffGoldOpenFlag, kPanelFade); }
// Unlike the gold gate, closing this one leads on to levelExpandedPanelOpen.
void MenuController::inInsuffLevelPanelClose() {
  closePanel(clickInsuffLevelPanel, inInsuffLevelOpenFlag, kPanelFade);
  levelExpandedPanelOpen();
}

// ---- the map of the selected game and the figures' gun pose --------------------------------------

void MenuController::updateLocalGameMapSets() {
  // With no valid stored game type the optional is empty and equals no entry, so gameMap keeps its
  // value.
  const std::optional<GameType> type = storedGameType();
  for (const StoredMap& s : kStoredMaps)
    if (type == s.gameType) gameMap = eng::Prefs::GetString(s.mapKey);
}

eng::Routine MenuController::menuCombatPlayerGunAnimNum() {
  // The pause comes before the figures are looked at, so callers may start the routine just before
  // or after showing them.
  co_await eng::Wait(kGunPoseDelay);
  // Entry 0 is left out and at most entries 1 to 21 are posed; a shorter list ends the loop early,
  // and empty entries or those without an animator are passed over.
  for (size_t i = 1; i <= 21 && i < menuCombatPlayers.size(); ++i)
    if (const ObjRef& g = menuCombatPlayers[i])
      if (auto* a = g->GetComponentInChildren<eng::Animator>(true)) a->SetInteger("WeaponType_int", 1);
}

}  // namespace game::menu
