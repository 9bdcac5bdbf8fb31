#include "game/cosmetics/hat_fitting.h"

#include <string>

namespace game::cosmetics {

// Hats 1, 2 and 16 share a pose, and so do 11, 14 and 15; each keeps its own row.
const std::array<HatPose, kHatTemplateCount> kHatPoses = {{
    {{0, 0, 0}, std::nullopt},
    {{-0.845f, 0, 0}, std::nullopt},
    {{-0.845f, 0, 0}, std::nullopt},
    {{-0.758f, -0.117f, 0.004f}, std::nullopt},
    {{-0.758f, 0.01f, 0.002f}, std::nullopt},
    {{1.697f, -0.049f, -0.066f}, std::nullopt},
    {{-0.843f, 0.011f, 0.015f}, std::nullopt},
    {{-0.445f, 0.028f, 0.008f}, std::nullopt},
    {{-0.807f, 0.01f, 0.002f}, std::nullopt},
    {{-0.037f, 0.011f, 0.007f}, eng::Vector3{-0.9799442f, 0.979945f, 0.979945f}},
    {{-0.3f, 0.004f, 0.626f}, std::nullopt},
    {{-0.785f, 0, 0}, std::nullopt},
    {{-0.963f, 0, 0}, std::nullopt},
    {{-0.818f, 0, 0}, std::nullopt},
    {{-0.785f, 0, 0}, std::nullopt},
    {{-0.785f, 0, 0}, std::nullopt},
    {{-0.845f, 0, 0}, std::nullopt},
    {{-1.538f, 0, 0}, std::nullopt},
    {{0, 0, 0}, std::nullopt},
    {{-0.746f, 0, 0.359f}, std::nullopt},
}};

namespace {

// A root copy at the joint with the template's world rotation, then attached keeping its
// world pose, so its local scale is the template's own scale compensated for the joint's.
eng::Transform& copyOnto(const eng::GameObject& source, eng::Transform& joint) {
  eng::GameObject* copy =
      eng::Instantiate(source, joint.position(), source.transform().rotation());
  copy->transform().SetParent(&joint, true);
  return copy->transform();
}

}  // namespace

bool fitHat(int hat, const HatTemplates& templates, eng::Transform& neck, eng::Transform& podiumNeck,
            std::string_view who) {
  const eng::GameObject* source =
      hat >= 0 && hat < static_cast<int>(templates.size()) ? templates[hat].get() : nullptr;
  if (!source || !wearsHat(hat)) {
    eng::Log::error(std::string(who) + ": no hat template " + std::to_string(hat) + " among " +
                    std::to_string(templates.size()) + " objects tagged \"Hats_\"");
    return false;
  }
  const HatPose& pose = kHatPoses[hat];

  eng::Transform& onNeck = copyOnto(*source, neck);
  onNeck.setLocalPosition(pose.localPosition);
  onNeck.setLocalRotation(eng::Quaternion::Euler(kHatEuler));
  if (pose.localScale) onNeck.setLocalScale(*pose.localScale);

  // The twin sits on the podium exactly as the hat sits on the character, so its size in the
  // world follows the podium joint's scale against the character's.
  eng::Transform& onPodium = copyOnto(*source, podiumNeck);
  onPodium.setLocalPosition(onNeck.localPosition());
  onPodium.setLocalScale(onNeck.localScale());
  onPodium.setLocalRotation(onNeck.localRotation());
  return true;
}

}  // namespace game::cosmetics
