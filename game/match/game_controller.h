// The party match controller on "_Scene" of every mini-game scene: the whole state of one
// match in public fields (the contract the pawns read through `GM`), the callbacks the pawns
// call, the countdown, the clock, the win rules, the end sequence and the way back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "game/core/game_type.h"
#include "game/match/match_rules.h"
#include "game/match/pawn_ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

// Each game's pawn class; the controller reaches them as plain pawns (pawn_ref.h).
namespace game::onebutton {
class SumoController;
class KnockOutController;
class TankController;
class WarShipController;
class CombatController;
class PushCarsController;
class ReflexController;
class RunController;
}  // namespace game::onebutton
namespace game::joystick {
class RunAwayController;
class RacingController2;
class MotoCrossController;
class MonsterTruckController;
class SoccerController;
class StealController;
class ChickenController;
class BasketballController;
}  // namespace game::joystick

namespace game::cosmetics {
class inGameCustomization;
}
namespace game::progression {
class GoldInFlight;
struct FlyInMember;
}

namespace game::match {

class ChampionshipInGameHandler;

// The players' colours, seats 1 to 4.
inline constexpr std::array<eng::Color, 4> kPlayerColors = {
    eng::Color::FromBytes(62, 122, 194), eng::Color::FromBytes(212, 56, 35), eng::Color::FromBytes(59, 248, 6),
    eng::Color::FromBytes(240, 248, 6)};

class GameController : public eng::Behaviour {
  ENG_COMPONENT(GameController)

 public:
  // After the pawns, whose characters the start dresses.
  static constexpr int executionOrder = 100;

  // ---- mode flags (scene) ----
  bool testMode = false;
  bool _321Mode = false;
  bool isThisGameContainsTimeEnd = false;
  bool gameTrickOpen = false;

  // ---- match parameters ----
  float timeScale = 1.4f;
  std::string gameType;
  std::string gameMap;
  int playerCount = 0;
  int gameTime = 90;
  std::vector<eng::Vector3> mapCamPositions;
  std::vector<eng::Vector3> mapObjectPositions;

  // ---- flow flags ----
  bool isAI = false;
  bool GAMESTARTED_ = false;
  bool isTutorialOpen = true;
  bool rematchVideoOpenFlag = false;
  bool areyouSureReturnFlag = false;
  bool sumoGameCanResetRoundFlag = true;
  bool soccerGameCanGoal = true;
  bool runGameInstaWin = false;
  std::string runGameInstaWinName;
  int seedCount = 0;
  bool canFishCatchable = false;
  bool canFishCatchable2 = false;
  bool canFishSpawnable = true;
  bool scoredRightSide = false;

  // ---- game-over flags, one per family of game types ----
  bool tankGameOver = false;
  bool combatGameOver = false;
  bool warShipsGameOver = false;
  bool sumoGameOver = false;
  bool knockOutGameOver = false;
  bool pushCarsGameOver = false;
  bool reflexGameOver = false;
  bool runGameOver = false;
  bool runAwayGameOver = false;
  bool racingGameOver = false;  // Racing, Parking, Trucks
  bool motoCrossGameOver = false;
  bool monsterTrucksGameOver = false;
  bool soccerGameOver = false;
  bool stealGameOver = false;   // Steal, Street, WreckedShip, Camping, Seed
  bool chickenGameOver = false;
  bool basketballGameOver = false;

  // ---- bot delay factors (set again when the scene loads) ----
  float constBot_Easy_MultipleFactor = 1.5f;
  float constBot_Normal_MultipleFactor = 1.0f;
  float constBot_Hard_MultipleFactor = 0.25f;

  // ---- scores and rounds ----
  int sumoRoundCount = 1;
  int sumo1_Score = 0, sumo2_Score = 0, sumo3_Score = 0, sumo4_Score = 0;
  int reflex1_Score = 0, reflex2_Score = 0, reflex3_Score = 0, reflex4_Score = 0;
  int racing1_Score = 0, racing2_Score = 0, racing3_Score = 0, racing4_Score = 0;
  int motoCross1_Score = 0, motoCross2_Score = 0, motoCross3_Score = 0, motoCross4_Score = 0;
  int monsterTrucks1_Score = 0, monsterTrucks2_Score = 0, monsterTrucks3_Score = 0, monsterTrucks4_Score = 0;
  int soccer1_Score = 0, soccer2_Score = 0, soccer3_Score = 0, soccer4_Score = 0;
  int steal1_Score = 0, steal2_Score = 0, steal3_Score = 0, steal4_Score = 0;
  int chicken1_Score = 0, chicken2_Score = 0, chicken3_Score = 0, chicken4_Score = 0;
  int basketball1_Score = 0, basketball2_Score = 0, basketball3_Score = 0, basketball4_Score = 0;
  int racingWinScore = 4;
  int motoCrossWinScore = 4;
  int monsterTrucksWinScore = 1;

  // ---- player feedback throttles (game time) ----
  float lastBallHit = 0, lastBallHitCollide = 0, lastPlayerClick = 0;

  // ---- texts and colours ----
  std::string _Wins = "Wins";
  std::string _Draw = "Draw";
  std::string lastChampionshipGameSceneName;
  eng::Color colorBlue = kPlayerColors[0];
  eng::Color colorRed = kPlayerColors[1];
  eng::Color colorGreen = kPlayerColors[2];
  eng::Color colorYellow = kPlayerColors[3];
  eng::Color colorInfoBars_1{208 / 255.0f, 1, 0, 1};
  eng::Color colorInfoBars_2{1, 238 / 255.0f, 0, 1};
  eng::Color colorInfoBars_3{1, 174 / 255.0f, 0, 1};
  eng::Color colorInfoBars_4{1, 82 / 255.0f, 0, 1};
  eng::Color colorInfoBars_5{1, 0, 0, 1};

  // ---- components, sounds, curves ----
  eng::Ref<ChampionshipInGameHandler> CSH;
  eng::Ref<cosmetics::inGameCustomization> IGCustomization;
  eng::Ref<eng::AudioSource> s;
  std::shared_ptr<eng::AudioClip> clickSound, gameClickSound, ballHitSound, ballHitCollideSound;
  std::shared_ptr<eng::AudioClip> startTimerCd;
  std::shared_ptr<eng::AudioClip> endGameSound, endGameSoundBasketball;
  std::shared_ptr<eng::AudioClip> bigWinGoldSound, bigWinGoldSound2, levelBonusSound, levelUpSound;
  eng::AnimationCurve easeCurveIn, easeCurveOut;

  // ---- scene objects ----
  eng::Ref<eng::GameObject> MainCam;
  std::vector<eng::Ref<eng::GameObject>> controlButtons;  // [0] buttons, [1] joystick canvas
  eng::Ref<eng::GameObject> playerControlButtonsPanel;
  std::vector<eng::Ref<eng::GameObject>> backButtons;
  eng::Ref<eng::GameObject> ingamePanel;
  eng::Ref<eng::GameObject> endgamePanel;
  std::vector<eng::Ref<eng::GameObject>> startIndicators;      // 4
  std::vector<eng::Ref<eng::GameObject>> failIndicators;       // 8: sprites, then labels
  std::vector<eng::Ref<eng::GameObject>> tutorialArrowIcons;   // 4
  std::vector<eng::Ref<eng::GameObject>> tutorialTickIcons;    // 4
  eng::Ref<eng::GameObject> StarterTimer, StarterTimer_, StarterTimer__, StarterTimerGO, StarterShadow;
  eng::Ref<eng::GameObject> scoredInfoLabel;
  eng::Ref<eng::GameObject> gameTimeObject;
  eng::Ref<eng::GameObject> coinPrefab1;
  std::vector<eng::Ref<eng::GameObject>> goldTextObjects;
  eng::Ref<eng::GameObject> xpPrefab1, xpTextObject;
  eng::Ref<eng::GameObject> rematchVideoPanel, areYouSureExit_TounamentPanel;

  // ---- per-game scene objects ----
  std::vector<eng::Ref<eng::GameObject>> TankObjects;
  eng::Ref<eng::GameObject> Tank_1, Tank_2, Tank_3, Tank_4;
  std::vector<eng::Ref<eng::GameObject>> SumoObjects;
  std::vector<eng::Ref<eng::GameObject>> RunObjects;
  std::vector<eng::Ref<eng::GameObject>> pushCarObjs;  // 4
  std::vector<eng::Ref<eng::GameObject>> Chickens_, BasketballBalls_;
  std::vector<eng::Ref<eng::GameObject>> sumoScoreUIObects, reflexScoreUIObects, racingScoreUIObects;
  eng::Ref<eng::GameObject> runCamera;
  float runCamFloatTime = 10;
  eng::TweenHandle runCamTween;
  eng::Ref<eng::GameObject> deadTriggerAnchor, winTriggerAnchor, winFinishTextObj;
  // x of the Run course's two triggers, written by the runners' camera bounds; per controller,
  // so nothing carries over from one scene to the next.
  float deadTriggerAnchorPos = 0, winTriggerAnchorPos = 0;
  eng::Ref<eng::GameObject> goodFish_, goodFish_Model, badFish_, badFish_Model;
  eng::TweenHandle Anim_1, Anim_2, Anim_3;

  // ---- pawns, players 1 to 4 of each game ----
  PawnRef<onebutton::TankController> Tank_1C, Tank_2C, Tank_3C, Tank_4C;
  PawnRef<onebutton::CombatController> Combat_1C, Combat_2C, Combat_3C, Combat_4C;
  PawnRef<onebutton::WarShipController> WarShip_1C, WarShip_2C, WarShip_3C, WarShip_4C;
  PawnRef<onebutton::SumoController> Sumo_1C, Sumo_2C, Sumo_3C, Sumo_4C;
  PawnRef<onebutton::KnockOutController> KnockOut_1C, KnockOut_2C, KnockOut_3C, KnockOut_4C;
  PawnRef<onebutton::PushCarsController> Push_1C, Push_2C, Push_3C, Push_4C;
  PawnRef<onebutton::ReflexController> Reflex_1C, Reflex_2C, Reflex_3C, Reflex_4C;
  PawnRef<onebutton::RunController> Run_1C, Run_2C, Run_3C, Run_4C;
  PawnRef<joystick::RunAwayController> RunAway_1C, RunAway_2C, RunAway_3C, RunAway_4C;
  PawnRef<joystick::RacingController2> Race_1C, Race_2C, Race_3C, Race_4C;
  PawnRef<joystick::MotoCrossController> MotoCross_1C, MotoCross_2C, MotoCross_3C, MotoCross_4C;
  PawnRef<joystick::MonsterTruckController> MonsterTrucks_1C, MonsterTrucks_2C, MonsterTrucks_3C,
      MonsterTrucks_4C;
  PawnRef<joystick::SoccerController> Soccer_1C, Soccer_2C, Soccer_3C, Soccer_4C;
  PawnRef<joystick::StealController> Steal_1C, Steal_2C, Steal_3C, Steal_4C;
  PawnRef<joystick::ChickenController> Chicken_1C, Chicken_2C, Chicken_3C, Chicken_4C;
  PawnRef<joystick::BasketballController> Basketball_1C, Basketball_2C, Basketball_3C, Basketball_4C;

  static void registerMethods(eng::MethodTable& m);

  // ---- scene load and start ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void startInit();

  // ---- match start: countdown and bots ----
  eng::Routine StartGame();
  eng::Routine startRunGameInit();
  void startIndicatorPlayer();
  void playerControlButtonsOut();
  void playerControlButtonsIn();
  void PlayStartDc();
  void PlayStart321_();

  // ---- pawn callbacks and player feedback ----
  void clickTutorialDone(std::string playerColor);
  void clickTutorialDead(std::string playerColor);
  void _scoredInfoUpdate(std::string scoredName);
  eng::Routine _scoredInfoUpdateNum(std::string scoredName);
  void playBallHitSound();
  void playBallHitCollideSound();
  void playGameClick();
  void playGameClick2(std::string Color);
  void ShakeCam();
  void ShakeCamDirek();
  void failIndicatorPlayer(std::string playerColor);
  void resetFailIndicatorPlayer(std::string playerColor);
  // A player down until a comeback: the seat's fail marker counts the seconds to it.
  void downIndicatorPlayer(std::string playerColor, int seconds);
  void playClick();

  // ---- pause, rematch, restart, return ----
  void rematchVideoPanelOpen();
  void rematchVideoPanelClose();
  void RestartRound();
  void externalRestartGame();
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);
  void stopFunction();
  void contiuneFunction();
  void backButtonOutFunction();
  void backButtonInFunction();
  void ReturnMenuFunction();
  void areyouSureReturnMenuinTournamentOpen();
  void z_areyouSureReturnMenuinTournamentClose();
  void z_areyouSureReturnMenuinTournamentYes();

  // ---- round and score handlers (the pawns call them with their colour) ----
  void sumoGameRoundEnd(std::string Winner);
  eng::Routine sumoGameRoundEndNum(std::string Winner);
  void reflexGameRoundPos(std::string Winner);
  void reflexGameRoundNeg(std::string Winner);
  void racingGameRound(std::string Winner);
  void motoCrossGameRound(std::string Winner);
  void monsterTrucksGameRound(std::string Winner);
  void soccerGameRound(std::string Winner);
  eng::Routine soccerGameRoundNum(std::string Winner);
  void stealGameRound(std::string Winner);
  eng::Routine stealGameRoundNum(std::string Winner);
  eng::Routine stealGameRoundNum2(std::string Winner);
  void chickenGameRound(std::string Winner);
  eng::Routine chickenGameRoundNum(std::string Winner);
  void basketballGameRound(std::string Winner);
  eng::Routine basketballGameRoundNum(std::string Winner);
  void runGameRoundEnd(std::string Winner);

  // ---- Reflex fish ----
  void resetFishes();
  eng::Routine fishUpdate();
  eng::Routine fishSpawn(std::string fishRequest);
  eng::Routine resetFishesNum();

  // ---- end dispatchers: each starts its game's end routine by name ----
  void sumoGameEnd(std::string Winner) { endGame(GameType::Sumos, std::move(Winner)); }
  void runGameEnd(std::string Winner) { endGame(GameType::Run, std::move(Winner)); }
  void tankGameEnd(std::string Winner) { endGame(GameType::Tanks, std::move(Winner)); }
  void pushCarsGameEnd(std::string Winner) { endGame(GameType::PushCars, std::move(Winner)); }
  void combatGameEnd(std::string Winner) { endGame(GameType::Combat, std::move(Winner)); }
  void reflexGameEnd(std::string Winner) { endGame(GameType::Reflex, std::move(Winner)); }
  void racingGameEnd(std::string Winner) { endGame(GameType::Racing, std::move(Winner)); }
  void soccerGameEnd(std::string Winner) { endGame(GameType::Soccer, std::move(Winner)); }
  void stealGameEnd(std::string Winner) { endGame(GameType::Steal, std::move(Winner)); }
  void chickenGameEnd(std::string Winner) { endGame(GameType::Chicken, std::move(Winner)); }
  void knockOutGameEnd(std::string Winner) { endGame(GameType::KnockOut, std::move(Winner)); }
  void runAwayGameEnd(std::string Winner) { endGame(GameType::RunAway, std::move(Winner)); }
  void basketballGameEnd(std::string Winner) { endGame(GameType::Basketball, std::move(Winner)); }
  void motoCrossGameEnd(std::string Winner) { endGame(GameType::MotoCross, std::move(Winner)); }
  void warShipsGameEnd(std::string Winner) { endGame(GameType::WarShips, std::move(Winner)); }
  void monsterTrucksGameEnd(std::string Winner) { endGame(GameType::MonsterTrucks, std::move(Winner)); }
  void streetGameEnd(std::string Winner) { endGame(GameType::Street, std::move(Winner)); }
  void campingGameEnd(std::string Winner) { endGame(GameType::Camping, std::move(Winner)); }
  void wreckedShipGameEnd(std::string Winner) { endGame(GameType::WreckedShip, std::move(Winner)); }
  void seedGameEnd(std::string Winner) { endGame(GameType::Seed, std::move(Winner)); }
  void parkingGameEnd(std::string Winner) { endGame(GameType::Parking, std::move(Winner)); }
  void trucksGameEnd(std::string Winner) { endGame(GameType::Trucks, std::move(Winner)); }
  // The dispatcher of that row; does nothing once the row's game-over flag is set.
  void endGame(GameType dispatcher, std::string Winner);
  // The end routine of that row (started by its name from the dispatcher).
  eng::Routine endSequence(GameType row, std::string Winner);
  void setWinnerName(std::string Winner);
  void endGameGoldAndXp(int gold, float xp);
  void checkAdAvailable();
  void playEndGame();
  void playEndGameBasketball();

  // ---- winner words ----
  void setChampionshipEndGameTextLanguges();

  // ---- gold and experience fly-in ----
  void GoldVer(int AltinMiktari, eng::Vector3 ilkPozisyon, eng::Vector3 sonPozisyon,
               int animasyondakiAltinGorselSayisi, int effectType);
  void XpVer(float XpMiktari, eng::Vector3 ilkPozisyon, eng::Vector3 sonPozisyon,
             int animasyondakiXpGorselSayisi, int effectType);
  void GoldVerExternal(int AltinMiktari);
  void watchVideo3xGainGold();
  void PlayGoldBigWin();
  void PlayGoldBigWin_3x();
  void goldBarLabelsUpdate();
  void goldBarLabelsRegularUpdate();
  void levelBonusSoundInstant();
  void levelUpSoundInstant();

  // ---- names and taunts ----
  void createFloatags(std::string name_1, std::string name_2, std::string name_3, std::string name_4);
  void createFloatagsHumiliate(std::string Winner, std::string humiliateText);

  // ---- clock ----
  eng::Routine gameTimeNumerator();
  void updateLeftTimeColor();
  void timerFadeOutFunc();
  void turnOffGameTimerCounter();

  // ---- tips ----
  eng::Routine gameTrickRoutin();

  // ---- championship and tournament ----
  void setCompletedTournamentGameMenuFlag(std::string Winner);
  void championShipGameOverFlagHandler();
  eng::Routine championShipGameEnd(std::string Winner);
  void championShipGamePlayedCountHandler();
  void checkAndSetChampionShipNextStage(int checkInt);
  void championShipNextGameStartingExecuter();
  eng::Routine championShipNextGameStarting();

  // ---- what the tables and the tests read ----
  // The parsed game type of `gameType`, if it is one of the 22.
  std::optional<GameType> type() const { return type_; }
  // The four pawns of a family, players 1 to 4 (null where the scene set none).
  std::array<minigames::Pawn*, 4> pawns(PawnFamily f) const;
  // Seats 1-4 that take part in the rules for `playerCount` (1 and 4: all four).
  int seatsInPlay() const;
  // The gold the end screen paid, for the end panel's video offer.
  int endGold() const { return endGold_; }
  // ---- the win rules over the seats in play; none when they give no result ----
  // Last one standing; with `drawWhenNone` nobody left is a draw (the Run course).
  std::optional<std::string> lastStanding(PawnFamily f, bool drawWhenNone) const;
  // The score strictly above every other seat's, else "Draw".
  std::optional<std::string> highestScore(const ScoreFields& f) const;
  // The first colour in seat order with a score above 0.
  std::optional<std::string> firstScorer(const ScoreFields& f) const;
  // The result of the game's time-out rule, or none when it ends nothing.
  std::optional<std::string> timeoutResult(GameType t) const;

 private:
  // The 22 end dispatchers and their routines, registered under their rows' names.
  template <GameType T>
  void endGameAs(std::string Winner) {
    endGame(T, std::move(Winner));
  }
  template <GameType T>
  eng::Routine endSequenceOf(std::string Winner) {
    return endSequence(T, std::move(Winner));
  }
  template <size_t... I>
  static void registerEnds(eng::MethodTable& m, std::index_sequence<I...>);

  // ---- set-up steps ----
  void applySeatRow();
  void applyTuning(GameType t);
  void tanksMap();
  void combatMap();
  void monsterTrucksCamera();
  void stealZones();
  void basketballNets();
  void engineSoundLevels();
  // ---- start steps ----
  void dressCharacters();
  void dressPodium();
  void startCueAndBots(bool bots);
  // ---- rules ----
  void frameRules();
  void runCourseBlock();
  void developerKeys();
  // ---- scores ----
  // The label of seat i pops with the flash colour; every handler then writes all four.
  void scorePop(ScoreLabels labels, size_t i, eng::Color flash);
  void writeScoreLabels(ScoreLabels labels, const ScoreFields& f);
  void lap(std::string_view winner, GameType game, int limit);
  void delivery(std::string_view winner, GameType game, std::string_view pawnClip,
                const std::shared_ptr<eng::AudioClip>& extra, float extraVolume, bool vibrates);
  void taunt(const std::string& winner);
  std::vector<eng::Ref<eng::GameObject>>* labelsOf(ScoreLabels l);
  // ---- fly-in ----
  eng::Routine CoShowTweenMotion1(int coin, eng::Vector3 ilkPozisyon, eng::Vector3 sonPozisyon,
                                  int animasyondakiAltinGorselSayisi, int effectType);
  eng::Routine CoShowTweenMotion2(int coin, eng::Vector3 ilkPozisyon, eng::Vector3 sonPozisyon,
                                  int animasyondakiAltinGorselSayisi, int effectType);
  eng::Routine CoShowTweenMotion3(float xp, eng::Vector3 ilkPozisyon, eng::Vector3 sonPozisyon,
                                  int animasyondakiXpGorselSayisi, int effectType);
  // Credited gold in flight lands (shows on the counters) after the first wait.
  eng::Routine burst(eng::Ref<eng::GameObject> icon, const progression::FlyInMember& member, eng::Vector3 target,
                     int count, int effectType, std::shared_ptr<progression::GoldInFlight> landing = nullptr);
  eng::Vector3 goldTarget() const;
  // ---- sounds ----
  void playOnce(const std::shared_ptr<eng::AudioClip>& clip, float volume);
  // ---- helpers ----
  void failMarker(std::string_view playerColor, bool flash);
  eng::Routine downCountdown(size_t seat, int seconds);
  // A panel of the match opens (flag, activate, fade in) and closes (click, fade out, off later).
  void showPanel(const eng::Ref<eng::GameObject>& panel, bool& flag);
  void hidePanel(const eng::Ref<eng::GameObject>& panel, bool& flag);
  void loadMenu();
  void showInterstitial();
  // The stored name shown for a seat: a bot's name in a solo match.
  std::string playerName(int seat) const;
  void fitHats();
  bool over() const;

  std::optional<GameType> type_;
  int endGold_ = 0;
};

// The player colour of a seat ("Blue" for 1) and the colour of a player.
eng::Color playerColor(const GameController& gc, int seat);

}  // namespace game::match
