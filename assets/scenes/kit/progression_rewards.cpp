// The menu's daily calendar and timed countdown with their windows and hooks, and the video
// buttons of the gold and reward panels (the level panel has its own).
#include <string>

#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/progression_rewards.h"
#include "engine/services/reward_windows.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_controller.h"
#include "game/progression/ads.h"
#include "game/progression/reward_hooks.h"

namespace assets::progression {

using namespace eng;
using game::menu::MenuController;
using game::progression::AdManager_RewardedVideo;
using menu::kButtonGreen;
using menu::kButtonRed;

namespace {

// Buttons that ask for a rewarded video call the component on "Scene" by name.
GameObject* videoButton(GameObject* parent, Vector2 at, std::string_view caption, AdManager_RewardedVideo* ads,
                        const char* request) {
  GameObject* b = menu::button("VideoButton", parent, at, {420, 64}, caption, kButtonGreen, nullptr, {});
  b->GetComponent<UIButton>()->onClick.add(Ref<Behaviour>(ads), request, Arg(std::string(kRewardedPlacement)));
  return b;
}

GameObject* boxOf(const game::menu::ObjRef& panel) {
  Transform* box = panel ? panel->transform().Find("Box") : nullptr;
  return box ? &box->gameObject() : nullptr;
}

// The windows' own panel depths start at 1; they go above the menu's panels here.
void raiseWindow(GameObject& root) {
  std::vector<UIPanel*> panels = root.GetComponentsInChildren<UIPanel>(true);
  for (UIPanel* p : panels) p->depth += kRewardWindowDepth;
  root.AddComponent<UIPanel>()->depth = kRewardWindowDepth;
}

void onClick(const Ref<UIButton>& b, Behaviour* target, const char* method, Arg arg = {}) {
  if (b) b->onClick.add(Ref<Behaviour>(target), method, std::move(arg));
}

// The reward panel's video button asks for its doubling; it sits beside the panel's close
// button inside the frame, so it covers none of the window's own buttons.
void bindVideo(const Ref<GameObject>& rewardPanel, const Ref<UIButton>& close, AdManager_RewardedVideo* ads,
               const char* request) {
  Transform* t = rewardPanel ? rewardPanel->transform().Find("button2xVideo") : nullptr;
  if (!t || !close) return;
  t->setLocalPosition({160, -150, 0});
  close->transform().setLocalPosition({-160, -150, 0});
  t->gameObject().GetComponent<UIButton>()->onClick.add(Ref<Behaviour>(ads), request,
                                                        Arg(std::string(kRewardedPlacement)));
}

void buildDaily(menu::MenuScene& m, AdManager_RewardedVideo* ads) {
  MenuController* mc = m.mc;
  GameObject* holder = GameObject::Create("DailyRewards", &m.scene->transform());
  auto* calendar = holder->AddComponent<DailyRewards>();
  for (int gold : kDailyGold) calendar->rewards.push_back({"coins", gold, "gold1"});
  calendar->keepOpen = false;  // it shows by itself only when a reward waits
  DailyRewardsInterface* w = buildDailyRewardsWindow(*m.ui, *calendar);
  raiseWindow(w->gameObject());
  w->gameObject().AddComponent<game::progression::DailyRewardHooks>();

  // The menu's daily button opens its panel and the window; every way of closing the
  // window closes the panel too.
  UIButton* open = mc->DailyRewardOpenButton->GetComponent<UIButton>();
  open->onClick.add(Ref<Behaviour>(mc), "dailyRewPanelOpen");
  open->onClick.add(Ref<Behaviour>(w), "openDaily");
  onClick(w->buttonClose, mc, "closeDailyFull");
  onClick(w->buttonCloseWindow, mc, "closeDailyFull");
  onClick(w->buttonCloseReward, mc, "closeDailyFull");
  bindVideo(w->panelReward, w->buttonCloseReward, ads, "ShowDailyReward_2xAd");

  // The menu's own claim text, shown by its claim sequence, and its close control.
  GameObject* canvas = mc->dailyRewPanelCanvas.get();
  mc->dailyrewLabelAmounthtext1 = menu::label("dailyrewLabelAmounthtext1", canvas, {0, 40}, "", 34, 700, menu::kGold, 4);
  mc->dailyrewLabelAmounthtext2 =
      menu::label("dailyrewLabelAmounthtext2", canvas, {3, 37}, "", 34, 700, Color{0, 0, 0, 0.6f}, 3);
  menu::button("closeDailyFull", canvas, {400, 230}, {56, 56}, "X", kButtonRed, mc, "closeDailyFull");
}

// The countdown's claim button is the menu's timed-reward button; its time text hangs below
// it, so both hide while a menu panel is open. The reward choice and panel show in the middle.
void buildTimed(menu::MenuScene& m, AdManager_RewardedVideo* ads) {
  MenuController* mc = m.mc;
  GameObject* holder = GameObject::Create("TimedRewards", &m.scene->transform());
  auto* countdown = holder->AddComponent<TimedRewards>();
  countdown->countdownSeconds = kTimedCountdownSeconds;
  for (int gold : kTimedGold) countdown->rewards.push_back({"coins", gold, "gold1"});
  TimedRewardsInterface* w = buildTimedRewardsWindow(*m.ui, *countdown);
  raiseWindow(w->gameObject());
  w->gameObject().AddComponent<game::progression::TimedRewardHooks>();
  mc->timedRewardsWindow = Ref<TimedRewardsInterface>(w);

  GameObject* claim = mc->timedRewardsUIClaimButton.get();
  Destroy(&w->buttonClaim->gameObject());
  w->buttonClaim = Ref<UIButton>(claim->GetComponent<UIButton>());
  Transform& info = w->textInfo->transform();
  info.SetParent(&claim->transform(), false);
  // Inside the button's lower half, under its caption: below it the text ran off the screen.
  info.setLocalPosition({0, -20, 0});
  w->textInfo->fontSize = 18;
  if (eng::Transform* caption = claim->transform().Find("Caption")) caption->setLocalPosition({0, 10, 0});
  bindVideo(w->panelReward, w->buttonCloseReward, ads, "ShowTimedReward_2xAd");
}

}  // namespace

void buildMenuRewards(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  auto* ads = m.scene->GetComponent<AdManager_RewardedVideo>();
  if (!ads) ads = m.scene->AddComponent<AdManager_RewardedVideo>();
  if (GameObject* gold = boxOf(mc->clickGoldPanel))
    videoButton(gold, {0, -120}, "WATCH VIDEO: +100 GOLD", ads, "ShowRewardedAd");
  buildDaily(m, ads);
  buildTimed(m, ads);
}

}  // namespace assets::progression
