/*
 * Runs particle emitters: the control calls change the run state, and simulate(), called by the
 * media module each frame, emits, ages and moves the particles. Emission comes before movement, so
 * new particles already move in the step that made them. Particles outlive the playing state, and
 * the stop action waits until the last one is gone.
 */
#include "engine/media/particles.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/media/media_module.h"

namespace eng {

template <class F>
void ParticleSystem::forEach(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren || !attached()) return;
  // The list can include this system, which has had its turn already.
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (p != this) f(*p);
}

// ---- control ----
void ParticleSystem::startCycle() {
  s_.time = 0;
  s_.emitCarry = 0;
  if (burstCount > 0) spawn(burstCount);
}

void ParticleSystem::Play(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) {
    // A paused system only resumes; its time and particles carry on without a new burst.
    if (p.s_.paused) {
      p.s_.paused = false;
      return;
    }
    if (p.s_.playing) return;
    p.s_.playing = p.s_.emitting = true;
    // Arms the stop action, which simulate() then carries out once per run.
    p.s_.stopHandled = false;
    p.startCycle();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  forEach(withChildren, [behavior](ParticleSystem& p) {
    p.s_.playing = p.s_.emitting = p.s_.paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.s_.particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) {
    if (p.s_.playing) p.s_.paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) { p.s_.particles.clear(); });
}

void ParticleSystem::Emit(int count) { spawn(count); }

// ---- simulation ----
float ParticleSystem::rand01() {
  // xorshift64*: particles keep their own sequence so effects never shift the game's draws.
  s_.rng ^= s_.rng >> 12;
  s_.rng ^= s_.rng << 25;
  s_.rng ^= s_.rng >> 27;
  // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
  return static_cast<float>((s_.rng * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::spawn(int count) {
  if (!attached() || count <= 0) return;
  Vector3 origin = transform().position(), forward = transform().forward();
  // Particles over the limit are dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(s_.particles.size()) < maxParticles; ++i) {
    Vector3 r{rand01() * 2 - 1, rand01() * 2 - 1, rand01() * 2 - 1};
    Particle p;
    p.position = origin + r * shapeRadius;
    // With no radius they fly along forward, each axis varied by up to 0.3 before normalizing.
    p.velocity = (shapeRadius > 0 ? r.normalized() : (forward + r * 0.3f).normalized()) * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    s_.particles.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (s_.paused || dt <= 0) return;
  if (s_.playing) {
    s_.time += dt;
    if (s_.emitting && emissionRate > 0) {
      // The carry keeps fractions between frames: at rate 10 and dt 0.016 each frame adds 0.16, so
      // the seventh reaches 1.12, emits one and keeps 0.12.
      s_.emitCarry += emissionRate * dt;
      int n = static_cast<int>(s_.emitCarry);
      s_.emitCarry -= static_cast<float>(n);
      spawn(n);
    }
    if (s_.time >= duration) {
      // A looping system without a duration ends here; otherwise it would start a cycle, with its
      // burst, every frame.
      if (looping && duration > 0) {
        startCycle();
      } else {
        s_.playing = s_.emitting = false;
      }
    }
  }
  Vector3 gravity = Vector3{0, -9.81f, 0} * gravityModifier * dt;
  for (size_t i = 0; i < s_.particles.size();) {
    Particle& p = s_.particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so i stays put to process it next. This is cheap but
      // changes the order of the particles.
      p = s_.particles.back();
      s_.particles.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!s_.playing && s_.particles.empty() && !s_.stopHandled) {
    s_.stopHandled = true;
    if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
    if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
  }
}

void ParticleSystem::engineEnable() {
  Behaviour::engineEnable();
  joinMedia(&MediaModule::particleSystems, this);
  // Disabling keeps the run state, so a system that was still playing continues here instead of
  // restarting.
  if (playOnAwake) Play(false);
}
void ParticleSystem::engineDisable() {
  Behaviour::engineDisable();
  leaveMedia(&MediaModule::particleSystems, this);
}

}  // namespace eng
