/*
 * Looks up the match's players, objects and sound behaviours, and runs small UI steps on them.
 * Player lookups scan the fixed Players table, while object lookups search the scene anew on each
 * call and hold no pointer between calls. The UI steps come in two forms: by name, through one
 * helper that logs a miss, and by reference, where a null is skipped silently. Tweens are started
 * and left to run, so a call returns before its fade or move is over.
 */
#include "game/soccer/match/soccer_common.h"

#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

// The result points into the constant Players table, so it stays valid for the whole run; an
// unknown name gives null.
const PlayerInfo* playerByName(std::string_view name) {
  for (const PlayerInfo& p : Players)
    if (name == p.name) return &p;
  return nullptr;
}
const PlayerInfo* playerByTag(std::string_view tag) {
  for (const PlayerInfo& p : Players)
    if (tag == p.tag) return &p;
  return nullptr;
}
bool isBlueTag(std::string_view tag) { return tag == "player1_1" || tag == "player1_2"; }
bool isRedTag(std::string_view tag) { return tag == "player2_1" || tag == "player2_2"; }

// Striker first, the reverse of the order in Players. Any other team number gives two nulls, so
// check an entry before making a string of it.
std::array<const char*, 2> teamPlayers(int team) {
  if (team == RedTeam) return {"RedPlayer2", "RedPlayer1"};
  if (team == BlueTeam) return {"BluePlayer2", "BluePlayer1"};
  return {nullptr, nullptr};
}

MainScript* findMain() { return findOn<MainScript>(MainObjName); }

effectController* effects() {
  eng::GameObject* g = eng::GameObject::FindWithTag("effectSource");
  return g ? g->GetComponent<effectController>() : nullptr;
}
effectControllerBall* ballEffects() {
  eng::GameObject* g = eng::GameObject::FindWithTag("effectSourceBall");
  return g ? g->GetComponent<effectControllerBall>() : nullptr;
}

// The flag is held by reference across the wait, so it must outlive the routine; here callers pass
// a field of the behaviour that runs it.
eng::Routine closeFor(bool& flag, double seconds) {
  flag = false;
  co_await eng::Wait(seconds);
  flag = true;
}

namespace {
// An inactive object counts as missing, so a hidden panel must be activated before it can be faded
// or moved by name.
eng::GameObject* named(std::string_view name) {
  eng::GameObject* g = eng::GameObject::Find(name);
  if (!g) eng::Log::debug("soccer: no active object '" + std::string(name) + "'");
  return g;
}
}  // namespace

void fadeNamed(std::string_view name, float alpha, float seconds) {
  eng::GameObject* g = named(name);
  if (!g) return;
  eng::TweenAlpha::Begin(*g, seconds, alpha);
  // A group faded out but left active (the cancelled quit prompt) must let the touches through.
  if (auto* group = g->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = alpha > 0;
}

void moveNamed(std::string_view name, eng::Vector3 p, float seconds, const eng::AnimationCurve& curve) {
  if (eng::GameObject* g = named(name))
    if (auto* t = eng::TweenPosition::Begin(*g, seconds, p)) t->curve = curve;
}

void scaleNamed(std::string_view name, eng::Vector3 s, float seconds) {
  if (eng::GameObject* g = named(name)) eng::TweenScale::Begin(*g, seconds, s);
}

void setLabel(std::string_view name, const std::string& text) {
  if (eng::GameObject* g = named(name))
    if (auto* l = g->GetComponent<eng::UILabel>()) l->setText(text);
}

void setTwins(const std::string& name, const std::string& text) {
  setLabel(name, text);
  setLabel(name + "S", text);
}

void fadeObject(const eng::Ref<eng::GameObject>& g, float alpha, float seconds) {
  if (g) eng::TweenAlpha::Begin(*g, seconds, alpha);
}

void moveObject(const eng::Ref<eng::GameObject>& g, eng::Vector3 p, float seconds, const eng::AnimationCurve& curve) {
  if (!g) return;
  if (auto* t = eng::TweenPosition::Begin(*g, seconds, p)) t->curve = curve;
}

// Calls SetActive only on a real change, so repeating the same state costs nothing.
void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

void setLabel(const eng::Ref<eng::GameObject>& g, const std::string& text) {
  if (auto* l = g ? g->GetComponent<eng::UILabel>() : nullptr) l->setText(text);
}

}  // namespace game::soccer
