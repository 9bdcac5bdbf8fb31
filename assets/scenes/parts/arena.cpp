#include "assets/scenes/parts/arena.h"

#include "assets/scenes/parts/match.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "game/match/scene_behaviours.h"

namespace assets::arena {

using eng::Color;
using eng::Vector3;

eng::GameObject* mainCamera(Vector3 at, Vector3 target, float fieldOfView, Color background) {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = fieldOfView;
  camera->backgroundColor = background;
  camera->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->transform().setPosition(at);
  cam->transform().LookAt(target);
  return cam;
}

void sun(Vector3 eulerAngles) {
  eng::GameObject* g = eng::GameObject::Create("Directional Light");
  g->AddComponent<eng::Light>();
  g->transform().setEulerAngles(eulerAngles);
}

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
  const float hx = (w + thickness) / 2, hz = (d + thickness) / 2;
  struct Side {
    Vector3 size, at;
  };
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
  g->transform().setPosition(top - Vector3{0, size.y / 2, 0});
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

eng::GameObject* startIndicator(int seat, eng::Transform& pawn) {
  eng::GameObject* g = eng::GameObject::Create("StartIndicator_" + std::to_string(seat), &pawn);
  g->transform().setLocalPosition({0, 0.3f, 0});
  auto* burst = g->AddComponent<eng::ParticleSystem>();
  burst->looping = false;
  burst->duration = 1;
  burst->emissionRate = 0;
  burst->burstCount = 40;
  burst->startSpeed = 6;
  burst->startLifetime = 0.7f;
  burst->startSize = 0.5f;
  burst->startColor = match::seatColor(seat);
  burst->shapeRadius = 1;
  g->AddComponent<game::match::DestroyParticles>();
  g->SetActive(false);
  return g;
}

}  // namespace assets::arena
