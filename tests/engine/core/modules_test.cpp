// Engine modules: a module made while the frame runs the modules' hooks joins them safely.
#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

template <int N>
struct Late final : EngineModule {
  explicit Late(Engine&) {}
  void onFixedStep(float) override { ++steps; }
  void onUpdate() override { ++updates; }
  int steps = 0, updates = 0;
};

// Its first fixed step makes eight more modules, as the first sound of a scene does when a
// collision plays it from inside the physics step.
struct Maker final : EngineModule {
  explicit Maker(Engine& e) : engine(e) {}
  void onFixedStep(float) override {
    if (made) return;
    made = true;
    make(std::make_integer_sequence<int, 8>{});
  }
  template <int... N>
  void make(std::integer_sequence<int, N...>) {
    (engine.module<Late<N>>(), ...);
  }
  Engine& engine;
  bool made = false;
};

class ModulesTest : public fixtures::EngineTest {};

TEST_F(ModulesTest, AModuleMadeDuringTheHooksGetsTheRestOfThemInOrder) {
  Maker& maker = engine->module<Maker>();
  while (!maker.made) engine->step(1);
  // The new ones joined the list's end: this step's fixed hook reached them, and the update.
  EXPECT_GE(engine->module<Late<0>>().steps, 1);
  EXPECT_GE(engine->module<Late<7>>().steps, 1);
  EXPECT_EQ(engine->module<Late<7>>().updates, 1);
}

}  // namespace
