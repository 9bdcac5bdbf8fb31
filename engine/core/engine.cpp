/*
 * Runs the game frame by frame: it advances the clock, then takes behaviours and modules through
 * input, starts, fixed steps, updates, routines, rendering, destroys and scene loads in a set
 * order. Components enter through bringUp, which wakes and enables them and queues Start; the
 * sorted frame list then gives started behaviours their calls. Callbacks may change objects at any
 * point, so state is checked again after each one and flags are set before the call they guard.
 * Engines nest through one shared current slot.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

namespace {
// The engine game code talks to; engines nest (tests make one per case).
Engine*& currentSlot() {
  static Engine* current = nullptr;
  return current;
}
double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

namespace detail {
// The numbers are shared by all engines in the process and are not handed out again.
int nextModuleIndex() {
  static int next = 0;
  return next++;
}
}  // namespace detail

// ---- construction -----------------------------------------------------------------------------

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  // This is a plain pointer that the destructor may make current again, so the earlier engine has
  // to outlive this one.
  previous_ = currentSlot();
  currentSlot() = this;
  std::string path;
  if (!config_.dataDir.empty()) path = (std::filesystem::path(config_.dataDir) / "prefs.db").string();
  prefs_ = std::make_unique<PrefsStore>(path);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  Log::setClock([this] { return time_.time; });
}

Engine::~Engine() {
  Engine* saved = currentSlot();
  // Components that call Engine::current() while being destroyed must reach this engine, even if
  // another one is current.
  currentSlot() = this;
  // Objects go first: their components may still talk to modules on the way out.
  for (auto& s : scenes_) unloadScene(*s);
  unloadScene(*persistent_);
  // Destroying a suspended routine runs the destructors of its locals, so this comes while modules
  // and prefs still exist.
  for (auto h : routines_)
    if (h) h.destroy();
  routines_.clear();
  modules_.clear();
  prefs_.reset();
  currentSlot() = saved == this ? previous_ : saved;
  if (currentSlot()) {
    // The log clock still points at this engine and has to be moved to the one that stays.
    Engine* e = currentSlot();
    Log::setClock([e] { return e->time_.time; });
  } else {
    Log::setClock(nullptr);
  }
}

Engine& Engine::current() {
  Engine* e = currentSlot();
  if (!e) throw std::logic_error("no engine is running");
  return *e;
}
Engine* Engine::currentOrNull() { return currentSlot(); }

void Engine::shutdown() {
  if (prefs_) prefs_->flush();
}
void Engine::requestQuit(int code) {
  // The first request sets the code and later ones can only raise it: 0 then 3 gives 3, and 3 then
  // 1 stays 3.
  if (!quitRequested_) exitCode_ = code;
  else exitCode_ = std::max(exitCode_, code);
  quitRequested_ = true;
}

// Each string has its own allocation, so the returned pointer stays valid when the list grows, and
// equal text gives the same pointer.
const char* Engine::intern(std::string_view s) {
  for (auto& p : interned_)
    if (*p == s) return p->c_str();
  interned_.push_back(std::make_unique<std::string>(s));
  return interned_.back()->c_str();
}

void Engine::noteAmbiguousFind(std::string what) {
  if (std::find(ambiguousFinds_.begin(), ambiguousFinds_.end(), what) != ambiguousFinds_.end()) return;
  Log::error("a global find for the " + what + " has more than one active object to choose from");
  ambiguousFinds_.push_back(std::move(what));
}

void Engine::logError(const Component* c, const char* method, const char* what) {
  Log::error((c ? describe(*c) + " in " : std::string()) + method + ": " + what);
}

// ---- the loop -----------------------------------------------------------------------------------

void Engine::step(int frames) {
  // A quit requested during a frame lets that frame finish; the next one does not begin.
  for (int i = 0; i < frames && !quitRequested_; ++i) frame(config_.fixedFrameSeconds);
}
void Engine::runFor(double seconds) {
  // Rounding keeps a quotient such as 299.9999 from losing a frame.
  step(static_cast<int>(std::llround(seconds / config_.fixedFrameSeconds)));
}

void Engine::frame(double unscaledDelta) {
  Engine* saved = currentSlot();
  currentSlot() = this;
  static const double wallStart = wallSeconds();

  auto& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime += unscaledDelta;
  t.realtime = config_.mode == LoopMode::Fixed ? t.unscaledTime : t.realtime + unscaledDelta;
  // The cap comes before the scale: with a cap of 0.1 and a scale of 2, a frame of 0.5 s advances
  // game time by 0.2 s, while unscaledTime gets the full 0.5.
  t.deltaTime = std::min(unscaledDelta, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.time += t.deltaTime;

  // 1. Input (the script queues its actions first so they land this frame).
  for (size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i]();
  input_.beginFrame();
  eachModule([&](EngineModule& m) { m.onInput(); });
  // 2. Pending starts.
  runStarts();
  // 3. Fixed steps.
  runFixedSteps();
  // 4. Update.
  callEach("Update", &Behaviour::Update);
  // 5. Routines, invokes, tweens.
  resumeRoutines(WaitKind::NextFrame);
  runInvokes();
  eachModule([&](EngineModule& m) { m.onUpdate(); });
  // 6. LateUpdate.
  callEach("LateUpdate", &Behaviour::LateUpdate);
  eachModule([&](EngineModule& m) { m.onLateUpdate(); });
  // 7. Render.
  eachModule([&](EngineModule& m) { m.onRender(); });
  // 8. End of frame.
  resumeRoutines(WaitKind::EndOfFrame);
  eachModule([&](EngineModule& m) { m.onEndOfFrame(); });
  // 9. Destroys, then scene loads.
  runDestroys();
  runLoads();
  if (routinesNeedCompact_) compactRoutines();
  prefs_->tick(wallSeconds() - wallStart);

  currentSlot() = saved ? saved : this;
}

void Engine::runFixedSteps() {
  auto& t = time_;
  // With time stopped, routines waiting for a fixed step stay waiting too.
  if (t.timeScale <= 0) return;
  fixedAccumulator_ += t.deltaTime;
  int n = 0;
  // The small tolerance keeps rounding from delaying a step that is due. A frame of 0.05 s with
  // steps of 0.02 runs two and carries about 0.01 over.
  while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && n < t.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    callEach("FixedUpdate", &Behaviour::FixedUpdate);
    fixedSerial_++;
    resumeRoutines(WaitKind::FixedStep);
    // Modules step last, so what FixedUpdate and the routines set is in place for this same
    // physics step.
    eachModule([&](EngineModule& m) { m.onFixedStep(t.fixedDeltaTime); });
    t.inFixedStep = false;
    ++n;
  }
  // A frame that falls far behind drops the backlog rather than spiralling.
  if (n == t.maxFixedStepsPerFrame && fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0;
}

// One per-frame call on every started, active and enabled behaviour, in execution order.
void Engine::callEach(const char* method, void (Behaviour::*call)()) {
  // The list is brought up to date before the walk, not during it, so a behaviour added by a
  // callback waits for a later pass.
  if (frameListDirty_) rebuildFrameList();
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Behaviour* b = frameList_[i];
    if (b->started_ && !b->destroyPending_ && b->isActiveAndEnabled()) guarded(b, method, [b, call] { (b->*call)(); });
  }
}

void Engine::rebuildFrameList() {
  frameListDirty_ = false;
  frameList_.clear();
  auto collect = [this](GameObject& g) {
    // The cast below is unchecked: a component that returns true from wantsFrameCalls must be a
    // Behaviour.
    for (auto& c : g.components_)
      if (c->wantsFrameCalls() && !c->destroyPending_) frameList_.push_back(static_cast<Behaviour*>(c.get()));
    return true;
  };
  visitAll(true, collect);
  // A stable sort keeps the visiting order among behaviours with equal execution order.
  std::stable_sort(frameList_.begin(), frameList_.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->executionOrderValue() < b->executionOrderValue();
  });
}

void Engine::queueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  startQueue_.push_back(&b);
}

void Engine::runStarts() {
  if (startQueue_.empty()) return;
  // After the swap, a Start that queues others fills the other list, and those wait for the next
  // run.
  startScratch_.swap(startQueue_);
  std::stable_sort(startScratch_.begin(), startScratch_.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->executionOrderValue() < b->executionOrderValue();
  });
  for (size_t i = 0; i < startScratch_.size(); ++i) {
    Behaviour* b = startScratch_[i];
    // The flag is cleared even when Start is skipped, so a behaviour that is disabled now can be
    // queued again once enabled.
    b->startQueued_ = false;
    if (b->started_ || b->destroyPending_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    guarded(b, "Start", [b] { b->Start(); });
  }
  startScratch_.clear();
}

// ---- components, activity and enabling -----------------------------------------------------------

void Engine::enableComponent(Component& c) {
  if (c.enabledInEngine_) return;
  // Set before the call, so a component that disables itself in OnEnable still gets its OnDisable.
  c.enabledInEngine_ = true;
  c.engineEnable();
}
void Engine::disableComponent(Component& c) {
  if (!c.enabledInEngine_) return;
  c.enabledInEngine_ = false;
  c.engineDisable();
}

static bool componentEnabled(const Component& c) {
  auto* b = dynamic_cast<const Behaviour*>(&c);
  // A component that is not a Behaviour has no enabled flag and counts as enabled.
  return !b || b->enabled();
}

// Awake once, then enable and queue Start when enabled; each step re-checks the object,
// since the calls before it may have deactivated it.
void Engine::bringUp(Component& c) {
  GameObject& g = c.gameObject();
  if (c.destroyPending_ || !g.activeInHierarchy()) return;
  if (!c.awoken_) {
    // Set first, so a callback that toggles the object during Awake cannot run Awake a second
    // time.
    c.awoken_ = true;
    c.engineAwake();
  }
  if (c.destroyPending_ || !g.activeInHierarchy() || !componentEnabled(c)) return;
  enableComponent(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) queueStart(*b);
}

void Engine::onComponentAdded(Component& c) {
  structureChanged();
  if (building_ || suppressCallbacks_ > 0) return;
  bringUp(c);
}

void Engine::onActiveChanged(GameObject& g, bool nowActive) {
  if (building_ || suppressCallbacks_ > 0) return;
  // Iterate by index: a callback may add components to this object.
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    if (c.destroyPending_) continue;
    if (nowActive) {
      // A callback may have deactivated the object again, in which case the remaining components
      // are left alone.
      if (!g.activeInHierarchy()) break;
      bringUp(c);
    } else {
      disableComponent(c);
      if (auto* b = dynamic_cast<Behaviour*>(&c)) stopRoutines(*b, {});
    }
  }
}

void Engine::onEnabledChanged(Behaviour& b, bool nowEnabled) {
  if (building_ || suppressCallbacks_ > 0 || !b.gameObject().activeInHierarchy()) return;
  if (nowEnabled) {
    bringUp(b);
  } else {
    // Routines keep running here; deactivating the whole object is what stops them.
    disableComponent(b);
  }
}

void Engine::awakeAndEnable(GameObject& root) {
  std::vector<GameObject*> order;
  root.visit(false, [&](const GameObject& g) { order.push_back(const_cast<GameObject*>(&g)); return true; });
  // The refs are taken before any callback runs, so an object destroyed by an earlier one shows up
  // as empty and is skipped.
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) bringUp(*g->components_[i]);
  }
}

// ---- pointer dispatch ----------------------------------------------------------------------------

void Engine::dispatchPointerDown(GameObject& target, const PointerEventData& e) {
  // A handler may destroy the target; the ref notices, and the loop ends before touching its other
  // behaviours.
  Ref<GameObject> keep(&target);
  for (Behaviour* b : target.GetComponents<Behaviour>()) {
    if (!keep) return;
    if (b->isActiveAndEnabled()) guarded(b, "OnPointerDown", [&] { b->OnPointerDown(e); });
  }
}
void Engine::dispatchPointerUp(GameObject& target, const PointerEventData& e) {
  Ref<GameObject> keep(&target);
  for (Behaviour* b : target.GetComponents<Behaviour>()) {
    if (!keep) return;
    if (b->isActiveAndEnabled()) guarded(b, "OnPointerUp", [&] { b->OnPointerUp(e); });
  }
}

bool Engine::takeShot(const std::string& path) {
  if (!shotHandler_) {
    Log::error("screenshot " + path + ": no renderer is running");
    return false;
  }
  return shotHandler_(path);
}

}  // namespace eng
