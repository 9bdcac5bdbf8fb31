// Animators: named bool, int, float and trigger parameters that game code sets and a pose
// driver (installed by the scene builder) reads each frame to move the figure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

enum class AnimatorParamType { Bool, Int, Float, Trigger };

class Animator : public Behaviour {
  ENG_COMPONENT(Animator)

  // ---- parameters (setting an unknown name creates it; reading one gives 0/false) ----
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True once per SetTrigger: the driver consumes it.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Playback speed the driver scales its time by.
  float speed = 1;

  // ---- pose driver: called once a frame while enabled, with the scaled delta times speed ----
  using PoseDriver = std::function<void(Animator&, float dt)>;
  PoseDriver poseDriver;

  // ---- engine side ----
  void drive(float scaledDelta);
  bool wantsFrameCalls() const override { return false; }

  struct Param {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Float;
    bool b = false;
    int i = 0;
    float f = 0;
  };
  const std::vector<Param>& parameters() const { return params_; }

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  Param* find(std::string_view name);
  const Param* find(std::string_view name) const;
  Param& slot(std::string_view name, AnimatorParamType type);
  std::vector<Param> params_;
};

}  // namespace eng
