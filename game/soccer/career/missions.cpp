/*
 * Runs the career missions: it paints a page of three, starts or skips the current one, and
 * watches the match to decide it. Progress lives in the prefs as the page, the current mission and
 * a completed flag per mission, and the screen is repainted from them after a change. GorevBaslat
 * starts two coroutines, one waiting for success and one for failure, and the first whose
 * condition holds stops both. Success moves the current mission on and pays before the end panel
 * appears, while failure leaves it in place for a rematch. missionMatchEnded fails a mission match
 * that ended undecided.
 */
#include "game/soccer/career/missions.h"

#include <array>
#include <sstream>

#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/progression/gold_purse.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

// Mission 4 gives "Mission_4isCompleted". Saved progress sits under these keys, so a change of
// form would lose it.
std::string missionKey(int n) { return "Mission_" + std::to_string(n) + "isCompleted"; }

// The stream drops trailing zeros: 2.5 becomes "2.5" and 3.0 becomes "3", where std::to_string
// would give "2.500000".
std::string decimalText(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

namespace {

constexpr float kSkipFade = 0.5f;
constexpr float kSmallSlot = 0.75f;

// A slot of the page: the left, middle and right one share every step.
struct SlotMembers {
  // These are pointers to fields of Missions, not to objects, so one constant table serves the
  // page loops through this->*.
  eng::Ref<eng::GameObject> Missions::*frame, Missions::*slot, Missions::*lock, Missions::*lockText, Missions::*tick,
      Missions::*play, Missions::*skip, Missions::*completed, Missions::*explanation, Missions::*name,
      Missions::*name2, Missions::*goldText, Missions::*xpText;
};
// The row index is the mission's offset within the page: left 0, middle 1, right 2. The
// initializers must follow the field order of SlotMembers; the fields share one type, so a swapped
// pair would still compile.
constexpr std::array<SlotMembers, 3> kSlots = {{
    {&Missions::missionLeftColor, &Missions::missionLeft, &Missions::kilitLeft, &Missions::leftLockText,
     &Missions::tick1, &Missions::missionLeftPlayButton, &Missions::missionLeftSkipButton,
     &Missions::missionLeftComplated, &Missions::missionLeftExplanation, &Missions::missionLeftName,
     &Missions::missionLeftName2, &Missions::missionLeftGoldText, &Missions::missionLeftXpText},
    {&Missions::missionMiddleColor, &Missions::missionMiddle, &Missions::kilitMiddle, &Missions::middleLockText,
     &Missions::tick2, &Missions::missionMiddlePlayButton, &Missions::missionMiddleSkipButton,
     &Missions::missionMiddleComplated, &Missions::missionMiddleExplanation, &Missions::missionMiddleName,
     &Missions::missionMiddleName2, &Missions::missionMiddleGoldText, &Missions::missionMiddleXpText},
    {&Missions::missionRightColor, &Missions::missionRight, &Missions::kilitRight, &Missions::rightLockText,
     &Missions::tick3, &Missions::missionRightPlayButton, &Missions::missionRightSkipButton,
     &Missions::missionRightComplated, &Missions::missionRightExplanation, &Missions::missionRightName,
     &Missions::missionRightName2, &Missions::missionRightGoldText, &Missions::missionRightXpText},
}};

enum class SlotState { Current, Completed, Locked, Other };

int stored(std::string_view k) { return Prefs::GetInt(k); }
int page() { return stored(key::currentMissionPage); }
int current() { return stored(key::currentMissionId); }

// Being current wins over the stored flag. A flag other than 0 or 1 gives Other, which makes the
// page code leave that slot's look as it is.
SlotState stateOf(int n) {
  if (n == current()) return SlotState::Current;
  switch (Prefs::GetInt(missionKey(n))) {
    case 1: return SlotState::Completed;
    case 0: return SlotState::Locked;
    default: return SlotState::Other;
  }
}


// Switches the collider alone, so the object stays visible while it takes no touches.
void setTouch(const eng::Ref<eng::GameObject>& g, bool on) {
  if (auto* c = g ? g->GetComponent<eng::BoxCollider>() : nullptr) c->setEnabled(on);
}

// The button's state colours are set along with the sprite, or a hover or press would tint the
// frame away from the colour of its mission state.
void paintFrame(const eng::Ref<eng::GameObject>& frame, eng::Color c) {
  if (!frame) return;
  if (auto* s = frame->GetComponent<eng::UISprite>()) s->color = c;
  if (auto* b = frame->GetComponent<eng::UIButton>()) {
    b->setDefaultColor(c);
    b->disabledColor = b->pressed = b->hover = c;
  }
}

void setPulse(const eng::Ref<eng::GameObject>& slot, bool on) {
  if (auto* t = slot ? slot->GetComponent<eng::TweenScale>() : nullptr) t->setEnabled(on);
}

MainMenuScript* menu() { return findOn<MainMenuScript>("MainMenuButtonsPanel"); }

// ---- the watchers' conditions ----
struct MatchView {
  int blue, red, limit, ownBlue;
  // These views borrow text held by other scripts, so a MatchView has to be used up before the
  // next co_await and must not be kept.
  std::string_view streak3, lastGoal, lastHit;
  int sayac;
  bool grounded;
  int blueTouches;
};
using Condition = bool (*)(const MatchView&);
struct Watch {
  Condition success, failure;
};
// Row i belongs to mission i + 1, so the order is part of the data. Mission 2, with a limit of 5,
// succeeds at 5:2 for blue and fails as soon as red has 3.
constexpr std::array<Watch, kWatchedMissions> kWatches = {{
    {[](const MatchView& v) { return v.blue == v.limit; }, [](const MatchView& v) { return v.red == v.limit; }},
    {[](const MatchView& v) { return v.blue == v.limit && v.red <= 2; }, [](const MatchView& v) { return v.red >= 3; }},
    {[](const MatchView& v) { return v.ownBlue == 1; },
     [](const MatchView& v) { return (v.red == v.limit && v.ownBlue != 1) || v.blue == v.limit; }},
    {[](const MatchView& v) { return v.streak3 == "blue"; },
     [](const MatchView& v) {
       // Blue on 3 goals with red scoring last also fails: a fresh run of three would need 6
       // goals, out of reach under a limit of 5.
       return v.red == v.limit || v.blue == v.limit ||
              (v.red >= 1 && v.red <= 4 && v.blue == 3 && v.lastGoal == "red");
     }},
    {[](const MatchView& v) { return v.sayac == 1; },
     [](const MatchView& v) { return v.red == v.limit || v.blue == v.limit; }},
    {[](const MatchView& v) { return v.sayac == 1 && v.red <= 1; },
     [](const MatchView& v) { return v.red == v.limit || v.red == 2 || v.blue == v.limit; }},
    {[](const MatchView& v) { return v.lastHit == "blue" && v.blueTouches == 2; },
     [](const MatchView& v) { return v.red == v.limit || v.blue == v.limit; }},
    {[](const MatchView& v) { return v.lastHit == "blue" && !v.grounded && v.blue == 1; },
     [](const MatchView& v) { return v.grounded || v.red == v.limit || v.blue == v.limit; }},
    {[](const MatchView& v) { return v.blue == 10; }, [](const MatchView& v) { return v.red == 10; }},
    {[](const MatchView& v) { return v.red == 30; }, [](const MatchView& v) { return v.blue == 30; }},
}};

// "GorevNumerator" + n + "_Success" / "_Fail".
std::string watcherName(int mission, bool success) {
  // Registration and GorevBaslat both build the name here, so they cannot drift apart. Mission 2
  // gives "GorevNumerator2_Success" and "GorevNumerator2_Fail".
  return "GorevNumerator" + std::to_string(mission) + (success ? "_Success" : "_Fail");
}

}  // namespace

// Looks up a mission by its number, which counts from 1, so mission 1 is element 0. A number
// outside the table logs a warning and returns null, so callers must test the result. The pointer
// leads into the table itself and does not outlive a resize of it.
template <class T>
const T* Missions::entry(const std::vector<T>& table, int n) const {
  if (n >= 1 && static_cast<size_t>(n) <= table.size()) return &table[static_cast<size_t>(n - 1)];
  eng::Log::warning(eng::describe(*this) + ": mission " + std::to_string(n) + " has no entry in a table of " +
                    std::to_string(table.size()));
  return nullptr;
}
// The template's body is in this source file, so other files can link only to the types
// instantiated here. A table of another element type needs its own line.
template const std::string* Missions::entry(const std::vector<std::string>&, int) const;
template const int* Missions::entry(const std::vector<int>&, int) const;
template const float* Missions::entry(const std::vector<float>&, int) const;

// ---- methods by name ------------------------------------------------------------------------------

namespace {
// Expands N from 0 to kWatchedMissions - 1 and registers two routines for mission N + 1, one per
// outcome. N = 0 registers the pair of mission 1.
template <int... N>
void registerWatchers(eng::MethodTable& t, std::integer_sequence<int, N...>) {
  ((t.routine(watcherName(N + 1, true), &Missions::watcher<N + 1, true>),
    t.routine(watcherName(N + 1, false), &Missions::watcher<N + 1, false>)),
   ...);
}
}  // namespace

// StartCoroutine finds routines by these strings, so a name changed here must change at its
// callers too.
void Missions::registerMethods(eng::MethodTable& t) {
  t.method("MissionScreenUpdate", &Missions::MissionScreenUpdate)
      .method("MissionRightArrow", &Missions::MissionRightArrow)
      .method("MissionLeftArrow", &Missions::MissionLeftArrow)
      .method("kilitGetir", &Missions::kilitGetir)
      .method("MissionStart", &Missions::MissionStart)
      .method("missionStartScreenStart", &Missions::missionStartScreenStart)
      .routine("missionStartScreenStartNum", &Missions::missionStartScreenStartNum)
      .method("missionSkip", &Missions::missionSkip)
      .method("missionSkipSkip", &Missions::missionSkipSkip)
      .method("missionCancel", &Missions::missionCancel)
      .method("GorevBaslat", &Missions::GorevBaslat)
      .method("göreviYenidenBaslat", &Missions::göreviYenidenBaslat)
      .method("gorevBitmedenCikildi", &Missions::gorevBitmedenCikildi)
      .method("missionMatchEnded", &Missions::missionMatchEnded)
      .method("gorevbasarili", &Missions::gorevbasarili)
      .method("gorevbasarisiz", &Missions::gorevbasarisiz)
      .routine("gorevBasariliNum", &Missions::gorevBasariliNum)
      .routine("gorevBasarisizNum", &Missions::gorevBasarisizNum);
  registerWatchers(t, std::make_integer_sequence<int, kWatchedMissions>{});
}

// ---- first frame and the developer preview keys -----------------------------------------------------------

void Missions::Start() {
  // The first run puts the player on page 1 and mission 1. A page of 0 would make the slot formula
  // 3 * p - 2 + k yield missions -2 to 0. The flag keeps later starts from resetting progress.
  if (stored(key::firstStartStatusMission) == 0) {
    Prefs::SetInt(key::currentMissionPage, 1);
    Prefs::SetInt(key::currentMissionId, 1);
    Prefs::SetInt(key::firstStartStatusMission, 1);
  }
  MissionScreenUpdate();
}

void Missions::Update() {
  // The order pairs with shown[] below: element i slides to shown[i].
  const eng::Ref<eng::GameObject>* slid[] = {&endMissionSucMenuButton, &endMissionSucMissionButton, &goldXpTabSuc,
                                             &misDescBGSuc};
  if (eng::Input::GetDevKeyDown(devkey::MissionPanelIn)) {
    setActive(EndMissionPanelSuccessful, true);
    fadeObject(EndMissionPanelSuccessful, 1, 0.7f);
    moveNamed("missionSucHeader", {0, 175, 0}, 1, easeCurveIn);
    constexpr Vector3 shown[] = {{-210, -57, 0}, {-210, -157, 0}, {-267, -257, 0}, {176, -157, 0}};
    for (size_t i = 0; i < 4; ++i) moveObject(*slid[i], shown[i], 0.9f, easeCurveIn);
  }
  if (eng::Input::GetDevKeyDown(devkey::MissionPanelOut)) {
    moveNamed("missionSucHeader", {0, 667, 0}, 1, easeCurveIn);
    constexpr std::pair<const char*, Vector3> hidden[] = {{"endMissionSucMenuButton", {-210, 764, 0}},
                                                          {"endMissionSucMissionButton", {-210, 664, 0}},
                                                          {"goldXpTab", {-267, 564, 0}},
                                                          {"misDescBG", {176, 662, 0}}};
    for (const auto& [name, at] : hidden) moveNamed(name, at, 0.9f, easeCurveIn);
    fadeObject(EndMissionPanelSuccessful, 0, 0.7f);
  }
}

// ---- the page ---------------------------------------------------------------------------------------------

void Missions::MissionScreenUpdate() {
  const int p = page(), c = current();
  setLabel(missionsConter, std::to_string(p) + " / " + std::to_string(missionRange));
  for (size_t k = 0; k < kSlots.size(); ++k) {
    const SlotMembers& s = kSlots[k];
    // Three missions to a page: page 1 holds 1 to 3, and page 4 holds 10 to 12.
    const int n = 3 * p - 2 + static_cast<int>(k);
    SlotState state = n == c ? SlotState::Current : stateOf(n);
    if (state != SlotState::Other) {
      const bool done = state == SlotState::Completed;
      const bool live = state == SlotState::Current;
      setActive(this->*s.tick, done);
      // A locked mission shows its play and skip buttons too; the touch step below is what keeps
      // them from working until the mission is current.
      setActive(this->*s.play, !done);
      setActive(this->*s.skip, !done);
      setActive(this->*s.completed, done);
      paintFrame(this->*s.frame, live ? blueColor : done ? greenColor : redColor);
      setPulse(this->*s.slot, live);
      // With the pulse off, the slot would keep whatever scale the tween had reached, so it is set
      // back by hand. The current slot is left out because the tween drives its scale.
      if (!live && this->*s.slot) (this->*s.slot)->transform().setLocalScale({kSmallSlot, kSmallSlot, kSmallSlot});
      for (auto member : {s.play, s.skip, s.slot}) setTouch(this->*member, live);
      kilitGetir();
    }
    std::string name = "Mission" + std::to_string(n);
    setLabel(this->*s.name, name);
    setLabel(this->*s.name2, name);
    // Pages past the scene's mission tables show names only.
    if (n >= 1 && static_cast<size_t>(n) <= missionDescriptions.size()) setLabel(this->*s.explanation, missionDescriptions[n - 1]);
    if (n >= 1 && static_cast<size_t>(n) <= missionGold.size()) setLabel(this->*s.goldText, std::to_string(missionGold[n - 1]));
    if (n >= 1 && static_cast<size_t>(n) <= missionXp.size()) setLabel(this->*s.xpText, decimalText(missionXp[n - 1]));
  }
}

// Shows the locks of the whole page from the prefs. It stands apart from the full repaint because
// the skip panel hides the locks while open and missionCancel brings them back through here.
void Missions::kilitGetir() {
  const int p = page(), c = current();
  for (size_t k = 0; k < kSlots.size(); ++k) {
    const int n = 3 * p - 2 + static_cast<int>(k);
    SlotState state = stateOf(n);
    if (state == SlotState::Other) continue;
    const bool shown = n != c && state == SlotState::Locked;
    setActive(this->*kSlots[k].lock, shown);
    setActive(this->*kSlots[k].lockText, shown);
  }
}

void Missions::MissionRightArrow() {
  // The write has no range check: hiding the arrow on the last page is what ends the steps to the
  // right. The left arrow returns on page 2, the first page with one before it.
  Prefs::SetInt(key::currentMissionPage, page() + 1);
  MissionScreenUpdate();
  if (page() == 2) setActive(leftArrow, true);
  if (page() == kMissionPages) setActive(rightArrow, false);
}

void Missions::MissionLeftArrow() {
  Prefs::SetInt(key::currentMissionPage, page() - 1);
  MissionScreenUpdate();
  // The mirror case: page 1 hides this arrow, and stepping back from the last page shows the right
  // one again.
  if (page() == 1) setActive(leftArrow, false);
  if (page() == kMissionPages - 1) setActive(rightArrow, true);
}

// ---- starting and skipping ---------------------------------------------------------------------------------

void Missions::MissionStart() {
  // missionMatchEnded and the rematch button test this flag, so it must be set before the match
  // starts.
  Prefs::SetInt(key::isThisMissionMode, 1);
  StartCoroutine("missionStartScreenStartNum");
}

void Missions::missionStartScreenStart() { StartCoroutine("missionStartScreenStartNum"); }

eng::Routine Missions::missionStartScreenStartNum() {
  if (MainMenuScript* mm = menu()) mm->closeScreen<MainMenuScript::MissionScreen>();
  co_await eng::Wait(0.3);
  // The menu is looked up again after the wait, since a pointer taken before it could be stale by
  // now.
  if (MainMenuScript* mm = menu()) mm->onePlayerStart();
}

void Missions::missionSkip() {
  if (ms) ms->missionSkipOpenFlag = true;
  setActive(missionSkipPanel, true);
  fadeNamed("missionSkipPanel", 1, kSkipFade);
  for (const SlotMembers& s : kSlots) {
    setActive(this->*s.lock, false);
    setActive(this->*s.lockText, false);
  }
  // The panel names the price the confirm takes.
  if (const int* price = entry(missionSkipGold, current())) setLabel("missionSkipPrice", "FOR " + std::to_string(*price) + " GOLD");
}

void Missions::missionSkipSkip() {
  // The mission and its price are fixed before the panel closes. The panel closes on every path,
  // also when there is no price or too little gold.
  const int c = current();
  const int* price = entry(missionSkipGold, c);
  missionCancel();
  if (!price) return;
  // A purse equal to the price is enough.
  if (progression::purseGold() < *price) {
    if (ms) ms->careerPanel(MainScript::InsuffGold, true);
    return;
  }
  Prefs::SetInt(missionKey(c), 1);
  progression::spendGold(*price);
  if (ms) ms->showGoldOnLabels();
  // The next mission becomes current, which unlocks it on the page. The repaint comes last because
  // it reads the flag and the id written above.
  Prefs::SetInt(key::currentMissionId, c + 1);
  MissionScreenUpdate();
}

// Closes the skip panel for a cancel and for a confirm alike, then restores the locks that
// missionSkip hid.
void Missions::missionCancel() {
  if (ms) {
    ms->missionSkipOpenFlag = false;
    ms->StartCoroutine("panelDeaktif", eng::GameObject::Find("missionSkipPanel"));
  }
  fadeNamed("missionSkipPanel", 0, 0.3f);
  kilitGetir();
}

// ---- the watchers ----------------------------------------------------------------------------------------

void Missions::GorevBaslat(int gorevId) {
  // A new attempt is undecided again; a value left from the last match would make
  // missionMatchEnded ignore this one.
  decided_ = false;
  // Other ids have no row in kWatches, so nothing is started and the index in watch() stays in
  // range.
  if (gorevId < 1 || gorevId > kWatchedMissions) return;
  missionNumSuccess = StartCoroutine(watcherName(gorevId, true));
  missionNumFail = StartCoroutine(watcherName(gorevId, false));
}

eng::Routine Missions::watch(int mission, bool success) {
  const Watch& w = kWatches[static_cast<size_t>(mission - 1)];
  for (;;) {
    // The wait stands at the top so that the continue below also yields a frame; without it the
    // loop would spin without end.
    co_await eng::NextFrame();
    if (!ms) co_return;
    // A script that is not there gives neutral values: no last hit, a count of 0, not grounded.
    MatchView v{ms->blueTeamScore, ms->redTeamScore, ms->goalThreshold, ms->ownBlueTeamScore,
                ms->consecutive3GoalsTeam, ms->lastGoalTeamName, u ? std::string_view(u->lastHit) : "",
                gs ? gs->sayac : 0, gs && gs->yereDegdimi, bs ? bs->sektirmeSayac : 0};
    if (!(success ? w.success : w.failure)(v)) continue;
    // The outcome stops both watchers, this one included, so nothing but the return may follow it.
    success ? gorevbasarili() : gorevbasarisiz();
    co_return;
  }
}

// Emptied handles cannot point at a pair from an earlier attempt. This also runs when they are
// already empty, as on a rematch after a failure.
void Missions::stopWatchers() {
  StopCoroutine(missionNumSuccess);
  StopCoroutine(missionNumFail);
  missionNumSuccess = missionNumFail = {};
}

void Missions::göreviYenidenBaslat() {
  // The old pair must stop first: GorevBaslat overwrites the handles, and a pair still running
  // could then no longer be stopped and might decide the new attempt.
  stopWatchers();
  GorevBaslat(current());
}

// Leaving midway drops the watchers without a verdict, so no reward is paid and the current
// mission stays.
void Missions::gorevBitmedenCikildi() { stopWatchers(); }

void Missions::missionMatchEnded() {
  // decided_ keeps the end of the match from failing a mission that a watcher has already settled.
  if (stored(key::isThisMissionMode) != 1 || decided_) return;
  gorevbasarisiz();
}

void Missions::gorevbasarili() {
  decided_ = true;
  if (auto* fx = findOn<effectController>("effectSource")) fx->PlaymacSonu();
  if (ms) ms->missionSuccessfulOpenFlag = true;
  // The number is kept because the pref moves on below. Winning mission 4 stores 5, yet the gold
  // and XP must come from entry 4; the end panel subtracts 1 for the same reason.
  const int c = current();
  Prefs::SetInt(missionKey(c), 1);
  stopWatchers();
  Prefs::SetInt(key::currentMissionId, c + 1);
  MissionScreenUpdate();
  // The reward is earned here: it reaches the store now and flies while the panel waits.
  if (ms) {
    auto at = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
      // The third object of the list marks the place; a short list or an empty reference falls
      // back to the origin.
      return list.size() > 2 && list[2] ? list[2]->transform().position() : Vector3{};
    };
    if (const int* gold = entry(missionGold, c)) ms->GoldVer(*gold, at(ms->goldBarAnimsBaslangic), at(ms->goldBarAnimsBitis), 40);
    eng::GameObject* level = eng::GameObject::Find("levelPanel2");
    if (const float* xp = entry(missionXp, c)) ms->XpVer(*xp, level ? level->transform().position() : Vector3{}, 3);
  }
  StartCoroutine("gorevBasariliNum", EndMissionPanelSuccessful);
}

eng::Routine Missions::gorevBasariliNum(eng::Ref<eng::GameObject> g) { return showEndPanel(g, true); }
eng::Routine Missions::gorevBasarisizNum(eng::Ref<eng::GameObject> g) { return showEndPanel(g, false); }

// Shared by both outcomes. The panel reference is taken by value because the routine still needs
// it after the wait, when a caller's variable may be gone.
eng::Routine Missions::showEndPanel(eng::Ref<eng::GameObject> g, bool success) {
  co_await eng::Wait(3);
  // The panel is activated before its fade and slide, which would otherwise play on an inactive
  // object.
  setActive(g, true);
  fadeNamed(success ? "EndMissionPanelSuccessful" : "EndMissionPanelUnsuccessful", 1, 0.7f);
  if (ms) success ? ms->endmissionSucPanelDownMove() : ms->endmissionUnsucPanelDownMove();
  fadeNamed("levelPanel2", 1, 0.55f);
}

// Writes no progress, so the same mission stays current for a rematch. stopWatchers ends just the
// two watcher handles, so the panel routine started before it runs on.
void Missions::gorevbasarisiz() {
  decided_ = true;
  if (auto* fx = findOn<effectController>("effectSource")) fx->PlaymacSonu();
  if (ms) ms->missionUnsuccessfulOpenFlag = true;
  StartCoroutine("gorevBasarisizNum", EndMissionPanelUnsuccessful);
  stopWatchers();
}

}  // namespace game::soccer
