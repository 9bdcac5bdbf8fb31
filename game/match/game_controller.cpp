// The controller's scene load and start, its frame loop, its calls by name and the helpers
// every other part of it uses.
#include "game/match/game_controller.h"

#include <utility>

#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "engine/services/ads.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/championship_handler.h"
#include "game/match/ui_steps.h"
#include "game/minigames/common/pawn.h"
#include "game/minigames/joystick/joystick_keys.h"
#include "game/progression/ads.h"

namespace game::match {

using eng::Prefs;

// ---- calls by name ------------------------------------------------------------------------------------

template <size_t... I>
void GameController::registerEnds(eng::MethodTable& m, std::index_sequence<I...>) {
  ((m.method(std::string(endRow(static_cast<GameType>(I)).dispatcher),
             &GameController::endGameAs<static_cast<GameType>(I)>),
    m.routine(std::string(endRow(static_cast<GameType>(I)).routine),
              &GameController::endSequenceOf<static_cast<GameType>(I)>)),
   ...);
}

// Fills the table through which code and coroutines reach the controller by string, so each name
// must match its callers' spelling: fishUpdate starts "fishSpawn" this way, and endGame starts
// "championShipGameEnd". Coroutines are entered with routine, plain calls with method. Routines
// started from a direct call, such as downCountdown and CoShowTweenMotion1, need no entry here.
void GameController::registerMethods(eng::MethodTable& m) {
  using GC = GameController;
  // start
  m.routine("StartGame", &GC::StartGame);
  m.routine("startRunGameInit", &GC::startRunGameInit);
  m.method("startIndicatorPlayer", &GC::startIndicatorPlayer);
  m.method("playerControlButtonsOut", &GC::playerControlButtonsOut);
  m.method("playerControlButtonsIn", &GC::playerControlButtonsIn);
  m.method("PlayStartDc", &GC::PlayStartDc);
  m.method("PlayStart321_", &GC::PlayStart321_);
  // pawn callbacks
  m.method("clickTutorialDone", &GC::clickTutorialDone);
  m.method("clickTutorialDead", &GC::clickTutorialDead);
  m.method("_scoredInfoUpdate", &GC::_scoredInfoUpdate);
  // _scoredInfoUpdate starts this one by name and hands it the scorer, which the routine ignores:
  // it only moves the banner, while the caller sets the text and colour.
  m.routine("_scoredInfoUpdateNum", &GC::_scoredInfoUpdateNum);
  m.method("playBallHitSound", &GC::playBallHitSound);
  m.method("playBallHitCollideSound", &GC::playBallHitCollideSound);
  m.method("playGameClick", &GC::playGameClick);
  m.method("playGameClick2", &GC::playGameClick2);
  m.method("ShakeCam", &GC::ShakeCam);
  m.method("ShakeCamDirek", &GC::ShakeCamDirek);
  m.method("failIndicatorPlayer", &GC::failIndicatorPlayer);
  m.method("resetFailIndicatorPlayer", &GC::resetFailIndicatorPlayer);
  m.method("playClick", &GC::playClick);
  // pause and return
  m.method("rematchVideoPanelOpen", &GC::rematchVideoPanelOpen);
  m.method("rematchVideoPanelClose", &GC::rematchVideoPanelClose);
  m.method("RestartRound", &GC::RestartRound);
  m.method("externalRestartGame", &GC::externalRestartGame);
  m.routine("panelDeaktif", &GC::panelDeaktif);
  m.method("stopFunction", &GC::stopFunction);
  m.method("contiuneFunction", &GC::contiuneFunction);
  m.method("backButtonOutFunction", &GC::backButtonOutFunction);
  m.method("backButtonInFunction", &GC::backButtonInFunction);
  m.method("ReturnMenuFunction", &GC::ReturnMenuFunction);
  m.method("areyouSureReturnMenuinTournamentOpen", &GC::areyouSureReturnMenuinTournamentOpen);
  m.method("z_areyouSureReturnMenuinTournamentClose", &GC::z_areyouSureReturnMenuinTournamentClose);
  m.method("z_areyouSureReturnMenuinTournamentYes", &GC::z_areyouSureReturnMenuinTournamentYes);
  // rounds and scores
  m.method("sumoGameRoundEnd", &GC::sumoGameRoundEnd);
  m.routine("sumoGameRoundEndNum", &GC::sumoGameRoundEndNum);
  m.method("reflexGameRoundPos", &GC::reflexGameRoundPos);
  m.method("reflexGameRoundNeg", &GC::reflexGameRoundNeg);
  m.method("racingGameRound", &GC::racingGameRound);
  m.method("motoCrossGameRound", &GC::motoCrossGameRound);
  m.method("monsterTrucksGameRound", &GC::monsterTrucksGameRound);
  m.method("soccerGameRound", &GC::soccerGameRound);
  m.routine("soccerGameRoundNum", &GC::soccerGameRoundNum);
  m.method("stealGameRound", &GC::stealGameRound);
  m.routine("stealGameRoundNum", &GC::stealGameRoundNum);
  m.routine("stealGameRoundNum2", &GC::stealGameRoundNum2);
  m.method("chickenGameRound", &GC::chickenGameRound);
  m.routine("chickenGameRoundNum", &GC::chickenGameRoundNum);
  m.method("basketballGameRound", &GC::basketballGameRound);
  m.routine("basketballGameRoundNum", &GC::basketballGameRoundNum);
  m.method("runGameRoundEnd", &GC::runGameRoundEnd);
  // Reflex fish
  m.method("resetFishes", &GC::resetFishes);
  // fishUpdate starts itself again by this name at the end of each pass, so a pass lasts 1.2 plus
  // a random 0.25 to 5.25 seconds and the loop ends if the name no longer matches.
  m.routine("fishUpdate", &GC::fishUpdate);
  // The name also serves to stop the jump: resetFishesNum calls StopCoroutine("fishSpawn") before
  // it puts the fish back, or a running jump would go on moving them.
  m.routine("fishSpawn", &GC::fishSpawn);
  m.routine("resetFishesNum", &GC::resetFishesNum);
  // end
  registerEnds(m, std::make_index_sequence<static_cast<size_t>(kGameTypeCount)>{});
  m.method("setWinnerName", &GC::setWinnerName);
  m.method("checkAdAvailable", &GC::checkAdAvailable);
  m.method("playEndGame", &GC::playEndGame);
  m.method("playEndGameBasketball", &GC::playEndGameBasketball);
  m.method("setChampionshipEndGameTextLanguges", &GC::setChampionshipEndGameTextLanguges);
  // gold and experience
  m.method("GoldVerExternal", &GC::GoldVerExternal);
  m.method("watchVideo3xGainGold", &GC::watchVideo3xGainGold);
  m.method("PlayGoldBigWin", &GC::PlayGoldBigWin);
  m.method("PlayGoldBigWin_3x", &GC::PlayGoldBigWin_3x);
  m.method("goldBarLabelsUpdate", &GC::goldBarLabelsUpdate);
  m.method("goldBarLabelsRegularUpdate", &GC::goldBarLabelsRegularUpdate);
  m.method("levelBonusSoundInstant", &GC::levelBonusSoundInstant);
  m.method("levelUpSoundInstant", &GC::levelUpSoundInstant);
  // clock and tips
  m.routine("gameTimeNumerator", &GC::gameTimeNumerator);
  m.method("updateLeftTimeColor", &GC::updateLeftTimeColor);
  m.method("timerFadeOutFunc", &GC::timerFadeOutFunc);
  m.method("turnOffGameTimerCounter", &GC::turnOffGameTimerCounter);
  m.routine("gameTrickRoutin", &GC::gameTrickRoutin);
  // championship and tournament
  m.method("setCompletedTournamentGameMenuFlag", &GC::setCompletedTournamentGameMenuFlag);
  m.method("championShipGameOverFlagHandler", &GC::championShipGameOverFlagHandler);
  // endGame starts this in championship modes 1 and 2 in place of the game's own end routine.
  m.routine("championShipGameEnd", &GC::championShipGameEnd);
  m.method("championShipGamePlayedCountHandler", &GC::championShipGamePlayedCountHandler);
  m.method("checkAndSetChampionShipNextStage", &GC::checkAndSetChampionShipNextStage);
  m.method("championShipNextGameStartingExecuter", &GC::championShipNextGameStartingExecuter);
  m.routine("championShipNextGameStarting", &GC::championShipNextGameStarting);
}

// ---- scene load -------------------------------------------------------------------------------------

void GameController::Awake() {
  // These three replace the header's defaults of 1.5, 1.0 and 0.25, so the delay factors are tuned
  // in botDelayFactor and not in the fields.
  constBot_Easy_MultipleFactor = botDelayFactor(BotDifficulty::Easy);
  constBot_Normal_MultipleFactor = botDelayFactor(BotDifficulty::Normal);
  constBot_Hard_MultipleFactor = botDelayFactor(BotDifficulty::Hard);
  // Before any pawn's first step: a stick held when the last scene ended drives nobody here.
  joystick::resetAllJoystickKeys();
  // The pawns read the switches plainly; a bad stored one reads as its default here too.
  repairSwitches("GameController");
  // Test mode writes the stored keys instead of the fields, and has to do so before gameType is
  // read below. Other readers of these keys then see the same solo Seed match.
  if (testMode) {
    Prefs::SetString(key::gameType, "Seed");
    Prefs::SetInt(key::playerCount, 1);
  }
  // The pawns branch on the game type from their first frame, before the set-up reads it again.
  gameType = Prefs::GetString(key::gameType);
  // Stays empty when the stored name is no known game type; fitHats, over and setWinnerName each
  // test for that before they look up a row.
  type_ = gameTypeFromName(gameType);
  // Both panels wait hidden until they are opened.
  rematchVideoPanel = eng::GameObject::Find("clickRematchVideoPanel");
  // The reference is kept in the field, so the panel can be opened later without another search by
  // name.
  if (rematchVideoPanel) rematchVideoPanel->SetActive(false);
  areYouSureExit_TounamentPanel = eng::GameObject::Find("areYouSureExit_TounamentPanel");
  if (areYouSureExit_TounamentPanel) areYouSureExit_TounamentPanel->SetActive(false);
  CSH = GetComponent<ChampionshipInGameHandler>();
  IGCustomization = GetComponent<cosmetics::inGameCustomization>();
  xpPrefab1 = eng::GameObject::Find("xpPrefab1");
  // endGameGoldAndXp takes this object's local position as both start and target of the experience
  // fly-in, and uses zero when the object was not found.
  xpTextObject = eng::GameObject::Find("levelbar_Top");
  // A tournament match cannot be replayed from the end panel.
  if (Prefs::GetInt(key::tournamentMode) == 1) makeInert(eng::GameObject::Find("rematchButtonEndGame"));
  // Needs type_, which is set above.
  fitHats();
}

// Lets the hat component of the current game dress the characters. Its class name comes from the
// game's row, so a new game type needs a hatFitter entry there. Without a known type nothing is
// done, and the end panel is left as it is.
void GameController::fitHats() {
  const auto t = type_;
  if (!t) return;
  std::string_view fitter = gameRow(*t).hatFitter;
  // The class is known only as a string, so the component is held as a plain Behaviour and
  // checkHats has to be called by name.
  if (eng::Behaviour* hats = componentByClass(gameObject(), fitter)) {
    hats->CallByName("checkHats");
    return;
  }
  // A scene without its hat set still plays: the end panel waits hidden as the set would leave it.
  eng::Log::warning("GameController: no " + std::string(fitter) + " on '" + gameObject().name + "'");
  // endSequence activates endgamePanel before it looks up "EndGamePanel" for the fade, so hiding
  // it here does not block the end screen.
  if (eng::GameObject* panel = eng::GameObject::Find("EndGamePanel")) panel->SetActive(false);
}

// ---- scene start --------------------------------------------------------------------------------------

void GameController::Start() {
  eng::Time::setTargetFrameRate(60);
  setChampionshipEndGameTextLanguges();
  // Tanks, Combat and WarShips are always played with one button a player.
  for (std::string_view k : {key::Tanks_JoystickController, key::Combat_JoystickController,
                             key::WarShips_JoystickController})
    Prefs::SetInt(k, 1);
  // Match speed, 1.4 unless the scene sets another value. endSequence slows the clock to a quarter
  // of it, 1.4 * 0.25 = 0.35, and then returns to this same field, so a change of speed belongs in
  // timeScale.
  eng::Time::setTimeScale(timeScale);
  // Awake has just hidden both panels, so their open flags start as false to agree with that.
  rematchVideoOpenFlag = false;
  areyouSureReturnFlag = false;
  // The set-up comes last, once the stored controller switches, the clock speed and the panel
  // flags are in place.
  startInit();
}

// ---- every frame ---------------------------------------------------------------------------------------

void GameController::Update() {
  developerKeys();
  goldBarLabelsRegularUpdate();
  // The rules run after the developer keys, so whatever a key changes already counts in this
  // frame.
  frameRules();
}

// ---- what every part uses -------------------------------------------------------------------------------

std::array<minigames::Pawn*, 4> GameController::pawns(PawnFamily f) const {
  // Every PawnRef is taken as its common PawnSlot, which turns sixteen different pawn classes into
  // one array type. The arguments must stay in player order: callers treat index i as seat i + 1
  // and compare it with the colour's number, as endSequence does to pick the winner.
  auto four = [](const PawnSlot& a, const PawnSlot& b, const PawnSlot& c, const PawnSlot& d) {
    return std::array<minigames::Pawn*, 4>{a.pawn(), b.pawn(), c.pawn(), d.pawn()};
  };
  switch (f) {
    case PawnFamily::Tank: return four(Tank_1C, Tank_2C, Tank_3C, Tank_4C);
    case PawnFamily::Combat: return four(Combat_1C, Combat_2C, Combat_3C, Combat_4C);
    case PawnFamily::WarShip: return four(WarShip_1C, WarShip_2C, WarShip_3C, WarShip_4C);
    case PawnFamily::Sumo: return four(Sumo_1C, Sumo_2C, Sumo_3C, Sumo_4C);
    case PawnFamily::KnockOut: return four(KnockOut_1C, KnockOut_2C, KnockOut_3C, KnockOut_4C);
    case PawnFamily::Push: return four(Push_1C, Push_2C, Push_3C, Push_4C);
    case PawnFamily::Reflex: return four(Reflex_1C, Reflex_2C, Reflex_3C, Reflex_4C);
    case PawnFamily::Run: return four(Run_1C, Run_2C, Run_3C, Run_4C);
    case PawnFamily::RunAway: return four(RunAway_1C, RunAway_2C, RunAway_3C, RunAway_4C);
    case PawnFamily::Race: return four(Race_1C, Race_2C, Race_3C, Race_4C);
    case PawnFamily::MotoCross: return four(MotoCross_1C, MotoCross_2C, MotoCross_3C, MotoCross_4C);
    case PawnFamily::MonsterTrucks:
      return four(MonsterTrucks_1C, MonsterTrucks_2C, MonsterTrucks_3C, MonsterTrucks_4C);
    case PawnFamily::Soccer: return four(Soccer_1C, Soccer_2C, Soccer_3C, Soccer_4C);
    case PawnFamily::Steal: return four(Steal_1C, Steal_2C, Steal_3C, Steal_4C);
    case PawnFamily::Chicken: return four(Chicken_1C, Chicken_2C, Chicken_3C, Chicken_4C);
    case PawnFamily::Basketball: return four(Basketball_1C, Basketball_2C, Basketball_3C, Basketball_4C);
    case PawnFamily::None: break;
  }
  // Four null pointers, not a shorter array: loops over the result still run four times and must
  // test each entry.
  return {};
}

// A solo match fills the other seats with bots, so one player gives four seats, while two and
// three players give just their own number.
int GameController::seatsInPlay() const {
  switch (playerCount) {
    case 1:
    case 4: return 4;
    case 2: return 2;
    case 3: return 3;
    // Covers playerCount's initial 0 too: until a count is set, no seat takes part in the rules.
    default: return 0;
  }
}

// Seat 1 is a person in every match. For the others the player count picks the list, and the bot
// list starts at seat 2: seat 3 reads localBotnames[1] in a solo match and localUsernames[2]
// otherwise.
std::string GameController::playerName(int seat) const {
  if (seat == 1) return Prefs::GetString(key::localUsernames[0]);
  // Has to come before the lookups below, since seat 0 would give index -2 and seat 5 would run
  // past the names.
  if (seat < 2 || seat > 4) return {};
  return playerCount == 1 ? Prefs::GetString(key::localBotnames[seat - 2])
                          : Prefs::GetString(key::localUsernames[seat - 1]);
}

// The row holds a pointer to one of the game-over flags, and games of one family share a flag:
// Racing, Parking and Trucks all use racingGameOver. An unknown game type is never over.
bool GameController::over() const {
  return type_ && this->*gameRow(*type_).over;
}

// The menu is loaded by its number, so it must stay first in the scene list.
void GameController::loadMenu() { eng::SceneManager::LoadScene(0); }

// Does nothing when the ad component is not on this object. checkAdAvailable comes here on even
// values of the played counter, which endSequence has just raised: the 4th match shows one, the
// 5th does not.
void GameController::showInterstitial() {
  if (auto* ads = GetComponent<progression::AdManager_Video>()) ads->ShowInterstitialAd();
}

// The effects switch is read at each call, so a change applies to the next sound. playClick and
// the end sounds rely on this test alone; the throttled sounds also check the switch earlier, so
// that a muted press does not stamp their timer.
void GameController::playOnce(const std::shared_ptr<eng::AudioClip>& clip, float volume) {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus)) || !s || !clip) return;
  s->PlayOneShot(clip, volume);
}

// Reads the controller's fields and not kPlayerColors, which only supplies their defaults, so
// colours changed on the controller show up here. A seat outside 1 to 4 gives white.
eng::Color playerColor(const GameController& gc, int seat) {
  switch (seat) {
    case 1: return gc.colorBlue;
    case 2: return gc.colorRed;
    case 3: return gc.colorGreen;
    case 4: return gc.colorYellow;
    default: return eng::Color::white();
  }
}

}  // namespace game::match
