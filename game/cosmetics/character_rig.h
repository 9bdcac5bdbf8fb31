// Names the outfit code walks in every match scene: the character rig of a pawn or podium
// figure, the podium, the hat templates' tag and the end screen.
#pragma once

#include <array>
#include <string_view>

namespace game::cosmetics {

// ---- the character rig ----
// A character: "SumoGuy" holding the body mesh and the joint chain down to the neck.
inline constexpr std::string_view kCharacter = "SumoGuy";
inline constexpr std::string_view kBody = "SC_Character_WeightLifter";
inline constexpr std::array<std::string_view, 5> kJointChain = {"Hips_jnt", "Spine_jnt", "Spine_jnt 1",
                                                                "Chest_jnt", "Neck_jnt"};
// From a character to its neck joint, and from a character's holder to it.
inline constexpr std::string_view kJointsToNeck = "Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt";
inline constexpr std::string_view kNeckPath = "SumoGuy/Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt";
// From a character's holder to its body.
inline constexpr std::string_view kBodyPath = "SumoGuy/SC_Character_WeightLifter";

// ---- the championship podium ----
inline constexpr std::string_view kPodium = "championShipEndGame";
inline constexpr std::array<std::string_view, 4> kPodiumFigures = {"Player_1", "Player_2", "Player_3",
                                                                   "Player_4"};

// ---- other scene objects the outfit code finds ----
inline constexpr std::string_view kSceneObject = "_Scene";
inline constexpr std::string_view kEndGamePanel = "EndGamePanel";
inline constexpr std::string_view kHatTag = "Hats_";

}  // namespace game::cosmetics
