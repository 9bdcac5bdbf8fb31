/*
 * Takes the cups from earned to paid and runs the screen that shows them. Two stored integers per
 * cup hold the progress: completed (0 or 1) and reclaimed (1 reward waiting, 2 paid). Start draws
 * page 1 and starts a polling routine for each uncompleted cup of the watched pages; a routine
 * whose condition holds records the cup and redraws. A touch on a cup goes through pick to the
 * detail view, and claimRewardClick pays the cup that pick stored. Cup numbers run from 1 and
 * array indices from 0, both as plain ints, so check which one a method takes.
 */
#include "game/progression/achievements.h"

#include <algorithm>

#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/core/menu_host.h"
#include "game/menu/menu_ui.h"

namespace game::progression {

namespace {

using game::menu::setActive;
using game::menu::setLabel;
using ObjRef = eng::Ref<eng::GameObject>;

// ---- the conditions ----
enum class Watch { Frame, QuarterSecond, SingleTest };
// AtLeast and Equals read the rule's key and value; the other two ignore both. Equals holds only
// while the stored number is exactly the value: with 150, both 149 and 151 give false.
enum class Test { AtLeast, Equals, AllTwelvePlayed, NotWorking };
// A rule does not name its cup. Cup n is the row at index n - 1 of kCupRules, so the rows must
// keep the order of the cups.
struct CupRule {
  Watch watch;
  Test test;
  std::string_view key;
  int value;
};
// The soccer counters cups 10 to 30 follow: the player's goals and won tournaments.
constexpr std::string_view kSoccerGoals = key::redTeamTotalScore;
constexpr std::string_view kSoccerTournaments = key::redTeamTournamentCounter;
constexpr std::string_view kSoccerWins = key::blueTeamTotalMatchCounter;
constexpr std::array<CupRule, kCupCount> kCupRules = {{
    {Watch::Frame, Test::AtLeast, key::sonLevelDegeri, 3},
    {Watch::Frame, Test::Equals, key::cupsReclaimed[1], 1},
    {Watch::SingleTest, Test::AllTwelvePlayed, {}, 1},
    {Watch::QuarterSecond, Test::AtLeast, key::dailyRewardClaimedCount, 2},
    {Watch::QuarterSecond, Test::AtLeast, key::tankMapBoughtCount, 1},
    {Watch::QuarterSecond, Test::AtLeast, key::customizeUniformBoughtCount, 5},
    {Watch::QuarterSecond, Test::AtLeast, key::sonLevelDegeri, 7},
    {Watch::QuarterSecond, Test::AtLeast, key::combatMapBoughtCount, 1},
    {Watch::QuarterSecond, Test::AtLeast, key::customizeUniformBoughtCount, 10},
    {Watch::Frame, Test::Equals, kSoccerGoals, 150},
    {Watch::Frame, Test::Equals, key::Mission_15isCompleted, 1},
    {Watch::Frame, Test::NotWorking, {}, 0},
    {Watch::Frame, Test::Equals, key::sonLevelDegeri, 20},
    {Watch::Frame, Test::Equals, kSoccerWins, 50},
    {Watch::Frame, Test::Equals, kSoccerTournaments, 10},
    {Watch::Frame, Test::Equals, kSoccerGoals, 250},
    {Watch::Frame, Test::Equals, key::Mission_25isCompleted, 1},
    {Watch::Frame, Test::NotWorking, {}, 0},
    {Watch::Frame, Test::Equals, key::sonLevelDegeri, 35},
    {Watch::Frame, Test::Equals, kSoccerWins, 100},
    {Watch::Frame, Test::Equals, kSoccerTournaments, 25},
    {Watch::Frame, Test::Equals, kSoccerGoals, 500},
    {Watch::Frame, Test::Equals, key::Mission_35isCompleted, 1},
    {Watch::Frame, Test::NotWorking, {}, 0},
    {Watch::Frame, Test::Equals, key::sonLevelDegeri, 60},
    {Watch::Frame, Test::Equals, kSoccerWins, 250},
    {Watch::Frame, Test::Equals, kSoccerTournaments, 50},
    {Watch::Frame, Test::Equals, kSoccerGoals, 1000},
    {Watch::Frame, Test::Equals, key::Mission_50isCompleted, 1},
    {Watch::Frame, Test::NotWorking, {}, 0},
}};
// Cup 3 wants one match of each of these hub games.
constexpr std::array<std::string_view, 12> kTwelvePlayed = {
    key::tanksPlayedCount,    key::combatPlayedCount,   key::sumoPlayedCount,       key::runAwayPlayedCount,
    key::knockOutPlayedCount, key::soccerPlayedCount,   key::stealMoneyPlayedCount, key::chickenPlayedCount,
    key::runPlayedCount,      key::pushCarsPlayedCount, key::reflexPlayedCount,     key::racingPlayedCount};
// Cup 2 is earned at the first start; its watcher only marks it completed.
constexpr int kFirstRunCup = 2;
// The pause between two tests of a QuarterSecond watcher. The routine then still waits for the
// next frame, so the real gap is a little longer.
constexpr float kQuarterSecond = 0.25f;
constexpr int kWatchedPages = 3;  // the screen start runs the starters of pages 1 to 3 only

// ---- the screen ----
constexpr std::array<std::string_view, kCupCount> kCupNames = {
    "Cup_1BB", "Cup_2BB", "Cup_3BB", "Cup_1SB", "Cup_2SB", "Cup_3SB", "Cup_1GB", "Cup_2GB",   "Cup_3GB",   "Cup_1BS",
    "Cup_2BS", "Cup_3BS", "Cup_1SS", "Cup_2SS", "Cup_3SS", "Cup_1GS", "Cup_2GS", "Cup_3GS",   "Cup_1BG",   "Cup_2BG",
    "Cup_3BG", "Cup_1SG", "Cup_2SG", "Cup_3SG", "Cup_1GG", "Cup_2GG", "Cup_3GG", "Cup_1BigB", "Cup_2BigS", "Cup_3BigG"};
constexpr float kPoseSeconds = 0.5f;
constexpr float kDetailFade = 0.3f;
constexpr std::string_view kDetailPanel = "cupsInformationUpdated";
// Degrees added around z when the detail view opens: a cup resting at 20 turns to 200.
constexpr float kTurnZ = 180;
constexpr std::string_view kCongratulations = "Congratulations! \n ";

// Takes the cup's number from 1 and does not check it, so callers must stay within 1 to kCupCount.
// The same holds for reclaimed.
int completed(int cup) { return eng::Prefs::GetInt(key::cupsCompleted[static_cast<size_t>(cup - 1)]); }
// 0 means no reward yet, 1 a reward waiting, 2 a reward paid.
int reclaimed(int cup) { return eng::Prefs::GetInt(key::cupsReclaimed[static_cast<size_t>(cup - 1)]); }
// The cup's place on its page, counted from 1: cup 8 gives 7 % 3 + 1 = 2.
int slotOf(int cup) { return (cup - 1) % kCupsPerPage + 1; }

// Builds the name from page and slot: cup 8 is "Cups3_2". registerWatchers registers the routines
// under these names and startWatchers starts them by name, so both must go on using this function.
std::string watcherName(int cup) {
  return "Cups" + std::to_string((cup - 1) / kCupsPerPage + 1) + "_" + std::to_string(slotOf(cup));
}

void setWidgetColor(const ObjRef& g, eng::Color c) {
  if (auto* w = g ? g->GetComponent<eng::UIWidget>() : nullptr) w->color = c;
}

// T is the tween component to switch. A null object or one without that component is left alone,
// so a cup need not carry both tweens.
template <class T>
void setTweenOn(eng::GameObject* g, bool on) {
  if (auto* t = g ? g->GetComponent<T>() : nullptr) t->setEnabled(on);
}
void setSpin(eng::GameObject* g, bool on) { setTweenOn<eng::TweenRotation>(g, on); }
void setPulse(eng::GameObject* g, bool on) { setTweenOn<eng::TweenScale>(g, on); }

// An entry of a per-cup array, or the fallback where the scene's array is short.
template <class T>
T at(const std::vector<T>& v, int i, T fallback) {
  // The sign is tested before the cast, since a negative index would become a huge size_t.
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : fallback;
}

// Expands to one registration per page. The page is a template argument of startPage, so each name
// gets a function of its own; P counts from 0, which makes the first name "Cups1Baslat".
template <size_t... P>
void registerStarters(eng::MethodTable& m, std::index_sequence<P...>) {
  (m.method("Cups" + std::to_string(P + 1) + "Baslat", &Achievements::startPage<static_cast<int>(P) + 1>), ...);
}
// The same expansion over the cups: C = 0 registers watchCup<1> as "Cups1_1".
template <size_t... C>
void registerWatchers(eng::MethodTable& m, std::index_sequence<C...>) {
  (m.routine(watcherName(static_cast<int>(C) + 1), &Achievements::watchCup<static_cast<int>(C) + 1>), ...);
}

}  // namespace

// Takes an index from 0, not a cup number; outside the range the view is empty.
std::string_view cupObjectName(int cupIndex) {
  if (cupIndex < 0 || cupIndex >= kCupCount) return {};
  return kCupNames[static_cast<size_t>(cupIndex)];
}

// Only reads the stored values and writes nothing. cupsWork matters to the NotWorking rules alone.
bool cupConditionHolds(int cup, bool cupsWork) {
  if (cup < 1 || cup > kCupCount) return false;
  const CupRule& r = kCupRules[static_cast<size_t>(cup - 1)];
  switch (r.test) {
    case Test::AtLeast:
      return eng::Prefs::GetInt(r.key) >= r.value;
    case Test::Equals:
      return eng::Prefs::GetInt(r.key) == r.value;
    case Test::AllTwelvePlayed:
      // Each of the twelve counters must be at least 1; a single one at 0 gives false, however
      // high the others are.
      return std::all_of(kTwelvePlayed.begin(), kTwelvePlayed.end(),
                         [](std::string_view k) { return eng::Prefs::GetInt(k) >= 1; });
    case Test::NotWorking:
      return !cupsWork;
  }
  return false;
}

// Makes the methods callable by name. startWatchers depends on this, as it hands StartCoroutine a
// name and not a function.
void Achievements::registerMethods(eng::MethodTable& m) {
  m.method("cupSucceed", &Achievements::cupSucceed);
  registerStarters(m, std::make_index_sequence<kCupPages>{});
  registerWatchers(m, std::make_index_sequence<kCupCount>{});
  m.method("cupsScreenUpdate", &Achievements::cupsScreenUpdate);
  m.method("sayfayaGoreAktifPasif", &Achievements::sayfayaGoreAktifPasif);
  m.method("nextPageMode", &Achievements::nextPageMode);
  m.method("prevPageMode", &Achievements::prevPageMode);
  m.method("updateArrows", &Achievements::updateArrows);
  m.method("cupsOneGel", &Achievements::cupsOneGel);
  m.method("cupsGeriGit", &Achievements::cupsGeriGit);
  m.method("claimRewardClick", &Achievements::claimRewardClick);
}

// ---- screen start ----------------------------------------------------------------------------------

void Achievements::Start() {
  // Must come before cupsScreenUpdate, which shows the page stored here.
  eng::Prefs::SetInt(key::currentCupsPage, 1);
  // Runs on the first start only. The clearing has to come before cupSucceed, or it would wipe the
  // cup just granted; the flag written at the end makes later starts keep their progress.
  if (eng::Prefs::GetInt(key::cupsIcinBirKezCalisanPref) == 0) {
    for (std::string_view k : key::cupsCompleted) eng::Prefs::SetInt(k, 0);
    for (std::string_view k : key::cupsReclaimed) eng::Prefs::SetInt(k, 0);
    cupSucceed(kFirstRunCup);
    eng::Prefs::SetInt(key::cupsIcinBirKezCalisanPref, 1);
  }
  cupsScreenUpdate();
  for (int page = 1; page <= kWatchedPages; ++page) startWatchers(page);
  const size_t n = kupalarDizisi.size();
  // The resting poses are read here, before this class moves a cup, because cupsGeriGit tweens
  // back to them. The arrays match kupalarDizisi in length, and an empty slot there keeps default
  // values.
  cupsStartPositions.resize(n);
  cupsStartRotations.resize(n);
  cupsScale.resize(n);
  for (size_t i = 0; i < n; ++i)
    if (eng::GameObject* g = kupalarDizisi[i].get()) {
      cupsStartPositions[i] = g->transform().localPosition();
      cupsStartRotations[i] = g->transform().localEulerAngles();
      cupsScale[i] = g->transform().localScale();
    }
}

// ---- earning -------------------------------------------------------------------------------------------

void Achievements::cupSucceed(int id) {
  eng::Log::info("cup Succeed");
  if (id < 1 || id > kCupCount) return;
  eng::Prefs::SetInt(key::cupsCompleted[static_cast<size_t>(id - 1)], 1);
  // Overwrites any earlier state, so a call for a paid cup (2) would set its reward waiting again.
  // startWatchers starts nothing for completed cups, which keeps the watchers from doing that.
  eng::Prefs::SetInt(key::cupsReclaimed[static_cast<size_t>(id - 1)], 1);
  cupsScreenUpdate();
}

// Called by a watcher whose condition holds. The condition of cup 2 is that its own reclaimed
// value is 1, so its reward already waits and only completed is left to write.
void Achievements::earn(int cup) {
  if (cup != kFirstRunCup) return cupSucceed(cup);
  eng::Prefs::SetInt(key::cupsCompleted[static_cast<size_t>(cup - 1)], 1);
  cupsScreenUpdate();
}

// Page 3 covers cups 2 * 3 + 1 = 7 to 9. A completed cup gets no routine.
void Achievements::startWatchers(int page) {
  for (int k = 1; k <= kCupsPerPage; ++k) {
    int cup = (page - 1) * kCupsPerPage + k;
    if (completed(cup) == 0) StartCoroutine(watcherName(cup));
  }
}

// One routine tests again and again for as long as the scene stays (one test for cup 3).
eng::Routine Achievements::watcher(int cup) {
  const Watch watch = kCupRules[static_cast<size_t>(cup - 1)].watch;
  for (;;) {
    // Every round passes through this wait. Without it a Frame watcher would loop without ever
    // giving control back.
    co_await eng::NextFrame();
    if (cupConditionHolds(cup, cupsWork)) {
      earn(cup);
      co_return;
    }
    if (watch == Watch::SingleTest) co_return;
    if (watch == Watch::QuarterSecond) co_await eng::Wait(kQuarterSecond);
  }
}

// ---- looks and pages -------------------------------------------------------------------------------------

eng::GameObject* Achievements::cup(int index) const {
  // Null stands both for an index outside the array and for an empty slot, so callers need a
  // single check.
  return index >= 0 && index < static_cast<int>(kupalarDizisi.size()) ? kupalarDizisi[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

// After true the caller may dereference cup(index) without another check. The text in `what` only
// serves the warning.
bool Achievements::cupIndexOk(int index, std::string_view what) const {
  if (index >= 0 && index < kCupCount && cup(index)) return true;
  eng::Log::warning(eng::describe(*this) + ": " + std::string(what) + " names cup index " + std::to_string(index) +
                    ", not one of the cups; ignored");
  return false;
}

void Achievements::cupsScreenUpdate() {
  const int n = std::min(kCupCount, static_cast<int>(kupalarDizisi.size()));
  for (int c = 1; c <= n; ++c) {
    eng::GameObject* g = cup(c - 1);
    int state = completed(c);
    if (!g || (state != 0 && state != 1)) continue;
    // One texture per cup, then a shared one for cups not yet completed: cup 5 uses entry 4 when
    // completed and entry kCupCount before. If the entry is missing, the cup keeps its present
    // texture.
    size_t look = state == 1 ? static_cast<size_t>(c - 1) : static_cast<size_t>(kCupCount);
    if (look < textures.size())
      for (eng::MeshRenderer* r : g->GetComponentsInChildren<eng::MeshRenderer>(true))
        r->material().mainTexture = textures[look];
    // The two tweens exclude each other: a completed cup spins, an uncompleted one pulses.
    setSpin(g, state == 1);
    setPulse(g, state == 0);
  }
  sayfayaGoreAktifPasif();
}

void Achievements::sayfayaGoreAktifPasif() {
  int p = eng::Prefs::GetInt(key::currentCupsPage);
  // With a stored page out of range nothing is switched, so the screen keeps what it showed.
  if (p < 1 || p > kCupPages) {
    eng::Log::warning(eng::describe(*this) + ": stored page " + std::to_string(p) + " is not one of the pages");
    return;
  }
  showPage(p);
}

void Achievements::showPage(int p) {
  // Hiding every cup first means the previous page need not be known.
  for (const ObjRef& g : kupalarDizisi) setActive(g, false);
  const std::array<const ObjRef*, kCupsPerPage> locked = {&locked_1, &locked_2, &locked_3};
  const std::array<const ObjRef*, kCupsPerPage> unlocked = {&unlocked_1, &unlocked_2, &unlocked_3};
  for (int k = 1; k <= kCupsPerPage; ++k) {
    int c = (p - 1) * kCupsPerPage + k;
    if (eng::GameObject* g = cup(c - 1)) g->SetActive(true);
    // Follows the payment, not the completion: a completed cup whose reward still waits keeps its
    // locked object.
    bool claimed = reclaimed(c) == 2;
    setActive(*locked[static_cast<size_t>(k - 1)], !claimed);
    setActive(*unlocked[static_cast<size_t>(k - 1)], claimed);
  }
}

void Achievements::nextPageMode() { turnPage(+1); }
void Achievements::prevPageMode() { turnPage(-1); }

void Achievements::turnPage(int by) {
  int p = eng::Prefs::GetInt(key::currentCupsPage) + by;
  if (p < 1 || p > kCupPages) {
    eng::Log::warning(eng::describe(*this) + ": no page " + std::to_string(p) + "; the page stays");
    return;
  }
  // Stored before the redraw, because cupsScreenUpdate reads the page back from here.
  eng::Prefs::SetInt(key::currentCupsPage, p);
  setLabel(cupsConter, std::to_string(p) + " / " + std::to_string(cupRange));
  cupsScreenUpdate();
  // Touches only the arrow that changes at this step: going from page 1 to 2 brings the back
  // arrow, and reaching the last page hides the forward one. This relies on both arrows being
  // right beforehand.
  if (by > 0 && p == 2) setActive(prevbutton, true);
  if (by > 0 && p == kCupPages) setActive(nextbutton, false);
  if (by < 0 && p == 1) setActive(prevbutton, false);
  if (by < 0 && p == kCupPages - 1) setActive(nextbutton, true);
}

// Sets both arrows from the stored page alone, whatever they showed before, for example after
// cupsOneGel has hidden them.
void Achievements::updateArrows() {
  setActive(nextbutton, true);
  setActive(prevbutton, true);
  int p = eng::Prefs::GetInt(key::currentCupsPage);
  if (p == kCupPages) setActive(nextbutton, false);
  if (p == 1) setActive(prevbutton, false);
}

// ---- the touch pick ----------------------------------------------------------------------------------------

void Achievements::Update() {
  if (!menuController || !menuController->cupsPickOpen() || !eng::Input::GetMouseButtonDown(0) || !uicam) return;
  eng::Ray ray = uicam->ScreenPointToRay(eng::Input::mousePosition());
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
  // The cup is recognised by the name of the object that carries the collider, which therefore has
  // to be one of kCupNames. A hit on anything else does nothing.
  const std::string& name = hit.collider->gameObject().name;
  for (int i = 0; i < kCupCount; ++i)
    if (kCupNames[static_cast<size_t>(i)] == name) return pick(i + 1);
}

// Takes the cup number from 1 and stores it as cupsId, which is what claimRewardClick pays later.
// With reclaimed at 0 neither claim object shows.
void Achievements::pick(int n) {
  eng::Prefs::SetInt(key::cupsId, n);
  int r = reclaimed(n);
  setActive(claimReward, r == 1);
  setActive(claimReward2, r == 2);
  // The index of the texts, from the stored page and the slot: page 2, slot 1 gives 3 * 2 - 4 + 1
  // = 3, the index of cup 4. It equals n - 1 while the touched cup lies on the stored page, and
  // the 4 fits three cups a page only.
  int j = kCupsPerPage * eng::Prefs::GetInt(key::currentCupsPage) - 4 + slotOf(n);
  if (j >= 0 && j < kCupCount) {
    if (static_cast<size_t>(j) < cupsExplanationHeader.size())
      setLabel(cupsExplanationHeaderText, cupsExplanationHeader[static_cast<size_t>(j)]);
    if (static_cast<size_t>(j) < cupsExplanation.size()) {
      const std::string& text = cupsExplanation[static_cast<size_t>(j)];
      setLabel(cupsExplanationText, completed(j + 1) == 1 ? std::string(kCongratulations) + text : text);
    }
  }
  setActive(cupsInformationUpdated, true);
  // The hub's detail panel is "cupsInformationUpdated"; the soccer menu fades its own by name.
  game::menu::fadeNamed(cupsInformationUpdated ? std::string_view(cupsInformationUpdated->name) : kDetailPanel, 1,
                        kDetailFade);
  cupsOneGel(n - 1);
}

// ---- the detail view --------------------------------------------------------------------------------------------

void Achievements::tweenPose(int index, eng::Vector3 position, eng::Quaternion rotation, eng::Vector3 scale) {
  // Dereferences the cup unchecked; both callers pass cupIndexOk first.
  eng::Transform& t = cup(index)->transform();
  eng::Tween::scale(t, scale, kPoseSeconds);
  eng::Tween::localRotate(t, rotation.eulerAngles(), kPoseSeconds);
  eng::Tween::localMove(t, position, kPoseSeconds);
}

void Achievements::cupsOneGel(int id) {
  if (!cupIndexOk(id, "the detail view")) return;
  setActive(nextbutton, false);
  setActive(prevbutton, false);
  if (menuController) menuController->cupsDetailOpened();
  // Hides the neighbours on the page as well; the chosen cup is switched on again below.
  for (const ObjRef& g : kupalarDizisi) setActive(g, false);
  setActive(Podium_Big, false);
  eng::GameObject* g = cup(id);
  g->SetActive(true);
  eng::Transform& t = g->transform();
  eng::Vector3 turned = t.localEulerAngles() + eng::Vector3{0, 0, kTurnZ};
  // Where the scene gives no end value, the fallback is the present one, so that part of the pose
  // does not move.
  tweenPose(id, at(cupsEndPositions, id, t.localPosition()), eng::Quaternion::Euler(turned),
            at(cupsEndScale, id, t.localScale()));
  // The pulse is itself a TweenScale and would compete with the scaling to the detail size.
  setPulse(g, false);
  setActive(cupsGoldd, true);
  setLabel(cupsGoldText, "+" + std::to_string(at(cupsGold, id, 0)));
  setActive(cupsXpp, true);
  setLabel(cupsXpText, "+" + std::to_string(at(cupsXp, id, 0)));
  // This is the index from 0, unlike cupsId, which holds the number from 1.
  eng::Prefs::SetInt(key::lastClickedCupId, id);
  if (menuController) menuController->ButtonClickPlay();
  int state = completed(id + 1);
  if (state == 1) {
    setWidgetColor(openClosedBgObj, openBGColor);
    // The amounts were switched on above for any cup. A paid cup has nothing left to give, so they
    // go off again, while an uncompleted one keeps them as a preview.
    if (reclaimed(id + 1) == 2) {
      setActive(cupsGoldd, false);
      setActive(cupsXpp, false);
      eng::Log::info("meeeyba");
    }
  } else if (state == 0) {
    setWidgetColor(openClosedBgObj, closedBGColor);
  }
}

// Undoes cupsOneGel for the same index from 0: the cup returns to the pose recorded in Start and
// its page and podium reappear. The arrows are not touched here; updateArrows brings them back.
void Achievements::cupsGeriGit(int id) {
  if (!cupIndexOk(id, "the way back")) return;
  eng::Transform& t = cup(id)->transform();
  tweenPose(id, at(cupsStartPositions, id, t.localPosition()),
            eng::Quaternion::Euler(at(cupsStartRotations, id, t.localEulerAngles())),
            at(cupsScale, id, t.localScale()));
  sayfayaGoreAktifPasif();
  setActive(Podium_Big, true);
  setActive(cupsGoldd, false);
  setActive(cupsXpp, false);
  int state = completed(id + 1);
  // Gives an uncompleted cup back the pulse that cupsOneGel stopped; a completed one stays
  // without.
  if (state == 0 || state == 1) setPulse(cup(id), state == 0);
}

// ---- the claim ----------------------------------------------------------------------------------------------------

// Pays only a reward that waits, so a second press or a stale cup pays nothing.
void Achievements::claimRewardClick() {
  // Comes before the checks, so the button disappears even when nothing is paid.
  setActive(claimReward, false);
  int n = eng::Prefs::GetInt(key::cupsId);
  if (n < 1 || n > kCupCount) {
    eng::Log::warning(eng::describe(*this) + ": stored \"cupsId\" " + std::to_string(n) + " is no cup; ignored");
    return;
  }
  if (reclaimed(n) != 1) {
    eng::Log::info(eng::describe(*this) + ": cup " + std::to_string(n) + " has no reward waiting");
    return;
  }
  // Without the controller nothing could pay, so the cup must stay waiting.
  if (!menuController) {
    eng::Log::warning(eng::describe(*this) + ": no controller to pay cup " + std::to_string(n) + "; left waiting");
    return;
  }
  // Marked as paid before the payout, so a repeated call already stops at the check for a waiting
  // reward.
  eng::Prefs::SetInt(key::cupsReclaimed[static_cast<size_t>(n - 1)], 2);
  menuController->goldVerExternal(at(cupsGold, n - 1, 0));
  // The controller receives a hundredth of the entry: 50 is passed on as 0.5. The gold goes out
  // unscaled.
  menuController->xpVerExternal(static_cast<float>(at(cupsXp, n - 1, 0)) / 100.0f);
  menuController->closeCupsExplanationModeScreen();
  menuController->newCupOpenPlayDelayed();
}

}  // namespace game::progression
