/*
 * Ties each scene's name and build index to the function that fills it, in one table that
 * registration copies row by row into the registry. The start scene is then looked up in that
 * registry, not in the table, so registration has to run first for the menu to be found.
 */
#include "assets/scenes/scenes.h"

namespace assets {

namespace {
struct SceneEntry {
  const char* name;
  int buildIndex;  // -1: loaded by name only
  void (*build)(eng::Scene&);
};
// Build index 0 is the menu, 1 the loading screen, then one scene per game type.
constexpr SceneEntry kScenes[] = {
    {"Menu", 0, &buildMenu},
    {"Loading", 1, &buildLoading},
    {"Demo", -1, &buildDemo},
    {"RacerTrack", -1, &buildRacerTrack},
    {"TopDownCar", -1, &buildTopDownCar},
    {"SoccerGame", -1, &buildSoccerGame},
    {"SoccerPrototypes", -1, &buildSoccerPrototypes},
    // Match scenes: build index 1 + the game's menu tile id.
    {"Sumos", 2, &buildSumos},
    {"Racing", 8, &buildRacing},
    {"Soccer", 9, &buildSoccer},
    {"Steal", 10, &buildSteal},
    {"MotoCross", 15, &buildMotoCross},
    {"MonsterTrucks", 17, &buildMonsterTrucks},
    {"Street", 18, &buildStreet},
    {"Camping", 19, &buildCamping},
    {"WreckedShip", 20, &buildWreckedShip},
    {"Parking", 21, &buildParking},
    {"Seed", 22, &buildSeed},
    {"Trucks", -1, &buildTrucks},
    {"Run", 3, &buildRun},
    {"PushCars", 5, &buildPushCars},
    {"Reflex", 7, &buildReflex},
    {"Tanks", 4, &buildTanks},
    {"Combat", 6, &buildCombat},
    {"KnockOut", 12, &buildKnockOut},
    {"WarShips", 16, &buildWarShips},
    {"Chicken", 11, &buildChicken},
    {"RunAway", 13, &buildRunAway},
    {"Basketball", 14, &buildBasketball},
};
}  // namespace

void registerScenes(eng::SceneRegistry& registry) {
  for (const auto& s : kScenes) registry.add(s.name, s.buildIndex, s.build);
}

// The menu's name points into the registry's own entry, so it is valid only while that entry lives
// unchanged. With nothing at index 0 the result is a literal.
const char* firstSceneName(const eng::SceneRegistry& registry) {
  if (const auto* menu = registry.byIndex(0)) return menu->name.c_str();
  return "Demo";
}

}  // namespace assets
