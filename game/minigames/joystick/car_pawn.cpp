/*
 * Runs a lap-game car on top of JoystickPawn: engine tone, crash sounds, checkpoints, laps and the
 * bot's aim. Trigger contacts carry the progress: taking a checkpoint sets its flag and moves
 * nextCheckpointObj on, and the bot loop steers at that same object. The finish line counts once
 * the needed flags are set, reports the lap to the controller and clears the progress. What
 * differs by vehicle is read through rules_, which includes pointers to controller members.
 */
#include "game/minigames/joystick/car_pawn.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector3;

// The whole rest of the name must be a number that fits an int: "CheckPoint_", "CheckPoint_3b" and
// an overflowing number give nothing. A minus sign does parse ("CheckPoint_-1" gives -1), so
// callers check the lower bound themselves.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return std::nullopt;
  int k = 0;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data() + prefix.size(), end, k);
  if (ec != std::errc() || p != end) return std::nullopt;
  return k;
}

void CarPawn::registerMethods(eng::MethodTable& m) {
  JoystickPawn::registerMethods(m);
  m.method("playScoreRacing", &CarPawn::playScoreRacing)
      .method("sumoHitObjectPlayCollider", &CarPawn::sumoHitObjectPlayCollider);
  m.routine("scoreAnimator", &CarPawn::scoreAnimator);
  m.routine("AI_", &CarPawn::AI_);
}

// Without a controller the game counts as not over.
bool CarPawn::gameOver() const { return GM && (*GM).*(rules_->over); }

// ---- scene start: no character; the start pose and the first target ----

void CarPawn::Start() {
  if (lapsCount()) targetCheckpoint(0);
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {};
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
  SumoLastPosition = SumoStartPosition;
}

// ---- every frame ----

void CarPawn::Update() {
  engineTone();
  if (eng::Input::GetDevKeyDown(eng::KeyCode::N)) scoreSumo();
}

// Needs GM, which engineTone checks first. Seat 1 goes by its stick in every match, the other
// seats by their own stick or, in an AI match, by the bot's direction. An unknown seat becomes 0,
// and a null lookup counts as not accelerating.
bool CarPawn::accelerating() const {
  const int s = seat().value_or(0);
  if (s == 1) return Prefs::GetInt(key::joysticks[0].isPressed) == 1;
  if (!GM->isAI) {
    const key::JoystickKeys* k = joystickKeysOfSeat(s);
    return k && Prefs::GetInt(k->isPressed) == 1;
  }
  // A bot accelerates while it steers anywhere, towards negative x and z too.
  const eng::Vector2* dir = botDirection(s);
  return dir && dir->magnitude() > 0.01f;
}

void CarPawn::engineTone() {
  if (!GM) return;
  const bool running = GM->GAMESTARTED_ && !gameOver();
  if (running) {
    const float dt = eng::Time::deltaTime();
    // The level takes 1 s from 0 to its top of 0.5. After 0.4 s of driving it is 0.2, which gives
    // pitch 0.7 and, on a base of 0.1, volume 0.12. Outside play the level is kept and the volume
    // is 0.
    engineLevel = std::clamp(engineLevel + (accelerating() ? 0.5f : -0.5f) * dt, 0.0f, 0.5f);
  }
  if (!st) return;
  st->volume = running ? standardEngineSoundLevel + engineLevel / 10 : 0;
  st->pitch = std::clamp(engineLevel, 0.0f, 1.0f) + 0.5f;
}

// ---- sounds ----

void CarPawn::scoreSumo() {
  if (!minigames::effectsOn() || !scoreSumoSound) return;
  if (eng::GameObject* g = eng::GameObject::Find(rules_->soundObject))
    if (auto* source = g->GetComponent<eng::AudioSource>()) source->PlayOneShot(scoreSumoSound, 0.25f);
}

void CarPawn::playScoreRacing() { playIfOn(scoreSumoSound, 1); }

void CarPawn::crash(float volume) {
  const float now = eng::Time::time();
  // Car and barrier hits share this 0.15 s gap, so one can silence the other. The time is stored
  // only after a clip was started, so a call that finds no source does not use up the gap.
  if (now - lastButtonClick < 0.15f || !minigames::effectsOn()) return;
  const int clips = static_cast<int>(std::min<size_t>(carCrashSounds.size(), 4));
  if (clips == 0) return;
  eng::GameObject* g = eng::GameObject::Find(rules_->soundObject);
  auto* source = g ? g->GetComponent<eng::AudioSource>() : nullptr;
  if (!source) return;
  source->PlayOneShot(carCrashSounds[static_cast<size_t>(eng::Random::Range(0, clips))], volume);
  lastButtonClick = now;
}

void CarPawn::sumoHitObjectPlay() { crash(rules_->crashVolume); }
void CarPawn::sumoHitObjectPlayCollider() { crash(0.075f); }

// ---- checkpoints and laps ----

bool CarPawn::isAllCheckPointsTaken() const {
  const size_t needed = rules_->lapCheckpoints > 0 ? static_cast<size_t>(rules_->lapCheckpoints) : checkPoints.size();
  // Too few entries count as an unfinished lap, which also keeps the range below inside the
  // vector.
  if (checkPoints.size() < needed) return false;
  return std::all_of(checkPoints.begin(), checkPoints.begin() + static_cast<std::ptrdiff_t>(needed),
                     [](bool taken) { return taken; });
}

// A missing element is logged and the old target stays.
void CarPawn::targetCheckpoint(size_t element) {
  if (element < checkpointObjList.size()) {
    nextCheckpointObj = checkpointObjList[element];
  } else {
    eng::Log::error(eng::describe(*this) + " has no checkpoint target " + std::to_string(element));
  }
}

void CarPawn::takeCheckpoint(int k) {
  // Checkpoint 3 sets entry 2 and moves the target to element 3. A k of 0 would wrap to a huge
  // index and end in the error branch.
  const size_t entry = static_cast<size_t>(k - 1);
  if (entry >= checkPoints.size()) {
    eng::Log::error(eng::describe(*this) + " keeps no flag for CheckPoint_" + std::to_string(k));
    return;
  }
  // In order only: checkpoint k counts once k − 1 is taken.
  if (k > 1 && !checkPoints[entry - 1]) return;
  checkPoints[entry] = true;
  targetCheckpoint(entry + 1);
}

void CarPawn::clearProgress() {
  std::fill(checkPoints.begin(), checkPoints.end(), false);
  targetCheckpoint(0);
}

void CarPawn::finishLine() {
  if (!isAllCheckPointsTaken()) return;
  eng::Log::info("FinishLine");
  scoreSumo();
  StartCoroutine("scoreAnimator");
  if (GM) ((*GM).*(rules_->lap))(thisPlayerColor);
  // Clearing comes last: the flags have to be earned again before the next crossing counts.
  clearProgress();
}

void CarPawn::OnTriggerEnter(eng::Collider& other) {
  if (!minigames::offline() || !lapsCount()) return;
  const std::string& name = other.gameObject().name;
  if (auto k = numberAfter(name, "CheckPoint_")) {
    // Numbers outside the vehicle's range are ignored without a log.
    if (*k >= 1 && *k <= rules_->checkpointNames) takeCheckpoint(*k);
  } else if (name == "FinishLine") {
    finishLine();
  }
}

eng::Routine CarPawn::scoreAnimator() {
  eng::Transform* car = transform().Find("Car_");
  if (!car) co_return;
  std::vector<eng::Ref<eng::MeshRenderer>> parts;
  for (eng::Transform* t : car->GetComponentsInChildren<eng::Transform>(true))
    if (t == car || t->name() != rules_->wheelParticle)
      if (auto* r = t->GetComponent<eng::MeshRenderer>()) parts.emplace_back(r);
  // Even steps hide and odd steps show, so the six steps of 0.125 s end with the car visible after
  // 0.75 s.
  for (int step = 0; step < 6; ++step) {
    const bool on = step % 2 == 1;
    for (auto& r : parts)
      if (r) r->setEnabled(on);
    co_await eng::Wait(0.125);
  }
}

// ---- the bot: aim at the next checkpoint after a wait, then look again next frame ----

eng::Routine CarPawn::AI_() {
  // One cycle per run. When the conditions fail it still restarts next frame, so a loop started
  // before play begins to steer once GAMESTARTED_ is set.
  const CarBotRow* row = botRow();
  if (row && sumoActive && isBotSeat() && GM->GAMESTARTED_ && !gameOver()) {
    if (row->logsForce) {
      char line[96];  // on the stack: bots log every cycle
      std::snprintf(line, sizeof line, "%s force %g", tankName.c_str(), soccerPlayerForceFactor);
      eng::Log::debug(line);
    }
    // With no valid level stored, the force stays as it is and the bot aims without a wait.
    if (auto level = botLevel()) {
      soccerPlayerForceFactor = row->force[static_cast<size_t>(*level)];
      co_await eng::Wait(botWait(*GM, row->lowKey, row->highKey, *level));
    }
    if (nextCheckpointObj) {
      // In 3D: a height difference shortens the ground part of the aim.
      const Vector3 d = (nextCheckpointObj->transform().position() - transform().position()).normalized();
      aimBot({d.x, d.z});
    }
  }
  // This pause is needed on the paths without a bot wait: there the restart would otherwise follow
  // at once, with no frame in between.
  co_await eng::NextFrame();
  StartCoroutine("AI_");
}

}  // namespace game::joystick
