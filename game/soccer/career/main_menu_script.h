// The soccer game's main menu on "MainMenuButtonsPanel": the mode starts through the jersey
// shop, the ball screen and the match settings into a match, the menu's screens (bags,
// missions, cups, tournament tiers), the arrow hints over the human's players, the
// daily-reward overlay and the coin spin of the first frame.
#pragma once

#include <vector>

#include "engine/core/eng.h"

namespace eng {
class DailyRewards;
}

namespace game::shop {
class Customization;
}

namespace game::progression {
class Achievements;
}

namespace game::soccer {

class MainScript;
class Missions;
class openBox;

class MainMenuScript : public eng::Behaviour {
  ENG_COMPONENT(MainMenuScript)

  // ---- screens and buttons (set by the scene) ----
  eng::Ref<eng::GameObject> blueCustPanel;
  eng::Ref<eng::GameObject> BallCustPanel, BallblueCustPanel, BallredCustPanel;
  std::vector<eng::Ref<eng::GameObject>> goldSpriteObjList;
  eng::Ref<eng::GameObject> _1playerStartButton, _2playersStartButton;
  eng::Ref<eng::GameObject> tournamentPanel;
  eng::Ref<eng::GameObject> Canvas;  // the daily-reward window's canvas group
  eng::Ref<eng::GameObject> dailyrewLabelAmounthtext1, dailyrewLabelAmounthtext2;
  eng::Ref<eng::DailyRewards> dailyCalendar;  // its claim starts the claim sequence with the day's gold
  eng::Ref<MainScript> m;
  eng::Ref<game::progression::Achievements> achievements;
  eng::Ref<openBox> ob;
  eng::Ref<Missions> mis;
  eng::Ref<eng::GameObject> missionsPanel, cupsPanelGuncel, cupsInformationGuncel, bagOpenPanel;
  eng::Ref<eng::GameObject> matchSettingsPanel;  // the screen between the shop and the kick-off
  bool startMatchButtonSpamFlag = true;
  bool readyToGoButtonSpamFlag = true;

  static void registerMethods(eng::MethodTable& t);
  void Start() override;
  eng::Routine goldSpriteTurner();

  // ---- mode starts and the road to the kick-off ----
  void onePlayerStart();
  void twoPlayerStart();
  void cpuvscpuPlayerStart();
  void penaltyMode();
  void turnToMainMenu();
  void custSelectBallBlue();
  void custSelectUniform();
  eng::Routine custSelectUniformNum();
  void readyToGoMatchSettingsScreen();
  eng::Routine readyToGoMatchSettingsScreenSpamFlagNum();
  void StartAfterMatchSettings();
  eng::Routine StartAfterMatchSettingsSpamFlagNum();
  void onePlayergo();
  void twoPlayersgo();
  void cpuvscpuPlayersgo();
  // The shop closed without a start and no later screen is open: back to the menu.
  void backFromShop();
  void closeMatchSettingsScreen();

  // ---- arrow hints (0 red, 1 blue, 2 both) ----
  void arrowActivatorTrig(int team);
  eng::Routine arrowActivator(int Whichteam);
  void arrowActivatorStop();

  // ---- screens ----
  enum Screen { BagScreen, MissionScreen, CupsScreen, TournamentScreen };
  template <int Screen> void openScreen() { screen(Screen, true); }
  template <int Screen> void closeScreen() { screen(Screen, false); }
  void playerMissionMode();
  void playerTournamentMode();
  void closeCupsExplanationModeScreen();

  // ---- daily-reward overlay ----
  void dailyAc();
  eng::Routine claimclaim(int GoldAmounth);
  void closeDailyFull();

  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);

 private:
  enum class Mode { OnePlayer, TwoPlayers, CpuVsCpu };
  void startMode(Mode mode);
  void screen(int screen, bool open);
  game::shop::Customization* shop() const;
  MainScript* main() const;
  void switchEndlessOff();
  void setMatchLabels();
};

}  // namespace game::soccer
