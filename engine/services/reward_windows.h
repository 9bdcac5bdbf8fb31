// The reward windows: the daily calendar's window (day cells, claim button, reward panel,
// time text) and the timed countdown's window (claim button, info text, reward choice,
// reward panel), as UI toolkit widgets. The game writes its texts into the text fields and
// labels and hangs its payments on the events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/services/rewards.h"
#include "engine/services/subscribers.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"

namespace eng {

// ---- the daily window ----
class DailyRewardsInterface : public Behaviour {
  ENG_COMPONENT(DailyRewardsInterface)

  // ---- wiring (scene data; buildDailyRewardsWindow makes a complete set) ----
  Ref<DailyRewards> calendar;
  Ref<GameObject> canvas, uiRootBlocker;
  Ref<GameObject> panelReward;
  Ref<UILabel> textReward;
  Ref<UISprite> imageReward;
  Ref<UIButton> buttonCloseReward, buttonClaim, buttonClose, buttonCloseWindow;
  Ref<UILabel> textTimeDue;
  Ref<Transform> dayGrid;   // scrolled so the current day is in view
  float daySpacing = 150;
  struct DayCell {
    Ref<GameObject> root;
    Ref<UILabel> dayLabel, amountLabel;
    Ref<UISprite> icon;
    Ref<GameObject> claimedMark, currentMark;
  };
  std::vector<DayCell> days;
  // Labels the game fills by language.
  Ref<UILabel> dailyRewText, claimButtonText, congratsText, closeText, closeText2, reklamIzle_2x_DailyRew;

  // ---- texts the window writes ({0}: the time left) ----
  std::string claimReadyText = "YOU CAN CLAIM YOUR REWARD!";
  std::string comeBackText = "COME BACK IN {0} FOR YOUR NEXT REWARD!";
  std::string gotPrefix = "YOU GOT ", gotSuffix = " COINS!";

  // ---- state ----
  bool readyToClaim() const { return readyToClaim_; }
  bool isShown() const { return canvas && canvas->activeSelf(); }

  // ---- operations (buttons and the game call them) ----
  void openDaily();
  void Refresh();
  void claim();                 // the claim button
  void closeRewardPanel();      // the reward panel's close button
  void closeWindow();           // the close buttons
  void buttonCloseSim();        // runs every click handler of buttonClose
  void buttonInPanelCloseSim(); // runs every click handler of buttonCloseReward
  static void registerMethods(MethodTable& t);

  // ---- events ----
  Subscribers<bool> onInitialized;   // whether the window showed itself
  Subscribers<int> onRewardShown;    // the day whose reward panel opened
  Subscribers<> onOpened, onClosed, onRewardPanelClosed;

  void Start() override;
  void Update() override;

 private:
  void initialize(bool error);
  void setShown(bool on);
  void showReward(int day);
  void updateTimeText();
  bool initialized_ = false;
  bool readyToClaim_ = false;
  int64_t shownSeconds_ = -1;
  int shownAvailable_ = -1;
  float gridHomeX_ = 0;
  bool gridHomeKnown_ = false;
};

// ---- the timed window ----
class TimedRewardsInterface : public Behaviour {
  ENG_COMPONENT(TimedRewardsInterface)

  Ref<TimedRewards> timer;
  Ref<GameObject> canvas, uiRootBlocker;
  Ref<UIButton> buttonClaim;
  Ref<UILabel> textInfo;
  Ref<GameObject> panelReward;
  Ref<UILabel> textReward;
  Ref<UISprite> imageReward;
  Ref<UIButton> buttonCloseReward;
  Ref<GameObject> panelAvailableRewards;
  std::vector<Ref<UIButton>> rewardButtons;  // one per reward, in the panel above
  Ref<UILabel> reklamIzle_2x_TimedRew;

  std::string rewardReadyText = "REWARD READY!";
  std::string gotPrefix = "YOU GOT ", gotSuffix = " COINS!";

  // ---- operations ----
  void claimButton();            // one reward: it; random: any; else the choice panel
  void ClaimReward(int index);   // claims, restarts the countdown, shows the reward panel
  void pickReward(int index);    // a reward of the choice panel
  void closeRewardChoice();      // the choice panel closed unpicked: the claim waits again
  void closeRewardPanel();
  void buttonInPanelCloseSim();
  static void registerMethods(MethodTable& t);

  Subscribers<int> onClaimed;    // the index claimed (the game pays it)
  Subscribers<> onReady, onRewardPanelClosed;

  void Start() override;
  void Update() override;

 private:
  bool readyShown_ = false;
  int64_t shownSeconds_ = -1;
};

// ---- ready-made windows under a UI root (scene builders use them) ----
DailyRewardsInterface* buildDailyRewardsWindow(GameObject& parent, DailyRewards& calendar);
TimedRewardsInterface* buildTimedRewardsWindow(GameObject& parent, TimedRewards& timer);

}  // namespace eng
