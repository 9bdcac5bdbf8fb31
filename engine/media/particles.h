// Particle systems: emitters that run for a duration (or loop) at an emission rate in
// scaled time; the draw pass shows their live particles as coloured dots.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// What happens to the object once a stopped system has no live particles left.
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0, lifetime = 1;
  float size = 1;
  Color color = Color::white();
};

class ParticleSystem : public Behaviour {
  ENG_COMPONENT(ParticleSystem)

  // ---- settings ----
  float duration = 5;            // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;       // particles per second
  int burstCount = 0;            // emitted at once when a cycle starts
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float gravityModifier = 0;
  float shapeRadius = 0;         // particles start inside this sphere, moving outward
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;

  // ---- control (children's systems follow when withChildren) ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);

  // ---- state ----
  bool isPlaying() const { return s_.playing && !s_.paused; }
  bool isEmitting() const { return s_.playing && s_.emitting && !s_.paused; }
  bool isStopped() const { return !s_.playing && s_.particles.empty(); }
  bool isPaused() const { return s_.paused; }
  bool IsAlive() const { return s_.playing || !s_.particles.empty(); }
  int particleCount() const { return static_cast<int>(s_.particles.size()); }
  float time() const { return s_.time; }
  const std::vector<Particle>& particles() const { return s_.particles; }

  // ---- engine side ----
  void simulate(float scaledDelta);
  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  // What a copy does not take over: a copied system starts stopped and empty.
  struct RunState {
    std::vector<Particle> particles;
    float time = 0;
    float emitCarry = 0;
    bool playing = false, emitting = false, paused = false;
    bool stopHandled = true;
    uint64_t rng = 0x9E3779B97F4A7C15ull;
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) { return *this; }
  };
  template <class F> void forEach(bool withChildren, F&& f);
  void startCycle();
  void spawn(int count);
  float rand01();
  RunState s_;
};

}  // namespace eng
