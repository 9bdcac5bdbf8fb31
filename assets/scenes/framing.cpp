/*
 * Holds fixed tables that tie each match scene to the objects its camera must show, and the
 * matcher that decides whether a given object fits one of the names. A caller takes a row from
 * sceneFrames, or a name from hudElements, and passes it to matches with each object in question.
 * The tables are constants made of views on string literals, so nothing is allocated and no call
 * changes any state.
 */
#include "assets/scenes/framing.h"

#include <array>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"

namespace assets::framing {

namespace {
using Names = std::string_view;

// One list per scene; the first entry is the play area.
constexpr Names kSumos[] = {"/Ring"};
constexpr Names kRun[] = {"Run_*"};  // the course scrolls by: where the runners run
constexpr Names kTanks[] = {"TankMap_1/Pad"};  // the default map; the others sit the same way under the camera
constexpr Names kPushCars[] = {"StartLine", "FinishCheck", "FinishBanner"};
constexpr Names kCombat[] = {"DesertMapBorders1"};  // the default map's walls
constexpr Names kReflex[] = {"Water"};
constexpr Names kKnockOut[] = {"Platform"};
constexpr Names kWarShips[] = {"Shallows"};
constexpr Names kRacing[] = {"Course", "FinishLine", "CheckPoint_*"};
constexpr Names kTrucks[] = {"Course", "FinishLine", "CheckPoint_*"};
constexpr Names kMotoCross[] = {"Course", "FinishLine", "CheckPoint_*"};
constexpr Names kParking[] = {"CarPark", "ParkDestination_*"};
constexpr Names kMonsterTrucks[] = {"FinishLine", "CheckPoint_*"};
constexpr Names kSoccer[] = {"Pitch", "GoalMouth"};
constexpr Names kChicken[] = {"Yard", "Boat_*"};
constexpr Names kBasketball[] = {"Court", "Board", "Rim"};
constexpr Names kRunAway[] = {"Plaza", "Launcher"};
constexpr Names kSteal[] = {"Fence_*", "Bank", "BoatZone_*"};
constexpr Names kStreet[] = {"Fence_*", "BusStop_*", "StartPad_*"};
constexpr Names kCamping[] = {"Clearing", "Camp_*"};
constexpr Names kWreckedShip[] = {"ShipHull", "Pad_*", "WreckDeck"};
constexpr Names kSeed[] = {"Field", "Barn", "StartPad_*"};

// The rows point into the lists above, so a new scene needs its own list, a row here and a larger
// count. Too many rows do not compile, but a count larger than the rows would add frames with an
// empty name. pending is left out of the rows and so stays false.
constexpr std::array<SceneFrame, 22> kFrames = {{
    {"Sumos", kSumos},
    {"Run", kRun},
    {"Tanks", kTanks},
    {"PushCars", kPushCars},
    {"Combat", kCombat},
    {"Reflex", kReflex},
    {"KnockOut", kKnockOut},
    {"WarShips", kWarShips},
    {"Racing", kRacing},
    {"Trucks", kTrucks},
    {"MotoCross", kMotoCross},
    {"Parking", kParking},
    {"MonsterTrucks", kMonsterTrucks},
    {"Soccer", kSoccer},
    {"Chicken", kChicken},
    {"Basketball", kBasketball},
    {"RunAway", kRunAway},
    {"Steal", kSteal},
    {"Street", kStreet},
    {"Camping", kCamping},
    {"WreckedShip", kWreckedShip},
    {"Seed", kSeed},
}};

constexpr Names kHud[] = {
    "gameTimer",  "ScorePanel_*", "levelbar_Top",  "GoldCounter", "ControlButton_*", "ControlFrame_*",
    "Joystick_*", "JoystickKeys_*", "backButton", "infoGameTrick",
};
}  // namespace

namespace {
// The star has a meaning only at the end. "Pad_*" fits "Pad_1" and also "Pad_" itself, and "*"
// alone fits every name.
bool nameMatches(std::string_view pattern, std::string_view name) {
  if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}
}  // namespace

// Reads the pattern from its last part backwards while climbing from the object to its parents.
// For "TankMap_1/Pad" the object must be named "Pad" and its direct parent "TankMap_1"; what lies
// above that does not matter.
bool matches(std::string_view pattern, const eng::GameObject& object) {
  const eng::Transform* at = &object.transform();
  while (!pattern.empty()) {
    const size_t cut = pattern.rfind('/');
    const std::string_view last = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    // Running out of parents while parts remain is a mismatch, so a top-level "Pad" does not fit
    // "TankMap_1/Pad".
    if (!at || !nameMatches(last, at->gameObject().name)) return false;
    at = at->parent();
    // Must come before the cut below: with no slash left, substr(0, npos) would keep the whole
    // pattern and test it again on the parent.
    if (cut == std::string_view::npos) return true;
    pattern = pattern.substr(0, cut);
    // For "/Ring" the slash is at 0, so nothing is left after the name, and the object fits only
    // if it has no parent.
    if (pattern.empty()) return at == nullptr;  // a leading '/': at the top
  }
  // Reached only with an empty pattern, which fits every object.
  return true;
}

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const SceneFrame> sceneFrames() { return kFrames; }

std::span<const std::string_view> hudElements() { return kHud; }

}  // namespace assets::framing
