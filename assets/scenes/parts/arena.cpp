/*
 * Builds the common pieces of an arena match: the match object with its countdown clock, the
 * one-button screens, coloured shapes with or without colliders, and physics pawns. Scenery
 * helpers return the object they create, so a scene can go on adjusting it. A charging pawn takes
 * two steps: chargerObject makes the body and its box, then wireCharger reads both back to attach
 * the seat, character and name tag. The controller made by matchScene is the shared state that the
 * screens and pawns are wired into.
 */
#include "assets/scenes/parts/arena.h"

#include "assets/scenes/parts/character.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"

namespace assets::arena {

using eng::Color;
using eng::Vector3;

match::SceneObject matchScene(int clockSeconds) {
  match::SceneObject scene = match::buildSceneObject();
  GameController& gc = *scene.controller;
  gc._321Mode = true;
  gc.isThisGameContainsTimeEnd = true;
  gc.gameTime = clockSeconds;
  return scene;
}

// Both the controller and the rewarded object in the scene must be set, as they are dereferenced
// here. The UI root comes first because every screen is parented to it.
void matchScreens(const match::SceneObject& scene, const match::HudOptions& hud,
                  const std::array<eng::Behaviour*, 4>& pawns, std::vector<eng::Ref<eng::GameObject>>& controls) {
  GameController& gc = *scene.controller;
  eng::GameObject* ui = match::buildUIRoot();
  match::buildHud(ui->transform(), gc, hud);
  match::buildOneButtonControls(ui->transform(), gc, pawns, controls);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
}

// Drawn only, with no collider. The size goes to the renderer rather than the transform's scale,
// so children placed under the shape are not stretched.
eng::GameObject* shape(const std::string& name, eng::Transform* parent, eng::PrimitiveType type, Vector3 size,
                       Vector3 at, Color color, int sortingOrder) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().setLocalPosition(at);
  auto* r = g->AddComponent<eng::MeshRenderer>();
  r->shape = type;
  r->size = size;
  r->material().color = color;
  r->sortingOrder = sortingOrder;
  return g;
}

// The position is the block's centre: one 2 units high needs y = 1 to stand on its parent's zero
// level.
eng::GameObject* block(const std::string& name, eng::Transform* parent, Vector3 size, Vector3 at, Color color,
                       std::string_view tag) {
  eng::GameObject* g = shape(name, parent, eng::PrimitiveType::Cube, size, at, color);
  g->tag = std::string(tag);
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

eng::GameObject* border(const std::string& name, eng::Transform* parent, Vector3 at, float w, float d, float height,
                        float thickness, Color color, std::string_view tag) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().setLocalPosition(at);
  const float y = height / 2;
  // Offsets to the wall centres, chosen so the inner faces enclose exactly w by d. With w = 50 and
  // thickness 6, hx is 28 and the wall spans 25 to 31.
  const float hx = (w + thickness) / 2, hz = (d + thickness) / 2;
  struct Side {
    Vector3 size, at;
  };
  // The first two walls run past the opening by one thickness at each end and fill the corners;
  // the other two span only d, so the walls meet without overlapping.
  const Side sides[] = {
      {{w + 2 * thickness, height, thickness}, {0, y, hz}},
      {{w + 2 * thickness, height, thickness}, {0, y, -hz}},
      {{thickness, height, d}, {hx, y, 0}},
      {{thickness, height, d}, {-hx, y, 0}},
  };
  for (const Side& s : sides) block(name + "_Wall", &g->transform(), s.size, s.at, color, tag);
  return g;
}

eng::GameObject* floorCollider(Vector3 top, Vector3 size) {
  eng::GameObject* g = eng::GameObject::Create("Floor");
  // The given point is the middle of the upper face, so the box hangs below it: top y = 0 with
  // height 2 puts the centre at -1.
  g->transform().setPosition(top - Vector3{0, size.y / 2, 0});
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

eng::GameObject* startIndicator(int seat, eng::Transform& pawn) {
  eng::GameObject* g = match::buildStartIndicator(seat, pawn.position());
  g->transform().SetParent(&pawn, true);
  return g;
}

eng::GameObject* chargerObject(const std::string& name, Vector3 at, float yaw, const ChargerBody& b) {
  eng::GameObject* pawn = eng::GameObject::Create(name);
  pawn->transform().setPosition(at);
  pawn->transform().setEulerAngles({0, yaw, 0});
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setMass(b.mass);
  body->setDrag(b.drag);
  body->setFreezeRotation(true);
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = b.size;
  // Raised by half its height, the box has its underside at the pawn's origin, so the spawn
  // position is where the pawn stands.
  box->center = {0, b.size.y / 2, 0};
  box->material().dynamicFriction = 0.4f;
  return pawn;
}

// The pawn must already carry a Rigidbody and a BoxCollider, as chargerObject leaves it. Call it
// once per pawn, since each call adds another character, tag and start indicator.
void wireCharger(game::minigames::PawnFrame& p, int seat, GameController& gc, float characterScale) {
  eng::GameObject& pawn = p.gameObject();
  match::fillPawn(p, seat, gc, pawn.GetComponent<eng::Rigidbody>());
  p.sumoGuyScale = Vector3::one() * characterScale;

  // The character template: copied into "SumoGuy" at the start and at every round.
  eng::GameObject* character = buildCharacter(&pawn.transform(), seat, characterScale);
  match::addCharacterAnimator(*character);
  character->SetActive(false);
  p.DummySumoObject = character;

  // The player's name floats over the head.
  const float height = pawn.GetComponent<eng::BoxCollider>()->size.y;
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &pawn.transform());
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, height + 1.6f, 0};
  gc.startIndicators.emplace_back(startIndicator(seat, pawn.transform()));
}

}  // namespace assets::arena
