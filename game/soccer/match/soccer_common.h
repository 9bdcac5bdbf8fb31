// What every soccer behaviour shares: the four players and their tags, the team numbers,
// and the lookups of the scene's well-known objects and sound behaviours.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"

namespace game::soccer {

class MainScript;
class effectController;
class effectControllerBall;

// ---- teams and players ----
// Team numbers as every operation that takes a team uses them.
inline constexpr int RedTeam = 0;
inline constexpr int BlueTeam = 1;

struct PlayerInfo {
  const char* name;     // the player object
  const char* tag;      // carried by every body part
  bool blue;
  bool keeper;
  const char* kickLeg;  // the lower leg that hurts opponents while shooting
  const char* teammate;
};
// Keeper first, then striker, per team; blue then red.
inline constexpr std::array<PlayerInfo, 4> Players = {{
    {"BluePlayer1", "player1_1", true, true, "BluePlayer1LowerLeg_Right_jnt", "BluePlayer2"},
    {"BluePlayer2", "player1_2", true, false, "BluePlayer2LowerLeg_Right_jnt", "BluePlayer1"},
    {"RedPlayer1", "player2_1", false, true, "RedPlayer1LowerLeg_Left_jnt", "RedPlayer2"},
    {"RedPlayer2", "player2_2", false, false, "RedPlayer2LowerLeg_Left_jnt", "RedPlayer1"},
}};
const PlayerInfo* playerByName(std::string_view name);
const PlayerInfo* playerByTag(std::string_view tag);
bool isBlueTag(std::string_view tag);
bool isRedTag(std::string_view tag);
inline bool isPlayerTag(std::string_view tag) { return isBlueTag(tag) || isRedTag(tag); }
// The striker and keeper objects of a team (0 red, 1 blue), striker first; {} otherwise.
std::array<const char*, 2> teamPlayers(int team);

// ---- the scene's objects ----
inline constexpr const char* MainObjName = "MainObj";
inline constexpr const char* PluginName = "PluginDeposu";
inline constexpr const char* BallName = "SoccerBall";
inline constexpr const char* ControlsName = "ControlButtonsPanel";
inline constexpr const char* CameraName = "Main Camera";
// The scale the goal banner's sprite pops up to.
inline constexpr eng::Vector3 GoalBannerScale{0.8481383f, 1.914153f, 0.7117156f};

// The first component of type T on the active object of that name, or null.
template <class T>
T* findOn(std::string_view objectName) {
  eng::GameObject* g = eng::GameObject::Find(objectName);
  return g ? g->GetComponent<T>() : nullptr;
}
MainScript* findMain();
// The sound behaviours, found by their tags at the moment of the call.
effectController* effects();
effectControllerBall* ballEffects();

// ---- short cooldowns ----
// Clears the flag at once, waits the scaled seconds, sets it again.
eng::Routine closeFor(bool& flag, double seconds);

// ---- small UI steps the match screens repeat, on objects found by name ----
// A missing object is a scene fault: it is logged once at debug level and skipped.
void fadeNamed(std::string_view name, float alpha, float seconds);
void moveNamed(std::string_view name, eng::Vector3 localPosition, float seconds, const eng::AnimationCurve& curve);
void scaleNamed(std::string_view name, eng::Vector3 scale, float seconds);
void setLabel(std::string_view name, const std::string& text);
// The label and its shadow twin, named with a trailing "S", set to one text.
void setTwins(const std::string& name, const std::string& text);
// The same on objects the scene gave; a null object is skipped.
void fadeObject(const eng::Ref<eng::GameObject>& g, float alpha, float seconds);
void moveObject(const eng::Ref<eng::GameObject>& g, eng::Vector3 localPosition, float seconds,
                const eng::AnimationCurve& curve);
void setActive(const eng::Ref<eng::GameObject>& g, bool on);
void setLabel(const eng::Ref<eng::GameObject>& g, const std::string& text);

}  // namespace game::soccer
