// Names of the preferences keys that more than one part of the game reads or writes.
// Each constant is named exactly like the key it holds, so a grep finds both; families
// that vary by seat, slot, map or tier are arrays indexed from 0 (seat 1 is index 0).
#pragma once

#include <array>
#include <string_view>

namespace key {

using K = std::string_view;

// ---- match hand-off: written by the menu, read by every match scene ----
inline constexpr K gameType = "gameType";
// An integer. The first run stores 2, and writeLocalMatchHandOff replaces it with the number of
// players it is given.
inline constexpr K playerCount = "playerCount";
// The trailing underscore belongs to the stored name. A local hand-off sets this, championshipMode
// and tournamentMode to 0 together, since a value left over from an earlier match would carry into
// the next one.
inline constexpr K isMultiplayer_ = "isMultiplayer_";
inline constexpr K championshipMode = "championshipMode";
inline constexpr K tournamentMode = "tournamentMode";
// The first run stores 1 next to the game type "Sumos", in line with that type's id in
// game_type.cpp. Ids start at 1, so this is not the enum value.
inline constexpr K currentGameId = "currentGameId";
// Set back to 1 at each menu start, so another value lasts no longer than until the next one.
inline constexpr K cameLocalGamePlay = "cameLocalGamePlay";
// The map number is stored as text: the first run writes the string "1", not the integer. Its lock
// sits at that number minus one in tankMapLockStatus.
inline constexpr K tankGameMap = "tankGameMap";
inline constexpr K combatGameMap = "combatGameMap";
// Text like the tank and combat maps, but seeded by the ver_1_2 migration instead of the first-run
// table.
inline constexpr K racingGameMap = "racingGameMap";
inline constexpr K isItClaiming_RestartMode = "isItClaiming_RestartMode";
inline constexpr K isItAlreadyDone_aTournamentModeGame = "isItAlreadyDone_aTournamentModeGame";
inline constexpr K returnMenuCount = "returnMenuCount";
// Starts at 2, given once by the ver_1_9_9 migration.
inline constexpr K localPlayer_RematchAvailableCount = "localPlayer_RematchAvailableCount";
inline constexpr K Tanks_JoystickController = "Tanks_JoystickController";
inline constexpr K Combat_JoystickController = "Combat_JoystickController";
inline constexpr K WarShips_JoystickController = "WarShips_JoystickController";

// ---- settings (on/off keys hold 0 for on, 1 for off) ----
inline constexpr K effectToggleStatus = "effectToggleStatus";
// By the rule of this section a nonzero value means off, so a plain truth test on the stored
// integer asks whether the setting is off, not on.
inline constexpr K musicToggleStatus = "musicToggleStatus";
// The ver_1_9_9_7 migration stores 1 here once, whatever the key held before.
inline constexpr K currentSelectedHaptic_Status = "currentSelectedHaptic_Status";
// Set to 1 once by the ver_1_9_9_5 migration, along with the bot timing factors.
inline constexpr K currentSelectedBots_Status = "currentSelectedBots_Status";
inline constexpr K adsFree = "adsFree";
// A float, written as 0.25 at each menu start; a value stored by hand is lost at the next one.
inline constexpr K globalSound_sumoHitObjectPlayFactor = "globalSound_sumoHitObjectPlayFactor";
// Rewritten like the key above, as 0.65.
inline constexpr K globalSound_playerWalkSoundPlayFactor = "globalSound_playerWalkSoundPlayFactor";

// ---- player and bot names: seats 1-4, bots sit in seats 2-4 ----
inline constexpr std::array<K, 4> localUsernames = {
    "localUsername_Player1", "localUsername_Player2", "localUsername_Player3",
    "localUsername_Player4"};
// The number in the key counts bots, not seats: "localBotname_Player1" names the bot in seat 2.
// The index is therefore the seat minus 2, while localUsernames uses the seat minus 1.
inline constexpr std::array<K, 3> localBotnames = {
    "localBotname_Player1", "localBotname_Player2", "localBotname_Player3"};

// ---- install and first run ----
inline constexpr K firstOpenforDailyRew = "firstOpenforDailyRew";
// Becomes 1 at the first menu start that runs detection. Clearing it alone on a used install makes
// the next start report an earlier install, because firstOpenforDailyRew is already 1.
inline constexpr K firstAlreadyInstalledDetector = "firstAlreadyInstalledDetector";
// Written only as 1, when detection finds the first-run guard already set. A fresh install leaves
// the key absent instead of storing 0.
inline constexpr K firstAlreadyInstalled = "firstAlreadyInstalled";

// ---- gold, level, played counters ----
inline constexpr K currentGold_ = "currentGold_";
inline constexpr K sonLevelDegeri = "sonLevelDegeri";
inline constexpr K sonXpDegeri = "sonXpDegeri";
inline constexpr K currentGiftCount = "currentGiftCount";
inline constexpr K playedGameCount = "playedGameCount";
// One counter per game type; game_type.h maps each type to its own.
inline constexpr K sumoPlayedCount = "sumoPlayedCount";
// Take a counter's key from gameTypeInfo and do not build it from the type name, as the two do not
// always match.
inline constexpr K runPlayedCount = "runPlayedCount";
inline constexpr K tanksPlayedCount = "tanksPlayedCount";
inline constexpr K pushCarsPlayedCount = "pushCarsPlayedCount";
inline constexpr K combatPlayedCount = "combatPlayedCount";
inline constexpr K reflexPlayedCount = "reflexPlayedCount";
inline constexpr K racingPlayedCount = "racingPlayedCount";
inline constexpr K soccerPlayedCount = "soccerPlayedCount";
// Belongs to the type named "Steal"; the extra word is part of the stored key.
inline constexpr K stealMoneyPlayedCount = "stealMoneyPlayedCount";
inline constexpr K chickenPlayedCount = "chickenPlayedCount";
inline constexpr K knockOutPlayedCount = "knockOutPlayedCount";
inline constexpr K runAwayPlayedCount = "runAwayPlayedCount";
inline constexpr K basketballPlayedCount = "basketballPlayedCount";
inline constexpr K motoCrossPlayedCount = "motoCrossPlayedCount";
// Singular here, while the type is named "WarShips".
inline constexpr K warShipPlayedCount = "warShipPlayedCount";
inline constexpr K monsterTrucksPlayedCount = "monsterTrucksPlayedCount";
inline constexpr K streetPlayedCount = "streetPlayedCount";
inline constexpr K campingPlayedCount = "campingPlayedCount";
inline constexpr K wreckedShipPlayedCount = "wreckedShipPlayedCount";
inline constexpr K parkingPlayedCount = "parkingPlayedCount";
inline constexpr K seedPlayedCount = "seedPlayedCount";
// Trucks has a counter although no menu tile offers it.
inline constexpr K trucksPlayedCount = "trucksPlayedCount";

// ---- map and settings locks (1 locked, 0 bought or free); index = number - 1 ----
inline constexpr std::array<K, 6> tankMapLockStatus = {
    "tankMap_1LockStatus", "tankMap_2LockStatus", "tankMap_3LockStatus",
    "tankMap_4LockStatus", "tankMap_5LockStatus", "tankMap_6LockStatus"};
// Filled in two steps: the first run stores 0, 1, 1 for maps 1 to 3, and the ver_1_9_7 migration
// locks maps 4 to 6.
inline constexpr std::array<K, 6> combatMapLockStatus = {
    "combatMap_1LockStatus", "combatMap_2LockStatus", "combatMap_3LockStatus",
    "combatMap_4LockStatus", "combatMap_5LockStatus", "combatMap_6LockStatus"};
// All four entries come from the ver_1_2 migration, with map 1 open and the rest locked.
inline constexpr std::array<K, 4> racingMapLockStatus = {
    "racingMap_1LockStatus", "racingMap_2LockStatus", "racingMap_3LockStatus",
    "racingMap_4LockStatus"};
// A single key and not an array, since map 1 is the one sumo map with a lock key here. The first
// run stores it as open.
inline constexpr K sumoMap_1LockStatus = "sumoMap_1LockStatus";
// Unlike the maps, where number 1 starts open, all four settings start locked.
inline constexpr std::array<K, 4> tankSettingsLockStatus = {
    "tankSettings_1LockStatus", "tankSettings_2LockStatus", "tankSettings_3LockStatus",
    "tankSettings_4LockStatus"};
// Three entries where tanks and combat have four, so a loop over settings must take its bound from
// the array at hand.
inline constexpr std::array<K, 3> sumoSettingsLockStatus = {
    "sumoSettings_1LockStatus", "sumoSettings_2LockStatus", "sumoSettings_3LockStatus"};
// All four start locked, as for tanks.
inline constexpr std::array<K, 4> combatSettingsLockStatus = {
    "combatSettings_1LockStatus", "combatSettings_2LockStatus", "combatSettings_3LockStatus",
    "combatSettings_4LockStatus"};
inline constexpr K tankMapBoughtCount = "tankMapBoughtCount";
inline constexpr K combatMapBoughtCount = "combatMapBoughtCount";

// ---- per-player tuning arrays (tuning_array.h reads and writes them) ----
inline constexpr K tankForwardSpeed = "tankForwardSpeed";
// The first run fills this and the other tuning keys through writeTuningArray with the same
// default, so tanks, sumo and combat start alike.
inline constexpr K tankRotateSpeed = "tankRotateSpeed";
inline constexpr K tankSize = "tankSize";
inline constexpr K tankReloadTime = "tankReloadTime";
inline constexpr K sumoForwardSpeed = "sumoForwardSpeed";
inline constexpr K sumoRotateSpeed = "sumoRotateSpeed";
inline constexpr K sumoSize = "sumoSize";
inline constexpr K combatForwardSpeed = "combatForwardSpeed";
inline constexpr K combatRotateSpeed = "combatRotateSpeed";
inline constexpr K combatSize = "combatSize";
inline constexpr K combatReloadTime = "combatReloadTime";
// The first-run table names its tuning keys one by one and does not read this list. A new tuning
// array needs an entry in both, or it will be known here but have no default.
inline constexpr std::array<K, 11> tuningArrays = {
    tankForwardSpeed,   tankRotateSpeed,   tankSize,   tankReloadTime,
    sumoForwardSpeed,   sumoRotateSpeed,   sumoSize,   combatForwardSpeed,
    combatRotateSpeed,  combatSize,        combatReloadTime};

// ---- bot timing: bounds of the bots' random waits ----
inline constexpr K const_Bot_RandomFactor_0_1 = "const_Bot_RandomFactor_0_1";
inline constexpr K const_Bot_RandomFactor_0_05 = "const_Bot_RandomFactor_0_05";
inline constexpr K const_Bot_RandomFactor_0_5 = "const_Bot_RandomFactor_0_5";
inline constexpr K const_Bot_RandomFactor_0_15 = "const_Bot_RandomFactor_0_15";
inline constexpr K const_Bot_RandomFactor_0_25 = "const_Bot_RandomFactor_0_25";
// A whole number, yet stored as the float 1.0, so it has to be read as a float like its
// neighbours.
inline constexpr K const_Bot_RandomFactor_1 = "const_Bot_RandomFactor_1";
// Holds 1.25. Storing a different number under any of these keys would make its name misleading.
inline constexpr K const_Bot_RandomFactor_1_25 = "const_Bot_RandomFactor_1_25";

// ---- joystick blackboard, one set per seat ----
struct JoystickKeys {
  // The members are key names, not readings: a caller passes one to the store to get the value.
  K x, y, isPressed, walkSoundBool;
};
// Rows follow PlayerColor (Blue, Red, Green, Yellow), so either the colour's value or the seat
// minus 1 picks the row. Seat 3 gives index 2 and "joystickGreen_X".
inline constexpr std::array<JoystickKeys, 4> joysticks = {{
    {"joystickBlue_X", "joystickBlue_Y", "joystickBlue_isPressed", "joystickBlue_walkSoundBool"},
    {"joystickRed_X", "joystickRed_Y", "joystickRed_isPressed", "joystickRed_walkSoundBool"},
    {"joystickGreen_X", "joystickGreen_Y", "joystickGreen_isPressed", "joystickGreen_walkSoundBool"},
    {"joystickYellow_X", "joystickYellow_Y", "joystickYellow_isPressed",
     "joystickYellow_walkSoundBool"},
}};

// ---- Camping: 0 while the wood spawner's first delay is still due ----
inline constexpr K woodSpawnerStartInit = "woodSpawnerStartInit";

// ---- shop: committed and browsed picks per slot (bluepivot, blueguard, redpivot, redguard) ----
struct ShopSlotKeys {
  // The digit 2 has two meanings in these keys. Straight after "sira" it marks a hat, and at the
  // end it marks a browsed pick: "sira2_bluepivot" is the committed hat, "sira_bluepivot2" the
  // browsed jersey.
  K jersey, jerseyBrowsed, hat, hatBrowsed;
};
// Rows must keep the order of ShopSlot, because shopSlotKeys indexes this array with the enum
// value and nothing checks that the names agree. Swapping two rows would silently hand one
// player's picks to another.
inline constexpr std::array<ShopSlotKeys, 4> shopSlots = {{
    {"sira_bluepivot", "sira_bluepivot2", "sira2_bluepivot", "sira2_bluepivot2"},
    {"sira_blueguard", "sira_blueguard2", "sira2_blueguard", "sira2_blueguard2"},
    {"sira_redpivot", "sira_redpivot2", "sira2_redpivot", "sira2_redpivot2"},
    {"sira_redguard", "sira_redguard2", "sira2_redguard", "sira2_redguard2"},
}};
inline constexpr K sira_customizePanel = "sira_customizePanel";
inline constexpr K sira_selectBall = "sira_selectBall";
inline constexpr K sira_selectBall2 = "sira_selectBall2";
inline constexpr K customizationType = "customizationType";
// Set to 0 by the local hand-off, together with the other mode keys.
inline constexpr K customizeInputMode = "customizeInputMode";
inline constexpr K customizeUniformBoughtCount = "customizeUniformBoughtCount";

// ---- in-match hats: each hat set's record of players 2-4, rewritten at every scene load ----
inline constexpr std::array<K, 3> HeadCust_1_Player = {"HeadCust_1_Player_sira2_blueguard",
                                                       "HeadCust_1_Player_sira2_redpivot",
                                                       "HeadCust_1_Player_sira2_redguard"};
// The number in the name is the hat set, while the index is the player: index 0 is player 2
// (blueguard) and index 2 is player 4 (redguard). Player 1 has no entry, so the index is the seat
// minus 2.
inline constexpr std::array<K, 3> HeadCust_2_Player = {"HeadCust_2_Player_sira2_blueguard",
                                                       "HeadCust_2_Player_sira2_redpivot",
                                                       "HeadCust_2_Player_sira2_redguard"};
inline constexpr std::array<K, 3> HeadCust_3_Player = {"HeadCust_3_Player_sira2_blueguard",
                                                       "HeadCust_3_Player_sira2_redpivot",
                                                       "HeadCust_3_Player_sira2_redguard"};
inline constexpr std::array<K, 3> HeadCust_4_Player = {"HeadCust_4_Player_sira2_blueguard",
                                                       "HeadCust_4_Player_sira2_redpivot",
                                                       "HeadCust_4_Player_sira2_redguard"};

// ---- shop locks: stem + slot word + item number ("formalarLockStatusRedPivot7"), 1 locked ----
inline constexpr K formalarLockStatus = "formalarLockStatus";  // jerseys 0-39
// Item numbers start at 0 and go into the key as they are, so the first hat of the second slot is
// "sapkalarLockStatusBlueGuard0". The map locks differ: there the number in the key starts at 1.
inline constexpr K sapkalarLockStatus = "sapkalarLockStatus";  // hats 0-19
// Same order as ShopSlot, but capitalised. shopSlotName returns "redpivot", which would form a
// different key, so lock keys must take their word from here.
inline constexpr std::array<K, 4> shopLockWords = {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"};
// Once-flags of the lock defaults: jerseys, hats, and the two 13-hat pages together.
inline constexpr K FirstLogin = "FirstLogin";
inline constexpr K FirstLogin_Hats = "FirstLogin_Hats";
// One flag stands for both pages, so it should be set only after the defaults of both are stored.
inline constexpr K FirstLogin_2 = "FirstLogin_2";

// ---- championship ----
inline constexpr K championshipMode_GameCount = "championshipMode_GameCount";
// From here the keys are spelled "championShip" with a capital S, unlike championshipMode and
// championshipMode_GameCount. The spelling is part of the stored name, so the two prefixes cannot
// be swapped.
inline constexpr K championShipSelectableGamesMode = "championShipSelectableGamesMode";
// Game n of the series is at index n - 1, which gives room for five games.
inline constexpr std::array<K, 5> championShipGameIds = {
    "championShip_Game1_Id", "championShip_Game2_Id", "championShip_Game3_Id",
    "championShip_Game4_Id", "championShip_Game5_Id"};
// Indexed by seat minus 1, so player 4's score is at index 3.
inline constexpr std::array<K, 4> championShipPlayerScores = {
    "championShip_Player1_CurrentScore", "championShip_Player2_CurrentScore",
    "championShip_Player3_CurrentScore", "championShip_Player4_CurrentScore"};

// ---- tournaments (hub bracket and soccer career share them) ----
struct TournamentMoneyKeys {
  // These are the names under which the amounts are stored, not the amounts. A tournament's
  // numbers therefore come from the store and can differ from the defaults.
  K fee, winningAward, runnerUp;
};
// Tournament n is at index n - 1. The ver_1_9_9_5 migration writes the amounts as integers; for
// tournament 2 they are a fee of 500, an award of 800 and 200 for the runner-up.
inline constexpr std::array<TournamentMoneyKeys, 3> tournamentMoney = {{
    {"tournament_1_Fee", "tournament_1_WinningAward", "tournament_1_RunnerUp"},
    {"tournament_2_Fee", "tournament_2_WinningAward", "tournament_2_RunnerUp"},
    {"tournament_3_Fee", "tournament_3_WinningAward", "tournament_3_RunnerUp"},
}};
// No underscore follows the number here, unlike in "tournament_1_Fee", so the two families cannot
// be built from one shared prefix.
inline constexpr std::array<K, 3> tournamentCompletedOnce = {
    "tournament_1completed_1time", "tournament_2completed_1time", "tournament_3completed_1time"};
inline constexpr K turnuvaReadymatch1Start = "turnuvaReadymatch1Start";
inline constexpr K turnuvaReadymatch2Start = "turnuvaReadymatch2Start";
inline constexpr K tournamentMatchStatus = "tournamentMatchStatus";
inline constexpr K tournamentLastClickedGameRow = "tournamentLastClickedGameRow";
inline constexpr K tournament_firstMatch_Status = "tournament_firstMatch_Status";
inline constexpr K tournament_secondMatch_Status = "tournament_secondMatch_Status";
inline constexpr K tournament_Game_Id = "tournament_Game_Id";
inline constexpr K lastSelectedTournamentGameName = "lastSelectedTournamentGameName";
inline constexpr K sagAltKazanan = "sagAltKazanan";
inline constexpr K whichTournament = "whichTournament";
inline constexpr K is_in_tournament = "is_in_tournament";
inline constexpr K currentCountry = "currentCountry";
inline constexpr K currentCountry_id = "currentCountry_id";
inline constexpr K CountrySelected = "CountrySelected";
// The number follows "id" directly, and opponent 1 is at index 0.
inline constexpr std::array<K, 3> oppCountryIds = {"oppCountry_id1", "oppCountry_id2",
                                                   "oppCountry_id3"};

// ---- cups: cup n at n - 1 ("Cups_" + n + "isCompleted" / "isReclaimed") ----
inline constexpr std::array<K, 30> cupsCompleted = {
    "Cups_1isCompleted", "Cups_2isCompleted", "Cups_3isCompleted", "Cups_4isCompleted",
    "Cups_5isCompleted", "Cups_6isCompleted", "Cups_7isCompleted", "Cups_8isCompleted",
    "Cups_9isCompleted", "Cups_10isCompleted", "Cups_11isCompleted", "Cups_12isCompleted",
    "Cups_13isCompleted", "Cups_14isCompleted", "Cups_15isCompleted", "Cups_16isCompleted",
    "Cups_17isCompleted", "Cups_18isCompleted", "Cups_19isCompleted", "Cups_20isCompleted",
    "Cups_21isCompleted", "Cups_22isCompleted", "Cups_23isCompleted", "Cups_24isCompleted",
    "Cups_25isCompleted", "Cups_26isCompleted", "Cups_27isCompleted", "Cups_28isCompleted",
    "Cups_29isCompleted", "Cups_30isCompleted"};
// Runs parallel to cupsCompleted, so one index serves both: cup 7 is at 6 in each. A new cup must
// extend both arrays and both sizes. An entry left out still compiles and leaves an empty key at
// the end.
inline constexpr std::array<K, 30> cupsReclaimed = {
    "Cups_1isReclaimed", "Cups_2isReclaimed", "Cups_3isReclaimed", "Cups_4isReclaimed",
    "Cups_5isReclaimed", "Cups_6isReclaimed", "Cups_7isReclaimed", "Cups_8isReclaimed",
    "Cups_9isReclaimed", "Cups_10isReclaimed", "Cups_11isReclaimed", "Cups_12isReclaimed",
    "Cups_13isReclaimed", "Cups_14isReclaimed", "Cups_15isReclaimed", "Cups_16isReclaimed",
    "Cups_17isReclaimed", "Cups_18isReclaimed", "Cups_19isReclaimed", "Cups_20isReclaimed",
    "Cups_21isReclaimed", "Cups_22isReclaimed", "Cups_23isReclaimed", "Cups_24isReclaimed",
    "Cups_25isReclaimed", "Cups_26isReclaimed", "Cups_27isReclaimed", "Cups_28isReclaimed",
    "Cups_29isReclaimed", "Cups_30isReclaimed"};
inline constexpr K cupsIcinBirKezCalisanPref = "cupsIcinBirKezCalisanPref";
inline constexpr K currentCupsPage = "currentCupsPage";
inline constexpr K cupsId = "cupsId";
// The soccer missions the cups follow.
inline constexpr K Mission_15isCompleted = "Mission_15isCompleted";
inline constexpr K Mission_25isCompleted = "Mission_25isCompleted";
inline constexpr K Mission_35isCompleted = "Mission_35isCompleted";
// Mission numbers 15, 25, 35 and 50 are not evenly spaced, so they are separate constants and not
// an indexed family.
inline constexpr K Mission_50isCompleted = "Mission_50isCompleted";

// ---- soccer game keys read by more than one of its parts ----
inline constexpr K blueTeamTotalScore = "blueTeamTotalScore";
inline constexpr K blueTeamTotalMatchCounter = "blueTeamTotalMatchCounter";
inline constexpr K blueTeamTournamentCounter = "blueTeamTournamentCounter";
inline constexpr K redTeamTotalScore = "redTeamTotalScore";
// The red side has a total score and a tournament counter but no constant here to match
// blueTeamTotalMatchCounter.
inline constexpr K redTeamTournamentCounter = "redTeamTournamentCounter";
inline constexpr K isThisMissionMode = "isThisMissionMode";
inline constexpr K isThisTournamentMatch = "isThisTournamentMatch";
inline constexpr K lastClickedCupId = "lastClickedCupId";
inline constexpr K myUserNickName = "myUserNickName";
// As in currentGold_ and isMultiplayer_, the last underscore is part of the key; without it the
// store would look up a different entry.
inline constexpr K netStatus_ = "netStatus_";
inline constexpr K currentSide = "currentSide";
inline constexpr K myCurrentMultiplayerScore = "myCurrentMultiplayerScore";

// ---- soccer career: match settings, missions and reward bags ----
inline constexpr K powerUpStatus_ = "powerUpStatus_";
inline constexpr K weatherStatus_ = "weatherStatus_";
inline constexpr K firstStartStatusMission = "firstStartStatusMission";
inline constexpr K currentMissionPage = "currentMissionPage";
inline constexpr K currentMissionId = "currentMissionId";
inline constexpr K kackutunvar = "kackutunvar";
inline constexpr K kutuVermekIcinBirKezCalisanPref = "kutuVermekIcinBirKezCalisanPref";

// ---- ads: what a finished rewarded video pays in the menu, and the reward windows' closers ----
inline constexpr K isThisDailyReward2xGainer = "isThisDailyReward2xGainer";
inline constexpr K isThisTimedReward2xGainer = "isThisTimedReward2xGainer";
inline constexpr K isThisReward_50PlusGold = "isThisReward_50PlusGold";
inline constexpr K dailyRewInPanelCloseTrigger = "dailyRewInPanelCloseTrigger";
// The pair for the timed reward window; the daily one has its own key above, so closing one does
// not signal the other.
inline constexpr K timedRewInPanelCloseTrigger = "timedRewInPanelCloseTrigger";
inline constexpr K isFirebaseStatus_Live = "isFirebaseStatus_Live";

// ---- match hand-off written by the menu for the other game types ----
inline constexpr K gameMap = "gameMap";

// ---- menu: onboarding, rate-us, shop hand-off, maps ----
inline constexpr K inFirstLanguageSelected = "inFirstLanguageSelected";
inline constexpr K ageFirstSelected = "ageFirstSelected";
inline constexpr K playerBirthMonth = "playerBirthMonth";
inline constexpr K playerBirthDay = "playerBirthDay";
inline constexpr K playerBirthYear = "playerBirthYear";
// The spelling is the stored key itself. Changing the string would make existing installs look as
// if nothing had been recorded.
inline constexpr K privacyPoliciyAccepted = "privacyPoliciyAccepted";
inline constexpr K readyToPlayFull = "readyToPlayFull";
inline constexpr K rateUs_Call = "rateUs_Call";
inline constexpr K rateUs_CallCounter = "rateUs_CallCounter";
// Not the same key as dailyRewInPanelCloseTrigger in the ads section; the names differ by
// "InPanel" alone and are easily mixed up.
inline constexpr K dailyRewCloseTrigger = "dailyRewCloseTrigger";
inline constexpr K spcToCustNumExecuteFirstTimeClick_v196 = "spcToCustNumExecuteFirstTimeClick_v196";
inline constexpr K customizationType_1Tutorial = "customizationType_1Tutorial";
// The start defaults do not seed this one, unlike the tank, combat and racing maps, so it may be
// absent until a map is stored.
inline constexpr K parkingGameMap = "parkingGameMap";

// ---- progression: level ----
inline constexpr K oneTimePrefForLevelSystem = "oneTimePrefForLevelSystem";

// ---- soccer online identity (the device id and token the game server knows) ----
inline constexpr K phone_id = "phone_id";
inline constexpr K currentHash = "currentHash";
inline constexpr K firstTimeOpen = "firstTimeOpen";
inline constexpr K alreadyRegisteredAsUser = "alreadyRegisteredAsUser";
inline constexpr K myUserID = "myUserID";
// Differs from myUserID by a single letter, and the two are separate entries in the store.
inline constexpr K myRUserID = "myRUserID";

// ---- soccer online: the world-cup league and the cross-promotion countdown ----
inline constexpr K isInTheCup = "isInTheCup";
// A third country key, separate from currentCountry and currentCountry_id; writing one leaves the
// others as they were.
inline constexpr K currentCountryIOC = "currentCountryIOC";
inline constexpr K firstTimeChoose = "firstTimeChoose";
inline constexpr K sessionID = "sessionID";
inline constexpr K isTodayMatchAvailable = "isTodayMatchAvailable";
inline constexpr K adsShowd = "adsShowd";
inline constexpr K endlessToggleStatus = "endlessToggleStatus";

// ---- progression: daily and timed reward claims ----
inline constexpr K lastClaimedDailyRewardAmount = "lastClaimedDailyRewardAmount";
inline constexpr K dailyRewardClaimedCount = "dailyRewardClaimedCount";
inline constexpr K lastClaimedTimedRewardAmount = "lastClaimedTimedRewardAmount";

// ---- one-time version flags, oldest first ----
inline constexpr K ver_1_0_1 = "ver_1_0_1";
// Guards the migration that adds the racing maps. As with the other flags, 0 means still to run
// and the migration itself stores 1.
inline constexpr K ver_1_2 = "ver_1_2";
// Guards the single reset of the bot names.
inline constexpr K ver_1_8 = "ver_1_8";
// Guards the locks of tank and combat maps 4 to 6.
inline constexpr K ver_1_9_7 = "ver_1_9_7";
inline constexpr K ver_1_9_9 = "ver_1_9_9";
// Guards the bot timing factors and tournament amounts. Setting it by hand would skip those writes
// and leave their keys without defaults.
inline constexpr K ver_1_9_9_5 = "ver_1_9_9_5";
// The newest flag. A further migration needs a new key after this one, a table that writes that
// key, and a last row in kMigrations; reusing an old flag would skip installs that already have it
// set.
inline constexpr K ver_1_9_9_7 = "ver_1_9_9_7";

}  // namespace key
