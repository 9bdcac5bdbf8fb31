// Scene loading: replacing, unknown names, background loads with held activation.
#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks how scenes are swapped: at once, at the end of a frame, added to the current one, or
// loaded in the background with activation held back. SetUp registers builders under a name and
// build index, and a load runs the builder to fill the scene. Marker reports its own destruction
// through a counter in the fixture, which shows that replacing a scene destroys its objects.
class Marker : public Behaviour {
  ENG_COMPONENT(Marker)
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

class ScenesTest : public fixtures::EngineTest {
 protected:
  // The base SetUp goes first because the lines after it use engine. The Menu builder captures
  // this so that its Marker can count into the fixture.
  void SetUp() override {
    fixtures::EngineTest::SetUp();
    engine->registry().add("Menu", 0, [this](Scene&) {
      GameObject::Create("MenuThing")->AddComponent<Marker>()->destroyed = &destroyed;
    });
    engine->registry().add("Loading", 1, [](Scene&) { GameObject::Create("Spinner"); });
    engine->registry().add("Sumos", 2, [](Scene&) { GameObject::Create("_Scene"); });
  }
  int destroyed = 0;
};

TEST_F(ScenesTest, LoadSceneReplacesAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine->loadSceneNow(0));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  GameObject* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  EXPECT_TRUE(SceneManager::LoadScene("Sumos"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");  // not yet
  engine->step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Sumos");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(GameObject::Find("MenuThing"), nullptr);
  EXPECT_NE(GameObject::Find("_Scene"), nullptr);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
}

TEST_F(ScenesTest, UnregisteredNamesAndIndicesLogAndChangeNothing) {
  ASSERT_TRUE(engine->loadSceneNow("Menu"));
  Log::Capture cap;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(42));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  engine->step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
  // One error from each of the three refused calls.
  EXPECT_EQ(cap.count(LogLevel::Error), 3);
}

TEST_F(ScenesTest, AsyncLoadHoldsAtExactlyPointNineUntilActivationIsAllowed) {
  ASSERT_TRUE(engine->loadSceneNow("Loading"));
  auto op = SceneManager::LoadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  // Held back before the first step; otherwise the load could activate the scene as soon as it is
  // ready.
  op->allowSceneActivation = false;
  engine->step(1);
  EXPECT_GT(op->progress(), 0.0f);
  EXPECT_LT(op->progress(), 0.9f);
  engine->step(30);
  // Exact equality is meant: the held load stays on the float value 0.9f however many frames it
  // waits.
  EXPECT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  op->allowSceneActivation = true;
  engine->step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Sumos");
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheActiveScene) {
  ASSERT_TRUE(engine->loadSceneNow("Menu"));
  SceneManager::LoadScene("Loading", LoadSceneMode::Additive);
  engine->step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_NE(GameObject::Find("Spinner"), nullptr);
  EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
}

TEST_F(ScenesTest, ABuilderThatThrowsIsLoggedAndTheSceneStillLoads) {
  engine->registry().add("Broken", 9, [](Scene&) {
    GameObject::Create("Before");
    throw std::runtime_error("missing template");
  });
  Log::Capture cap;
  ASSERT_TRUE(engine->loadSceneNow("Broken"));
  EXPECT_TRUE(cap.contains("missing template", LogLevel::Error));
  // The object made before the throw stays, so a failing builder leaves a partly filled scene, not
  // an empty one.
  EXPECT_NE(GameObject::Find("Before"), nullptr);
  engine->step(1);
}

}  // namespace
