#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/clone.h"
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
int nextModuleIndex() {
  static int next = 0;
  return next++;
}
void setWait(Routine::Handle h, WaitKind kind, double amount) { Engine::current().setWait(h, kind, amount); }
void setWaitUntil(Routine::Handle h, std::function<bool()> predicate) {
  auto& st = h.promise().state;
  Engine::current().setWait(h, WaitKind::Until, 0);
  st.predicate = std::move(predicate);
}
void visitAllScenes(bool includeInactive, const std::function<bool(GameObject&)>& f) {
  if (Engine* e = Engine::currentOrNull()) e->visitAll(includeInactive, f);
}
}  // namespace detail

// ---- construction -----------------------------------------------------------------------------

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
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
  currentSlot() = this;
  // Objects go first: their components may still talk to modules on the way out.
  for (auto& s : scenes_) unloadScene(*s);
  unloadScene(*persistent_);
  for (auto h : routines_)
    if (h) h.destroy();
  routines_.clear();
  modules_.clear();
  prefs_.reset();
  currentSlot() = saved == this ? previous_ : saved;
  if (currentSlot()) {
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
  if (!quitRequested_) exitCode_ = code;
  else exitCode_ = std::max(exitCode_, code);
  quitRequested_ = true;
}

const char* Engine::intern(std::string_view s) {
  for (auto& p : interned_)
    if (*p == s) return p->c_str();
  interned_.push_back(std::make_unique<std::string>(s));
  return interned_.back()->c_str();
}

void Engine::logError(const Component* c, const char* method, const char* what) {
  std::string who;
  if (c) {
    who = c->attached() ? c->gameObject().name + "/" : std::string();
    who += c->className();
    who += ".";
  }
  Log::error(who + method + ": " + what);
}

// ---- the loop -----------------------------------------------------------------------------------

void Engine::step(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) frame(config_.fixedFrameSeconds);
}
void Engine::runFor(double seconds) {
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
  t.deltaTime = std::min(unscaledDelta, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.time += t.deltaTime;

  // 1. Input (the script queues its actions first so they land this frame).
  for (size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i]();
  input_.beginFrame();
  for (auto& m : modules_) m->onInput();
  // 2. Pending starts.
  runStarts();
  // 3. Fixed steps.
  runFixedSteps();
  // 4. Update.
  callEach("Update", &Behaviour::Update);
  // 5. Routines, invokes, tweens.
  resumeRoutines(WaitKind::NextFrame);
  runInvokes();
  for (auto& m : modules_) m->onUpdate();
  // 6. LateUpdate.
  callEach("LateUpdate", &Behaviour::LateUpdate);
  for (auto& m : modules_) m->onLateUpdate();
  // 7. Render.
  for (auto& m : modules_) m->onRender();
  // 8. End of frame.
  resumeRoutines(WaitKind::EndOfFrame);
  for (auto& m : modules_) m->onEndOfFrame();
  // 9. Destroys, then scene loads.
  runDestroys();
  runLoads();
  if (routinesNeedCompact_) compactRoutines();
  prefs_->tick(wallSeconds() - wallStart);

  currentSlot() = saved ? saved : this;
}

void Engine::runFixedSteps() {
  auto& t = time_;
  if (t.timeScale <= 0) return;
  fixedAccumulator_ += t.deltaTime;
  int n = 0;
  while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && n < t.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    callEach("FixedUpdate", &Behaviour::FixedUpdate);
    fixedSerial_++;
    resumeRoutines(WaitKind::FixedStep);
    for (auto& m : modules_) m->onFixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    ++n;
  }
  // A frame that falls far behind drops the backlog rather than spiralling.
  if (n == t.maxFixedStepsPerFrame && fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0;
}

// One per-frame call on every started, active and enabled behaviour, in execution order.
void Engine::callEach(const char* method, void (Behaviour::*call)()) {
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
    for (auto& c : g.components_)
      if (c->wantsFrameCalls() && !c->destroyPending_) frameList_.push_back(static_cast<Behaviour*>(c.get()));
    return true;
  };
  visitAll(true, collect);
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
  startScratch_.swap(startQueue_);
  std::stable_sort(startScratch_.begin(), startScratch_.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->executionOrderValue() < b->executionOrderValue();
  });
  for (size_t i = 0; i < startScratch_.size(); ++i) {
    Behaviour* b = startScratch_[i];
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
  return !b || b->enabled();
}

// Awake once, then enable and queue Start when enabled; each step re-checks the object,
// since the calls before it may have deactivated it.
void Engine::bringUp(Component& c) {
  GameObject& g = c.gameObject();
  if (c.destroyPending_ || !g.activeInHierarchy()) return;
  if (!c.awoken_) {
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
    disableComponent(b);
  }
}

void Engine::awakeAndEnable(GameObject& root) {
  std::vector<GameObject*> order;
  root.visit(false, [&](const GameObject& g) { order.push_back(const_cast<GameObject*>(&g)); return true; });
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) bringUp(*g->components_[i]);
  }
}

// ---- pointer dispatch ----------------------------------------------------------------------------

void Engine::dispatchPointerDown(GameObject& target, const PointerEventData& e) {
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

// ---- routines ----------------------------------------------------------------------------------------

Coroutine Engine::startRoutine(Behaviour& owner, Routine routine, const char* name) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!owner.attached() || !owner.gameObject().activeInHierarchy() || owner.destroyPending_) {
    Log::warning(std::string("a routine of ") + owner.className() + " cannot start: its object is inactive");
    h.destroy();
    return {};
  }
  auto& st = h.promise().state;
  st.owner = &owner;
  st.ownerLife = owner.life();
  st.name = name;
  st.id = nextRoutineId_++;
  uint64_t id = st.id;
  routines_.push_back(h);
  resumeOne(routines_.size() - 1);
  return Coroutine{id};
}

void Engine::setWait(Routine::Handle h, WaitKind kind, double amount) {
  auto& st = h.promise().state;
  st.wait = kind;
  st.setFrame = time_.frameCount;
  st.predicate = nullptr;
  switch (kind) {
    case WaitKind::Seconds: st.until = time_.time + (std::isfinite(amount) ? amount : 0.0); break;
    case WaitKind::Realtime: st.until = time_.unscaledTime + (std::isfinite(amount) ? amount : 0.0); break;
    case WaitKind::FixedStep: st.until = static_cast<double>(fixedSerial_); break;
    default: st.until = 0; break;
  }
}

void Engine::resumeOne(size_t index) {
  Routine::Handle h = routines_[index];
  auto& st = h.promise().state;
  st.wait = WaitKind::None;
  st.running = true;
  h.resume();
  st.running = false;
  if (st.error) {
    try {
      std::rethrow_exception(st.error);
    } catch (const std::exception& e) {
      logError(st.owner, st.name ? st.name : "routine", e.what());
    } catch (...) {
      logError(st.owner, st.name ? st.name : "routine", "unknown exception");
    }
    st.finished = true;
  }
  if (st.finished || st.stopped) stopSlot(index);
}

void Engine::resumeRoutines(WaitKind phase) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& st = h.promise().state;
    if (st.stopped || st.finished || st.running) continue;
    bool due = false;
    const bool earlier = st.setFrame < time_.frameCount;
    switch (st.wait) {
      case WaitKind::Seconds: due = phase == WaitKind::NextFrame && earlier && time_.time >= st.until; break;
      case WaitKind::Realtime: due = phase == WaitKind::NextFrame && earlier && time_.unscaledTime >= st.until; break;
      case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && earlier; break;
      case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
      case WaitKind::FixedStep: due = phase == WaitKind::FixedStep && st.until < static_cast<double>(fixedSerial_); break;
      case WaitKind::Until:
        if (phase == WaitKind::NextFrame && earlier) {
          guarded(st.owner, "WaitUntil", [&] { due = !st.predicate || st.predicate(); });
        }
        break;
      case WaitKind::None: break;
    }
    if (due) resumeOne(i);
  }
}

// A running routine finishes its segment first; its frame goes when it suspends.
void Engine::stopSlot(size_t i) {
  Routine::Handle h = routines_[i];
  auto& st = h.promise().state;
  st.stopped = true;
  if (st.running) return;
  h.destroy();
  routines_[i] = {};
  routinesNeedCompact_ = true;
}

void Engine::stopRoutine(uint64_t id) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i] && routines_[i].promise().state.id == id) {
      stopSlot(i);
      return;
    }
}

void Engine::stopRoutines(const Behaviour& owner, std::string_view name) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& st = h.promise().state;
    if (st.owner != &owner) continue;
    if (!name.empty() && (!st.name || name != st.name)) continue;
    stopSlot(i);
  }
}

void Engine::compactRoutines() {
  routinesNeedCompact_ = false;
  std::erase(routines_, Routine::Handle{});
}

// ---- invokes ----------------------------------------------------------------------------------------

void Engine::invoke(Behaviour& b, std::string_view name, double delay, double repeat) {
  invokes_.push_back({&b, b.life(), intern(name), time_.time + std::max(0.0, delay), repeat});
}
void Engine::cancelInvoke(const Behaviour& b, std::string_view name) {
  for (auto& i : invokes_)
    if (i.owner == &b && (name.empty() || name == i.name)) i.cancelled = true;
}
bool Engine::isInvoking(const Behaviour& b, std::string_view name) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.owner == &b && i.life->alive && (name.empty() || name == i.name)) return true;
  return false;
}
void Engine::runInvokes() {
  const size_t n = invokes_.size();
  bool anyDone = false;
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || !invokes_[k].life->alive) { anyDone = true; continue; }
    if (time_.time + 1e-9 < invokes_[k].at) continue;
    Behaviour* b = invokes_[k].owner;
    const char* name = invokes_[k].name;
    if (invokes_[k].repeat > 0) invokes_[k].at += invokes_[k].repeat;
    else { invokes_[k].cancelled = true; anyDone = true; }
    if (b->attached() && b->gameObject().activeInHierarchy()) b->CallByName(name);
  }
  if (anyDone) std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled || !i.life->alive; });
}

// ---- destruction -------------------------------------------------------------------------------------

void Engine::markDestroy(GameObject& g, double delay) {
  double at = time_.time + std::max(0.0, delay);
  if (g.destroyPending_ || std::find(destroyQueue_.begin(), destroyQueue_.end(), &g) != destroyQueue_.end()) {
    g.destroyAt_ = std::min(g.destroyAt_, at);
    return;
  }
  g.destroyAt_ = at;
  destroyQueue_.push_back(&g);
}
void Engine::markDestroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  componentDestroyQueue_.push_back(&c);
  structureChanged();
}

void Engine::runDestroys() {
  if (!componentDestroyQueue_.empty()) {
    auto queue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : queue) {
      // Its object may have gone in the same frame.
      GameObject& g = c->gameObject();
      disableComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c)) stopRoutines(*b, {});
      c->engineDestroy();
      c->markDead();
      if (auto* b = dynamic_cast<Behaviour*>(c)) std::erase(startQueue_, b);
      std::erase_if(g.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    structureChanged();
  }
  if (destroyQueue_.empty()) return;
  std::vector<GameObject*> due;
  for (GameObject* g : destroyQueue_)
    if (g->destroyAt_ <= time_.time + 1e-9) due.push_back(g);
  if (due.empty()) return;
  std::erase_if(destroyQueue_, [&](GameObject* g) { return std::find(due.begin(), due.end(), g) != due.end(); });
  // An object whose ancestor goes in the same pass goes with it.
  std::vector<Ref<GameObject>> refs(due.begin(), due.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) destroyNow(*g);
}

void Engine::destroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  root.visit(true, [&](const GameObject& g) { subtree.push_back(const_cast<GameObject*>(&g)); return true; });
  for (GameObject* g : subtree) {
    g->destroyPending_ = true;
    std::erase(destroyQueue_, g);
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      disableComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        stopRoutines(*b, {});
        std::erase(startQueue_, b);
      }
    }
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      c->engineDestroy();
    }
    for (auto& m : modules_) m->onObjectDestroyed(*g);
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) c->markDead();
    std::erase_if(componentDestroyQueue_, [g](Component* c) { return c->attached() && &c->gameObject() == g; });
    g->markDead();
  }
  // Unlink the root, then free the subtree.
  Scene* s = root.scene();
  Transform& t = root.transform();
  if (t.parent_) std::erase(t.parent_->children_, &t);
  else if (s) std::erase(s->roots_, &root);
  t.parent_ = nullptr;
  if (s) {
    std::erase_if(s->objects_, [&](const std::unique_ptr<GameObject>& p) {
      return std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end();
    });
  }
  structureChanged();
}

void Engine::unloadScene(Scene& s) {
  auto roots = s.roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) destroyNow(*g);
  for (auto& m : modules_) m->onSceneUnloaded(s);
  s.objects_.clear();
  s.roots_.clear();
}

// ---- instantiate -------------------------------------------------------------------------------------

GameObject* Engine::instantiate(const GameObject& original, Transform* parent, const Vector3* pos,
                                const Quaternion* rot) {
  detail::CloneContext ctx;
  std::vector<const GameObject*> originals;
  original.visit(true, [&](const GameObject& g) {
    originals.push_back(&g);
    ctx.map[&g] = nullptr;
    for (auto& c : g.components_) ctx.map[c.get()] = nullptr;
    return true;
  });

  suppressCallbacks_++;
  // Objects and transforms first, so refs to any of them can be re-pointed.
  std::vector<GameObject*> copies;
  for (const GameObject* o : originals) {
    Transform* p = nullptr;
    if (o == &original) p = parent;
    else p = &static_cast<GameObject*>(ctx.map[o->parentObject()])->transform();
    GameObject* c = GameObject::Create(o->name, p);
    c->tag = o->tag;
    c->layer = o->layer;
    c->activeSelf_ = o->activeSelf_;
    c->activeInHierarchy_ = o->activeSelf_ && (p ? p->gameObject().activeInHierarchy() : true);
    Transform& ct = c->transform();
    ct.localPosition_ = o->transform().localPosition_;
    ct.localRotation_ = o->transform().localRotation_;
    ct.localScale_ = o->transform().localScale_;
    ct.touch();
    ctx.map[o] = c;
    ctx.map[&o->transform()] = &ct;
    copies.push_back(c);
  }
  detail::currentClone = &ctx;
  for (size_t i = 0; i < originals.size(); ++i) {
    for (auto& oc : originals[i]->components_) {
      if (dynamic_cast<const Transform*>(oc.get()) || oc->destroyPending_) continue;
      std::unique_ptr<Component> cc;
      try {
        cc = oc->cloneComponent();
      } catch (const std::exception& e) {
        logError(oc.get(), "Instantiate", e.what());
      }
      if (!cc) continue;
      ctx.map[oc.get()] = cc.get();
      copies[i]->attach(std::move(cc));
    }
  }
  detail::currentClone = nullptr;
  for (auto& f : ctx.fixups)
    if (Object* copy = ctx.map[f.target]) f.fn(f.ref, copy);
  suppressCallbacks_--;

  GameObject* root = copies.front();
  root->name += "(Clone)";
  if (pos) root->transform().setPosition(*pos);
  if (rot) root->transform().setRotation(*rot);
  structureChanged();
  if (!building_ && root->activeInHierarchy()) awakeAndEnable(*root);
  return root;
}

// ---- scenes ------------------------------------------------------------------------------------------

Scene& Engine::targetScene() {
  if (building_) return *building_;
  if (active_) return *active_;
  return createEmptyScene("Untitled", -1);
}

Scene& Engine::createEmptyScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  if (!active_) active_ = scenes_.back().get();
  return *scenes_.back();
}

void Engine::visitAll(bool includeInactive, const std::function<bool(GameObject&)>& f) const {
  auto visitScene = [&](const Scene& s) {
    return s.visit(includeInactive, [&](const GameObject& g) { return f(const_cast<GameObject&>(g)); });
  };
  for (auto& s : scenes_)
    if (!visitScene(*s)) return;
  visitScene(*persistent_);
}

void Engine::makePersistent(GameObject& g) {
  GameObject* root = &g.transform().root().gameObject();
  Scene* from = root->scene();
  if (!from || from == persistent_.get()) return;
  std::erase(from->roots_, root);
  persistent_->roots_.push_back(root);
  moveSubtree(*root, *from, *persistent_);
  root->dontDestroyOnLoad_ = true;
  structureChanged();
}

void Engine::moveSubtree(GameObject& root, Scene& from, Scene& to) {
  root.visit(true, [&](const GameObject& cg) {
    auto& g = const_cast<GameObject&>(cg);
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &g; });
    if (it != from.objects_.end()) {
      to.objects_.push_back(std::move(*it));
      from.objects_.erase(it);
    }
    g.scene_ = &to;
    return true;
  });
}

namespace {
// A registered scene, or null after logging who asked for what.
const SceneRegistry::Entry* registered(const SceneRegistry& r, std::string_view name, const char* who) {
  const auto* e = r.byName(name);
  if (!e) Log::error(std::string(who) + ": scene '" + std::string(name) + "' is not registered");
  return e;
}
const SceneRegistry::Entry* registered(const SceneRegistry& r, int index, const char* who) {
  const auto* e = r.byIndex(index);
  if (!e) Log::error(std::string(who) + ": no scene has build index " + std::to_string(index));
  return e;
}
}  // namespace

bool Engine::loadSceneNow(std::string_view name) {
  const auto* e = registered(registry_, name, "loadScene");
  if (e) buildScene(*e, LoadSceneMode::Single);
  return e != nullptr;
}
bool Engine::loadSceneNow(int index) {
  const auto* e = registered(registry_, index, "loadScene");
  if (e) buildScene(*e, LoadSceneMode::Single);
  return e != nullptr;
}

bool Engine::requestLoad(const SceneRegistry::Entry* e, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  if (!e) return false;
  if (op) {
    op->entry_ = e;
    op->mode_ = mode;
    asyncOps_.push_back(std::move(op));
  } else {
    pendingLoads_.push_back({e, mode, nullptr});
  }
  return true;
}

void Engine::runLoads() {
  // Background loads climb to 0.9 over two frames and hold there until allowed.
  for (auto& op : asyncOps_) {
    if (op->done_) continue;
    op->framesLoading_++;
    op->progress_ = std::min(0.9f, 0.45f * static_cast<float>(op->framesLoading_));
    if (op->framesLoading_ >= 2) op->progress_ = 0.9f;
    if (op->progress_ >= 0.9f && op->allowSceneActivation) pendingLoads_.push_back({op->entry_, op->mode_, op});
  }
  if (pendingLoads_.empty()) return;
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  // Of several single loads in one frame the last one wins.
  for (auto& l : loads) {
    if (l.mode == LoadSceneMode::Single && &l != &loads.back()) {
      bool laterSingle = false;
      for (auto* k = &l + 1; k <= &loads.back(); ++k) laterSingle |= k->mode == LoadSceneMode::Single;
      if (laterSingle) {
        if (l.op) { l.op->done_ = true; l.op->progress_ = 1; }
        continue;
      }
    }
    buildScene(*l.entry, l.mode);
    if (l.op) {
      l.op->done_ = true;
      l.op->progress_ = 1;
    }
  }
  std::erase_if(asyncOps_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

void Engine::buildScene(const SceneRegistry::Entry& e, LoadSceneMode mode) {
  prefs_->flush();
  if (mode == LoadSceneMode::Single) {
    for (auto& s : scenes_) unloadScene(*s);
    scenes_.clear();
    active_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(e.name, e.buildIndex));
  Scene& s = *scenes_.back();
  if (!active_) active_ = &s;
  building_ = &s;
  try {
    e.builder(s);
  } catch (const std::exception& ex) {
    Log::error("scene '" + e.name + "' builder failed: " + ex.what());
  }
  building_ = nullptr;
  structureChanged();
  auto roots = s.roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) awakeAndEnable(*g);
}

// ---- the scene manager facade ------------------------------------------------------------------------

void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder builder) {
  for (auto& e : entries_)
    if (e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex)) {
      Log::error("scene '" + name + "' clashes with the registered scene '" + e.name + "'");
      return;
    }
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}
const SceneRegistry::Entry* SceneRegistry::byName(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}
const SceneRegistry::Entry* SceneRegistry::byIndex(int index) const {
  for (auto& e : entries_)
    if (e.buildIndex == index && index >= 0) return &e;
  return nullptr;
}

namespace {
template <class Key>
bool load(Key key, LoadSceneMode mode) {
  Engine& e = Engine::current();
  return e.requestLoad(registered(e.registry(), key, "LoadScene"), mode, nullptr);
}
template <class Key>
std::shared_ptr<AsyncOperation> loadAsync(Key key, LoadSceneMode mode) {
  Engine& e = Engine::current();
  const auto* entry = registered(e.registry(), key, "LoadSceneAsync");
  if (!entry) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  e.requestLoad(entry, mode, op);
  return op;
}
}  // namespace

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return load(name, mode); }
bool SceneManager::LoadScene(int index, LoadSceneMode mode) { return load(index, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return loadAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
  return loadAsync(index, mode);
}
SceneInfo SceneManager::GetActiveScene() {
  Scene* s = Engine::current().activeScene();
  return s ? SceneInfo{s->name(), s->buildIndex()} : SceneInfo{};
}
int SceneManager::sceneCountInBuildSettings() {
  int n = 0;
  for (auto& e : Engine::current().registry().entries()) n += e.buildIndex >= 0;
  return n;
}
void DontDestroyOnLoad(GameObject* obj) {
  if (obj) Engine::current().makePersistent(*obj);
}

}  // namespace eng
