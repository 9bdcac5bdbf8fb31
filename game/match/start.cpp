// The match start: dressing, the 3-2-1-GO countdown, the clock, the start cue, the names over
// the characters and the bots; and the helpers the start shares with the pause and the end.
#include <algorithm>

#include "engine/media/audio.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/minigames/common/pawn.h"

namespace game::match {

using eng::Prefs;
using eng::Vector3;

namespace {
// Runs the opening of a match as one coroutine, StartGame, which moves on by timed waits. It
// dresses the characters, pops the countdown images in and out, then at GO starts the clock and
// calls startCueAndBots for the first player's cue; a second call, after the names are up, sets
// the bots going in solo play. The steps share type_, playerCount and isAI, so startInit must have
// set the first two before the coroutine starts. The helpers after it fade the control buttons,
// dress the podium and launch the Run course.
constexpr float kCountdownGap = 0.85f;
// Used both as the fade length and as the wait before GO, so the last number is gone when GO
// appears.
constexpr float kPop = 0.2f;
const Vector3 kShown{0.96f, 0.96f, 0.96f};

void popIn(const eng::Ref<eng::GameObject>& g) {
  fadeAlpha(g.get(), 1, kPop);
  fadeScale(g.get(), kShown, kPop);
}
// The object is only made invisible and shrunk to nothing; StartGame destroys the countdown
// objects at its end.
void popOut(const eng::Ref<eng::GameObject>& g) {
  fadeAlpha(g.get(), 0, kPop);
  fadeScale(g.get(), Vector3::zero(), kPop);
}

// The first label of the clock for the lengths the scenes use; others keep the scene's text.
const char* clockLabel(int seconds) {
  switch (seconds) {
    case 30: return "0:30";
    case 45: return "0:45";
    case 60: return "1:00";
    case 90: return "1:30";
    default: return nullptr;
  }
}
}  // namespace

eng::Routine GameController::StartGame() {
  // Without the countdown, the routine waits for one frame's end and goes straight to the clean-up
  // at the bottom.
  if (!_321Mode) {
    co_await eng::EndOfFrame();
  } else {
    // Set early because the tutorial arrows below depend on it; with more than one player it is
    // cleared near the end.
    if (Prefs::GetInt(key::playerCount) == 1) isAI = true;
    dressCharacters();
    if (StarterShadow) StarterShadow->SetActive(true);
    co_await eng::Wait(0.25);

    PlayStartDc();
    popIn(StarterTimer);
    co_await eng::Wait(kCountdownGap);

    // The runners crouch as the second image comes up; startRunGameInit makes them leave the
    // crouch after GO.
    if (type_ == GameType::Run)
      for (minigames::Pawn* runner : pawns(PawnFamily::Run))
        if (runner) runner->CallByName("entercrouchAnimPlayer");
    popOut(StarterTimer);
    popIn(StarterTimer_);
    PlayStartDc();
    co_await eng::Wait(kCountdownGap);

    popOut(StarterTimer_);
    popIn(StarterTimer__);
    PlayStartDc();
    co_await eng::Wait(kCountdownGap);

    popOut(StarterTimer__);
    // GO appears 3 seconds after the first wait begins: 0.25, three gaps of 0.85 and this 0.2.
    co_await eng::Wait(kPop);

    // "GO"
    popIn(StarterTimerGO);
    if (isThisGameContainsTimeEnd) {
      gameTimeObject = eng::GameObject::Find("gameTimer");
      if (gameTimeObject) {
        if (eng::Transform* sprite = gameTimeObject->transform().Find("Sprite"))
          setWidgetEnabled(&sprite->gameObject(), true);
        // A null label means the length has no prepared text, so the one in the scene stays until
        // something else changes it.
        if (const char* label = clockLabel(gameTime)) setLabelText(gameTimeObject.get(), label);
      }
      // Started at GO, so the countdown does not use up playing time.
      StartCoroutine("gameTimeNumerator");
    }
    fadeAlpha(StarterShadow.get(), 0, kPop);
    if (type_) {
      startIndicatorPlayer();
      startCueAndBots(false);
    }
    GAMESTARTED_ = true;
    co_await eng::Wait(0.25);

    popOut(StarterTimerGO);
    if (isTutorialOpen) {
      // In solo play only the first arrow is shown, as the other seats belong to bots.
      for (size_t i = 0; i < tutorialArrowIcons.size(); ++i)
        if (tutorialArrowIcons[i] && (!isAI || i == 0)) tutorialArrowIcons[i]->SetActive(true);
    }
    fadeAlpha(playerControlButtonsPanel.get(), 1, 0.25f);
    if (type_ && gameRow(*type_).joystick && controlButtons.size() > 1) fadeAlpha(controlButtons[1].get(), 1, 0.1f);
    // A solo player is followed by three bot names: seat 2 takes bot name 0, seat 3 bot name 1 and
    // seat 4 bot name 2.
    const bool solo = playerCount == 1;
    createFloatags(Prefs::GetString(key::localUsernames[0]),
                   Prefs::GetString(solo ? key::localBotnames[0] : key::localUsernames[1]),
                   Prefs::GetString(solo ? key::localBotnames[1] : key::localUsernames[2]),
                   Prefs::GetString(solo ? key::localBotnames[2] : key::localUsernames[3]));
    co_await eng::Wait(0.25);

    // Bots start about half a second after GO, after the two waits of 0.25, while the first
    // player's cue has already been given.
    if (Prefs::GetInt(key::playerCount) == 1) {
      if (type_) startCueAndBots(true);
    } else {
      isAI = false;
    }
    co_await eng::EndOfFrame();
  }
  // Reached with and without the countdown, so these objects are removed in both cases; empty
  // references are skipped.
  for (auto* g : {&StarterTimer, &StarterTimer_, &StarterTimer__, &StarterTimerGO, &StarterShadow})
    if (*g) eng::Destroy(*g);
  if (gameTrickOpen) StartCoroutine("gameTrickRoutin");
}

// Called with false at GO and with true later for the bots. Both calls need type_ to be set.
void GameController::startCueAndBots(bool bots) {
  const StartRow& row = startRow(*type_);
  const auto seats = pawns(gameRow(*type_).family);
  if (!bots) {
    minigames::Pawn* first = seats[0];
    // Without a pawn in the first seat the extras are skipped too, so the Run course would not be
    // launched.
    if (!first) return;
    first->CallByName(row.cue);
    if (row.extra == StartExtra::RunCourse) StartCoroutine("startRunGameInit");
    if (row.extra == StartExtra::ParkDestination) first->CallByName("startParkDestination");
    return;
  }
  // The row decides which seats may hold a bot; an empty seat is passed over.
  for (size_t i = 0; i < seats.size(); ++i)
    if (row.bots[i] && seats[i]) seats[i]->StartCoroutine("AI_", row.botStateArgument ? eng::Arg(1) : eng::Arg());
}

// The jersey pass on the players' characters, in player order.
void GameController::dressCharacters() {
  if (!type_ || !IGCustomization) return;
  const Dressing d = startRow(*type_).dressing;
  if (d == Dressing::None) return;
  const std::string_view path =
      d == Dressing::CombatCharacter ? "SumoGuy/SumoGuy/SC_Character_WeightLifter" : cosmetics::kBodyPath;
  // Entries stay null where a pawn or its body is missing, so the bodies that are found keep their
  // player's index.
  std::array<eng::GameObject*, 4> bodies{};
  const auto seats = pawns(gameRow(*type_).family);
  for (size_t i = 0; i < seats.size(); ++i)
    if (seats[i])
      if (eng::Transform* body = seats[i]->transform().Find(path)) bodies[i] = &body->gameObject();
  IGCustomization->checkForms(bodies[0], bodies[1], bodies[2], bodies[3]);
}

// The jersey pass on the championship podium's figures.
void GameController::dressPodium() {
  if (!IGCustomization) return;
  std::array<eng::GameObject*, 4> bodies{};
  for (size_t i = 0; i < bodies.size(); ++i)
    if (eng::GameObject* figure = eng::GameObject::Find(cosmetics::kPodiumFigures[i]))
      if (eng::Transform* body = figure->transform().Find(cosmetics::kBodyPath)) bodies[i] = &body->gameObject();
  IGCustomization->checkForms(bodies[0], bodies[1], bodies[2], bodies[3]);
}

eng::Routine GameController::startRunGameInit() {
  const auto runners = pawns(PawnFamily::Run);
  // Solo play sets all four runners going, or none in test mode. Otherwise it is the player count,
  // held to 4 so that the index stays inside the array.
  const int running = playerCount == 1 ? (testMode ? 0 : 4) : std::min(playerCount, 4);
  for (int i = 0; i < running; ++i)
    if (minigames::Pawn* r = runners[static_cast<size_t>(i)]) {
      r->CallByName("moveTank");
      r->CallByName("exitcrouchAnimPlayer");
    }
  co_await eng::Wait(1);
  // A course already over (everyone out in its first second) does not set off.
  if (!testMode && runCamera && !runGameOver) {
    // Linear easing keeps the camera's speed constant over the 1000 units; runCourseBlock reads
    // its position to decide when to show the finish text.
    runCamTween = eng::Tween::move(runCamera->transform(), runCamera->transform().position() + Vector3{-1000, 0, 0},
                                   runCamFloatTime)
                      .setEase(eng::Ease::Linear)
                      .linkTo(*runCamera);
  }
}

void GameController::startIndicatorPlayer() {
  // Solo play marks all four seats, bots included; otherwise the count is limited to 0 to 4.
  const int players = playerCount == 1 ? 4 : std::clamp(playerCount, 0, 4);
  for (int i = 0; i < players && i < static_cast<int>(startIndicators.size()); ++i) {
    const eng::GameObject* tpl = startIndicators[static_cast<size_t>(i)].get();
    if (!tpl) continue;
    // The indicator in the scene serves as a template: the copy takes its position and rotation
    // and is switched on, while the template stays as it was.
    eng::GameObject* copy = eng::Instantiate(*tpl, tpl->transform().position(), tpl->transform().rotation());
    copy->SetActive(true);
  }
}

// The first control object is switched on even for the fade out, since only transparency hides the
// buttons. The second is faded only in games whose row uses the joystick.
void GameController::playerControlButtonsOut() {
  if (!controlButtons.empty() && controlButtons[0]) controlButtons[0]->SetActive(true);
  fadeAlpha(eng::GameObject::Find("playerControlButtons"), 0, 0.1f);
  if (type_ && gameRow(*type_).joystick && controlButtons.size() > 1) fadeAlpha(controlButtons[1].get(), 0, 0.1f);
}

// Reverses playerControlButtonsOut through the same objects, so a change to one needs its match in
// the other.
void GameController::playerControlButtonsIn() {
  if (!controlButtons.empty() && controlButtons[0]) controlButtons[0]->SetActive(true);
  fadeAlpha(eng::GameObject::Find("playerControlButtons"), 1, 0.1f);
  if (type_ && gameRow(*type_).joystick && controlButtons.size() > 1) fadeAlpha(controlButtons[1].get(), 1, 0.1f);
}

void GameController::PlayStartDc() { playOnce(startTimerCd, 0.7f); }
void GameController::PlayStart321_() { playOnce(startTimerCd, 0.7f); }

}  // namespace game::match
