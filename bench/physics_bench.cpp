// The ragdoll soccer load: four ragdolls of 11 capsules and 10 character joints each and a
// ball on a ground box, 6,000 steps at 50 Hz, once through the engine's components (with
// contact derivation and dispatch) and once on bare Bullet, to show the engine's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/eng.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vector3;

// With Dt this makes 6,000 x 0.02 s = 120 s of simulated time. Both benchmarks and report() read
// the same constants, so a change here keeps the two runs comparable.
constexpr int Steps = 6000;
constexpr float Dt = 0.02f;
constexpr int Ragdolls = 4;
constexpr float Spacing = 2.0f;

// ---- the ragdoll, as data ----
struct Part {
  const char* name;
  // An index into Body, which must be lower than the part's own: the build loops read
  // parts[parent] while still filling that array, so a parent listed later would give a null
  // pointer.
  int parent;     // -1 for the pelvis
  Vector3 pos;    // centre, relative to the ragdoll's feet
  Vector3 joint;  // where it hangs from its parent
  float radius, height, mass;
  int axis;       // capsule direction: 0 = x, 1 = y
};

constexpr std::array<Part, 11> Body = {{
    {"Pelvis", -1, {0, 1.0f, 0}, {}, 0.15f, 0.40f, 3.0f, 0},
    {"Spine", 0, {0, 1.35f, 0}, {0, 1.15f, 0}, 0.15f, 0.50f, 3.0f, 1},
    {"Head", 1, {0, 1.78f, 0}, {0, 1.62f, 0}, 0.12f, 0.30f, 1.5f, 1},
    {"UpperLegL", 0, {-0.12f, 0.68f, 0}, {-0.12f, 0.92f, 0}, 0.08f, 0.45f, 1.5f, 1},
    {"LowerLegL", 3, {-0.12f, 0.25f, 0}, {-0.12f, 0.46f, 0}, 0.07f, 0.45f, 1.0f, 1},
    {"UpperLegR", 0, {0.12f, 0.68f, 0}, {0.12f, 0.92f, 0}, 0.08f, 0.45f, 1.5f, 1},
    {"LowerLegR", 5, {0.12f, 0.25f, 0}, {0.12f, 0.46f, 0}, 0.07f, 0.45f, 1.0f, 1},
    {"UpperArmL", 1, {-0.36f, 1.52f, 0}, {-0.2f, 1.52f, 0}, 0.06f, 0.34f, 0.8f, 0},
    {"LowerArmL", 7, {-0.68f, 1.52f, 0}, {-0.53f, 1.52f, 0}, 0.05f, 0.32f, 0.6f, 0},
    {"UpperArmR", 1, {0.36f, 1.52f, 0}, {0.2f, 1.52f, 0}, 0.06f, 0.34f, 0.8f, 0},
    {"LowerArmR", 9, {0.68f, 1.52f, 0}, {0.53f, 1.52f, 0}, 0.05f, 0.32f, 0.6f, 0},
}};

// The joint limits every part uses (degrees): twist low/high, swing 1, swing 2.
constexpr float LowTwist = -20, HighTwist = 70, Swing1 = 40, Swing2 = 40;

// Centres the row on x = 0: four ragdolls stand at x = -3, -1, 1 and 3. The arms reach 0.84 to
// each side, so neighbours start 0.32 apart. The 0.02 lift leaves the lower legs 0.045 above the
// ground at the start.
Vector3 origin(int ragdoll) { return {(ragdoll - (Ragdolls - 1) * 0.5f) * Spacing, 0.02f, 0}; }

void report(benchmark::State& state) {
  // Three iterations count as 18,000 items.
  state.SetItemsProcessed(state.iterations() * Steps);
  // Seconds per step (printed with its unit prefix, e.g. "240u").
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(Steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- through the engine ----
void BM_RagdollEngine(benchmark::State& state) {
  for (auto _ : state) {
    // World building and teardown stay outside the timing; each iteration starts from the same
    // fresh pose.
    state.PauseTiming();
    eng::EngineConfig cfg;
    cfg.fixedFrameSeconds = Dt;
    auto engine = std::make_unique<eng::Engine>(cfg);
    engine->createEmptyScene("Bench", 0);
    eng::GameObject* ground = eng::GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the level the
    // ragdolls' feet are measured from.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {40, 1, 40};
    for (int r = 0; r < Ragdolls; ++r) {
      std::array<eng::Rigidbody*, Body.size()> parts{};
      for (size_t i = 0; i < Body.size(); ++i) {
        const Part& p = Body[i];
        eng::GameObject* g = eng::GameObject::Create(p.name);
        g->transform().setPosition(origin(r) + p.pos);
        auto* c = g->AddComponent<eng::CapsuleCollider>();
        c->radius = p.radius;
        c->height = p.height;
        c->direction = p.axis;
        parts[i] = g->AddComponent<eng::Rigidbody>();
        parts[i]->setMass(p.mass);
        // The pelvis is the root and gets no joint, which leaves 10 joints for 11 parts.
        if (p.parent < 0) continue;
        auto* j = g->AddComponent<eng::CharacterJoint>();
        // No part is rotated at the start, so a plain subtraction gives the anchor in the part's
        // own frame: for the head 1.62 - 1.78 = -0.16.
        j->anchor = p.joint - p.pos;
        j->setConnectedBody(parts[static_cast<size_t>(p.parent)]);
        j->setLowTwistLimit({LowTwist, 0, 0});
        j->setHighTwistLimit({HighTwist, 0, 0});
        j->setSwing1Limit({Swing1, 0, 0});
        j->setSwing2Limit({Swing2, 0, 0});
      }
    }
    eng::GameObject* ball = eng::GameObject::Create("Ball");
    // The ball starts above the left lower arm of the ragdoll at x = 1, which spans x = 0.16 to
    // 0.48.
    ball->transform().setPosition({0.3f, 3, 0});
    ball->AddComponent<eng::SphereCollider>()->radius = 0.11f;
    ball->AddComponent<eng::Rigidbody>()->setMass(0.4f);
    state.ResumeTiming();

    engine->step(Steps);

    state.PauseTiming();
    benchmark::DoNotOptimize(ball->transform().position());
    engine.reset();
    state.ResumeTiming();
  }
  report(state);
}

// ---- on bare Bullet, the same bodies, shapes, joints and settings ----
struct BareWorld {
  // Declaration order matters: the dispatcher and the world take the addresses of members above
  // them, so those must be constructed first and destroyed last.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  btCollisionObject ground;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents, so this is the same 40 x 1 x 40 box as in the engine run.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)));
    ground.setCollisionShape(shapes.back().get());
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
  }
  // The world holds only raw pointers, and the vectors are destroyed before it, so everything is
  // taken out here first, joints before the bodies they link.
  ~BareWorld() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
  }
  // Takes ownership of the shape and keeps the body. The returned pointer stays valid when the
  // vectors grow, because only the unique_ptrs move.
  btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 pos) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape.get(), inertia);
    auto b = std::make_unique<btRigidBody>(ci);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z)));
    b->setDamping(0, 0.05f);
    // Bodies that come to rest would otherwise fall asleep and make the later steps cheaper.
    b->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.get());
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }
};

void BM_RagdollBareBullet(benchmark::State& state) {
  constexpr float D = eng::Mathf::Deg2Rad;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<BareWorld>();
    for (int r = 0; r < Ragdolls; ++r) {
      std::array<btRigidBody*, Body.size()> parts{};
      for (size_t i = 0; i < Body.size(); ++i) {
        const Part& p = Body[i];
        // Bullet's capsule height leaves out the two end caps, while Part::height includes them:
        // the pelvis gives 0.40 - 2 x 0.15 = 0.10. A part's height must therefore be at least
        // twice its radius.
        float len = p.height - 2 * p.radius;
        std::unique_ptr<btCollisionShape> shape;
        if (p.axis == 0) shape = std::make_unique<btCapsuleShapeX>(p.radius, len);
        else shape = std::make_unique<btCapsuleShape>(p.radius, len);
        parts[i] = w->add(std::move(shape), p.mass, origin(r) + p.pos);
        if (p.parent < 0) continue;
        const Part& q = Body[static_cast<size_t>(p.parent)];
        // The same joint point seen from the part and from its parent: for the head a.y = -0.16
        // and b.y = 1.62 - 1.35 = 0.27, both meeting at 1.62.
        Vector3 a = p.joint - p.pos, b = p.joint - q.pos;
        auto j = std::make_unique<btGeneric6DofSpring2Constraint>(
            *parts[i], *parts[static_cast<size_t>(p.parent)], btTransform(btQuaternion::getIdentity(), btVector3(a.x, a.y, a.z)),
            btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)), RO_XYZ);
        // Equal lower and upper limits lock the three linear axes, so the parts can only turn
        // about the joint.
        j->setLinearLowerLimit(btVector3(0, 0, 0));
        j->setLinearUpperLimit(btVector3(0, 0, 0));
        j->setAngularLowerLimit(btVector3(LowTwist * D, -Swing1 * D, -Swing2 * D));
        j->setAngularUpperLimit(btVector3(HighTwist * D, Swing1 * D, Swing2 * D));
        // True turns off collision between the two linked bodies. Neighbours overlap by design, as
        // the spine's lower end at 1.10 lies inside the pelvis, whose top is at 1.15, and contacts
        // would fight the joint.
        w->world.addConstraint(j.get(), true);
        w->joints.push_back(std::move(j));
      }
    }
    btRigidBody* ball = w->add(std::make_unique<btSphereShape>(0.11f), 0.4f, {0.3f, 3, 0});
    state.ResumeTiming();

    // Zero substeps makes Bullet advance by exactly one step of Dt per call, with no interpolation
    // or time carried over.
    for (int s = 0; s < Steps; ++s) w->world.stepSimulation(Dt, 0, Dt);

    state.PauseTiming();
    benchmark::DoNotOptimize(ball->getWorldTransform().getOrigin());
    // The world is freed while the timer is paused.
    w.reset();
    state.ResumeTiming();
  }
  report(state);
}

}  // namespace

BENCHMARK(BM_RagdollBareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RagdollEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
