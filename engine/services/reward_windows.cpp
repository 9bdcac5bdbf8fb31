/*
 * Shows the state of a daily calendar and a timed countdown in widgets, polling both in Update and
 * rewriting a time text only when it changes. A claim goes from the button to the calendar or
 * timer. The daily window opens its reward panel from the calendar's event, the timed one when the
 * timer's ClaimReward returns true. Start binds the buttons that are wired by then, by method
 * name. The builders at the end make the widget trees and fill the references that Start and
 * Update use.
 */
#include "engine/services/reward_windows.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/colliders.h"
#include "engine/ui/root.h"

namespace eng {

namespace {
void setActive(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void setText(const Ref<UILabel>& l, std::string t) {
  if (l) l->setText(std::move(t));
}
// Replaces only the first {0}; a pattern without one comes back unchanged.
std::string withTime(const std::string& pattern, const std::string& time) {
  std::string out = pattern;
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, time);
  return out;
}
// The reward text, with the amount as plain text whatever the pattern's mark-up.
std::string gotText(const std::string& prefix, int amount, const std::string& suffix) {
  return prefix + std::to_string(amount) + suffix;
}
}  // namespace

// ---- daily window ----
void DailyRewardsInterface::registerMethods(MethodTable& t) {
  // Start passes these strings to onClick.add, so a method renamed here has to be renamed there
  // too.
  t.method("openDaily", &DailyRewardsInterface::openDaily)
      .method("Refresh", &DailyRewardsInterface::Refresh)
      .method("claim", &DailyRewardsInterface::claim)
      .method("closeWindow", &DailyRewardsInterface::closeWindow)
      .method("closeRewardPanel", &DailyRewardsInterface::closeRewardPanel)
      .method("buttonCloseSim", &DailyRewardsInterface::buttonCloseSim)
      .method("buttonInPanelCloseSim", &DailyRewardsInterface::buttonInPanelCloseSim);
}

// Buttons call by name, so a copied window's buttons follow the copy.
void DailyRewardsInterface::Start() {
  Ref<Behaviour> self(this);
  if (buttonClaim) buttonClaim->onClick.add(self, "claim");
  if (buttonClose) buttonClose->onClick.add(self, "closeWindow");
  if (buttonCloseWindow) buttonCloseWindow->onClick.add(self, "closeWindow");
  if (buttonCloseReward) buttonCloseReward->onClick.add(self, "closeRewardPanel");
  setActive(panelReward, false);
  if (!calendar) {
    initialize(true);
    return;
  }
  // A calendar that has already started has raised its onInitialize, so the branch below rebuilds
  // the error flag from rewards.empty(), the same test DailyRewards::Start uses.
  calendar->onClaimPrize.add([this](int day) { showReward(day); }, this);
  // The calendar may start before or after this window.
  if (calendar->initialized()) initialize(calendar->rewards.empty());
  else calendar->onInitialize.add([this](bool error, std::string) { initialize(error); }, this);
}

// The body runs once, on the first call without an error. Refresh has to come before show is
// worked out, because it sets readyToClaim_.
void DailyRewardsInterface::initialize(bool error) {
  if (initialized_ || error) return;  // an erroneous calendar keeps the window hidden
  initialized_ = true;
  Refresh();
  bool show = readyToClaim_ || calendar->keepOpen;
  setShown(show);
  onInitialized.raise("daily window start", show);
}

// In the built window the blocker is a sibling of the canvas, so hiding the canvas alone would
// leave the UI below covered.
void DailyRewardsInterface::setShown(bool on) {
  setActive(canvas, on);
  setActive(uiRootBlocker, on);
}

void DailyRewardsInterface::Refresh() {
  if (!calendar) return;
  const int available = calendar->availableReward();
  const int last = calendar->lastReward();
  readyToClaim_ = available > 0;
  shownAvailable_ = available;
  if (buttonClaim) buttonClaim->setIsEnabled(readyToClaim_);
  // Cells: days before the current one are claimed in this round.
  const int current = available > 0 ? available : last;
  // Example with 7 days: while day 4 can be claimed, days 1 to 3 are marked claimed and 4 is
  // current. Once it is claimed, available is 0 and last is 4, so day 4 carries both marks. When
  // the calendar starts again, available is 1 and no cell is marked claimed.
  for (size_t i = 0; i < days.size(); ++i) {
    const DayCell& c = days[i];
    const int day = static_cast<int>(i) + 1;
    const Reward* r = calendar->rewardOfDay(day);
    setText(c.dayLabel, std::to_string(day));
    setText(c.amountLabel, r ? std::to_string(r->reward) : std::string());
    if (c.icon && r) c.icon->spriteName = r->sprite;
    setActive(c.claimedMark, day < current || (available == 0 && day == current));
    setActive(c.currentMark, day == current);
  }
  if (dayGrid && current > 0) {
    // Scrolled from where the scene put the grid, so the first days keep their place.
    Vector3 p = dayGrid->localPosition();
    // Read once only: later positions already contain an offset, and measuring from them would add
    // up the shift at each refresh.
    if (!gridHomeKnown_) {
      gridHomeX_ = p.x;
      gridHomeKnown_ = true;
    }
    // Up to day 3 the grid stays at home; after that each day moves it one cell left. Day 5 of 7
    // gives visible 2, a shift of 300 at the default spacing, which puts day 5 where day 3 stood.
    // The cap stops the scroll at the last cell.
    int visible = std::max(0, std::min(current, static_cast<int>(days.size())) - 3);
    dayGrid->setLocalPosition({gridHomeX_ - daySpacing * static_cast<float>(visible), p.y, p.z});
  }
  shownSeconds_ = -1;
  updateTimeText();
}

// shownSeconds_ records what the label says: -1 forces a rewrite, -2 stands for the claim text,
// anything else is the seconds shown. The time left in a day runs from 1 to 86400, so it can't
// collide with either mark.
void DailyRewardsInterface::updateTimeText() {
  if (!calendar || !textTimeDue) return;
  if (readyToClaim_) {
    if (shownSeconds_ != -2) textTimeDue->setText(claimReadyText);
    shownSeconds_ = -2;
    return;
  }
  int64_t left = calendar->secondsUntilNextDay();
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  textTimeDue->setText(withTime(comeBackText, formatDuration(left)));
}

// The time check: the text follows the clock, and a new day refreshes the window.
void DailyRewardsInterface::Update() {
  if (!initialized_ || !calendar) return;
  // Catches midnight: with day 3 of 7 claimed the value is 0, then 4 on the next day. Refresh
  // doesn't open a window that is closed.
  if (calendar->availableReward() != shownAvailable_) Refresh();
  else updateTimeText();
}

void DailyRewardsInterface::openDaily() {
  Refresh();
  setShown(true);
  onOpened.raise("daily window open");
}

void DailyRewardsInterface::claim() {
  if (!calendar) return;
  // ClaimPrize raises its event before it stores the claim, so showReward has already run while
  // the calendar still offered the day. The Refresh afterwards is what sees the stored claim and
  // disables the button.
  calendar->ClaimPrize();
  readyToClaim_ = false;
  Refresh();
}

void DailyRewardsInterface::showReward(int day) {
  setActive(panelReward, true);
  const Reward* r = calendar ? calendar->rewardOfDay(day) : nullptr;
  if (imageReward && r) imageReward->spriteName = r->sprite;
  setText(textReward, gotText(gotPrefix, r ? r->reward : 0, gotSuffix));
  onRewardShown.raise("daily reward shown", day);
}

// keepOpen decides what is left behind: false hides the whole window with the panel, true shows
// the calendar, even if it was hidden when the claim was made.
void DailyRewardsInterface::closeRewardPanel() {
  setActive(panelReward, false);
  setShown(calendar && calendar->keepOpen);
  onRewardPanelClosed.raise("daily reward panel close");
}

void DailyRewardsInterface::closeWindow() {
  setShown(false);
  onClosed.raise("daily window close");
}

void DailyRewardsInterface::buttonCloseSim() {
  if (buttonClose) buttonClose->onClick.fire(*buttonClose);
}

void DailyRewardsInterface::buttonInPanelCloseSim() {
  if (buttonCloseReward) buttonCloseReward->onClick.fire(*buttonCloseReward);
}

// ---- timed window ----
void TimedRewardsInterface::registerMethods(MethodTable& t) {
  t.method("claimButton", &TimedRewardsInterface::claimButton)
      .method("ClaimReward", &TimedRewardsInterface::ClaimReward)
      .method("pickReward", &TimedRewardsInterface::pickReward)
      .method("closeRewardChoice", &TimedRewardsInterface::closeRewardChoice)
      .method("closeRewardPanel", &TimedRewardsInterface::closeRewardPanel)
      .method("buttonInPanelCloseSim", &TimedRewardsInterface::buttonInPanelCloseSim);
}

void TimedRewardsInterface::Start() {
  Ref<Behaviour> self(this);
  if (buttonClaim) buttonClaim->onClick.add(self, "claimButton");
  if (buttonCloseReward) buttonCloseReward->onClick.add(self, "closeRewardPanel");
  // The position in the list becomes the index into timer->rewards, so rewardButtons must keep the
  // order of the rewards. An empty slot is skipped without shifting the others.
  for (size_t i = 0; i < rewardButtons.size(); ++i)
    if (rewardButtons[i]) rewardButtons[i]->onClick.add(self, "pickReward", Arg(static_cast<int>(i)));
  setActive(panelReward, false);
  setActive(panelAvailableRewards, false);
  // Update enables the button but doesn't disable it, so it has to start disabled. The call below
  // enables it at once if the countdown has already run out.
  if (buttonClaim) buttonClaim->setIsEnabled(false);
  Update();
}

void TimedRewardsInterface::Update() {
  if (!timer) return;
  if (timer->canClaim()) {
    // Lets the ready branch run once per countdown. Without it onReady would be raised at every
    // update, and the button would be enabled again while the choice panel is open.
    if (readyShown_) return;
    readyShown_ = true;
    if (buttonClaim) {
      buttonClaim->gameObject().SetActive(true);
      buttonClaim->setIsEnabled(true);
    }
    setText(textInfo, rewardReadyText);
    onReady.raise("timed reward ready");
    return;
  }
  readyShown_ = false;
  int64_t left = timer->secondsLeft();
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  setText(textInfo, formatDuration(left));
}

void TimedRewardsInterface::claimButton() {
  if (!timer || !timer->canClaim()) return;
  // Disabled before the branch, so a second tap can't start another claim while the choice is
  // open. Since readyShown_ is still set, Update won't enable it again; closeRewardChoice does.
  if (buttonClaim) buttonClaim->setIsEnabled(false);
  // The count is tested before randomReward, so a single reward is claimed directly either way and
  // an empty list doesn't reach Random::Range.
  const int n = static_cast<int>(timer->rewards.size());
  if (n == 1) ClaimReward(0);
  else if (timer->randomReward && n > 0) ClaimReward(Random::Range(0, n));
  else {
    setActive(panelAvailableRewards, true);
    setActive(uiRootBlocker, true);
  }
}

void TimedRewardsInterface::pickReward(int index) {
  setActive(panelAvailableRewards, false);
  ClaimReward(index);
}

void TimedRewardsInterface::closeRewardChoice() {
  setActive(panelAvailableRewards, false);
  setActive(uiRootBlocker, false);
  if (buttonClaim && timer && timer->canClaim()) buttonClaim->setIsEnabled(true);
}

void TimedRewardsInterface::ClaimReward(int index) {
  // The timer returns false for an index outside the list or an unfinished countdown, and the
  // window then stays as it is. On success its own onClaim handlers have already run before the
  // panel opens.
  if (!timer || !timer->ClaimReward(index)) return;
  // Both records are cleared so that the Update at the end writes the new countdown at once and
  // the next ready moment is announced again.
  readyShown_ = false;
  shownSeconds_ = -1;
  setActive(panelReward, true);
  setActive(uiRootBlocker, true);
  const Reward& r = timer->rewards[index];
  if (imageReward) imageReward->spriteName = r.sprite;
  setText(textReward, gotText(gotPrefix, r.reward, gotSuffix));
  onClaimed.raise("timed claim", index);
  Update();
}

void TimedRewardsInterface::closeRewardPanel() {
  setActive(panelAvailableRewards, false);
  setActive(panelReward, false);
  setActive(uiRootBlocker, false);
  onRewardPanelClosed.raise("timed reward panel close");
}

void TimedRewardsInterface::buttonInPanelCloseSim() {
  if (buttonCloseReward) buttonCloseReward->onClick.fire(*buttonCloseReward);
}

// ---- ready-made windows ----
namespace {

GameObject* node(const char* name, GameObject& parent, Vector3 at = {}) {
  GameObject* g = GameObject::Create(name, &parent.transform());
  g->layer = UILayer;
  g->transform().setLocalPosition(at);
  return g;
}
// The default depth of 5 puts text above the sprites built here, which use 0 to 4; button captions
// pass 4 to lie just above their background at 3. A size of 28 gives a height of 39.2.
UILabel* label(const char* name, GameObject& parent, Vector3 at, std::string text, int size = 28, int depth = 5) {
  auto* l = node(name, parent, at)->AddComponent<UILabel>();
  l->fontSize = size;
  l->width = 600;
  l->height = static_cast<float>(size) * 1.4f;
  l->depth = depth;
  l->setText(std::move(text));
  return l;
}
UISprite* sprite(const char* name, GameObject& parent, Vector3 at, Vector2 size, const char* spriteName, Color c,
                 int depth) {
  auto* s = node(name, parent, at)->AddComponent<UISprite>();
  s->spriteName = spriteName;
  s->type = SpriteType::Sliced;
  s->width = size.x;
  s->height = size.y;
  s->color = c;
  s->depth = depth;
  return s;
}
UIButton* button(const char* name, GameObject& parent, Vector3 at, Vector2 size, std::string text,
                 UILabel** labelOut = nullptr) {
  UISprite* bg = sprite(name, parent, at, size, "button", Color::FromBytes(255, 170, 40), 3);
  GameObject& g = bg->gameObject();
  g.AddComponent<BoxCollider>()->size = {size.x, size.y, 1};
  auto* b = g.AddComponent<UIButton>();
  // Hovered and pressed darken the orange, so the white caption stays readable.
  b->shadesItsColour = true;
  b->hover = {0.85f, 0.85f, 0.85f, 1};
  b->pressed = {0.7f, 0.7f, 0.7f, 1};
  UILabel* l = label("Label", g, {}, std::move(text), 26, 4);
  if (labelOut) *labelOut = l;
  return b;
}
// The blocker covers the UI below the window so its buttons take no taps.
GameObject* blocker(GameObject& parent) {
  UISprite* s = sprite("uiRootBlocker", parent, {}, {UIRoot::width, UIRoot::height}, "white", Color(0, 0, 0, 0.6f), 0);
  s->gameObject().AddComponent<BoxCollider>()->size = {UIRoot::width, UIRoot::height, 1};
  return &s->gameObject();
}
// A reward panel: frame, image, text and close button.
GameObject* rewardPanel(GameObject& parent, Ref<UILabel>& text, Ref<UISprite>& image, Ref<UIButton>& close,
                        Ref<UILabel>* congrats) {
  // Tall enough to cover the window's button row below it (and to take the taps there),
  // short enough to leave the window's title in view.
  GameObject* p = node("panelReward", parent, {0, -25, 0});
  auto* shown = p->AddComponent<UIPanel>();
  shown->depth = 2;
  shown->modal = true;
  // Centred at -25, the frame reaches from 225 down to -275. The daily window's claim and close
  // buttons, 80 high at -220, span -180 to -260 and so lie wholly behind it.
  const Vector2 frameSize{640, 500};
  UISprite* frame = sprite("Frame", *p, {}, frameSize, "panel", Color::FromBytes(40, 60, 110), 1);
  frame->gameObject().AddComponent<BoxCollider>()->size = {frameSize.x, frameSize.y, 1};
  UILabel* c = label("congratsText", *p, {0, 150, 0}, "CONGRATULATIONS", 36);
  if (congrats) *congrats = Ref<UILabel>(c);
  image = Ref<UISprite>(sprite("imageReward", *p, {0, 40, 0}, {120, 120}, "gold1", Color::white(), 3));
  text = Ref<UILabel>(label("textReward", *p, {0, -60, 0}, ""));
  close = Ref<UIButton>(button("buttonCloseReward", *p, {0, -150, 0}, {220, 70}, "CLOSE"));
  return p;
}
}  // namespace

DailyRewardsInterface* buildDailyRewardsWindow(GameObject& parent, DailyRewards& calendar) {
  GameObject* root = node("DailyRewardsWindow", parent);
  auto* w = root->AddComponent<DailyRewardsInterface>();
  w->calendar = Ref<DailyRewards>(&calendar);
  w->uiRootBlocker = Ref<GameObject>(blocker(*root));
  GameObject* canvas = node("Canvas", *root);
  canvas->AddComponent<UIPanel>()->depth = 1;
  w->canvas = Ref<GameObject>(canvas);
  sprite("Background", *canvas, {}, {1100, 600}, "panel", Color::FromBytes(30, 45, 85), 1);
  w->dailyRewText = Ref<UILabel>(label("dailyRewText", *canvas, {0, 250, 0}, "DAILY REWARDS", 44));
  GameObject* grid = node("Days", *canvas, {-450, 60, 0});
  w->dayGrid = Ref<Transform>(&grid->transform());
  // The number of cells is fixed here: Refresh fills existing cells and adds none, so the calendar
  // needs its rewards before the window is built.
  for (size_t i = 0; i < calendar.rewards.size(); ++i) {
    GameObject* cell = node("Day", *grid, {w->daySpacing * static_cast<float>(i), 0, 0});
    sprite("Frame", *cell, {}, {130, 170}, "panel", Color::FromBytes(60, 90, 150), 2);
    DailyRewardsInterface::DayCell c;
    c.root = Ref<GameObject>(cell);
    c.dayLabel = Ref<UILabel>(label("DayNumber", *cell, {0, 60, 0}, "", 24));
    c.icon = Ref<UISprite>(sprite("Icon", *cell, {0, 5, 0}, {64, 64}, "gold1", Color::white(), 3));
    c.amountLabel = Ref<UILabel>(label("Amount", *cell, {0, -55, 0}, "", 26));
    // Half-transparent black at depth 4 dims the card and icon but not the labels at 5, which stay
    // readable.
    c.claimedMark = Ref<GameObject>(&sprite("Claimed", *cell, {}, {130, 170}, "panel", Color(0, 0, 0, 0.5f), 4)->gameObject());
    // A yellow frame showing round the day's card (a ring stretched to the card showed as two arcs).
    c.currentMark = Ref<GameObject>(&sprite("Current", *cell, {}, {142, 182}, "panel", Color::yellow(), 1)->gameObject());
    w->days.push_back(c);
  }
  w->textTimeDue = Ref<UILabel>(label("textTimeDue", *canvas, {0, -120, 0}, ""));
  UILabel* claimLabel = nullptr;
  w->buttonClaim = Ref<UIButton>(button("buttonClaim", *canvas, {-150, -220, 0}, {240, 80}, "CLAIM", &claimLabel));
  w->claimButtonText = Ref<UILabel>(claimLabel);
  UILabel* closeLabel = nullptr;
  w->buttonClose = Ref<UIButton>(button("buttonClose", *canvas, {150, -220, 0}, {240, 80}, "CLOSE", &closeLabel));
  w->closeText = Ref<UILabel>(closeLabel);
  w->buttonCloseWindow = Ref<UIButton>(button("buttonCloseWindow", *canvas, {510, 260, 0}, {70, 70}, "X"));
  GameObject* panel = rewardPanel(*canvas, w->textReward, w->imageReward, w->buttonCloseReward, &w->congratsText);
  w->panelReward = Ref<GameObject>(panel);
  w->closeText2 = Ref<UILabel>(w->buttonCloseReward->GetComponentInChildren<UILabel>());
  UILabel* video = nullptr;
  button("button2xVideo", *panel, {0, -230, 0}, {300, 70}, "WATCH VIDEO", &video);
  w->reklamIzle_2x_DailyRew = Ref<UILabel>(video);
  return w;
}

TimedRewardsInterface* buildTimedRewardsWindow(GameObject& parent, TimedRewards& timer) {
  GameObject* root = node("TimedRewardsWindow", parent);
  auto* w = root->AddComponent<TimedRewardsInterface>();
  w->timer = Ref<TimedRewards>(&timer);
  GameObject* blockerObj = blocker(*root);
  // Needed only while the choice or the reward panel is open; the claim button itself leaves the
  // UI below usable.
  blockerObj->SetActive(false);
  w->uiRootBlocker = Ref<GameObject>(blockerObj);
  GameObject* canvas = node("Canvas", *root);
  canvas->AddComponent<UIPanel>()->depth = 1;
  w->canvas = Ref<GameObject>(canvas);
  w->buttonClaim = Ref<UIButton>(button("buttonClaim", *canvas, {0, 0, 0}, {260, 80}, "CLAIM"));
  w->textInfo = Ref<UILabel>(label("textInfo", *canvas, {0, -70, 0}, ""));
  // The choice covers the screen until a reward is picked or it is closed.
  GameObject* choice = node("panelAvailableRewards", *canvas);
  auto* choicePanel = choice->AddComponent<UIPanel>();
  choicePanel->depth = 2;
  choicePanel->modal = true;
  const Vector2 frame{900, 380};
  sprite("Frame", *choice, {}, frame, "panel", Color::FromBytes(40, 60, 110), 1);
  label("textChoose", *choice, {0, frame.y * 0.5f - 50, 0}, "PICK YOUR REWARD", 36);
  UIButton* close = button("buttonCloseChoice", *choice, {frame.x * 0.5f - 50, frame.y * 0.5f - 50, 0}, {64, 64}, "X");
  // Bound here because the window has no field for this button, so Start can't reach it.
  close->onClick.add(Ref<Behaviour>(w), "closeRewardChoice");
  const float step = 200;
  // Centres the row: 3 rewards start at -200 and stand at -200, 0 and 200. For an empty list 0 is
  // subtracted, since size() is unsigned and size() - 1 would wrap round to a huge number.
  const float first = -step * static_cast<float>(timer.rewards.size() - (timer.rewards.empty() ? 0 : 1)) * 0.5f;
  for (size_t i = 0; i < timer.rewards.size(); ++i) {
    UILabel* amount = nullptr;
    UIButton* b = button("Reward", *choice, {first + step * static_cast<float>(i), -30, 0}, {170, 170},
                         std::to_string(timer.rewards[i].reward), &amount);
    // Icon and caption share depth 4, so they are kept apart: the icon spans -18 to 62, and the
    // caption, moved to -48, ends at about -30.
    sprite("Icon", b->gameObject(), {0, 22, 0}, {80, 80}, timer.rewards[i].sprite.c_str(), Color::white(), 4)->type =
        SpriteType::Simple;
    if (amount) amount->transform().setLocalPosition({0, -48, 0});
    w->rewardButtons.push_back(Ref<UIButton>(b));
  }
  w->panelAvailableRewards = Ref<GameObject>(choice);
  GameObject* panel = rewardPanel(*canvas, w->textReward, w->imageReward, w->buttonCloseReward, nullptr);
  w->panelReward = Ref<GameObject>(panel);
  UILabel* video = nullptr;
  button("button2xVideo", *panel, {0, -230, 0}, {300, 70}, "WATCH VIDEO", &video);
  w->reklamIzle_2x_TimedRew = Ref<UILabel>(video);
  return w;
}

}  // namespace eng
