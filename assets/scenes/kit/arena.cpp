/*
 * Builds the parts that one-button match scenes have in common. A scene calls matchScene first and
 * finishScene once its pawns exist, passing on the same scene object, whose controller the HUD,
 * controls and panels are wired to. The remaining functions make plain pieces of the world: tagged
 * blocks, walls made from them, a floor without a look and a ground without a collider of its own
 * making.
 */
#include "assets/scenes/kit/arena.h"

#include <algorithm>

#include "assets/scenes/kit/character.h"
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

// All four pawns must exist, because the score panels are linked to their game objects. The UI
// root comes before the HUD, controls and panels, which are built under it.
void finishScene(const match::SceneObject& scene, const Finish& finish,
                 const std::array<game::minigames::Pawn*, 4>& pawns, std::vector<eng::Ref<eng::GameObject>>& controls) {
  buildHatTemplates(nullptr, finish.hatScale);
  match::placePodium(finish.podium, 180, finish.podiumScale);
  GameController& gc = *scene.controller;
  eng::GameObject* ui = match::buildUIRoot();
  match::buildHud(ui->transform(), gc, finish.hud);
  match::linkScorePanels(ui->transform(), {&pawns[0]->gameObject(), &pawns[1]->gameObject(), &pawns[2]->gameObject(),
                                           &pawns[3]->gameObject()});
  match::buildOneButtonControls(ui->transform(), gc, {pawns[0], pawns[1], pawns[2], pawns[3]}, controls);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
  // Runs after buildOneButtonControls has filled the list. Each seat has two entries there, the
  // button at the even one: the third pawn, i = 2, takes entry 4 and needs a list longer than 4.
  for (size_t i = 0; i < pawns.size(); ++i)
    if (pawns[i] && controls.size() > 2 * i) pawns[i]->tankControlButton = controls[2 * i];
}

eng::GameObject* block(const std::string& name, eng::Transform* parent, Vector3 size, Vector3 at, Color color,
                       std::string_view tag) {
  // box takes the position before the size, the reverse of block's own order. Both are Vector3, so
  // the compiler would not notice a swap.
  eng::GameObject* g = match::box(name, parent, at, size, color, match::BoxKind::SeenSolid);
  g->tag = std::string(tag);
  return g;
}

eng::GameObject* border(const std::string& name, eng::Transform* parent, Vector3 at, float w, float d, float height,
                        float thickness, Color color, std::string_view tag) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().setLocalPosition(at);
  const float y = height / 2;
  // Puts the walls outside the floor, so the full w by d stays free: with w = 10 and thickness =
  // 1, hx is 5.5 and the wall covers 5 to 6.
  const float hx = (w + thickness) / 2, hz = (d + thickness) / 2;
  struct Side {
    Vector3 size, at;
  };
  // The first two walls are longer by a thickness at each end and so fill the corners; the other
  // two are only d long and meet them without overlapping.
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
  // The collider is centred on its object, so the object goes half the height below the wanted
  // top: a floor 1 thick with its top at 0 sits at -0.5.
  g->transform().setPosition(top - Vector3{0, size.y / 2, 0});
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

eng::GameObject* stripedGround(const std::string& name, Vector3 at, const Stripes& look) {
  constexpr float kDepth = 0.2f;
  eng::GameObject* g = match::shape(name, nullptr, eng::PrimitiveType::Cube, {look.size.x, kDepth, look.size.y},
                                    at - Vector3{0, kDepth / 2, 0}, look.base, look.order);
  // At least 1 is used so that zero stripes do not divide by zero; the loop then adds nothing and
  // the plain base remains.
  const float band = look.size.x / static_cast<float>(std::max(1, look.stripes));
  // Only the odd bands get a strip, and the base shows between them. With a width of 10 and 5
  // stripes each band is 2 wide and the strips are centred at -2 and 2. A strip is 0.02 thick and
  // centred on the base's top, so it stands 0.01 above it and the two faces do not coincide.
  for (int i = 1; i < look.stripes; i += 2)
    match::shape(name + "Stripe", &g->transform(), eng::PrimitiveType::Cube, {band, 0.02f, look.size.y},
                 {-look.size.x / 2 + band * (static_cast<float>(i) + 0.5f), kDepth / 2, 0}, look.stripe, look.order + 1);
  return g;
}

}  // namespace assets::arena
