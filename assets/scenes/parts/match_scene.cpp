// "_Scene" with the controller and its companions, the podium placement and the characters'
// pose driver.
#include <cmath>

#include "assets/scenes/parts/character.h"
#include "assets/scenes/parts/match.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_sets.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/championship_handler.h"
#include "game/match/game_controller.h"
#include "game/progression/ads.h"
#include "game/progression/level.h"

namespace assets::match {

using eng::Vector3;

namespace {
// The controller's clips, by the sound recipes that play them.
struct ClipSpec {
  // A pointer to member lets one loop in buildSceneObject fill every listed field, so another clip
  // takes a new row and no new code.
  std::shared_ptr<eng::AudioClip> GameController::*field;
  const char* recipe;
};
// Field and recipe names often differ: startTimerCd gets "popSound" and bigWinGoldSound2 gets
// "cashSound".
constexpr ClipSpec kClips[] = {
    {&GameController::clickSound, "clickSound"},
    {&GameController::gameClickSound, "gameClickSound"},
    {&GameController::ballHitSound, "ballHitSound"},
    {&GameController::ballHitCollideSound, "ballHitCollideSound"},
    {&GameController::startTimerCd, "popSound"},
    {&GameController::endGameSound, "endGameSound"},
    {&GameController::endGameSoundBasketball, "BasketballerBasketSound"},
    {&GameController::bigWinGoldSound, "bigWinGoldSound"},
    {&GameController::bigWinGoldSound2, "cashSound"},
    {&GameController::levelBonusSound, "levelBonusSound"},
    {&GameController::levelUpSound, "levelUpSound"},
};

// Poses of the character in degrees and root units.
constexpr float kLeanWhileMoving = 16;
// Negative while the lean and the bow are positive, so a dead character tips the opposite way, 8
// degrees short of a right angle.
constexpr float kLyingDown = -82;
constexpr float kBow = 28;
constexpr float kHop = 0.25f;
}  // namespace

// The returned struct carries plain pointers to the controller and the rewarded-video component,
// which a scene builder passes on to the HUD, end panel and pause panels.
SceneObject buildSceneObject() {
  SceneObject out;
  out.object = eng::GameObject::Create("_Scene");
  auto* sound = out.object->AddComponent<eng::AudioSource>();
  sound->playOnAwake = false;
  out.controller = out.object->AddComponent<GameController>();
  auto* championship = out.object->AddComponent<game::match::ChampionshipInGameHandler>();
  auto* jerseys = out.object->AddComponent<game::cosmetics::inGameCustomization>();
  setJerseyTextures(*jerseys);
  // One hat set per group of game types; the controller calls the one its game type names.
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_2>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_3>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_4>();
  out.object->AddComponent<game::progression::Level>();
  out.object->AddComponent<game::progression::AdManager_Video>();
  out.rewarded = out.object->AddComponent<game::progression::AdManager_RewardedVideo>();
  out.object->AddComponent<game::progression::H_Analytic>();

  GameController& gc = *out.controller;
  gc.s = sound;
  for (const ClipSpec& c : kClips) gc.*c.field = eng::AudioClip::named(c.recipe);
  gc.easeCurveIn = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  gc.easeCurveOut = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Taken from the controller's curve, so this has to follow the assignment of easeCurveIn above.
  championship->easeCurveIn = gc.easeCurveIn;
  return out;
}

void placePodium(Vector3 spot, float facingDegrees, float scale) {
  // The championship end brings the podium down to (0, -116, 0) of this anchor: the spot.
  eng::GameObject* anchor = eng::GameObject::Create("PodiumPlace");
  // The drop is measured in the anchor's scaled units, so the lift is scaled too. With spot y 1.2
  // and scale 3 the anchor stands at 1.2 + 348 = 349.2, and local -116 lands back on 1.2.
  anchor->transform().setPosition(spot + Vector3{0, 116 * scale, 0});
  anchor->transform().setEulerAngles({0, facingDegrees, 0});
  anchor->transform().setLocalScale(Vector3::one() * scale);
  eng::GameObject* podium = buildPodium(&anchor->transform(), 1);
  // A figure or character that is not found is skipped and simply gets no pose driver.
  for (std::string_view figure : game::cosmetics::kPodiumFigures)
    if (eng::Transform* f = podium->transform().Find(figure))
      if (eng::Transform* guy = f->Find(game::cosmetics::kCharacter)) addCharacterAnimator(guy->gameObject());
}

void addCharacterAnimator(eng::GameObject& character) {
  auto* a = character.AddComponent<eng::Animator>();
  // The driver captures nothing and works from absolute time instead of adding up steps, so a pose
  // cannot drift and characters hopping together stay in step.
  a->poseDriver = [](eng::Animator& anim, float) {
    eng::Transform& body = anim.transform();
    const float t = eng::Time::time();
    float pitch = 0, lift = 0;
    // The order sets the priority: death overrides victory, victory overrides defeat, and the
    // speed counts only when none of the three is set.
    if (anim.GetBool("Death_b")) {
      pitch = kLyingDown;
    } else if (anim.GetBool("Victory")) {
      lift = kHop * std::fabs(std::sin(t * 7));
    } else if (anim.GetBool("Defeated")) {
      pitch = kBow;
    } else {
      // Speed_f 0.6 gives 1, a lean of 16 degrees and a bob of up to 0.06. Nothing clamps it, so
      // 1.2 would double both.
      const float moving = anim.GetFloat("Speed_f") / 0.6f;
      pitch = kLeanWhileMoving * moving;
      lift = 0.06f * moving * std::fabs(std::sin(t * 14));
    }
    // Local rotation and position are overwritten whole, x and z included, so a character has to
    // be placed or turned through its parent.
    body.setLocalEulerAngles({pitch, 0, 0});
    body.setLocalPosition({0, lift, 0});
  };
}

}  // namespace assets::match
