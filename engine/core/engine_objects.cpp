/*
 * Takes objects and components out of the world and copies object trees into it. The markDestroy
 * calls only queue; runDestroys later empties the component queue, then passes objects whose time
 * has come to destroyNow, which unloadScene also uses for a scene's roots. Teardown runs its
 * callbacks while the subtree still exists, then unlinks and frees it. Copying makes bare objects
 * first, then components, then references, and wakes the result last.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/clone.h"

namespace eng {

// ---- destruction -------------------------------------------------------------------------------------

void Engine::markDestroy(GameObject& g, double delay) {
  double at = time_.time + std::max(0.0, delay);
  // A repeated request can only bring the end forward: at time 10, delays of 2 and then 0.5 give
  // 12 and then 10.5, and a later delay of 5 changes nothing.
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
    // The queue is moved out first, so components marked by callbacks in this loop wait for the
    // next run.
    auto queue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : queue) {
      // Its object may have gone in the same frame.
      GameObject& g = c->gameObject();
      disableComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c)) stopRoutines(*b, {});
      c->engineDestroy();
      c->markDead();
      // startQueue_ holds raw pointers, so the entry must go before the erase below frees the
      // component.
      if (auto* b = dynamic_cast<Behaviour*>(c)) std::erase(startQueue_, b);
      std::erase_if(g.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    structureChanged();
  }
  if (destroyQueue_.empty()) return;
  std::vector<GameObject*> due;
  // The small margin absorbs clock rounding: an object due at 2.0 still goes at 1.9999999999.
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
    // Flagged before any callback runs, so a markDestroy on one of these objects returns early
    // instead of queueing a pointer that is about to be freed.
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
    eachModule([&](EngineModule& m) { m.onObjectDestroyed(*g); });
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
    // The scene owns its objects in one flat list, so children are erased along with the root.
    // After this, root is dangling.
    std::erase_if(s->objects_, [&](const std::unique_ptr<GameObject>& p) {
      return std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end();
    });
  }
  structureChanged();
}

void Engine::unloadScene(Scene& s) {
  // destroyNow erases from roots_, so the loop works on a copy.
  auto roots = s.roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) destroyNow(*g);
  eachModule([&](EngineModule& m) { m.onSceneUnloaded(s); });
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
  // Parents must come before children in originals, because a child looks up its parent's copy in
  // the map. Only the top object takes the parent passed in.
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
  // Runs once all copies exist, so a reference from the first object to the last can be
  // re-pointed. A target outside the subtree, or one that failed to clone, maps to null and is
  // skipped.
  for (auto& f : ctx.fixups)
    if (Object* copy = ctx.map[f.target]) f.fn(f.ref, copy);
  suppressCallbacks_--;

  GameObject* root = copies.front();
  root->name += "(Clone)";
  if (pos) root->transform().setPosition(*pos);
  if (rot) root->transform().setRotation(*rot);
  structureChanged();
  // During a scene build the waking is left to buildScene, which does it for the scene's roots
  // after the builder returns.
  if (!building_ && root->activeInHierarchy()) awakeAndEnable(*root);
  return root;
}

}  // namespace eng
