// Private to engine/physics: what the Bullet and Box2D worlds keep alike (membership, event
// derivation and dispatch, joint ends). Neither library is included here; internal_bullet.h
// and internal_box2d.h hold each world. Game code never includes these.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace eng::physics {

// The running engine's physics module.
inline PhysicsWorld& currentWorld() { return Engine::current().module<PhysicsWorld>(); }

enum class EventType : uint8_t { Enter, Stay, Exit };

// Pairs touching before and after a step, both sorted by collider ids, give the events.
template <class Record, class Event>
void derivePairEvents(std::vector<Record>& previous, std::vector<Record>& current, std::vector<Event>& events) {
  auto less = [](const Record& x, const Record& y) {
    return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
  };
  std::sort(current.begin(), current.end(), less);
  // One pair may come from two manifolds (a predictive one beside the ordinary one).
  size_t kept = 0;
  for (size_t r = 0; r < current.size(); ++r) {
    if (kept > 0 && !less(current[kept - 1], current[r])) {
      Record& into = current[kept - 1];
      for (int p = 0; p < current[r].count && into.count < static_cast<int>(std::size(into.points)); ++p)
        into.points[into.count++] = current[r].points[p];
    } else {
      if (kept != r) current[kept] = current[r];
      ++kept;
    }
  }
  current.resize(kept);
  events.clear();
  size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && less(previous[i], current[j]))) {
      events.push_back({EventType::Exit, previous[i++]});
    } else if (i == previous.size() || less(current[j], previous[i])) {
      events.push_back({EventType::Enter, current[j++]});
    } else {
      events.push_back({EventType::Stay, current[j++]});
      ++i;
    }
  }
  previous.swap(current);
}

// Calls f on every enabled behaviour of g while the receiver still takes events; a handler
// may add components, deactivate or destroy either party. Like the frame calls, events go to
// the behaviours that take frame calls (game code), not to engine parts such as colliders.
template <class Alive, class F>
void sendToBehaviours(Engine& e, GameObject& g, const char* method, Alive&& alive, F&& f) {
  for (size_t i = 0; i < g.components().size(); ++i) {
    if (!alive() || g.destroyPending_ || !g.activeInHierarchy()) return;
    Component* c = g.components()[i].get();
    if (!c->wantsFrameCalls()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->destroyPending_ || !b->enabled()) continue;
    e.guarded(b, method, [&] { f(*b); });
  }
}

// ---- the data a component keeps in a world: made on its first entry, freed when it goes ----
template <class State, class Comp>
State& stateFor(Comp& comp, Comp* State::*owner, std::vector<State*>& all, uint64_t& nextId) {
  if (!comp.state_) {
    auto* s = new State;
    s->*owner = &comp;
    s->id = nextId++;
    comp.state_ = s;
    all.push_back(s);
  }
  return *comp.state_;
}
// `later` keeps it alive until the events in flight have gone out.
template <class State, class Comp>
void freeState(Comp& comp, Comp* State::*owner, std::vector<State*>& all,
               std::type_identity_t<std::vector<State*>>* later = nullptr) {
  State* s = comp.state_;
  comp.state_ = nullptr;
  s->*owner = nullptr;
  std::erase(all, s);
  if (later) later->push_back(s);
  else delete s;
}

// What one world's events call, by type of event (Enter, Stay, Exit), with the names errors give.
template <class C, class Col>
struct EventCalls {
  const char* collisionNames[3];
  const char* triggerNames[3];
  void (Behaviour::*collide[3])(const C&);
  void (Behaviour::*trigger[3])(Col&);
};

// Sends each event to both parties: the collider's object hears it, and so does its body's
// object when that is another.
template <class C, class Col, class Event>
void dispatchPairEvents(Engine& e, const std::vector<Event>& events, const EventCalls<C, Col>& calls) {
  C col;
  for (const Event& evt : events) {
    for (int side = 0; side < 2; ++side) {
      auto* self = side == 0 ? evt.pair.a : evt.pair.b;
      auto* other = side == 0 ? evt.pair.b : evt.pair.a;
      if (!self || !other || !self->c || !other->c) break;
      auto& otherCollider = *other->c;
      // Filled on the first handler: most contacts (the ground's) have nobody listening on a side.
      bool filled = evt.pair.trigger;
      auto fill = [&] {
        if (filled) return;
        filled = true;
        col.other_ = other->c;
        if constexpr (requires { col.self_; }) col.self_ = self->c;
        col.otherBody_ = other->body ? other->body->rb : nullptr;
        col.otherObject_ = col.otherBody_ ? &col.otherBody_->gameObject() : &other->c->gameObject();
        col.relativeVelocity_ = side == 0 ? evt.pair.velA - evt.pair.velB : evt.pair.velB - evt.pair.velA;
        col.count_ = evt.type == EventType::Exit ? 0 : evt.pair.count;
        for (int p = 0; p < col.count_; ++p) {
          const auto& src = evt.pair.points[p];
          col.contacts_[static_cast<size_t>(p)] = {src.point, side == 0 ? src.normalOnB : -src.normalOnB,
                                                   src.separation, self->c, other->c};
        }
      };
      GameObject* receivers[2] = {&self->c->gameObject(), nullptr};
      if (self->body && &self->body->rb->gameObject() != receivers[0]) receivers[1] = &self->body->rb->gameObject();
      auto alive = [self] { return self->c && self->inWorld; };
      int type = static_cast<int>(evt.type);
      for (GameObject* g : receivers) {
        if (!g) continue;
        if (evt.pair.trigger)
          sendToBehaviours(e, *g, calls.triggerNames[type], alive,
                           [&](Behaviour& b) { (b.*calls.trigger[type])(otherCollider); });
        else
          sendToBehaviours(e, *g, calls.collisionNames[type], alive,
                           [&](Behaviour& b) {
                             fill();
                             (b.*calls.collide[type])(col);
                           });
      }
    }
  }
}

inline int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// A joint needs a body on its object and another one to connect to; the fault is logged once.
template <class J, class Body>
bool jointEndsFound(J& j, const Body* own, const Body* other, const char* bodyName, bool& pending) {
  if (own && other && own != other) return true;
  if (!j.reportedMissing_)
    Log::error(describe(j) + (!own ? std::string(": needs a ") + bodyName + " on its object"
                                   : !other ? std::string(": has no connected body") : std::string(": is connected to its own body")) +
               "; the joint does nothing");
  j.reportedMissing_ = true;
  pending = false;
  return false;
}

// ---- what both worlds keep alike -------------------------------------------------------------
// K names one world's components, their data, its pair record and its event calls; D is the
// world, which builds things and takes them out of its library.
template <class K, class D>
struct WorldBase {
  using ColliderT = typename K::Collider;
  using BodyT = typename K::Body;
  using JointT = typename K::Joint;
  using CS = typename K::ColliderState;
  using BS = typename K::BodyState;
  using JS = typename K::JointState;
  using Record = typename K::PairRecord;

  std::vector<CS*> colliders;
  std::vector<BS*> bodies;   // parents before children
  std::vector<JS*> joints;
  uint64_t nextId = 1;
  bool reattachAll = false;
  bool resort = false;
  bool jointsPending = false;

  std::vector<Record> previous, current;
  struct Event {
    EventType type;
    Record pair;
  };
  std::vector<Event> events;
  bool dispatching = false;
  std::vector<CS*> deadColliders;  // released while events were going out
  std::vector<BS*> deadBodies;

  // ---- membership ----
  void add(ColliderT& c) {
    CS& cs = stateFor(c, &CS::c, colliders, nextId);
    cs.inWorld = true;
    cs.needsAttach = true;
  }
  void remove(ColliderT& c) {
    CS* cs = c.state_;
    if (!cs || !cs->inWorld) return;
    cs->inWorld = false;
    cs->needsAttach = false;
    self().takeOut(*cs);
  }
  void release(ColliderT& c) {
    CS* cs = c.state_;
    if (!cs) return;
    remove(c);
    for (Event& e : events)
      if (e.pair.a == cs || e.pair.b == cs) e.pair.a = e.pair.b = nullptr;
    freeState(c, &CS::c, colliders, dispatching ? &deadColliders : nullptr);
  }
  void release(BodyT& rb) {
    if (!rb.state_) return;
    self().remove(rb);
    freeState(rb, &BS::rb, bodies, dispatching ? &deadBodies : nullptr);
  }
  void add(JointT& j) {
    JS& js = stateFor(j, &JS::j, joints, nextId);
    js.inWorld = true;
    js.pending = true;
  }
  void remove(JointT& j) {
    JS* js = j.state_;
    if (!js || !js->inWorld) return;
    self().unbuildJoint(*js);
    js->inWorld = false;
    js->pending = false;
  }
  void release(JointT& j) {
    if (!j.state_) return;
    remove(j);
    freeState(j, &JS::j, joints);
  }

 protected:
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }

  BS* findBody(const ColliderT& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      BodyT* rb = t->gameObject().template GetComponent<BodyT>();
      if (rb && rb->state_ && rb->state_->inWorld && rb->world_ == &self().owner) return rb->state_;
    }
    return nullptr;
  }
  void dropPairsOf(const CS* cs) {
    std::erase_if(previous, [cs](const Record& p) { return p.a == cs || p.b == cs; });
  }

  // ---- the step ----
  void reattachMoved() {
    if (!reattachAll) return;
    reattachAll = false;
    for (CS* cs : colliders)
      if (cs->inWorld && !cs->uiOnly && findBody(*cs->c) != cs->body) cs->needsAttach = true;
  }
  // Touch areas of the UI never take part, whenever their layer was set. True while on it.
  bool followUiLayer(CS& cs) {
    bool ui = cs.c->gameObject().layer == UILayer;
    if (ui != cs.uiOnly) {
      cs.uiOnly = ui;
      if (ui) self().takeOut(cs);
      cs.needsAttach = !ui;
    }
    return ui;
  }
  void buildPendingJoints() {
    for (JS* js : joints)
      if (js->inWorld && js->pending) self().buildJoint(*js);
  }
  void sortParentsFirst() {
    if (!resort) return;
    resort = false;
    std::sort(bodies.begin(), bodies.end(), [](const BS* a, const BS* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
  }

  // ---- joints ----
  // The joint's own body and the connected one once both are built; false while it waits
  // (or, logged once, when it cannot be built at all).
  bool jointBodies(JS& js, BS*& own, BS*& other) {
    JointT& j = *js.j;
    BodyT* a = j.template GetComponent<BodyT>();
    BodyT* b = j.connectedBody();
    if (!jointEndsFound(j, a, b, K::bodyName, js.pending)) return false;
    own = a->state_;
    other = b->state_;
    if (!own || !other || !D::isBuilt(*own) || !D::isBuilt(*other)) return false;
    js.pending = false;
    return true;
  }
  static void link(JS& js, BS* a, BS* b) {
    js.a = a;
    js.b = b;
    a->joints.push_back(&js);
    b->joints.push_back(&js);
  }
  // The library's joint is gone: forget the bodies and build again before the next step.
  static void unlink(JS& js) {
    if (js.a) std::erase(js.a->joints, &js);
    if (js.b) std::erase(js.b->joints, &js);
    js.a = js.b = nullptr;
    js.pending = js.inWorld;
  }

  // ---- events ----
  void deriveEvents() { derivePairEvents(previous, current, events); }
  void dispatch() {
    dispatching = true;
    dispatchPairEvents(self().owner.engine(), events, K::events);
    events.clear();
    dispatching = false;
    for (CS* cs : deadColliders) delete cs;
    for (BS* bs : deadBodies) delete bs;
    deadColliders.clear();
    deadBodies.clear();
  }
};

// Cuts a component loose from a world that is going away.
template <class C>
void disown(C* c) {
  if (!c) return;
  c->state_ = nullptr;
  c->world_ = nullptr;
}

}  // namespace eng::physics
