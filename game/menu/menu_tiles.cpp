// The game tiles and the game page: the tile press by mode, the page with its title,
// preview and light, the way back to the tiles, the black fade, the decorative runner and
// the tile list's scroll value.
#include <string>

#include "engine/media/animator.h"
#include "engine/media/light.h"
#include "engine/physics/colliders.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_table.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"

namespace game::menu {

namespace {

constexpr float kListAway = 10000.0f;  // along z: the tile list leaves the view
constexpr float kTimedRewardsFade = 0.3f;
constexpr float kTitleScale = 2.25f;
constexpr float kTitlePop = 4.0f;
constexpr float kTitlePopSeconds = 0.15f;
const eng::Vector3 kShown{0, 0, 0};
const eng::Vector3 kParkedNear{100, 0, 0};
const eng::Vector3 kParkedFar{5000, 0, 0};

// The decorative runner walks between these x, turning at each end.
struct RunnerLeg {
  float toX;
  float turnY;
};
// One full round takes 10.5 seconds: 5 to walk to x -535, 0.25 to turn to 90 degrees, then the
// same again to x -430.4 and -90 degrees.
constexpr RunnerLeg kRunnerLegs[] = {{-535.0f, 90.0f}, {-430.4f, -90.0f}};
constexpr float kRunnerWalk = 5.0f, kRunnerTurn = 0.25f, kRunnerSpeed = 0.6f;

// The move is relative to where the list stands, so calls must come in pairs: selectGameNum adds
// kListAway and resetSelectGameNum takes it off. Two moves the same way in a row would leave the
// list 10000 units out of place.
void moveListZ(const ObjRef& wrapper, float dz) {
  if (!wrapper) return;
  eng::Transform& t = wrapper->transform();
  t.setLocalPosition(t.localPosition() + eng::Vector3{0, 0, dz});
}

eng::UIScrollBar* scrollBarOf(const ObjRef& g) { return g ? g->GetComponent<eng::UIScrollBar>() : nullptr; }

}  // namespace

// ---- the tile press --------------------------------------------------------------------------

void MenuController::selectGame(eng::GameObject* tile) {
  if (!tile) return;
  // The object's name is the only link from a tile to its game: a tile named "12" opens game 12,
  // and a name that is not a whole number ends here with a warning.
  std::optional<int> id = parseInt(tile->name);
  if (!id) {
    eng::Log::warning("MenuController: the tile \"" + tile->name + "\" is not named by a game id");
    return;
  }
  // Tournament mode is tested first, so while it is on the championship setting is not even read.
  // Without it, setting 0 opens the game page, 1 makes the tile a championship pick, and other
  // values ignore the press.
  if (eng::Prefs::GetInt(key::tournamentMode) == 1) {
    eng::UILabel* caption = childLabel(tile, "Caption_players");
    // The caption must be stored before tournamentModePanelIn runs, because the panel takes its
    // heading from this key. A tile without the caption stores an empty heading.
    eng::Prefs::SetString(key::lastSelectedTournamentGameName, caption ? caption->text() : std::string());
    eng::Prefs::SetInt(key::tournament_Game_Id, *id);
    eng::Log::debug("Tournament Game Id = " + std::to_string(*id));
    callOwn(*this, "tournamentModePanelIn");
    ButtonClickPlay();
    return;
  }
  int mode = eng::Prefs::GetInt(key::championShipSelectableGamesMode);
  if (mode == 0) {
    eng::Prefs::SetInt(key::championshipMode, 0);
    StartCoroutine("selectGameNum", eng::Arg(*id));
    setActive(DailyRewardOpenButton, false);
    ButtonClickPlay();
    // Stopping first restarts the delay, so a wait left over from an earlier press cannot enable
    // the way back too soon for this one.
    StopCoroutine("canClickResetGamesNum");
    StartCoroutine("canClickResetGamesNum");
  } else if (mode == 1) {
    takeChampionshipPick(*tile, *id);
  }
}

// ---- the game page ------------------------------------------------------------------------

eng::Routine MenuController::selectGameNum(int currentGameId) {
  float T = blackFadeEffectTime;
  StartCoroutine("blackFadeEffect");
  moveListZ(Scroll_UIRoot_Wrapper, kListAway);
  setTouchArea(Scroll_UIRoot_BgObj.get(), false);
  fadeNamed("TimedRewards_Landscape", 0, kTimedRewardsFade);
  setActive(championShipUIButtonObj, false);
  setActive(tournamentModeButton, false);
  inSpecificMenuUI = true;
  // blackFadeEffect also waits 2 T before it starts to clear, so the cameras and buttons below
  // change while the screen is still black.
  co_await eng::Wait(2 * T);

  setActive(camSelect, false);
  setActive(camGameUI, true);
  setActive(inUIGameBackButton, true);
  setActive(STARTMATCH_MiniGamesSingle, true);
  killTweens();
  eng::Prefs::SetInt(key::currentGameId, currentGameId);
  // An id without a row still opens the page and is stored as the current game, but title, light,
  // game type and previews then stay as they were.
  if (const GameRow* row = gameRow(currentGameId)) {
    for (const char* name : {"currentMiniGameName", "currentMiniGameNameShad"})
      setLabel(eng::GameObject::Find(name), row->title);
    if (eng::GameObject* title = eng::GameObject::Find("currentMiniGameName")) {
      // The title starts at 2.25 * 4 = 9 times its size and shrinks to 2.25 within 0.15 seconds.
      // The start scale has to be set before the tween, which runs from the current one.
      title->transform().setLocalScale(eng::Vector3::one() * (kTitleScale * kTitlePop));
      eng::Tween::scale(title->transform(), kTitleScale, kTitlePopSeconds);
    }
    if (directionalSceneLight)
      if (auto* light = directionalSceneLight->GetComponent<eng::Light>()) light->intensity = row->lightIntensity;
    eng::Log::debug("MenuController: game page " + std::string(gameTypeName(row->type)));
    eng::Prefs::SetString(key::gameType, gameTypeName(row->type));
    gameType = eng::Prefs::GetString(key::gameType);
    placePreviews(currentGameId);
  }
  updateLocalGameMapSets();
}

void MenuController::placePreview(std::string_view name, eng::Vector3 at) {
  eng::GameObject* preview = findInScene(name);
  if (!preview) return;
  // A placement is a zero-length move: the preview is there at once.
  eng::Tween::localMove(preview->transform(), at, 0).setEase(easeCam);
}

// Puts the chosen preview at the origin and parks the others beside it: x 100 for ids up to
// kNearParkedPreviews, x 5000 for the rest. Game 1 also keeps "Parking_Scale" at 100, whatever its
// id.
void MenuController::placePreviews(int gameId) {
  const GameRow* shown = gameRow(gameId);
  for (const GameRow& row : gameRows()) {
    bool near = row.id <= kNearParkedPreviews || (gameId == 1 && row.preview == "Parking_Scale");
    // The chosen row is recognised by address, so gameRow must return a pointer into the same
    // table that gameRows walks; a copy would never match and no preview would be shown.
    placePreview(row.preview, &row == shown ? kShown : near ? kParkedNear : kParkedFar);
  }
}

void MenuController::resetSelectGame() {
  // The flag lets one press through. It is cleared below and set again by canClickResetGamesNum
  // after the next tile press, so a double tap cannot move the list back twice.
  if (!canClickResetGames) return;
  eng::Log::debug("MenuController: back to the tiles");
  ButtonClickPlay();
  // Previews with ids up to kNearParkedPreviews are not moved here; they keep their place until
  // placePreviews runs for the next game.
  for (const GameRow& row : gameRows())
    if (row.id > kNearParkedPreviews) placePreview(row.preview, kParkedFar);
  StartCoroutine("resetSelectGameNum");
  canClickResetGames = false;
}

eng::Routine MenuController::resetSelectGameNum() {
  float T = blackFadeEffectTime;
  for (const char* name : {"currentMiniGameName", "currentMiniGameNameShad"})
    setLabel(eng::GameObject::Find(name), "");
  StartCoroutine("blackFadeEffect");
  // Black is full after 0.5 T, so at T the cameras can swap unseen. The second wait ends at 2 T,
  // when the black begins to clear and the list has to be back in view.
  co_await eng::Wait(T);
  setActive(DailyRewardOpenButton, true);
  setActive(camSelect, true);
  setActive(camGameUI, false);
  setActive(inUIGameBackButton, false);
  setActive(STARTMATCH_MiniGamesSingle, false);
  co_await eng::Wait(T);
  moveListZ(Scroll_UIRoot_Wrapper, -kListAway);
  setTouchArea(Scroll_UIRoot_BgObj.get(), true);
  fadeNamed("TimedRewards_Landscape", 1, kTimedRewardsFade);
  setActive(championShipUIButtonObj, true);
  setActive(tournamentModeButton, true);
  inSpecificMenuUI = false;
}

eng::Routine MenuController::canClickResetGamesNum() {
  // The page is set up 2 T after the press; the extra 0.1 seconds keeps the way back closed until
  // selectGameNum has finished its changes.
  co_await eng::Wait(2 * blackFadeEffectTime + 0.1f);
  canClickResetGames = true;
}

// Black rises during the first 0.5 T, holds until 2 T and clears by 3 T, while blackFadeEffect2
// fades the opposite way. canChangeMenu comes back at 2 T, when the clearing starts, not when it
// ends.
eng::Routine MenuController::blackFadeEffect() {
  float T = blackFadeEffectTime;
  canChangeMenu = false;
  eng::GameObject* black = eng::GameObject::Find("blackFadeEffect");
  fadeTo(black, 1, 0.5f * T);
  fadeTo(blackFadeEffect2, 0, 0.5f * T);
  co_await eng::Wait(2 * T);
  fadeTo(black, 0, T);
  fadeTo(blackFadeEffect2, 1, T);
  canChangeMenu = true;
}

// The runner walks for as long as the menu lives; one routine loops instead of restarting.
eng::Routine MenuController::menuRunRunnerNum() {
  for (;;) {
    for (const RunnerLeg& leg : kRunnerLegs) {
      if (!menuRunRunnerObj) co_return;
      if (eng::Transform* guy = menuRunRunnerObj->transform().Find("SumoGuy"))
        if (auto* a = guy->gameObject().GetComponent<eng::Animator>()) a->SetFloat("Speed_f", kRunnerSpeed);
      eng::Tween::localMoveX(menuRunRunnerObj->transform(), leg.toX, kRunnerWalk).setEase(eng::Ease::Linear);
      co_await eng::Wait(kRunnerWalk);
      // The runner can be destroyed during the five-second walk, so it is tested again before the
      // turn.
      if (!menuRunRunnerObj) co_return;
      eng::Tween::localRotate(menuRunRunnerObj->transform(), {0, leg.turnY, 0}, kRunnerTurn);
      co_await eng::Wait(kRunnerTurn);
    }
  }
}

// They ask for routines the class never had, so they change nothing.
void MenuController::ChangeGameLeft() {
  if (canChangeMenu) StartCoroutine("ChangeGameLeftNum");
}
void MenuController::ChangeGameRight() {
  if (canChangeMenu) StartCoroutine("ChangeGameRightNum");
}

float MenuController::scrollBarValue() const {
  auto* bar = scrollBarOf(mainGamesScrollBar_);
  return bar ? bar->value() : 0.0f;
}
void MenuController::setScrollBarValue(float v) {
  if (auto* bar = scrollBarOf(mainGamesScrollBar_)) bar->setValue(v);
}

void MenuController::moveScrollBar(float to) {
  // The old tween is killed before the bar is looked up, so two tweens never pull at the value
  // together and none keeps running when the bar is missing.
  tweenScrollBar.kill();
  if (!scrollBarOf(mainGamesScrollBar_)) return;
  // Both callbacks look the bar up on each call, so losing it midway does no harm. They capture
  // this, which is why the tween is linked to the controller's life.
  tweenScrollBar = eng::Tween::to([this] { return scrollBarValue(); }, [this](float v) { setScrollBarValue(v); }, to,
                                  tweenScrollBartime)
                       .linkTo(*this);
}

}  // namespace game::menu
