// The menu scene's one controller (on the object "Scene"): the state of every menu screen,
// the start-up, the back key, settings and onboarding, the tiles, the player count and the
// hand-off to a match, and the menu side of progression, competitions and the shop.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "game/core/game_type.h"
#include "game/core/menu_host.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class TimedRewardsInterface;
class UILabel;
}  // namespace eng

namespace game::progression {
class Level;
class Achievements;
enum class FlyIn;
}  // namespace game::progression

namespace game::menu {

using ObjRef = eng::Ref<eng::GameObject>;
using ObjList = std::vector<ObjRef>;
using Clip = std::shared_ptr<eng::AudioClip>;

// The families of player-count figures, in the order they are hidden.
enum class FigureFamily {
  Tank, Sumo, Combat, PushCar, Run, Reflex, Racing, Soccer, Steal, Chicken, KnockOut, WarShips,
  MotoCross, Basketball, MonsterTrucks, WreckedShip,
};
inline constexpr int kFigureFamilyCount = static_cast<int>(FigureFamily::WreckedShip) + 1;

// The games with per-player settings pages (match_settings.h) and those with maps.
enum class SettingsGameId : int { Tanks, Sumos, Combat };
enum class MapGameId : int { Tanks, Combat };

class MenuController : public game::MenuHost {
  ENG_COMPONENT(MenuController)

  MenuController();
  static void registerMethods(eng::MethodTable& m);

  // ======================================================================================
  // State (fields set by the scene unless a comment says who writes them)
  // ======================================================================================

  // ---- editor flag (a setting, off in our scenes) ----
  bool testMarketMode = false;

  // ---- cached match parameters ----
  int playerCount = 0;
  std::string gameType;
  std::string gameMap;
  std::string lastChampionshipGameSceneName;
  std::string lastTounamentGameSceneName;

  // ---- panel-open flags (the back key reads them in a fixed order) ----
  bool gameSettingsOpenFlag = false;
  bool removeAdsPanelOpenFlag = false;
  bool inFixtureOpenFlag = false;
  bool inSelectCountryOpenFlag = false;
  bool tournamentModePanelOpenFlag = false;
  bool tutorialHatsCustOpenFlag = false;
  bool rateUsOpenFlag = false;
  bool levelExpandedOpenFlag = false;
  bool championShipModeOpenFlag = false;
  bool championShipModeRandomGamesOpenFlag = false;
  bool championShipModeSelectableGamesOpenFlag = false;
  bool dailyRewardOpenFlag = false;
  bool cupsOpenFlag = false;
  bool cupsExplanationOpenFlag = false;
  bool selectAgeSetFlag = false;
  bool setPrivacyPolicyFlag = false;
  bool inClickGoldOpenFlag = false;
  bool inClickXpOpenFlag = false;
  bool inFirstLanguageOpenFlag = false;
  bool inInsuffGoldOpenFlag = false;
  bool inInsuffLevelOpenFlag = false;
  bool playerCountPanelOpenFlag = false;
  bool tankMatchSettingsPanelOpenFlag = false;
  bool sumoMatchSettingsPanelOpenFlag = false;
  bool combatMatchSettingsPanelOpenFlag = false;
  bool infoMatchSettingsOpenFlag = false;
  bool infoAboutGameFlag = false;
  bool tankMapSelectOpenFlag = false;
  bool combatMapSelectOpenFlag = false;
  bool blueCostimizeEnable = false;  // a shop page is open (the shops set and clear it)

  // ---- other menu state ----
  bool dailyRewardcanClosable = false;
  bool quitFlag = false;
  bool inSpecificMenuUI = false;  // a game page or a reward window is open
  bool escCanClickable = false;
  bool canClickResetGames = false;
  bool canChangeMenu = true;
  bool arrowSliderFlag = true;
  float TweeningTime = 0.5f;
  int totalGameCount_ = 0;
  std::vector<std::string> countries;
  std::vector<std::string> countriesIOC;  // country codes, filled by the scene

  // ---- onboarding and settings objects ----
  ObjRef settingsPanel;
  ObjRef inFirstLanguagePanel;
  ObjRef selectAgeSetPanel;
  ObjRef setPrivacyPolicyPanel;
  ObjRef removeAdsPanel;
  ObjRef removeAdsUIButton;
  ObjRef rateUsPanel;
  ObjRef quitPanelObj;
  ObjRef dayTextGameobject;
  ObjRef monthTextGameobject;
  ObjRef yearTextGameobject;
  ObjRef AgeSettingsConfirmButton;
  ObjRef privacyPolicyConfirmButton;
  ObjRef privacyPolicyCheckbox;
  ObjList botStatusTicks;     // 0-2, 3-5, 6-8 easy/normal/hard markers; 9, 10 solo only
  ObjList hapticStatusTicks;  // 0 vibration on, 1 off
  ObjList localizeTexts;
  // Addresses opened in the browser or the store (https).
  std::string privacyPolicyUrl;
  std::string storePageUrl;

  // ---- birth date being entered ----
  int ageMonth = 0;
  int ageDay = 0;
  int ageYear = 0;

  // ---- sounds ----
  eng::Ref<eng::AudioSource> s;
  Clip buttonClickSound, swooshSound, bigWinGoldSound, buttonBuySound, Coin_spending, newCupOpens,
      levelBonusSound, levelUpSound, popBurstSound;
  float lastButtonClick = 0;  // game time of the last click sound

  // ---- reward shine ----
  ObjRef shineCircle;
  ObjRef shineCircle2;
  bool isGrowing = true;
  bool isScaling = false;
  float degree = 0;
  int count = 0;

  // ---- frame-loop objects ----
  ObjList gameInfoLabels;  // 21, one per game
  ObjRef STARTMATCH_MiniGamesMulti;
  ObjRef STARTMATCH_MiniGamesMultiSoon;
  ObjRef timedRewardsUIClaimButton;
  eng::Ref<eng::TimedRewardsInterface> timedRewardsWindow;  // its choice and reward panels take the back key

  // ---- match settings of Tanks, Sumos and Combat: panels, tabs, holders, locks ----
  ObjRef tankMatchSettingsPanel, sumoMatchSettingsPanel, combatMatchSettingsPanel;
  ObjRef infoMatchSettingsPanel, infoAboutGamePanel;
  ObjRef setTankSpeedButton, setTankRotateButton, setTankSizeButton, setTankReloadButton;
  ObjRef setSumoSpeedButton, setSumoRotateButton, setSumoSizeButton;
  ObjRef setCombatSpeedButton, setCombatRotateButton, setCombatSizeButton, setCombatReloadButton;
  // Slider holders, found by these names at start-up (the digit is the player).
  ObjRef setTank1Speed, setTank2Speed, setTank3Speed, setTank4Speed;
  ObjRef setTank1Rotate, setTank2Rotate, setTank3Rotate, setTank4Rotate;
  ObjRef setTank1Size, setTank2Size, setTank3Size, setTank4Size;
  ObjRef setTank1ReloadTime, setTank2ReloadTime, setTank3ReloadTime, setTank4ReloadTime;
  ObjRef setSumo1Speed, setSumo2Speed, setSumo3Speed, setSumo4Speed;
  ObjRef setSumo1Rotate, setSumo2Rotate, setSumo3Rotate, setSumo4Rotate;
  ObjRef setSumo1Size, setSumo2Size, setSumo3Size, setSumo4Size;
  ObjRef setCombat1Speed, setCombat2Speed, setCombat3Speed, setCombat4Speed;
  ObjRef setCombat1Rotate, setCombat2Rotate, setCombat3Rotate, setCombat4Rotate;
  ObjRef setCombat1Size, setCombat2Size, setCombat3Size, setCombat4Size;
  ObjRef setCombat1ReloadTime, setCombat2ReloadTime, setCombat3ReloadTime, setCombat4ReloadTime;
  ObjList tankSettings_LockObjects;    // 4, page n at n - 1
  ObjList sumoSettings_LockObjects;    // 3
  ObjList combatSettings_LockObjects;  // 4

  // ---- map choice of Tanks and Combat ----
  ObjRef tankMapSelectPanel, combatMapSelectPanel;
  ObjList tankMapButtons, combatMapButtons;          // 6, map m at m - 1
  ObjList tankMapLockButtons, combatMapLockButtons;  // 5, map m at m - 2
  std::vector<int> tankMapGoldList;                  // price of map m at m - 1 (both games)
  ObjList menuCombatPlayers;                         // 26 armed figures
  ObjList menuReflexPlayers;                         // 5

  // ---- gate panels ----
  ObjRef clickInsuffGoldPanel;
  ObjRef clickInsuffLevelPanel;
  ObjRef LevelLevelAmounth, LevelLevelAmounthShad;  // "LEVEL n" on the level panel

  // ---- game tiles, game page and launch ----
  ObjRef PlayerCountPanel;
  std::array<ObjList, kFigureFamilyCount> playerCountFigures;  // by FigureFamily
  ObjList PlayerCountButtons;  // button i is i + 1 players
  ObjRef camSelect, camGameUI;
  ObjRef inUIGameBackButton;
  ObjRef STARTMATCH_MiniGamesSingle;
  ObjRef directionalSceneLight;
  eng::AnimationCurve easeCam;
  ObjRef Scroll_UIRoot_Wrapper, Scroll_UIRoot_BgObj;
  ObjRef championShipUIButtonObj;
  ObjRef blackFadeEffect2;
  ObjRef menuRunRunnerObj;
  ObjRef selectPlayer_1Button, selectPlayer_1Coming;
  ObjRef fakeShadDailyNMulti;
  ObjRef DailyRewardOpenButton;
  ObjRef mainGamesScrollBar_;
  eng::TweenHandle tweenScrollBar;  // one handle: kill it before starting another
  float tweenScrollBartime = 0.5f;
  // The list's scroll value while a competition takes its game, and where it rests otherwise.
  static constexpr float kScrollListTop = 0.0f;
  static constexpr float kScrollListResting = 0.135f;
  float blackFadeEffectTime = 0.25f;

  // ---- preview tweens (nothing stores a tween in them) ----
  eng::TweenHandle Tween_Tanks_1, Tween_Sumos_1, LightSet_1;

  // ---- shop hand-off and hats tutorial ----
  ObjRef tutorialHatsPanel;
  ObjList tutorialHatsPanelHats;  // 4 pictures
  eng::AnimationCurve easeCurveIn, easeCurveOut;
  eng::Ref<eng::Camera> uicam;

  // ---- progression: level, gold, experience ----
  eng::Ref<progression::Level> levelSystem;
  eng::Ref<progression::Achievements> achievements;
  ObjList goldTextObjects;  // gold counters; the parent of entry 1 is where coins land
  ObjList xpTextObjects;    // the parent of entry 0 is where stars land
  ObjRef coinPrefab1, xpPrefab1;
  ObjRef Particle_Confetti_DailyRewClaimed;
  ObjRef clickGoldPanel, clickXpPanel;
  ObjRef levelExpandedPanel;
  ObjList levelExpandedObjs;  // 0, 1 "LEVEL: n"; 4 the next rise's gold

  // ---- cups, championship, tournament and daily-reward screens ----
  ObjRef cupsPanelUpdated, cupsInformationUpdated;
  ObjList championshipPlayableGamesList;  // the 21 tiles, game id i + 1 at i
  ObjRef championShipModePanel, championShipRandomGamesModePanel, championShipSelectableGamesModePanel;
  ObjRef championShipModeButton;
  ObjRef championShipMode_ResetGamesButton, championShipMode_SelectableCancelButton,
      championShipMode_SelectableSelectGamesText;
  ObjRef tournamentModeButton;
  ObjRef tournamentModePanel, tournamentModeCurrentGameName;
  ObjRef countrypickPanel, fixturPanel;
  ObjRef getRewardText, getRewardButton;
  ObjRef fiksturStartbuttonMatch1, fiksturStartbuttonMatch2;
  ObjList inProgressTournament;  // 4 markers: tiers 1-3, then any running tournament
  ObjRef tournamentMode_CancelButton, tournamentMode_SelectAGamesText;  // while the game is picked
  ObjRef tounamentChampLabel, tounamentRunnerupLabel;                   // the tier's awards
  ObjList cflag_rows;  // 4 flags: the player, then opponents 1-3
  ObjRef getRewardText_afterEndTournamentFirstLoss, getRewardText_afterEndTournamentSecLoss,
      getRewardText_afterEndTournament;
  // Result panels the bracket hides whenever it opens.
  ObjRef startSecondMatchAfterFirstWininTournament, getRewardAfterFirstLoseinTournament,
      getRewardAfterSecondWininTournament, getRewardAfterSecondLoseinTournament;
  ObjRef dailyRewPanel, dailyRewPanelCanvas, dailyRewUiClickButton;
  ObjRef dailyrewLabelAmounthtext1, dailyrewLabelAmounthtext2;  // the menu's own claim text

  // ======================================================================================
  // Operations (each group is registered by name under these names)
  // ======================================================================================

  // ---- start-up ----
  void Awake() override;
  void Start() override;
  void startInit();

  // ---- frame loop, back key and quit countdown ----
  void Update() override;
  void FixedUpdate() override;
  eng::Routine quitFunction();
  void quitBackFunction();
  // The back key's own actions (the other rows call the panels' closes by name).
  void backKeyClosesDailyReward();
  void backKeyLeavesPage();
  void backKeyQuits();
  // Closes the open shop page by "customizationType" (also the shop's close control).
  void closeOpenShopPage();

  // ---- settings and onboarding ----
  void SettingsMenuIn();
  void SettingsMenuOut();
  void botDiffucultyText_C_1();
  void botDiffucultyText_C_2();
  void changeBotModeStatus(eng::GameObject* g);
  void checkBotModeStatus();
  void checkBotModeStatus_2();
  void changeHapticModeStatus(eng::GameObject* g);
  void checkHapticModeStatus();
  void effectToggleFunction();
  void saveLocalUsername(eng::GameObject* bar);
  void inFirstLanguageOpen();
  void inFirstLanguageClose();
  void updateLocalizeTexts();
  eng::Routine updateLocalizeTextsNum();
  void selectAgeSetOpen();
  void monthIncrease();
  void monthDecrease();
  void dayIncrease();
  void dayDecrease();
  void yearIncrease();
  void yearDecrease();
  void selectAgeSetClose();
  void selectAgeBack();
  void setPrivacyPolicyPanelOpen();
  void setPrivacyPolicyPanelClose();
  void selectPrivacyBack();
  void clickPrivacyPolicyPage();
  void rateUsPanelOpen();
  void rateUsPanelOutLater();
  void rateUsPanelRate();
  void rateUsPanelOutNever();
  void removeAdsPanelIn();
  void removeAdsPanelOut();
  void buyNoAds();

  // ---- sounds and panel helpers ----
  void CoinSpendingPlay() override;
  void newCupOpenPlayDelayed() override;
  eng::Routine newCupOpenPlayNum();
  void newCupOpenPlayInstant() override;
  void levelUpSoundInstant() override;
  void levelBonusSoundInstant() override;
  void popBurstSoundInstant();
  void SwooshSoundPlay();
  void PlayGoldBigWin();
  void ButtonClickPlay() override;
  void ButtonBuyPlay();
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);
  void disableNavigateButton(eng::GameObject* obj);
  void enableNavigateButton(eng::GameObject* obj);
  void killTweens();

  // ---- game tiles and the game page ----
  void selectGame(eng::GameObject* tile);
  eng::Routine selectGameNum(int currentGameId);
  void resetSelectGame();
  eng::Routine resetSelectGameNum();
  eng::Routine canClickResetGamesNum();
  eng::Routine blackFadeEffect();
  eng::Routine menuRunRunnerNum();
  void ChangeGameLeft();
  void ChangeGameRight();
  float scrollBarValue() const;
  void setScrollBarValue(float v);

  // ---- player count and match launch ----
  void UpdatePlayerCount(const std::string& Count);
  void SelectPlayerCount(const std::string& Count);
  void PlayerCountPanelOpen();
  void PlayerCountPanelClose();
  void selectPlayer_1ButtonDisable();
  void startGameFULL();
  void startGameFULL2();
  void startGameFULL3();
  void checkAndSetChampionShipNextStage(int checkInt);
  void startGameMultiFULL();
  void hmmStartMultiplayerStage_1();
  void backMultiplayer_1();
  void startMultiplayer_LastStage();
  void openMultiUI();
  void closeMultiUI();
  eng::Routine loadScene();

  // ---- per-player match settings ----
  void TankMatchSettingsPanelOpen();
  void SumoMatchSettingsPanelOpen();
  void CombatMatchSettingsPanelOpen();
  void TankMatchSettingsPanelClose();
  void SumoMatchSettingsPanelClose();
  void CombatMatchSettingsPanelClose();
  void UpdateTankMatchSettings(const std::string& Count);
  void UpdateSumoMatchSettings(const std::string& Count);
  void UpdateCombatMatchSettings(const std::string& Count);
  void setSaveTankSpeed(eng::GameObject* obj, float Val);
  void setSaveTankRotate(eng::GameObject* obj, float Val);
  void setSaveTankSize(eng::GameObject* obj, float Val);
  void setSaveTankReloadTime(eng::GameObject* obj, float Val);
  void setSaveSumoSpeed(eng::GameObject* obj, float Val);
  void setSaveSumoRotate(eng::GameObject* obj, float Val);
  void setSaveSumoSize(eng::GameObject* obj, float Val);
  void setSaveCombatSpeed(eng::GameObject* obj, float Val);
  void setSaveCombatRotate(eng::GameObject* obj, float Val);
  void setSaveCombatSize(eng::GameObject* obj, float Val);
  void setSaveCombatReloadTime(eng::GameObject* obj, float Val);
  // The sliders' change lists pass only the slider; these read its new value.
  void setSaveTankSpeed(eng::GameObject* obj);
  void setSaveTankRotate(eng::GameObject* obj);
  void setSaveTankSize(eng::GameObject* obj);
  void setSaveTankReloadTime(eng::GameObject* obj);
  void setSaveSumoSpeed(eng::GameObject* obj);
  void setSaveSumoRotate(eng::GameObject* obj);
  void setSaveSumoSize(eng::GameObject* obj);
  void setSaveCombatSpeed(eng::GameObject* obj);
  void setSaveCombatRotate(eng::GameObject* obj);
  void setSaveCombatSize(eng::GameObject* obj);
  void setSaveCombatReloadTime(eng::GameObject* obj);
  void SetGameSettingsLabel(eng::GameObject* obj, float Val);
  void resetTankGameSettings();
  void resetSumoGameSettings();
  void infoMatchSettingsPanelOpen();
  void infoMatchSettingsPanelClose();
  void infoAboutGamePanelOpen(eng::GameObject* g);
  void infoAboutGamePanelClose();
  void disablePlayerCountCustomObjects();

  // ---- map choice, purchases and the gate panels ----
  void SelectTankMap(const std::string& Count);
  void SelectCombatMap(const std::string& Count);
  void UpdateTankMapPanel(const std::string& Count);
  void UpdateCombatMapPanel(const std::string& Count);
  void tankMapPanelOpen();
  void combatMapPanelOpen();
  void tankMapPanelClose();
  void combatMapPanelClose();
  void buyTankGameSettings(const std::string& SettingsId);
  void buySumoGameSettings(const std::string& SettingsId);
  void buyCombatGameSettings(const std::string& SettingsId);
  void buyTankGameMaps(const std::string& Map_id);
  void buyCombatGameMaps(const std::string& Map_id);
  void inInsuffGoldPanelOpen() override;
  void inInsuffLevelPanelOpen();
  // The level panel with the level a locked choice needs.
  void levelNeededPanelOpen(int level);
  void inInsuffGoldPanelClose();
  void inInsuffLevelPanelClose();
  void updateLocalGameMapSets();
  eng::Routine menuCombatPlayerGunAnimNum();

  // ---- shop hand-off and hats tutorial ----
  eng::Routine spcToCustNum();
  void spcToCustNumExecute();
  eng::Routine spcToCustNumForDirectCust();
  void spcToCustNumExecute_1();
  void spcToCustNumExecute_2();
  void spcToCustNumExecute_3();
  void spcToCustNumExecute_4();
  eng::Routine spcToCustNumForDirectCust_1();
  eng::Routine spcToCustNumForDirectCust_2();
  eng::Routine spcToCustNumForDirectCust_3();
  eng::Routine spcToCustNumForDirectCust_4();
  void tutorialHatsCustPanelIn();
  void tutorialHatsCustPanelOut();
  eng::Routine tutorialHatsPanelNum();
  // What the shop pages on this object ask of the menu.
  void shopOpening(game::shop::ShopPage& page) override;
  void shopOpenChanged(bool open) override { blueCostimizeEnable = open; }
  int shopPlayerCount() const override { return playerCount; }
  void shopNeedsLevel(int level) override { levelNeededPanelOpen(level); }
  void shopClosed(game::shop::ShopPage& page) override;
  // The reward windows' busy marks.
  void rewardWindowShown(bool rewardOpen, bool specificUI) override {
    dailyRewardOpenFlag = rewardOpen;
    inSpecificMenuUI = specificUI;
  }
  bool onboardingPending() const override;

  // ---- progression: grants, fly-ins, gold bar, gold, experience and level panels ----
  static constexpr int kGrantImages = 16;  // coins or stars a menu grant flies
  void goldVerExternal(int Gold) override;
  void xpVerExternal(float Xp) override;
  void GoldVer(int AltinMiktari, eng::Vector3 start, eng::Vector3 target,
               int animasyondakiAltinGorselSayisi, int effectType);
  void Particle_Confetti_DailyRewClaimedInstantiate();
  void goldBarLabelsRegularUpdate();
  void goldBarLabelsUpdate();
  void inGoldPanelOpen();
  void inGoldPanelClose();
  void testModeXpGoldHandler();
  void levelExpandedPanelOpen();
  void levelExpandedPanelClose();
  void levelExpandedPanelUpdateScreen();
  void inXpPanelOpen();
  void inXpPanelClose();

  // ---- championship: the mode panel, the reveal panels, the start routines, reset and cancel ----
  void openSelectedGameAnimation(eng::GameObject* tile, int n);
  void closeSelectedGameAnimation(eng::GameObject* tile);
  void championShipSceneLoad_StartStage();
  void championShipPanelOpen();
  void championShipRandomGamesPanelOpen();
  void championShipSelectableGamesPanelOpen();
  void championShipClose();
  void championShipClose2();
  void startGameFULLChampionship();
  void startGameFULLChampionship2();
  eng::Routine startGameFULL2ChampionshipStarting();
  eng::Routine startGameFULL3ChampionshipStarting();
  eng::Routine startGameFULL2ChampionshipStartingSelectable();
  eng::Routine startGameFULL3ChampionshipStartingSelectable();
  void resetSelectableCsMode();
  void cancelSelectableCsMode();
  eng::Routine cancelSelectableCsModeNum();

  // ---- tournament: entering and leaving the mode, the tier panel, the bracket's matches ----
  void startTournament();
  void tournamentModePanelIn();
  void tournamentModePanelOut();
  void tournamentModePanelOut2();
  void cancelTournamentMode();
  eng::Routine cancelTournamentModeNum();
  void tournamentAccepted();
  void startTournament2();
  void startTournament3();
  eng::Routine startTournamentNum();

  // ---- the tournament's country pick and bracket ----
  void chooseCountryOpen();
  void chooseCountryClose();
  void pickCountry(eng::GameObject* c_ioc);
  void FixturStarting();
  void FixturOpen();
  void FixturClose();
  eng::Routine tournamentStart_Stage1();
  eng::Routine tournamentStart_Stage2();
  eng::Routine flagMove1UpLeft(eng::Ref<eng::GameObject> g);
  eng::Routine flagMove1UpRight(eng::Ref<eng::GameObject> g);
  eng::Routine flagMove1UpLeftWinFirst(eng::Ref<eng::GameObject> g);
  eng::Routine flagMove1UpRightWinFirst(eng::Ref<eng::GameObject> g);
  eng::Routine flagMoveWin1(eng::Ref<eng::GameObject> g);
  eng::Routine flagMoveWin2(eng::Ref<eng::GameObject> g);
  eng::Routine flagMoveWin3(eng::Ref<eng::GameObject> g);
  eng::Routine flagMoveWin4(eng::Ref<eng::GameObject> g);

  // ---- the cups screen ----
  void playerCupsMode();
  void closeCupsModeScreen();
  void closeCupsExplanationModeScreen() override;
  bool cupsPickOpen() const override { return cupsOpenFlag; }
  void cupsDetailOpened() override { cupsExplanationOpenFlag = true; }

  // ---- daily and timed rewards: the menu's own daily panel and the video-doubled payouts ----
  void dailyRewPanelOpen();
  void dailyAc();
  void dailyRewPanelClose();
  void closeDailyFull();
  void gainGoldWithRewardedClaim();
  void gainGoldWithDailyReward2xAd();
  void gainGoldWithTimedReward2xAd();
  eng::Routine claimclaim(int GoldAmounth);

 private:
  // ---- panels: open (flag, activate, fade in) and close (fade out, deactivate later); the
  //      fade goes to the object of that name when one is given, else to the panel ----
  void openPanel(const ObjRef& panel, bool& flag, float fadeSeconds, std::string_view fadeName = {});
  void closePanel(const ObjRef& panel, bool& flag, float fadeSeconds, std::string_view fadeName = {});

  // ---- start-up ----
  void findSliderHolders();
  void paintStartupSliders();
  void applyStartupPoses();
  void applyStartupLocks();
  void showStoredNames();

  // ---- frame loop ----
  void refreshConfirmButtons();
  // Both take the stored game type, parsed once a frame.
  void refreshMultiStartButton(std::optional<GameType> type);
  void refreshInfoLabel(std::optional<GameType> type);
  void refreshTimedRewardButton();
  void runDevKeys();
  void backKey();
  bool backKeyClosesTimedReward(bool pressed);

  // ---- sounds ----
  bool effectsOn() const;
  void playOnOwnSource(const Clip& clip, float volume);
  void playOnS(const Clip& clip, float volume);

  // ---- settings and onboarding ----
  void closeRateUs();

  // ---- tiles ----
  void placePreviews(int gameId);
  void placePreview(std::string_view name, eng::Vector3 at);

  // ---- launch ----
  void storePlayerCount(int count);
  void startFromShop(const char* randomRoutine, const char* selectableRoutine);
  void loadMatchScene(const std::string& sceneName);

  // ---- match settings, maps and purchases (one mechanism, the games as data) ----
  void openSettingsPanel(SettingsGameId id);
  void closeSettingsPanel(SettingsGameId id);
  void showSettingsPage(SettingsGameId id, const std::string& Count);
  void saveSlider(SettingsGameId id, int pageIndex, eng::GameObject* obj, float Val);
  void buySettingsPage(SettingsGameId id, const std::string& SettingsId);
  void selectMap(MapGameId id, const std::string& Count);
  void markMap(MapGameId id, const std::string& Count);
  void buyMap(MapGameId id, const std::string& Map_id);
  void unlockBought(std::string_view lockKey, const ObjList& markers, int marker, int price);

  // ---- championship and tournament ----
  // The tile tap while the championship takes its five picks.
  void takeChampionshipPick(eng::GameObject& tile, int gameId);
  eng::Routine championshipStart(bool selectable);
  void showPickControls(bool picking);
  // Kills the running scroll tween and moves the games list's scroll value there.
  void moveScrollBar(float to);
  void startBracketMatch(int row);
  // A flag routine: its steps by name (flag_moves.h).
  eng::Routine moveFlag(eng::Ref<eng::GameObject> g, int routine);

  // ---- shop hand-off ----
  void openShop(std::string_view shop, bool withJerseys);
  eng::Routine directCustTab(int tab);
  void switchShopTab(int tab);

  // ---- grants ----
  eng::Vector3 coinTarget() const;
  void startFlyIn(progression::FlyIn member, eng::Vector3 target, int images, std::function<void()> step);
};

}  // namespace game::menu
