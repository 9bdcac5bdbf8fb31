// Small behaviours of the match scenes: one-shot effects that remove themselves, a shadow that
// keeps its place under its parent, and three that carry only scene data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/eng.h"

namespace eng {
class AudioClip;
}

namespace game::match {

class GameController;

// Destroys its object once its particle system's main duration has passed.
class DestroyParticles : public eng::Behaviour {
  ENG_COMPONENT(DestroyParticles)
 public:
  void Start() override;
};

// Keeps its object a tenth of a unit under its local place every frame.
class DropShadow : public eng::Behaviour {
  ENG_COMPONENT(DropShadow)
 public:
  eng::Vector3 zeropos{-0.1f, 0.2f, 0};
  void Update() override;
};

// Keeps the view on the pack: moves its object (the camera's rig) along the axes it follows
// with the pawns still active (halfway between their middle and the one farthest ahead),
// from where it stood at the start; eased, so a lead or a fall does not jerk it. Runs before
// the texts over the pawns are placed.
class PackCamera : public eng::Behaviour {
  ENG_COMPONENT(PackCamera)
 public:
  static constexpr int executionOrder = -10;

  std::vector<eng::Ref<eng::GameObject>> pawns;
  eng::Vector3 axes{1, 0, 0};  // 1: follows along it
  float ease = 2.5f;           // per second

  void LateUpdate() override;

 private:
  bool middle(eng::Vector3& out) const;
  eng::Vector3 lead(eng::Vector3 from) const;
  bool started_ = false;
  eng::Vector3 start_, startMiddle_;
};

class CamBounds : public eng::Behaviour {
  ENG_COMPONENT(CamBounds)
 public:
  eng::Ref<GameController> GM;
  bool wantsFrameCalls() const override { return false; }
};

class h_uiClickDetect : public eng::Behaviour {
  ENG_COMPONENT(h_uiClickDetect)
 public:
  bool wantsFrameCalls() const override { return false; }
};

class musicPlayerController : public eng::Behaviour {
  ENG_COMPONENT(musicPlayerController)
 public:
  std::vector<std::shared_ptr<eng::AudioClip>> musicList;
  std::vector<std::string> musicNames;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game::match
