#include "game/match/scene_behaviours.h"

#include "engine/media/particles.h"

namespace game::match {

void DestroyParticles::Start() {
  if (auto* p = GetComponent<eng::ParticleSystem>()) eng::Destroy(&gameObject(), p->duration);
}

void DropShadow::Update() {
  transform().setLocalPosition(zeropos);
  transform().setPosition(transform().position() - transform().up() * 0.1f);
}

}  // namespace game::match
