/*
 * Carries a run from parsed options to an exit code. start parses and prints, then run checks the
 * scene name and the input script before any engine exists, builds an engine, and hands it to the
 * window or to the fixed loop. The limits and pictures hang on a frame hook, so both ways of
 * running obey them alike. When no window opens, a second engine is built from the same options
 * for the headless run.
 */
#include "app/runner.h"

#include <cstdio>
#include <memory>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/core/input_script.h"
#include "engine/render/render_module.h"
#include "game/core/prefs_defaults.h"
#include "game/core/prefs_keys.h"

namespace app {

namespace {
// headless is passed in rather than read from the options, because the fallback after a failed
// window runs headless without --headless having been given.
eng::EngineConfig configFor(const Options& o, bool headless) {
  eng::EngineConfig c;
  c.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  c.seed = o.seed;
  c.mode = headless ? eng::LoopMode::Fixed : eng::LoopMode::Realtime;
  c.language = o.language;
  c.platform = o.platform;
  c.server = o.server;
  c.devKeys = o.devKeys;
  c.headless = headless;
  return c;
}

// Empty when --game names a registered scene (or is not given); else why not.
std::string checkGame(const Options& o) {
  // A registry of its own, filled only for this check, lets a wrong name be refused before an
  // engine is built.
  eng::SceneRegistry scenes;
  assets::registerScenes(scenes);
  if (o.game.empty() || scenes.byName(o.game)) return {};
  std::string names;
  for (const auto& e : scenes.entries()) names += (names.empty() ? "" : ", ") + e.name;
  return "there is no scene named '" + o.game + "'; the scenes are: " + names;
}

// Stops the run at --until / --frames and takes --shot pictures at their times.
void attachLimits(const Options& o, eng::Engine& engine) {
  // The hook holds the options by reference, so they must outlive the engine. shotIndex lives in
  // the hook itself, so a second engine starts again from the first picture.
  engine.addFrameStartHook([&o, &engine, shotIndex = size_t{0}]() mutable {
    const auto& t = engine.time();
    // The small margin absorbs rounding in the summed frame times. Asking to quit does not leave
    // the hook, so if a frame jumps from 1.99 to 2.01 with --until 2, a shot due at 2 is still
    // taken below.
    if (o.until && t.unscaledTime > *o.until + 1e-9) engine.requestQuit(0);
    if (o.frames && static_cast<long>(t.frameCount) > *o.frames) engine.requestQuit(0);
    // One index is enough because parseOptions sorted the shots by time. A loop rather than a
    // single test lets several shots that fall due in one frame all be taken.
    while (shotIndex < o.shots.size() && o.shots[shotIndex].at <= t.unscaledTime + 1e-9) {
      if (!engine.takeShot(o.shots[shotIndex].path)) {
        eng::Log::error("could not write the screenshot " + o.shots[shotIndex].path);
        engine.requestQuit(1);
      }
      // Moves on after a failure too, so a shot is tried once.
      ++shotIndex;
    }
  });
}
}  // namespace

int runHeadless(const Options&, eng::Engine& engine) {
  while (!engine.quitRequested()) engine.step(1);
  engine.shutdown();
  return engine.exitCode();
}

int start(const std::vector<std::string>& args) {
  std::string error;
  auto options = parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "partygame: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  // Reached only when the whole command line parsed, so a bad option next to --help still ends
  // with code 2.
  if (options->help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  for (const std::string& w : options->warnings) std::fprintf(stderr, "partygame: warning: %s\n", w.c_str());
  return run(*options);
}

int run(const Options& o) {
  if (std::string why = checkGame(o); !why.empty()) {
    std::fprintf(stderr, "partygame: %s\n", why.c_str());
    return 2;
  }
  // A script that does not parse stops the run before anything starts.
  std::optional<eng::InputScript> script;
  if (!o.script.empty()) {
    std::string err;
    script = eng::InputScript::load(o.script, err);
    if (!script) {
      std::fprintf(stderr, "partygame: %s\n", err.c_str());
      return 2;
    }
  }
  // Builds a ready engine, or null when the first scene does not load. The script, the limits and
  // the hand-off keys are all in place before the scene is loaded.
  auto start = [&](bool headless) -> std::unique_ptr<eng::Engine> {
    auto engine = std::make_unique<eng::Engine>(configFor(o, headless));
    assets::registerScenes(engine->registry());
    if (script) script->attach(*engine);
    attachLimits(o, *engine);
    engine->module<eng::RenderModule>();  // draws --shot and the script's shot, headless too
    if (!o.game.empty()) writeLocalMatchHandOff(engine->prefs(), o.platform, o.game, o.players);
    const char* first = o.game.empty() ? assets::firstSceneName(engine->registry()) : o.game.c_str();
    if (!engine->loadSceneNow(first)) return nullptr;
    return engine;
  };
  // The engine belongs to this block, so it is gone before the headless one is built further down.
  // A true result from runWindow means that code is final, even when the display could not draw.
  if (!o.headless) {
    auto engine = start(false);
    if (!engine) return 1;
    int code = 0;
    if (runWindow(o, *engine, code)) return code;
    std::fprintf(stderr, "partygame: no window could be opened; running headless instead\n");
  }
  auto engine = start(true);
  return engine ? runHeadless(o, *engine) : 1;
}

}  // namespace app
