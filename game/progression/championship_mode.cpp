/*
 * Runs the menu side of a championship: choosing the mode, drawing or taking the games, revealing
 * them one by one and starting the first stage. chooseMode stores the mode and its game count,
 * then hands over to the menu controller. The two picking methods fill or use a list of tile
 * numbers and start one reveal routine per game, and each reveal stores its game id under the key
 * that storedChampionshipGameId later reads. The last reveal also starts the stage.
 * H_ScrollListMenu is separate: it moves a menu tile under its list object.
 */
#include "game/progression/championship_mode.h"

#include <array>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/game_type.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"

namespace game::progression {

namespace {

using CM = ChampionshipMode;
using game::menu::setActive;

// The menu load draws this many times before the reset, leaving the last in `lastNumber`.
constexpr int kLoadDraws = 3;
constexpr float kStartingObjWait = 1.0f;  // after the last reveal
constexpr float kStageStartWait = 1.5f;   // after the starting object
const eng::Vector3 kCopyAt{-24.5f, 0, 0};
// The copy appears at scale 3 and is tweened down to 0.95 in an eighth of a second, which gives
// the reveal its stamp-like landing.
constexpr float kCopyScale = 3.0f;
constexpr float kCopyShownScale = 0.95f;
constexpr float kCopyShrinkSeconds = 0.125f;
// The copy's draw order inside its slot.
constexpr int kBackgroundDepth = -72, kCaptionDepth = 75, kCaptionShadowDepth = 74;

// One reveal: its slot list, its delay and what plays once all are shown.
struct RevealMode {
  // Pointers to members, not values: one static table serves every instance, and the slots and
  // delays set in the scene are read when a reveal runs.
  std::vector<ObjRef> CM::*slots;
  std::array<float CM::*, kSelectableGames> delays;
  int count;
};
const RevealMode& revealMode(int mode) {
  // Only three of the five delays are filled here; the other two are null member pointers, so a
  // reveal number must not exceed the mode's count.
  static const RevealMode kRandom{&CM::randomGameList,
                                  {&CM::randGameWaitTimer_1, &CM::randGameWaitTimer_2, &CM::randGameWaitTimer_3},
                                  kRandomGames};
  static const RevealMode kSelectable{
      &CM::selectableGameList,
      {&CM::selectableGameWaitTimer_1, &CM::selectableGameWaitTimer_2, &CM::selectableGameWaitTimer_3,
       &CM::selectableGameWaitTimer_4, &CM::selectableGameWaitTimer_5},
      kSelectableGames};
  return mode == kRandomGamesMode ? kRandom : kSelectable;
}

// These names are looked up in registerMethods, so a rename has to be made in both places.
constexpr std::array<const char*, kRandomGames> kRandomRoutines = {"randomGamesUIHandler_1", "randomGamesUIHandler_2",
                                                                   "randomGamesUIHandler_3"};
constexpr std::array<const char*, kSelectableGames> kSelectableRoutines = {
    "selectableGamesUIHandler_1", "selectableGamesUIHandler_2", "selectableGamesUIHandler_3",
    "selectableGamesUIHandler_4", "selectableGamesUIHandler_5"};

// A missing child or a child without a widget is passed over, since tiles need not have every
// caption.
void setDepth(eng::GameObject& root, std::string_view path, int depth) {
  eng::Transform* t = root.transform().Find(path);
  if (auto* w = t ? t->gameObject().GetComponent<eng::UIWidget>() : nullptr) w->depth = depth;
}

// A copy of the tile that only shows: no button, touch area or list anchoring.
eng::GameObject* displayCopy(eng::GameObject& tile, eng::Transform& slot) {
  eng::GameObject* copy = eng::Instantiate(tile, &slot);
  copy->name = tile.name;
  // The list anchoring has to go as well as the input: its Start would begin uiSliderAnchorer,
  // which would move the copy out of its slot and into the scroll list.
  for (eng::Behaviour* b : copy->GetComponents<eng::Behaviour>())
    if (dynamic_cast<eng::UIButton*>(b) || dynamic_cast<H_ScrollListMenu*>(b)) {
      b->setEnabled(false);
      eng::Destroy(b);
    }
  if (auto* box = copy->GetComponent<eng::BoxCollider>()) {
    box->setEnabled(false);
    eng::Destroy(box);
  }
  eng::Transform& t = copy->transform();
  t.setLocalPosition(kCopyAt);
  t.setLocalRotation(tile.transform().localRotation());
  t.setLocalScale(eng::Vector3::one() * kCopyScale);
  return copy;
}

}  // namespace

// The game number counts from 1 and is not range-checked, so the caller must keep it within the
// stored keys: game 1 reads entry 0. A stored value that gameTypeForId does not know yields no id
// and a warning naming the caller.
std::optional<int> storedChampionshipGameId(int game, std::string_view who) {
  std::string_view k = key::championShipGameIds[static_cast<size_t>(game - 1)];
  int id = eng::Prefs::GetInt(k);
  if (gameTypeForId(id)) return id;
  eng::Log::warning(std::string(who) + ": stored \"" + std::string(k) + "\" is " + std::to_string(id) +
                    ", no game id: no championship");
  return std::nullopt;
}

void ChampionshipMode::registerMethods(eng::MethodTable& m) {
  m.method("Cs_1_Random", &CM::Cs_1_Random);
  m.method("Cs_2_Selectable", &CM::Cs_2_Selectable);
  m.method("resetSelectableGamesMode", &CM::resetSelectableGamesMode);
  m.method("startingRandomPicking", &CM::startingRandomPicking);
  m.method("startingSelectablePicking", &CM::startingSelectablePicking);
  m.routine("randomGamesUIHandler_1", &CM::randomGamesUIHandler_1);
  m.routine("randomGamesUIHandler_2", &CM::randomGamesUIHandler_2);
  m.routine("randomGamesUIHandler_3", &CM::randomGamesUIHandler_3);
  m.routine("selectableGamesUIHandler_1", &CM::selectableGamesUIHandler_1);
  m.routine("selectableGamesUIHandler_2", &CM::selectableGamesUIHandler_2);
  m.routine("selectableGamesUIHandler_3", &CM::selectableGamesUIHandler_3);
  m.routine("selectableGamesUIHandler_4", &CM::selectableGamesUIHandler_4);
  m.routine("selectableGamesUIHandler_5", &CM::selectableGamesUIHandler_5);
}

// ---- the menu load ---------------------------------------------------------------------------

// Before the menu's own start, so nothing reads what an earlier championship left.
void ChampionshipMode::Awake() {
  // With two tiles or more, starting from 0 means the first load draw cannot be tile 0. The list
  // filled here is cleared by startingRandomPicking, but lastNumber carries over, so the first
  // real draw differs from the last load draw.
  lastNumber = 0;
  for (int i = 0; i < kLoadDraws; ++i) randBlockIds.push_back(drawTile());
  resetSelectableGamesMode();
}

// ---- the mode choice ------------------------------------------------------------------------------

void ChampionshipMode::Cs_1_Random() { chooseMode(kRandomGamesMode); }
void ChampionshipMode::Cs_2_Selectable() { chooseMode(kSelectableGamesMode); }

void ChampionshipMode::chooseMode(int mode) {
  // Ignores the press unless the menu controller says the championship panel is open.
  if (!menuController || !menuController->championShipModeOpenFlag) return;
  const bool random = mode == kRandomGamesMode;
  // Mode and count are stored before any menu call, so the start methods below can already read
  // them.
  eng::Prefs::SetInt(key::championshipMode, mode);
  eng::Prefs::SetInt(key::championshipMode_GameCount, random ? kRandomGames : kSelectableGames);
  eng::Log::info(random ? "championship Mode" : "championship Mode 2");
  menuController->championShipClose();
  menuController->ButtonClickPlay();
  if (random)
    menuController->startGameFULLChampionship();
  else
    menuController->startGameFULLChampionship2();
}

// ---- keys ---------------------------------------------------------------------------------------

void ChampionshipMode::resetSelectableGamesMode() {
  // Puts the stored keys and this component's own selection back to "no championship". Scores and
  // game ids are cleared together, so a new run cannot pair old scores with new games.
  eng::Prefs::SetInt(key::championshipMode, 0);
  eng::Prefs::SetInt(key::championshipMode_GameCount, 0);
  for (std::string_view k : key::championShipGameIds) eng::Prefs::SetInt(k, 0);
  for (std::string_view k : key::championShipPlayerScores) eng::Prefs::SetInt(k, 0);
  eng::Prefs::SetInt(key::championShipSelectableGamesMode, 0);
  csMaximumSelectableGameCount = kSelectableGames;
  currentSelectableSelectedGameCounter = 0;
  selectableBlockIds.clear();
}

// ---- the draw -------------------------------------------------------------------------------------

int ChampionshipMode::drawTile() {
  int n = menuController ? static_cast<int>(menuController->championshipPlayableGamesList.size()) : 0;
  // With one tile or none every draw repeats; the list is meant to hold all 21.
  if (n < 2) return 0;
  // Redraws only while the result equals the previous draw, so neighbours differ but a run such as
  // 4, 9, 4 is possible. The check above guarantees a second tile; with a single one this loop
  // would never end.
  int drawn = eng::Random::Range(0, n);
  while (drawn == lastNumber) drawn = eng::Random::Range(0, n);
  lastNumber = drawn;
  return drawn;
}

void ChampionshipMode::startingRandomPicking() {
  randBlockIds.clear();
  eng::Log::info("Player Count is = " + std::to_string(eng::Prefs::GetInt(key::playerCount)));
  for (int i = 0; i < kRandomGames; ++i) randBlockIds.push_back(drawTile());
  // Test entries replace the finished draw. They are list positions counted from 0, unlike the
  // selectable ones, which count from 1.
  if (csTestMode) randBlockIds = {csTestMode_Game_1, csTestMode_Game_2, csTestMode_Game_3};
  // All reveals start together, so each delay counts from this moment and not from the reveal
  // before it. The third must be the longest, because that reveal goes on to start the stage.
  for (const char* routine : kRandomRoutines) StartCoroutine(routine);
}

void ChampionshipMode::startingSelectablePicking() {
  eng::Log::info("Player Count is = " + std::to_string(eng::Prefs::GetInt(key::playerCount)));
  if (csTestMode)
    selectableBlockIds = {csSelectableTestMode_Game_1, csSelectableTestMode_Game_2, csSelectableTestMode_Game_3,
                          csSelectableTestMode_Game_4, csSelectableTestMode_Game_5};
  // Outside test mode the picks must already be in selectableBlockIds. As with the random reveals,
  // the delays run side by side, and the fifth must be the longest.
  for (const char* routine : kSelectableRoutines) StartCoroutine(routine);
}

// ---- the reveals ------------------------------------------------------------------------------------

eng::Routine CM::randomGamesUIHandler_1() { return reveal(kRandomGamesMode, 1); }
eng::Routine CM::randomGamesUIHandler_2() { return reveal(kRandomGamesMode, 2); }
eng::Routine CM::randomGamesUIHandler_3() { return reveal(kRandomGamesMode, 3); }
eng::Routine CM::selectableGamesUIHandler_1() { return reveal(kSelectableGamesMode, 1); }
eng::Routine CM::selectableGamesUIHandler_2() { return reveal(kSelectableGamesMode, 2); }
eng::Routine CM::selectableGamesUIHandler_3() { return reveal(kSelectableGamesMode, 3); }
eng::Routine CM::selectableGamesUIHandler_4() { return reveal(kSelectableGamesMode, 4); }
eng::Routine CM::selectableGamesUIHandler_5() { return reveal(kSelectableGamesMode, 5); }

// The tile of reveal k; null (logged) when the draw or the pick does not name one.
eng::GameObject* ChampionshipMode::revealTile(int mode, int k) {
  const std::vector<int>& entries = mode == kRandomGamesMode ? randBlockIds : selectableBlockIds;
  if (!menuController || k > static_cast<int>(entries.size())) {
    eng::Log::warning(eng::describe(*this) + ": no game for reveal " + std::to_string(k));
    return nullptr;
  }
  // Drawn entries count from 0 and picked ones from 1: entry 4 means tile 4 in the random mode but
  // tile 3 in the selectable one. A picked 0 becomes -1 and is turned away below.
  int i = entries[static_cast<size_t>(k - 1)] - (mode == kRandomGamesMode ? 0 : 1);
  const auto& tiles = menuController->championshipPlayableGamesList;
  if (i < 0 || i >= static_cast<int>(tiles.size()) || !tiles[static_cast<size_t>(i)]) {
    eng::Log::warning(eng::describe(*this) + ": reveal " + std::to_string(k) + " names no tile (" + std::to_string(i) +
                      ")");
    return nullptr;
  }
  return tiles[static_cast<size_t>(i)].get();
}

// Waits, plays the sound, then puts a copy of the tile into slot k. A missing tile or slot skips
// only the copy and the stored id; the sound still plays and the last reveal still starts the
// stage.
eng::Routine ChampionshipMode::reveal(int mode, int k) {
  const RevealMode& r = revealMode(mode);
  co_await eng::Wait(this->*r.delays[static_cast<size_t>(k - 1)]);
  if (menuController) menuController->popBurstSoundInstant();
  const std::vector<ObjRef>& slots = this->*r.slots;
  eng::GameObject* tile = revealTile(mode, k);
  eng::GameObject* slot = k <= static_cast<int>(slots.size()) ? slots[static_cast<size_t>(k - 1)].get() : nullptr;
  if (tile && slot) {
    eng::GameObject* copy = displayCopy(*tile, slot->transform());
    // The game id is the number in the tile's name, not its list position. A name that does not
    // parse leaves the key as it was.
    if (auto id = game::menu::parseInt(tile->name))
      eng::Prefs::SetInt(key::championShipGameIds[static_cast<size_t>(k - 1)], *id);
    eng::TweenScale::Begin(*copy, kCopyShrinkSeconds, eng::Vector3::one() * kCopyShownScale);
    // The random mode hides the slot's own question mark; the selectable mode hides the selection
    // row on the copy, so the tile in the list keeps its own.
    eng::Transform* hidden = mode == kRandomGamesMode ? slot->transform().Find("csQuestionmarkText")
                                                      : copy->transform().Find("selectedCsGameRow");
    if (hidden) hidden->gameObject().SetActive(false);
    setDepth(*copy, "Background", kBackgroundDepth);
    setDepth(*copy, "Caption_players", kCaptionDepth);
    setDepth(*copy, "Caption_players/Caption_playersShad", kCaptionShadowDepth);
  } else if (!slot) {
    // Only the missing slot is reported here, since revealTile has already logged a missing tile.
    eng::Log::warning(eng::describe(*this) + ": no reveal slot " + std::to_string(k));
  }
  // The last reveal is told by its number, not by the others having finished. From here the
  // starting object appears after 1 second and the stage loads 1.5 seconds later, 2.5 in all.
  if (k != r.count) co_return;
  co_await eng::Wait(kStartingObjWait);
  setActive(championShipStartingObj, true);
  co_await eng::Wait(kStageStartWait);
  if (menuController) menuController->championShipSceneLoad_StartStage();
}

// ---- list anchoring -----------------------------------------------------------------------------------

void H_ScrollListMenu::registerMethods(eng::MethodTable& m) {
  m.routine("uiSliderAnchorer", &H_ScrollListMenu::uiSliderAnchorer);
}

void H_ScrollListMenu::Start() { StartCoroutine("uiSliderAnchorer"); }

eng::Routine H_ScrollListMenu::uiSliderAnchorer() {
  // Waiting for the end of the frame gives objects set up during this frame time to exist before
  // the search by name.
  co_await eng::EndOfFrame();
  eng::GameObject* list = eng::GameObject::Find(thisUIObjName);
  if (!list) {
    eng::Log::warning(eng::describe(*this) + ": no active object \"" + thisUIObjName + "\" to anchor to");
    // There is no second attempt: the tile stays under its present parent.
    co_return;
  }
  transform().SetParent(&list->transform(), true);
}

}  // namespace game::progression
