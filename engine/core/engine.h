// The engine: owns the scenes, clocks, routines, input, random source and preferences
// store, and runs the frame. Modules (physics, UI, tweens, media, render) hook into it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/prefs/prefs.h"

namespace eng {

class Engine;

// ---- modules -------------------------------------------------------------------------------
// A part of the engine that takes part in the frame. Hooks run in module creation order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void onInput() {}                  // frame step 1, after input state is applied
  virtual void onFixedStep(float) {}         // step 3, after FixedUpdate and fixed-step routines
  virtual void onUpdate() {}                 // step 5, after routines: tweens advance
  virtual void onLateUpdate() {}             // step 6, after LateUpdate
  virtual void onRender() {}                 // step 7
  virtual void onEndOfFrame() {}             // step 8, after end-of-frame routines
  virtual void onObjectDestroyed(GameObject&) {}
  virtual void onSceneUnloaded(Scene&) {}
};

namespace detail {
int nextModuleIndex();
template <class M> int moduleIndex() {
  static const int i = nextModuleIndex();
  return i;
}
}  // namespace detail

// ---- configuration ---------------------------------------------------------------------------
enum class LoopMode { Fixed, Realtime };

struct EngineConfig {
  std::string dataDir;             // where prefs.db lives; empty: the store stays in memory
  uint64_t seed = 1;
  LoopMode mode = LoopMode::Fixed;
  double fixedFrameSeconds = 1.0 / 60.0;  // unscaled time per frame in the fixed loop
  std::string language;            // system language override ("" = from the environment)
  std::string platform = "android";
  std::string server;              // game server base address
  bool devKeys = false;
  bool headless = true;
  // Scene lint: a global find by name or tag that more than one active object answers is
  // logged as an error and noted in ambiguousFinds().
  bool checkFinds = false;
};

// ---- the engine --------------------------------------------------------------------------------
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine game code talks to (the most recently created live one).
  static Engine& current();
  static Engine* currentOrNull();

  // ---- the loop ----
  // Fixed loop: each frame advances exactly fixedFrameSeconds of unscaled time.
  void step(int frames = 1);
  void runFor(double unscaledSeconds);
  // One frame with the given unscaled delta (the realtime loop passes the clock's).
  void frame(double unscaledDelta);
  void requestQuit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  // Flushes the store; the window and runners call it on the way out.
  void shutdown();

  // ---- services ----
  const EngineConfig& config() const { return config_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  RandomSource& random() { return random_; }
  PrefsStore& prefs() { return *prefs_; }
  SceneRegistry& registry() { return registry_; }
  // With checkFinds: each ambiguous find once, as "name X" or "tag X".
  const std::vector<std::string>& ambiguousFinds() const { return ambiguousFinds_; }

  template <class M> M& module() {
    int i = detail::moduleIndex<M>();
    if (i >= static_cast<int>(moduleSlots_.size())) moduleSlots_.resize(i + 1, nullptr);
    if (!moduleSlots_[i]) {
      auto m = std::make_unique<M>(*this);
      moduleSlots_[i] = m.get();
      modules_.push_back(std::move(m));
    }
    return *static_cast<M*>(moduleSlots_[i]);
  }
  template <class M> M* findModule() const {
    int i = detail::moduleIndex<M>();
    return i < static_cast<int>(moduleSlots_.size()) ? static_cast<M*>(moduleSlots_[i]) : nullptr;
  }

  // ---- scenes ----
  Scene* activeScene() const { return active_; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  Scene& persistentScene() { return *persistent_; }
  // Loads a registered scene right now (tests and the program's first scene use it).
  bool loadSceneNow(std::string_view name);
  bool loadSceneNow(int buildIndex);
  bool requestLoad(const SceneRegistry::Entry* e, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
  // An empty scene for tests that build objects by hand.
  Scene& createEmptyScene(std::string name = "Test", int buildIndex = -1);
  // The scene new objects go to: the one being built, else the active one.
  Scene& targetScene();
  void visitAll(bool includeInactive, const std::function<bool(GameObject&)>& f) const;

  // ---- calls the engine makes into game code: errors are logged and the frame goes on ----
  template <class F> void guarded(const Component* c, const char* method, F&& f);

  // ---- pointer dispatch (UI routing and scripted taps end here) ----
  void dispatchPointerDown(GameObject& target, const PointerEventData& e);
  void dispatchPointerUp(GameObject& target, const PointerEventData& e);

  // ---- screenshots: the renderer installs the handler ----
  using ShotHandler = std::function<bool(const std::string& path)>;
  void setShotHandler(ShotHandler h) { shotHandler_ = std::move(h); }
  bool takeShot(const std::string& path);

  // ---- per-frame hooks for the program's runner (script, --until, …) ----
  void addFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }

  // ---- internals used by objects, behaviours and routines ----
  void structureChanged() { frameListDirty_ = true; }
  void onComponentAdded(Component& c);
  void onActiveChanged(GameObject& g, bool nowActive);
  void onEnabledChanged(Behaviour& b, bool nowEnabled);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void markDestroy(GameObject& g, double delay);
  void markDestroy(Component& c);
  GameObject* instantiate(const GameObject& original, Transform* parent, const Vector3* pos,
                          const Quaternion* rot);
  void makePersistent(GameObject& g);
  void moveSubtree(GameObject& root, Scene& from, Scene& to);
  void queueStart(Behaviour& b);
  Coroutine startRoutine(Behaviour& owner, Routine routine, const char* name);
  void stopRoutines(const Behaviour& owner, std::string_view name);  // empty name: all
  void stopRoutine(uint64_t id);
  void setWait(Routine::Handle h, WaitKind kind, double amount);
  const char* intern(std::string_view s);
  void noteAmbiguousFind(std::string what);
  void invoke(Behaviour& b, std::string_view name, double delay, double repeat);
  void cancelInvoke(const Behaviour& b, std::string_view name);  // empty name: all
  bool isInvoking(const Behaviour& b, std::string_view name) const;

 private:
  struct Invocation {
    Behaviour* owner;
    std::shared_ptr<detail::Life> life;
    const char* name;
    double at, repeat;
    bool cancelled = false;
  };
  struct PendingLoad {
    const SceneRegistry::Entry* entry = nullptr;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;
  };

  void rebuildFrameList();
  void callEach(const char* method, void (Behaviour::*call)());
  void bringUp(Component& c);
  void stopSlot(size_t index);
  void runStarts();
  void runFixedSteps();
  void resumeRoutines(WaitKind phase);
  void resumeOne(size_t index);
  void compactRoutines();
  void runInvokes();
  void runDestroys();
  void runLoads();
  void buildScene(const SceneRegistry::Entry& e, LoadSceneMode mode);
  void unloadScene(Scene& s);
  void destroyNow(GameObject& g);
  void awakeAndEnable(GameObject& root);
  void logError(const Component* c, const char* method, const char* what);

  EngineConfig config_;
  TimeState time_;
  InputState input_;
  RandomSource random_;
  std::unique_ptr<PrefsStore> prefs_;
  SceneRegistry registry_;

  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleSlots_;
  // Each module's hook, by index: a hook or a behaviour it calls may make the first module of
  // a kind (the first sound from a collision), which joins the list at its end.
  template <class F> void eachModule(F&& hook) {
    for (size_t i = 0; i < modules_.size(); ++i) hook(*modules_[i]);
  }

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;

  std::vector<Behaviour*> frameList_;
  bool frameListDirty_ = true;
  std::vector<Behaviour*> startQueue_, startScratch_;
  double fixedAccumulator_ = 0;
  uint64_t fixedSerial_ = 0;
  int suppressCallbacks_ = 0;

  std::vector<Routine::Handle> routines_;
  uint64_t nextRoutineId_ = 1;
  bool routinesNeedCompact_ = false;

  std::vector<Invocation> invokes_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<std::string>> interned_;
  std::vector<std::string> ambiguousFinds_;

  std::vector<std::function<void()>> frameStartHooks_;
  ShotHandler shotHandler_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  Engine* previous_ = nullptr;
};

template <class F>
void Engine::guarded(const Component* c, const char* method, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logError(c, method, e.what());
  } catch (...) {
    logError(c, method, "unknown exception");
  }
}

}  // namespace eng
