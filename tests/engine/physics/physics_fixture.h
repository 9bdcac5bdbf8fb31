// A headless engine whose every frame is exactly one 50 Hz physics step, with builders for
// bodies and colliders and a behaviour that records the contact events it hears.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/physics/physics.h"
#include "tests/fixtures/engine_fixture.h"

namespace physics_test {

using namespace eng;

// How a collision named the other party: its object, collider's object, tag, body's object
// and transform's object.
struct Party {
  std::string object, collider, tag, body, transform;
  bool operator==(const Party&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Party& p) {
  return o << "{" << p.object << ", " << p.collider << ", " << p.tag << ", " << p.body << ", " << p.transform << "}";
}
template <class C>
Party partyOf(const C& c) {
  return {c.gameObject().name, c.collider().gameObject().name, c.gameObject().tag,
          c.rigidbody() ? c.rigidbody()->gameObject().name : "", c.transform().gameObject().name};
}

// Records "Enter Floor", "Stay Floor", "TriggerExit Goal", … with the other object's name.
class Recorder : public Behaviour {
  ENG_COMPONENT(Recorder)
  std::vector<std::string> events;
  Party enterOther;  // the other party of the last collision enter
  Vector3 enterVelocity;  // own body's velocity read inside OnCollisionEnter
  Vector3 enterNormal;
  Vector3 enterPoint;
  std::string enterColliderObject;
  int exitContacts = -1;
  Vector3 exitPoint{1, 1, 1};

  void OnCollisionEnter(const Collision& c) override {
    events.push_back("Enter " + c.gameObject().name);
    enterOther = partyOf(c);
    if (auto* rb = GetComponent<Rigidbody>()) enterVelocity = rb->velocity();
    if (c.contactCount() > 0) {
      enterNormal = c.GetContact(0).normal;
      enterPoint = c.GetContact(0).point;
      enterColliderObject = c.GetContact(0).thisCollider->gameObject().name;
    }
  }
  void OnCollisionStay(const Collision& c) override { events.push_back("Stay " + c.gameObject().name); }
  void OnCollisionExit(const Collision& c) override {
    events.push_back("Exit " + c.gameObject().name);
    exitContacts = c.contactCount();
    exitPoint = c.GetContact(0).point;  // an exit has no contacts: must still be harmless
  }
  void OnTriggerEnter(Collider& c) override { events.push_back("TriggerEnter " + c.gameObject().name); }
  void OnTriggerStay(Collider& c) override { events.push_back("TriggerStay " + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { events.push_back("TriggerExit " + c.gameObject().name); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("Enter2D " + c.gameObject().name);
    enterOther = partyOf(c);
    if (c.contactCount() > 0) enterPoint = Vector3(c.GetContact(0).point);
  }
  void OnCollisionStay2D(const Collision2D& c) override { events.push_back("Stay2D " + c.gameObject().name); }
  void OnCollisionExit2D(const Collision2D& c) override { events.push_back("Exit2D " + c.gameObject().name); }
  void OnTriggerEnter2D(Collider2D& c) override { events.push_back("TriggerEnter2D " + c.gameObject().name); }
  void OnTriggerStay2D(Collider2D& c) override { events.push_back("TriggerStay2D " + c.gameObject().name); }
  void OnTriggerExit2D(Collider2D& c) override { events.push_back("TriggerExit2D " + c.gameObject().name); }

  int count(const std::string& e) const {
    int n = 0;
    for (auto& s : events) n += s == e;
    return n;
  }
  // The events with consecutive repeats folded: "Enter A", "Stay A", "Exit A".
  std::vector<std::string> folded() const {
    std::vector<std::string> out;
    for (auto& s : events)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig cfg;
    cfg.seed = 7;
    cfg.fixedFrameSeconds = 0.02;  // one frame = one physics step
    engine = std::make_unique<Engine>(cfg);
    engine->createEmptyScene("Physics", 0);
    world = &engine->module<PhysicsWorld>();
  }
  void TearDown() override { engine.reset(); }

  GameObject* object(const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->transform().setPosition(pos);
    return g;
  }
  // A static box (no body) unless a mass is given.
  GameObject* box(const std::string& name, Vector3 pos, Vector3 size, float mass = 0, bool trigger = false) {
    GameObject* g = object(name, pos);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    if (mass > 0) g->AddComponent<Rigidbody>()->setMass(mass);
    return g;
  }
  GameObject* ball(const std::string& name, Vector3 pos, float radius, float mass = 1) {
    GameObject* g = object(name, pos);
    g->AddComponent<SphereCollider>()->radius = radius;
    g->AddComponent<Rigidbody>()->setMass(mass);
    return g;
  }
  GameObject* floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  static Recorder* listen(GameObject* g) { return g->AddComponent<Recorder>(); }

  void steps(int n) { engine->step(n); }

  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
};

using fixtures::expectNear;

}  // namespace physics_test
