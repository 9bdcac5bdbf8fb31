// Every scene of the program, registered by name and build index.
#pragma once

#include "engine/core/scene.h"

namespace assets {

// ---- registration ----
void registerScenes(eng::SceneRegistry& registry);
// The scene a fresh start opens: the menu once it exists, else the demo.
const char* firstSceneName(const eng::SceneRegistry& registry);

// ---- builders ----
void buildDemo(eng::Scene& scene);
// The button-steered racer's ring and the top-down car's yard, loaded by name.
void buildRacerTrack(eng::Scene& scene);
void buildTopDownCar(eng::Scene& scene);
void buildSoccerGame(eng::Scene& scene);
void buildSoccerPrototypes(eng::Scene& scene);
// ---- match scenes, one per game type (assets/scenes/match/) ----
void buildSumos(eng::Scene& scene);
void buildRacing(eng::Scene& scene);
void buildTrucks(eng::Scene& scene);
void buildMotoCross(eng::Scene& scene);
void buildParking(eng::Scene& scene);
void buildMonsterTrucks(eng::Scene& scene);
void buildSoccer(eng::Scene& scene);
void buildRun(eng::Scene& scene);
void buildPushCars(eng::Scene& scene);
void buildReflex(eng::Scene& scene);
void buildSteal(eng::Scene& scene);
void buildStreet(eng::Scene& scene);
void buildCamping(eng::Scene& scene);
void buildWreckedShip(eng::Scene& scene);
void buildSeed(eng::Scene& scene);
void buildTanks(eng::Scene& scene);
void buildCombat(eng::Scene& scene);
void buildKnockOut(eng::Scene& scene);
void buildWarShips(eng::Scene& scene);
void buildChicken(eng::Scene& scene);
void buildRunAway(eng::Scene& scene);
void buildBasketball(eng::Scene& scene);
void buildMenu(eng::Scene& scene);
void buildLoading(eng::Scene& scene);

}  // namespace assets
