#include "game/match/scene_behaviours.h"

#include "engine/media/particles.h"

#include <cmath>

namespace game::match {

void DestroyParticles::Start() {
  if (auto* p = GetComponent<eng::ParticleSystem>()) eng::Destroy(&gameObject(), p->duration);
}

void DropShadow::Update() {
  transform().setLocalPosition(zeropos);
  transform().setPosition(transform().position() - transform().up() * 0.1f);
}

// ---- the pack's camera ----

bool PackCamera::middle(eng::Vector3& out) const {
  eng::Vector3 sum;
  int n = 0;
  for (const auto& p : pawns)
    if (p && p->activeInHierarchy()) {
      sum += p->transform().position();
      ++n;
    }
  if (n == 0) return false;
  out = sum / static_cast<float>(n);
  return true;
}

// The farthest any active pawn has come from `from` along the followed axes.
eng::Vector3 PackCamera::lead(eng::Vector3 from) const {
  eng::Vector3 best;
  float bestLength = -1;
  for (const auto& p : pawns) {
    if (!p || !p->activeInHierarchy()) continue;
    const eng::Vector3 d = p->transform().position() - from;
    const eng::Vector3 along{d.x * axes.x, d.y * axes.y, d.z * axes.z};
    if (along.magnitude() > bestLength) {
      bestLength = along.magnitude();
      best = along;
    }
  }
  return best;
}

void PackCamera::LateUpdate() {
  eng::Vector3 m;
  if (!middle(m)) return;
  if (!started_) {
    started_ = true;
    start_ = transform().position();
    startMiddle_ = m;
  }
  // Halfway between the pack's middle and its leader: a pawn left behind does not hold the
  // view back from the race at the front.
  const eng::Vector3 moved = m - startMiddle_;
  const eng::Vector3 middle{moved.x * axes.x, moved.y * axes.y, moved.z * axes.z};
  const eng::Vector3 target = start_ + (middle + lead(startMiddle_)) * 0.5f;
  const float k = 1.0f - std::exp(-ease * static_cast<float>(eng::Time::deltaTime()));
  transform().setPosition(eng::Vector3::Lerp(transform().position(), target, k));
}

}  // namespace game::match
