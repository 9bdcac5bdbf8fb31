/*
 * Turns load requests into built scenes and keeps track of which scene owns which object.
 * SceneManager's load calls look the scene up and only queue a request; runLoads later hands it to
 * buildScene, which on a single load unloads the loaded scenes, then runs the registered builder
 * and wakes the new roots. loadSceneNow goes to buildScene directly. Objects moved to the
 * persistent scene live outside scenes_, so a single load leaves them alone.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace detail {
void visitAllScenes(bool includeInactive, const std::function<bool(GameObject&)>& f) {
  if (Engine* e = Engine::currentOrNull()) e->visitAll(includeInactive, f);
}
}  // namespace detail

// ---- scenes ------------------------------------------------------------------------------------------

Scene& Engine::targetScene() {
  if (building_) return *building_;
  if (active_) return *active_;
  // With no active scene this one becomes active, so the next call returns it too.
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
  // The whole tree moves: passing a child takes its root and siblings along.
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
      // Only ownership moves; the object keeps its address, so pointers and parent links remain
      // valid.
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

// Replaces the loaded scenes before it returns. True means the name is registered; a
// std::exception from the builder is only logged.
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
    // Gives 0.45 on the first run and 0.9 on the second. While activation is not allowed, the load
    // stays here and is tested again on later runs.
    op->progress_ = std::min(0.9f, 0.45f * static_cast<float>(op->framesLoading_));
    if (op->framesLoading_ >= 2) op->progress_ = 0.9f;
    // Appended behind plain requests already waiting, so among single loads a background one that
    // is ready wins.
    if (op->progress_ >= 0.9f && op->allowSceneActivation) pendingLoads_.push_back({op->entry_, op->mode_, op});
  }
  if (pendingLoads_.empty()) return;
  // Moved out so that loads requested while scenes are being built go to the next run.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  // Of several single loads in one frame the last one wins.
  for (auto& l : loads) {
    // With A single, B additive and C single, A is skipped, B is built, and C then unloads it
    // again.
    if (l.mode == LoadSceneMode::Single && &l != &loads.back()) {
      bool laterSingle = false;
      for (auto* k = &l + 1; k <= &loads.back(); ++k) laterSingle |= k->mode == LoadSceneMode::Single;
      if (laterSingle) {
        // A skipped load still reports completion, so code waiting on the operation can go on.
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
  // While this is set, targetScene returns this scene and instantiate leaves its copies asleep.
  building_ = &s;
  try {
    // If the builder throws a std::exception, the part built so far stays loaded and is woken
    // below.
    e.builder(s);
  } catch (const std::exception& ex) {
    Log::error("scene '" + e.name + "' builder failed: " + ex.what());
  }
  // Cleared before waking, so that active copies instantiated by waking objects are woken at once.
  building_ = nullptr;
  structureChanged();
  // A copy, as woken objects may change roots_, for instance by becoming persistent.
  auto roots = s.roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) awakeAndEnable(*g);
}

// ---- the scene manager facade ------------------------------------------------------------------------

void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder builder) {
  // The first registration wins. Negative indices do not clash, so several scenes can share -1.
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
// The index >= 0 test keeps a lookup of -1 from returning a scene registered without a build
// index.
const SceneRegistry::Entry* SceneRegistry::byIndex(int index) const {
  for (auto& e : entries_)
    if (e.buildIndex == index && index >= 0) return &e;
  return nullptr;
}

namespace {
// Key is a name or a build index and picks the overload of registered; an unknown scene ends as
// false.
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
  // Shared by the caller and asyncOps_, so the engine's progress updates show up on the caller's
  // side.
  auto op = std::make_shared<AsyncOperation>();
  e.requestLoad(entry, mode, op);
  return op;
}
}  // namespace

// True means the request was queued; the current scene stays until runLoads.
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
