// Every registered scene builds, starts and plays a second without an error line, and every
// name or tag its code looks up with a global find has one active object to answer.
#include <gtest/gtest.h>

#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"

namespace {

// Scenes that load another by themselves within the first second, and the one they lead to.
struct LeadsOn {
  const char* scene;
  const char* to;
};
constexpr LeadsOn kLeadsOn[] = {{"Loading", "Menu"}};

std::string expectedAfterASecond(const std::string& scene) {
  for (const LeadsOn& l : kLeadsOn)
    if (scene == l.scene) return l.to;
  return scene;
}

TEST(SceneLintTest, EveryRegisteredSceneBuildsAndRunsCleanly) {
  eng::SceneRegistry names;
  assets::registerScenes(names);
  ASSERT_FALSE(names.entries().empty());
  for (const auto& entry : names.entries()) {
    eng::EngineConfig cfg;
    cfg.checkFinds = true;
    eng::Engine engine(cfg);
    assets::registerScenes(engine.registry());
    eng::Log::Capture cap;
    ASSERT_TRUE(engine.loadSceneNow(entry.name));
    engine.runFor(1.0);
    EXPECT_EQ(cap.count(eng::LogLevel::Error), 0) << entry.name;
    for (const std::string& find : engine.ambiguousFinds()) ADD_FAILURE() << entry.name << ": ambiguous find for the " << find;
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, expectedAfterASecond(entry.name));
  }
}

}  // namespace
