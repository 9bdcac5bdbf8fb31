// The Reflex fish: a loop that makes the good or the bad fish jump at random moments, the
// jump with its catch window, and the reset after a catch.
#include "engine/tween/tween.h"
#include "game/match/game_controller.h"

namespace game::match {

namespace {
constexpr float kJump = 0.72f;  // rise and sink each take this long
const eng::Vector3 kRest{-116, -15, 4.9f};

// The editor's turn values, given in radians.
eng::Quaternion fromRadians(eng::Vector3 r) { return eng::Quaternion::Euler(r * eng::Mathf::Rad2Deg); }
}  // namespace

eng::Routine GameController::fishUpdate() {
  co_await eng::Wait(1.2);
  StartCoroutine("fishSpawn", "Pos");
  co_await eng::Wait(eng::Random::Range(0.25f, 5.25f));
  StartCoroutine("fishUpdate");
}

eng::Routine GameController::fishSpawn(std::string) {
  const bool good = eng::Random::Range(0, 2) == 0;
  if (!canFishSpawnable) {
    co_await eng::NextFrame();
    co_return;
  }
  eng::Ref<eng::GameObject> fish = good ? goodFish_ : badFish_;
  eng::Ref<eng::GameObject> model = good ? goodFish_Model : badFish_Model;
  bool& catchable = good ? canFishCatchable : canFishCatchable2;
  catchable = true;
  Anim_1.kill();
  Anim_2.kill();
  Anim_3.kill();
  canFishSpawnable = false;
  if (fish) fish->transform().setLocalRotation(fromRadians({0, eng::Random::Range(-180.0f, 180.0f), 0}));
  if (model) {
    model->transform().setLocalRotation(fromRadians({-33.26041f, -142.1246f, -40.65512f}));
    Anim_1 = eng::Tween::localRotate(model->transform(), {58.34346f, -78.00903f, 86.45697f}, 2 * kJump).linkTo(*model);
  }
  if (fish) Anim_2 = eng::Tween::moveY(fish->transform(), 25, kJump).linkTo(*fish);
  co_await eng::Wait(kJump);
  if (fish) Anim_3 = eng::Tween::moveY(fish->transform(), -15, kJump).linkTo(*fish);
  co_await eng::Wait(kJump / 2);
  catchable = false;
  co_await eng::Wait(kJump / 2);
  canFishSpawnable = true;
  co_await eng::NextFrame();
}

void GameController::resetFishes() {
  canFishCatchable = false;
  canFishCatchable2 = false;
  StartCoroutine("resetFishesNum");
}

eng::Routine GameController::resetFishesNum() {
  StopCoroutine("fishSpawn");
  Anim_1.kill();
  Anim_2.kill();
  Anim_3.kill();
  co_await eng::EndOfFrame();
  for (auto* fish : {&badFish_, &goodFish_})
    if (*fish) (*fish)->transform().setPosition(kRest);
  for (auto* model : {&badFish_Model, &goodFish_Model})
    if (*model) (*model)->transform().setLocalPosition(eng::Vector3::zero());
  canFishSpawnable = true;
  co_await eng::Wait(0.5);
  canFishCatchable = false;
  canFishCatchable2 = false;
}

}  // namespace game::match
