/*
 * Creates scene objects, passes the active state down the transform tree, calls behaviours by
 * method name and searches the scenes by name or tag. A scene owns its objects and each object
 * owns its components through unique_ptr, so the raw pointers handed out here carry no ownership.
 * Create must give an object its transform before anything asks for its parent or children.
 * Destruction and copying are handed to the engine, and the searches skip objects already marked
 * for destruction.
 */
#include "engine/core/gameobject.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::current();
  // A parent that belongs to a scene decides where the new object goes; otherwise the engine's
  // target scene takes it.
  Scene& s = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : e.targetScene();
  std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
  GameObject* raw = g.get();
  raw->scene_ = &s;
  s.objects_.push_back(std::move(g));
  s.roots_.push_back(raw);
  // The transform is wired by hand instead of through attach, so it is the first component in the
  // list and onComponentAdded is not called for it.
  auto t = std::make_unique<Transform>();
  raw->transform_ = t.get();
  t->owner_ = raw;
  raw->components_.push_back(std::move(t));
  e.structureChanged();
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

// The owner is set before the engine hears of the component, and the reference is taken before the
// move because c is null afterwards.
void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Engine::current().onComponentAdded(ref);
}

// Under an inactive parent only the object's own flag changes: refreshActive still computes false
// and returns without a callback. The new flag counts once the parent becomes active.
void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  GameObject* p = parentObject();
  refreshActive(p ? p->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here, since the descendants depend on this object only
  // through that value.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine::current().onActiveChanged(*this, now);
  // Children follow the state this object has after its own callbacks ran.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject().refreshActive(activeInHierarchy_);
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

// Works on a snapshot, so a handler that adds components does not disturb the loop. The Ref turns
// false if a handler gets this object deleted, which ends the calls.
void GameObject::SendMessage(std::string_view method, const Arg& arg) {
  bool any = false;
  auto snapshot = GetComponents<Behaviour>();
  Ref<GameObject> self(this);
  for (Behaviour* b : snapshot) {
    if (!self) break;
    any |= b->CallByName(method, arg);
  }
  if (!any) Log::debug("SendMessage: no behaviour of " + name + " has " + std::string(method));
}

// Collects the active subtree first and sends afterwards, so handlers that reparent or create
// objects do not change the tree during the walk.
void GameObject::BroadcastMessage(std::string_view method, const Arg& arg) {
  std::vector<GameObject*> all;
  visit(false, [&](const GameObject& g) { all.push_back(const_cast<GameObject*>(&g)); return true; });
  for (GameObject* g : all) g->SendMessage(method, arg);
}

namespace {
// The first active object that matches, in scene order. While finds are checked, a second
// match is looked for and reported as "<what> <key>".
template <class Match>
GameObject* findFirst(const char* what, std::string_view key, Match matches) {
  Engine& e = Engine::current();
  struct Search {
    Match& matches;
    const bool check;
    GameObject* found = nullptr;
    bool ambiguous = false;
  } s{matches, e.config().checkFinds};
  // One pointer of capture keeps the visitor's function object off the heap: finds allocate nothing.
  detail::visitAllScenes(false, [p = &s](GameObject& g) {
    // Returning true skips only this object; the search goes on to the ones after it.
    if (g.destroyPending_ || !p->matches(g)) return true;
    if (p->found) {
      p->ambiguous = true;
      return false;
    }
    p->found = &g;
    // Without checking, this is false and the walk stops at the first match; with checking it runs
    // on until a second match or the end.
    return p->check;
  });
  if (s.ambiguous) e.noteAmbiguousFind(std::string(what) + " \"" + std::string(key) + "\"");
  return s.found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
  return findFirst("name", n, [n](const GameObject& g) { return g.name == n; });
}
GameObject* GameObject::FindWithTag(std::string_view t) {
  return findFirst("tag", t, [t](const GameObject& g) { return g.tag == t; });
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  detail::visitAllScenes(false, [&](GameObject& g) {
    if (g.tag == t && !g.destroyPending_) out.push_back(&g);
    return true;
  });
  return out;
}

// ---- creation and destruction ----

void Destroy(GameObject* obj, float delay) {
  if (obj) Engine::current().markDestroy(*obj, delay);
}
void Destroy(Component* c) {
  if (!c) return;
  // transform() dereferences a raw pointer without a check, so removing the transform alone would
  // leave it dangling.
  if (dynamic_cast<Transform*>(c)) {
    Log::error("Destroy: a transform cannot be removed from " + c->name() + "; destroy the object instead");
    return;
  }
  Engine::current().markDestroy(*c);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Engine::current().instantiate(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // The addresses point at this call's own parameters, so they are valid only until it returns.
  return Engine::current().instantiate(original, parent, &position, &rotation);
}

// ---- component helpers ----

void Component::throwDetached() { throw MissingReference("GameObject", "gameObject"); }
Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const { return gameObject().name; }
const std::string& Component::tag() const { return gameObject().tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject().tag == t; }

// Gives "Door on 'Gate'" for an attached component and just "Door" for a detached one, whose
// object must not be asked for.
std::string describe(const Component& c) {
  std::string out = c.className();
  if (c.attached()) out += " on '" + c.gameObject().name + "'";
  return out;
}

namespace detail {
void cloneRefused(const char* className) {
  Log::error(std::string("Instantiate: ") + className + " cannot be copied; the copy goes without it");
}
}  // namespace detail

}  // namespace eng
