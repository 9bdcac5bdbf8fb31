// Contact and trigger events, bounce combining, continuous detection and ray casts.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// Fixture for event tests. Recorders must be attached before the steps in which contacts begin, or
// the Enter is missed. The tests then compare folded(), which merges runs of the same event, or
// count() where the exact number matters.
class ContactsTest : public PhysicsTest {
 protected:
  // A ball resting on the floor, both listening.
  void restingBall() {
    floorObj = floor();
    floorLog = listen(floorObj);
    // The ball starts 0.05 m above its resting height, so 30 steps are plenty for it to land, and
    // both logs then hold an Enter and some Stays.
    ballObj = ball("Ball", {0, 0.3f, 0}, 0.25f);
    ballLog = listen(ballObj);
    steps(30);
  }
  // These stay null until a test or restingBall() fills them in.
  GameObject* floorObj = nullptr;
  GameObject* ballObj = nullptr;
  Recorder* floorLog = nullptr;
  Recorder* ballLog = nullptr;
};

// ---- sequences ----

TEST_F(ContactsTest, BallLandingOnTheFloorGetsEnterOnceThenStayEveryStep) {
  floorObj = floor();
  floorLog = listen(floorObj);
  ballObj = ball("Ball", {0, 1, 0}, 0.25f);
  ballLog = listen(ballObj);
  // The 0.75 m drop takes about 20 steps, and the rest are spent in contact. folded() makes the
  // comparison independent of just how many.
  steps(60);
  EXPECT_EQ(ballLog->folded(), (Events{"Enter Floor", "Stay Floor"}));
  EXPECT_EQ(floorLog->folded(), (Events{"Enter Ball", "Stay Ball"}));
  int stays = ballLog->count("Stay Floor");
  steps(10);
  EXPECT_EQ(ballLog->count("Stay Floor"), stays + 10) << "one stay per step while touching";
  EXPECT_EQ(floorLog->count("Stay Ball"), stays + 10);
  // Lifted off: one exit for both parties.
  ballObj->transform().setPosition({0, 5, 0});
  // The second step is there to catch a stray event: were anything sent after the exit, it would
  // be the last entry.
  steps(2);
  EXPECT_EQ(ballLog->events.back(), "Exit Floor");
  EXPECT_EQ(floorLog->events.back(), "Exit Ball");
  EXPECT_EQ(ballLog->count("Exit Floor"), 1);
  // An exit has no touching points left to report, so the recorder sees no contacts and a zero
  // point.
  EXPECT_EQ(ballLog->exitContacts, 0);
  EXPECT_EQ(ballLog->exitPoint, Vector3{});
}

TEST_F(ContactsTest, APassThroughATriggerGivesEnterStayExitToBothParties) {
  // The zero mass gives a volume without a body, and the last argument makes it a trigger.
  GameObject* goal = box("Goal", {0, 0, 0}, {1, 2, 2}, 0, true);
  Recorder* goalLog = listen(goal);
  ballObj = ball("Ball", {-3, 0, 0}, 0.25f);
  ballLog = listen(ballObj);
  auto* rb = ballObj->GetComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity({5, 0, 0});
  // 80 steps of 0.1 m take the ball from x = -3 to x = 5, well past the far side at 0.5.
  steps(80);
  EXPECT_EQ(ballLog->folded(), (Events{"TriggerEnter Goal", "TriggerStay Goal", "TriggerExit Goal"}));
  EXPECT_EQ(goalLog->folded(), (Events{"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball"}));
  // 1.5 m of overlap at 0.1 m a step: about 15 steps inside.
  EXPECT_NEAR(ballLog->count("TriggerStay Goal"), 14, 2);
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f) << "a trigger does not push";
}

// A body deep inside a volume keeps its last contacts without a narrow phase: it must still
// hear a stay on every step inside and its exit on the step it comes out, turned or not.
TEST_F(ContactsTest, ABodyCrossingALongTriggerHearsAStayEveryStepAndExitsWhereItLeaves) {
  // Yaw turns the 10 m side across the path at 90 degrees, so the reach is 5 + 0.5 = 5.5 unturned
  // and 2 + 0.5 = 2.5 turned.
  struct Case {
    float yaw;
    float reach;  // half the trigger's extent along the path plus the box's half
  };
  float lane = 0;  // each case far from the others
  for (const Case& c : {Case{0, 5.5f}, Case{90, 2.5f}}) {
    SCOPED_TRACE(c.yaw);
    // Objects of the first case are still in the world during the second; the 50 m offset keeps
    // them from touching.
    lane += 50;
    GameObject* zone = box("Zone", {0, 0, lane}, {10, 4, 4}, 0, true);
    zone->transform().setEulerAngles({0, c.yaw, 0});
    Recorder* zoneLog = listen(zone);
    GameObject* crate = box("Crate", {-8, 0, lane}, {1, 1, 1}, 1);
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});  // 0.1 m a step
    int enter = -1, exit = -1;
    // The loop ends at the first exit. The limit of 200 steps is 20 m of travel, while the longer
    // case needs about 135 steps.
    for (int step = 0; step < 200 && exit < 0; ++step) {
      steps(1);
      // Looking at the last entry alone is enough, because the log is read after every single
      // step. The empty check comes first since back() needs an element.
      const std::string last = zoneLog->events.empty() ? "" : zoneLog->events.back();
      if (enter < 0 && last == "TriggerEnter Crate") enter = step;
      if (exit < 0 && last == "TriggerExit Crate") exit = step;
    }
    EXPECT_EQ(zoneLog->folded(), (Events{"TriggerEnter Crate", "TriggerStay Crate", "TriggerExit Crate"}));
    // The enter step and the exit step send no stay of their own. Unturned, with enter near step
    // 25 and exit near step 135, that makes about 109.
    EXPECT_EQ(zoneLog->count("TriggerStay Crate"), exit - enter - 1) << "a stay on every step between";
    // The contacts reach a little past the shapes (Bullet's margin): the exit follows within a
    // few steps of the box clearing the volume, never before it.
    EXPECT_NEAR(enter, (8 - c.reach) / 0.1f, 1.5f);
    // From x = -8 the box clears the unturned volume after 13.5 m, or 135 steps, and the turned
    // one after 105. The half step taken off allows for rounding and step numbering.
    EXPECT_GE(exit, (8 + c.reach) / 0.1f - 0.5f);
    EXPECT_LE(exit, (8 + c.reach) / 0.1f + 3);
  }
}

TEST_F(ContactsTest, TeleportingOutOfATriggerGivesAnExitOnTheNextStep) {
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  Recorder* zoneLog = listen(zone);
  ballObj = ball("Ball", {0, 0, 0}, 0.25f);
  // Without gravity the ball stays put inside the zone, so the teleport is the only thing that can
  // end the overlap.
  ballObj->GetComponent<Rigidbody>()->setUseGravity(false);
  steps(5);
  ASSERT_EQ(zoneLog->folded(), (Events{"TriggerEnter Ball", "TriggerStay Ball"}));
  ballObj->transform().setPosition({20, 0, 0});
  // One step has to do: the jump skips the boundary entirely, so the exit cannot depend on seeing
  // the ball cross it.
  steps(1);
  EXPECT_EQ(zoneLog->events.back(), "TriggerExit Ball");
  steps(3);
  EXPECT_EQ(zoneLog->events.back(), "TriggerExit Ball") << "nothing more";
}

TEST_F(ContactsTest, ATriggerMovedByItsTransformOverARestingBodyReportsEntry) {
  restingBall();
  // At x = 10 the zone spans 9 to 11, clear of the ball at 0, and the empty log below confirms it.
  GameObject* zone = box("Zone", {10, 0.5f, 0}, {2, 2, 2}, 0, true);
  Recorder* zoneLog = listen(zone);
  steps(5);
  EXPECT_TRUE(zoneLog->events.empty());
  // The zone has no body and the ball does not move, so the entry has to be noticed from the
  // transform write alone. After one step there is an Enter and no Stay yet.
  zone->transform().setPosition({0, 0.5f, 0});
  steps(1);
  EXPECT_EQ(zoneLog->folded(), (Events{"TriggerEnter Ball"}));
  EXPECT_EQ(ballLog->count("TriggerEnter Zone"), 1);
}

TEST_F(ContactsTest, DisablingAColliderOrDeactivatingItsObjectEndsContactsWithoutExit) {
  restingBall();
  auto* col = ballObj->GetComponent<SphereCollider>();
  // With its collider off the ball would fall through the floor. Without gravity it stays where it
  // was, so switching the collider on again finds the two still touching.
  ballObj->GetComponent<Rigidbody>()->setUseGravity(false);
  col->setEnabled(false);
  steps(3);
  EXPECT_EQ(floorLog->count("Exit Ball"), 0);
  EXPECT_EQ(ballLog->count("Exit Floor"), 0);
  // The last entry is still the stay from before, although three steps have run.
  EXPECT_EQ(floorLog->events.back(), "Stay Ball") << "no events while disabled";
  col->setEnabled(true);
  steps(1);
  EXPECT_EQ(floorLog->events.back(), "Enter Ball") << "touching again is a new contact";
  ballObj->SetActive(false);
  steps(3);
  ballObj->SetActive(true);
  steps(1);
  EXPECT_EQ(floorLog->count("Exit Ball"), 0);
  // One from the landing, one from enabling the collider again and one from activating the object
  // again. None of the endings in between sent an exit.
  EXPECT_EQ(floorLog->count("Enter Ball"), 3);
}

TEST_F(ContactsTest, VelocitiesReadInEnterAreAfterTheSolve) {
  floor();
  ballObj = ball("Ball", {0, 2, 0}, 0.25f);
  ballLog = listen(ballObj);
  steps(60);
  ASSERT_EQ(ballLog->count("Enter Floor"), 1);
  // A fall of 1.75 m ends at about 5.9 m/s, so a velocity taken before the solve would be far
  // outside this tolerance.
  EXPECT_NEAR(ballLog->enterVelocity.y, 0, 0.3f) << "not the falling speed of about 6 m/s";
  // The normal in the ball's event points up, from the floor towards the ball.
  expectNear(ballLog->enterNormal, {0, 1, 0}, 1e-3f);
  EXPECT_NEAR(ballLog->enterPoint.y, 0, 0.08f);  // within the step's penetration
}

// ---- who hears it ----

TEST_F(ContactsTest, AChildColliderOfACompoundBodyIsNamedByItsBodysObject) {
  GameObject* arena = object("Arena", {});
  floorObj = object("Floor", {0, -0.5f, 0}, arena);
  floorObj->AddComponent<BoxCollider>()->size = {40, 1, 40};
  floorLog = listen(floorObj);
  // The slab spans y = 0.3 to 0.5. The foot starts just above it with its bottom at 0.6, falls
  // through, and ends with its top at 0.2, below the slab. That is why the trigger exit comes
  // before the floor contact.
  GameObject* zone = box("Zone", {0, 0.4f, 0}, {2, 0.2f, 2}, 0, true);
  Recorder* zoneLog = listen(zone);
  GameObject* root = object("Tank_1", {0, 1, 0});
  root->tag = "Player";
  root->AddComponent<Rigidbody>();
  Recorder* rootLog = listen(root);
  GameObject* foot = object("Foot", {0, 0.7f, 0}, root);
  foot->AddComponent<BoxCollider>()->size = {0.4f, 0.2f, 0.4f};
  Recorder* footLog = listen(foot);
  // Its lowest point is at 1.4 and the tank drops only 0.6 m, so the head stays above the slab and
  // adds no trigger events.
  GameObject* head = object("Head", {0, 1.6f, 0}, root);
  head->AddComponent<SphereCollider>()->radius = 0.2f;
  steps(60);
  // The floor hears the tank, not the part that touched it; the part stays the collider.
  EXPECT_EQ(floorLog->folded(), (Events{"Enter Tank_1", "Stay Tank_1"}));
  // The tag was set on the root alone, so Player must come from the body's object, while Foot is
  // the part that touched.
  EXPECT_EQ(floorLog->enterOther, (Party{"Tank_1", "Foot", "Player", "Tank_1", "Tank_1"}));
  // A collider without a body is named by its own object, not by its parent.
  EXPECT_EQ(footLog->folded(), (Events{"TriggerEnter Zone", "TriggerStay Zone", "TriggerExit Zone", "Enter Floor",
                                       "Stay Floor"}));
  // Arena, the floor's parent, does not appear: only a body further up would change the name.
  EXPECT_EQ(footLog->enterOther, (Party{"Floor", "Floor", "Untagged", "", "Floor"}));
  EXPECT_EQ(footLog->enterColliderObject, "Foot");
  // The full logs are compared here, not the folded ones, so the root must get each event as often
  // as the foot and in the same order.
  EXPECT_EQ(rootLog->events, footLog->events) << "the body's object hears its parts";
  EXPECT_EQ(rootLog->enterOther, footLog->enterOther);
  // Triggers still receive the collider itself.
  EXPECT_EQ(zoneLog->folded(), (Events{"TriggerEnter Foot", "TriggerStay Foot", "TriggerExit Foot"}));
}

// A handler that upsets the contact while its events are being handed out, in one of four ways. It
// acts on entry only, so a contact that went on or started again would show in heard.
class Remover : public Behaviour {
  ENG_COMPONENT(Remover)
  enum class What { DestroyOther, DeactivateSelf, DisableOther, Throw } what = What::DestroyOther;
  int heard = 0;  // enters only
  void OnTriggerEnter(Collider& other) override {
    // Counted before acting, so that the case that throws is counted too.
    ++heard;
    switch (what) {
      case What::DestroyOther: Destroy(&other.gameObject()); break;
      case What::DeactivateSelf: gameObject().SetActive(false); break;
      case What::DisableOther: other.setEnabled(false); break;
      case What::Throw: throw std::runtime_error("boom");
    }
  }
};

struct RemoveCase {
  Remover::What what;
  // The second behaviour is the Recorder, added after Remover so that it is due to hear the enter
  // after the damage is done.
  int zoneHears;       // events reaching the zone's second behaviour
  int ballHears;       // events reaching the ball
};

class HandlerRemovesTest : public ContactsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(HandlerRemovesTest, AHandlerMayDestroyOrDisableEitherSide) {
  GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto* remover = zone->AddComponent<Remover>();
  remover->what = GetParam().what;
  Recorder* zoneLog = listen(zone);
  ballObj = ball("Ball", {0, 0, 0}, 0.25f);
  ballObj->GetComponent<Rigidbody>()->setUseGravity(false);
  ballLog = listen(ballObj);
  // The raw pointer dangles once the ball is destroyed. The Ref turns false instead, so it can be
  // asked whether the ball is still there.
  Ref<GameObject> ballRef(ballObj);
  Log::Capture log;
  steps(5);
  EXPECT_EQ(remover->heard, 1) << "the handler ran once; the contact then ended";
  EXPECT_EQ(static_cast<int>(zoneLog->events.size()), GetParam().zoneHears);
  // ballLog sits on the ball and goes with it, so it may be read only while the ball exists.
  if (ballRef) {
    EXPECT_EQ(static_cast<int>(ballLog->events.size()), GetParam().ballHears);
  }
  if (GetParam().what == Remover::What::DestroyOther) {
    EXPECT_FALSE(ballRef);
  }
  if (GetParam().what == Remover::What::Throw) {
    EXPECT_TRUE(log.contains("OnTriggerEnter", LogLevel::Error));
  }
}

// In the first three cases the first enter is the end of the contact, and only the order of
// delivery decides who still hears it. With Throw all five steps count: one enter and four stays
// for each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerRemovesTest,
    ::testing::Values(RemoveCase{Remover::What::DestroyOther, 1, 0},    // the ball is gone before its turn
                      RemoveCase{Remover::What::DeactivateSelf, 0, 1},  // the zone hears nothing more
                      RemoveCase{Remover::What::DisableOther, 1, 0},    // the ball's contact has ended
                      RemoveCase{Remover::What::Throw, 5, 5}));  // logged; events go on

// ---- bounce ----

struct BounceCase {
  float ball, floor;
  PhysicMaterialCombine ballMode, floorMode;
  float expected;
};

class BounceTest : public ContactsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, ADroppedBallReboundsByTheCombinedBounciness) {
  const BounceCase& c = GetParam();
  GameObject* f = floor();
  auto floorMat = std::make_shared<PhysicMaterial>("floor");
  floorMat->bounciness = c.floor;
  floorMat->bounceCombine = c.floorMode;
  f->GetComponent<BoxCollider>()->setSharedMaterial(floorMat);
  ballObj = ball("Ball", {0, 2, 0}, 0.25f);
  // Changed in place through the reference, whereas the floor is handed a material that was filled
  // in beforehand.
  PhysicMaterial& m = ballObj->GetComponent<SphereCollider>()->material();
  m.bounciness = c.ball;
  m.bounceCombine = c.ballMode;
  auto* rb = ballObj->GetComponent<Rigidbody>();
  float impact = 0, rebound = 0;
  for (int i = 0; i < 60; ++i) {
    float before = rb->velocity().y;
    steps(1);
    // Gravity can only lower this velocity, so a rise of more than 1 m/s within one step has to be
    // the bounce.
    if (rb->velocity().y > before + 1) {  // the bounce step
      impact = -before;
      rebound = rb->velocity().y;
      break;
    }
    // Keeps the latest falling speed. Should no bounce come, the ball ends at rest and this drops
    // to about zero, so the check after the loop fails.
    impact = -rb->velocity().y;
  }
  // Shows that the ball hit at nearly its full 5.9 m/s, and keeps the division below away from
  // zero.
  ASSERT_GT(impact, 5);
  EXPECT_NEAR(rebound / impact, c.expected, 0.05f);
}

using PMC = PhysicMaterialCombine;
INSTANTIATE_TEST_SUITE_P(
    Combines, BounceTest,
    ::testing::Values(BounceCase{0.98f, 0, PMC::Average, PMC::Average, 0.49f},
                      BounceCase{0.98f, 0, PMC::Maximum, PMC::Average, 0.98f},
                      BounceCase{0.8f, 0.5f, PMC::Average, PMC::Minimum, 0.5f},
                      BounceCase{0.8f, 0.5f, PMC::Multiply, PMC::Average, 0.4f},
                      BounceCase{0.8f, 0.5f, PMC::Minimum, PMC::Multiply, 0.4f},  // multiply outranks minimum
                      BounceCase{0.9f, 0.9f, PMC::Average, PMC::Average, 0.9f}));

TEST_F(ContactsTest, ChangingASharedMaterialAtRunTimeChangesTheNextBounce) {
  GameObject* f = floor();
  auto mat = std::make_shared<PhysicMaterial>();
  f->GetComponent<BoxCollider>()->setSharedMaterial(mat);
  ballObj = ball("Ball", {0, 1, 0}, 0.25f);
  ballObj->GetComponent<SphereCollider>()->setSharedMaterial(mat);
  // Set after both colliders have the material, so the value has to be picked up from the shared
  // object and not from the moment it was assigned.
  mat->bounciness = 0.9f;
  auto* rb = ballObj->GetComponent<Rigidbody>();
  float best = 0;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    // The best upward speed stands for the bounce. The ball hits at about 3.8 m/s after some 20 of
    // the 40 steps, so the rebound falls inside the loop.
    best = std::max(best, rb->velocity().y);
  }
  EXPECT_GT(best, 3) << "it bounces";
  mat->bounciness = 0;
  // Height, velocity and best are all put back, so the second drop repeats the first and differs
  // only in the material.
  ballObj->transform().setPosition({0, 1, 0});
  rb->setVelocity({});
  best = 0;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    best = std::max(best, rb->velocity().y);
  }
  EXPECT_LT(best, 0.5f) << "it no longer does";
}

// ---- continuous detection ----

class FastBallTest : public ContactsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FastBallTest, AFastBallCannotPassThroughAThinWallOrAGoalTrigger) {
  bool trigger = GetParam();
  GameObject* wall = box(trigger ? "Goal" : "Wall", {5, 0, 0}, {0.2f, 4, 4}, 0, trigger);
  Recorder* wallLog = listen(wall);
  ballObj = ball("Ball", {0, 0, 0}, 0.15f, 0.4f);
  auto* rb = ballObj->GetComponent<Rigidbody>();
  rb->setUseGravity(false);
  // In steps of 2 m the ball's centre would go from x = 4 to x = 6, and with a radius of 0.15 it
  // would overlap the wall, at 4.9 to 5.1, in neither place. Testing the end positions alone would
  // miss it.
  rb->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
  rb->setVelocity({100, 0, 0});  // 2 m per step against 0.2 m of wall
  // Ten unhindered steps would reach x = 20, so the check against 5 cannot pass just because the
  // ball has not arrived yet.
  steps(10);
  if (trigger) {
    EXPECT_EQ(wallLog->count("TriggerEnter Ball"), 1);
  } else {
    EXPECT_LT(rb->position().x, 5) << "stopped by the wall";
    EXPECT_EQ(wallLog->count("Enter Ball"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(WallOrTrigger, FastBallTest, ::testing::Bool());

// ---- ray casts ----

TEST_F(ContactsTest, RaycastReturnsTheNearestSolidHitAndSkipsTriggers) {
  box("Zone", {0, 0, 3}, {4, 4, 1}, 0, true);
  box("Near", {0, 0, 6}, {2, 2, 2});
  box("Far", {0, 0, 10}, {2, 2, 2});
  GameObject* big = box("Scaled", {0, 5, 6}, {1, 1, 1});
  // The 1 m box doubles in size, which moves its front face from z = 5.5 to z = 5. The distance of
  // 5 checked below depends on that.
  big->transform().setLocalScale({2, 2, 2});
  // This box spans z = 1 to 2, ahead of everything else on the ray, and it is solid. Its layer
  // alone must keep it from being hit.
  box("Touch", {0, 0, 1.5f}, {1, 1, 1})->layer = UILayer;  // a UI touch area: never in the world
  RaycastHit hit;
  // No step has run since the boxes were made, so a ray cast has to see new and changed objects
  // straight away.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Near");
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  expectNear(hit.point, {0, 0, 5}, 1e-3f);
  expectNear(hit.normal, {0, 0, -1}, 1e-3f);
  // Near was made without a mass and so has no body; the collider is hit all the same.
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The nearest solid face is at 5, so a limit of 4.5 ends between the trigger and Near.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.5f)) << "beyond the limit";
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f) << "the collider takes its object's scale";
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Far");
}

// ---- shapes: how far each reaches along the world axes, read by rays from outside ----

struct ShapeCase {
  const char* name;
  void (*add)(GameObject&);
  Vector3 halfExtent;
};
// GoogleTest finds this by argument lookup when it prints a case, so it must stay in the namespace
// of ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ContactsTest, public ::testing::WithParamInterface<ShapeCase> {};

// One helper serves capsules and cylinders, since both have these three fields. The height is the
// full length, a capsule's round ends included, so each reaches 1.5 along its axis and 0.5 across.
template <class C>
void addRound(GameObject& g, int direction) {
  auto* c = g.AddComponent<C>();
  c->radius = 0.5f;
  c->height = 3;
  c->direction = direction;
}

TEST_P(ShapeTest, EachShapeReachesItsSizeAlongItsAxis) {
  GameObject* g = object("Shape", {});
  GetParam().add(*g);
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 dir;
    // The ray starts at +10 on this axis, as -1 * -10, and runs towards the origin. It stops at
    // the surface, so 10 minus the distance is the reach: a hit at 8.5 means 1.5.
    dir[axis] = -1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(dir * -10, dir, hit)) << GetParam().name << " axis " << axis;
    EXPECT_NEAR(10 - hit.distance, GetParam().halfExtent[axis], 0.02f) << GetParam().name << " axis " << axis;
  }
}

// Extents differ between axes wherever the shape allows, so a mixed-up axis shows. Directions
// outside 0 to 2 go to the nearest valid one: -1 acts as x and 7 as z.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"box", [](GameObject& g) { g.AddComponent<BoxCollider>()->size = {1, 2, 3}; }, {0.5f, 1, 1.5f}},
        ShapeCase{"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 0.75f; }, {0.75f, 0.75f, 0.75f}},
        ShapeCase{"capsule x", [](GameObject& g) { addRound<CapsuleCollider>(g, 0); }, {1.5f, 0.5f, 0.5f}},
        ShapeCase{"capsule y", [](GameObject& g) { addRound<CapsuleCollider>(g, 1); }, {0.5f, 1.5f, 0.5f}},
        ShapeCase{"capsule z", [](GameObject& g) { addRound<CapsuleCollider>(g, 2); }, {0.5f, 0.5f, 1.5f}},
        ShapeCase{"capsule below x", [](GameObject& g) { addRound<CapsuleCollider>(g, -1); }, {1.5f, 0.5f, 0.5f}},
        ShapeCase{"cylinder x", [](GameObject& g) { addRound<CylinderCollider>(g, 0); }, {1.5f, 0.5f, 0.5f}},
        ShapeCase{"cylinder z", [](GameObject& g) { addRound<CylinderCollider>(g, 2); }, {0.5f, 0.5f, 1.5f}},
        ShapeCase{"cylinder beyond z", [](GameObject& g) { addRound<CylinderCollider>(g, 7); }, {0.5f, 0.5f, 1.5f}}));

TEST_F(ContactsTest, RaycastNamesTheChildColliderAndItsBody) {
  GameObject* root = object("Car", {0, 0, 5});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->setIsKinematic(true);
  object("Hood", {0, 0, 4}, root)->AddComponent<BoxCollider>();
  object("Trunk", {0, 0, 6}, root)->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Hood");
  // The hit gives the child as the object but the body of its parent, so callers can reach both
  // the part and the whole.
  EXPECT_EQ(hit.rigidbody, rb);
  // From the other side the nearer part is Trunk, so the name follows the collider that was hit
  // and not the order in which the children were added.
  ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Trunk");
}

}  // namespace
}  // namespace physics_test
