// The soccer mission career on "PluginDeposu": a linear list of missions shown three a page
// on seventeen pages, the current one started as a one-player match through the menu, two
// watchers per mission (success and failure, missions 1 to 10) testing the match once a
// frame, the rewards of a success, and skips for gold.
#pragma once

#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"

namespace game::soccer {

class MainScript;
class goalScript;
class ballStart;
class powerUps_;

// "Mission_" + n + "isCompleted": 1 once mission n is done.
std::string missionKey(int n);
// A reward's experience as the panels show it ("0.25").
std::string decimalText(float v);
inline constexpr int kMissionPages = 17;
inline constexpr int kWatchedMissions = 10;

class Missions : public eng::Behaviour {
  ENG_COMPONENT(Missions)

  // ---- the match, set by the scene ----
  eng::Ref<MainScript> ms;
  eng::Ref<goalScript> gs;
  eng::Ref<ballStart> bs;
  eng::Ref<powerUps_> u;
  eng::Color redColor{1, 0, 0, 1}, blueColor{0, 0, 1, 1}, greenColor{0, 1, 0, 1};

  // ---- the page's three slots: left, middle, right ----
  eng::Ref<eng::GameObject> missionLeftColor, missionMiddleColor, missionRightColor;
  eng::Ref<eng::GameObject> missionLeft, missionMiddle, missionRight;
  eng::Ref<eng::GameObject> kilitLeft, kilitMiddle, kilitRight;
  eng::Ref<eng::GameObject> leftLockText, middleLockText, rightLockText;
  eng::Ref<eng::GameObject> leftArrow, rightArrow;
  eng::Ref<eng::GameObject> missionsConter;
  int missionRange = kMissionPages;
  std::vector<std::string> missionDescriptions;
  std::vector<int> missionGold;
  std::vector<float> missionXp;
  std::vector<int> missionSkipGold;
  eng::Coroutine missionNumSuccess, missionNumFail;
  bool tumgolleratildi = false;
  eng::Ref<eng::GameObject> missionLeftExplanation, missionMiddleExplanation, missionRightExplanation;
  eng::Ref<eng::GameObject> missionLeftName, missionLeftName2, missionMiddleName, missionMiddleName2, missionRightName,
      missionRightName2;
  eng::Ref<eng::GameObject> missionLeftPlayButton, missionMiddlePlayButton, missionRightPlayButton;
  eng::Ref<eng::GameObject> missionLeftSkipButton, missionMiddleSkipButton, missionRightSkipButton;
  eng::Ref<eng::GameObject> missionLeftComplated, missionMiddleComplated, missionRightComplated;
  eng::Ref<eng::GameObject> EndMissionPanelSuccessful, EndMissionPanelUnsuccessful;
  eng::Ref<eng::GameObject> tick1, tick2, tick3;
  eng::Ref<eng::GameObject> missionSkipPanel;
  eng::Ref<eng::GameObject> missionLeftGoldText, missionLeftXpText, missionMiddleGoldText, missionMiddleXpText,
      missionRightGoldText, missionRightXpText;
  eng::AnimationCurve easeCurveIn, easeCurveOut;

  // ---- the two end panels' parts (the mission panels of the main script move and fill them) ----
  eng::Ref<eng::GameObject> endMissionSucMenuButton, endMissionSucMissionButton, goldXpTabSuc, misDescBGSuc;
  eng::Ref<eng::GameObject> endMissionUnsucMenuButton, endMissionUnsucRematchButton, goldXpTabUnsuc, misDescBGUnsuc;
  eng::Ref<eng::GameObject> missionGoldTextSuc, missionXpTextSuc, missionGoldTextUnsuc, missionXpTextUnsuc;
  eng::Ref<eng::GameObject> missionDescTextSuc, missionDescTextUnsuc;

  static void registerMethods(eng::MethodTable& t);
  void Start() override;
  // The developer keys that preview the success panel's moves.
  void Update() override;

  // ---- the page ----
  void MissionScreenUpdate();
  void MissionRightArrow();
  void MissionLeftArrow();
  void kilitGetir();

  // ---- starting, skipping ----
  void MissionStart();
  void missionStartScreenStart();
  eng::Routine missionStartScreenStartNum();
  void missionSkip();
  void missionSkipSkip();
  void missionCancel();

  // ---- watching a mission match ----
  void GorevBaslat(int gorevId);
  void göreviYenidenBaslat();
  void gorevBitmedenCikildi();
  // The match of a mission ended with the goal limit: a mission still undecided fails, so
  // every mission match ends with its panel.
  void missionMatchEnded();
  void gorevbasarili();
  void gorevbasarisiz();
  template <int Mission, bool Success> eng::Routine watcher() { return watch(Mission, Success); }
  eng::Routine gorevBasariliNum(eng::Ref<eng::GameObject> g);
  eng::Routine gorevBasarisizNum(eng::Ref<eng::GameObject> g);

  // The entry of mission n in a mission table, or null (logged) outside it.
  template <class T>
  const T* entry(const std::vector<T>& table, int n) const;

 private:
  void stopWatchers();
  eng::Routine watch(int mission, bool success);
  // 3 s after the decision: the panel, its slides and the end panels' level bar.
  eng::Routine showEndPanel(eng::Ref<eng::GameObject> g, bool success);
  bool decided_ = false;  // the running mission's success or failure has fired
};

}  // namespace game::soccer
