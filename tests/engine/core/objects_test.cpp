// Objects, searches, references, destruction, lifecycle order, hierarchy and copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/active_link.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

using fixtures::expectNear;

// Exercises the scene object API through a live engine: the tests build small object trees, act on
// them, step frames where a result depends on the frame's end or on its hooks, and compare the
// outcome. Small behaviours declared between the tests serve as probes: they count or record their
// own hook calls, spawn and destroy objects, or hold references for a copy to remap. Destroyed
// objects go at the end of a frame, so tests step before they expect a reference to be empty.
// Where refused or failing calls are checked, a log capture opened just before them counts the
// errors.
class ObjectsTest : public fixtures::EngineTest {};

// ---- finding ----

TEST_F(ObjectsTest, FindSkipsInactiveObjectsAndFollowsSceneOrder) {
  GameObject* a = make("Root A");
  GameObject* hidden = make("Target", a);
  GameObject* b = make("Root B");
  // Scene order is depth first: Root A with its hidden Target, then Root B, Mid and this Target,
  // then the root-level Target made last.
  GameObject* deep = make("Target", make("Mid", b));
  GameObject* later = make("Target");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), deep);
  // Switches off Mid, not the Target below it, so the search has to judge an object by its parents
  // too and not by its own flag alone.
  deep->transform().parent()->gameObject().SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), later);
  hidden->SetActive(true);
  EXPECT_EQ(GameObject::Find("Target"), hidden);
  EXPECT_EQ(GameObject::Find("target"), nullptr);  // exact names only
}

// Builds an engine per case instead of using the fixture, because checkFinds is passed in the
// config at construction.
TEST(FindCheckTest, CheckedFindsReportANameOrTagThatTwoActiveObjectsAnswer) {
  struct Case {
    bool check;
    bool secondActive;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {true, true, {"name \"Ball\"", "tag \"Goal\""}},
      {true, false, {}},   // an inactive twin is no rival
      {false, true, {}},   // unchecked finds stop at the first
  };
  for (const Case& c : cases) {
    EngineConfig cfg;
    cfg.checkFinds = c.check;
    Engine engine(cfg);
    engine.createEmptyScene("Test");
    GameObject* first = GameObject::Create("Ball");
    GameObject* second = GameObject::Create("Ball");
    GameObject::Create("Only");
    first->tag = second->tag = "Goal";
    second->SetActive(c.secondActive);
    // Opened after the objects are set up, so the error count below covers the finds alone.
    Log::Capture cap;
    // Asks the same three finds three times without stepping the engine. With checks on and both
    // twins active that makes six ambiguous answers but two reports, one for the name and one for
    // the tag; "Only" has a single holder and is not reported.
    for (int frame = 0; frame < 3; ++frame) {  // reported once, however often it is asked
      EXPECT_EQ(GameObject::Find("Ball"), first);
      EXPECT_EQ(GameObject::FindWithTag("Goal"), first);
      EXPECT_NE(GameObject::Find("Only"), nullptr);
    }
    EXPECT_EQ(engine.ambiguousFinds(), c.reported) << c.check << c.secondActive;
    EXPECT_EQ(cap.count(LogLevel::Error), static_cast<int>(c.reported.size()));
  }
}

// The kept object is made first, so plain creation order would return it; finding the second one
// shows that objects kept across loads are searched after the scene's own.
TEST_F(ObjectsTest, ObjectsKeptAcrossLoadsComeAfterTheScenesOwn) {
  GameObject* kept = make("Same");
  DontDestroyOnLoad(kept);
  GameObject* own = make("Same");
  EXPECT_EQ(GameObject::Find("Same"), own);
}

TEST_F(ObjectsTest, TransformFindWalksChildrenIncludingInactiveOnes) {
  GameObject* root = make("Root");
  GameObject* a = make("a", root);
  GameObject* b1 = make("b", a);
  // A second child with the same name: the path lookup must settle on the first sibling, b1.
  make("b", a);
  a->SetActive(false);
  EXPECT_EQ(root->transform().Find("a/b"), &b1->transform());
  EXPECT_EQ(root->transform().Find("a"), &a->transform());
  EXPECT_EQ(root->transform().Find("b"), nullptr);  // direct children only
  EXPECT_EQ(root->transform().Find("a/c"), nullptr);
}

TEST_F(ObjectsTest, TagSearchesUseSceneOrderAndSkipInactive) {
  GameObject* p = make("P");
  GameObject* x = make("x", p);
  GameObject* y = make("y");
  GameObject* z = make("z", p);
  // Tagged objects were made in the order x, y, z, but x and z are both children of P, which
  // precedes y among the roots. The expected order is therefore x, z, y.
  for (GameObject* g : {x, y, z}) g->tag = "Player";
  EXPECT_EQ(GameObject::FindWithTag("Player"), x);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{x, z, y}));
  x->SetActive(false);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{z, y}));
}

// ---- references and failures ----

class Holder : public Behaviour {
  ENG_COMPONENT(Holder)
  Ref<GameObject> target;
  int updates = 0;
  void Update() override {
    // Counted before the dereference, so an Update that throws still adds one; the test relies on
    // this to see that the hook keeps being called.
    ++updates;
    target->name = "touched";  // throws once the target is gone
  }
};

TEST_F(ObjectsTest, DestroyedRefIsNullAndDereferenceIsLoggedAndSurvived) {
  GameObject* t = make("Target");
  auto* h = make("Holder")->AddComponent<Holder>();
  h->target = t;
  // Gives the reference the label that the missing-reference message quotes.
  h->target.named("target");
  engine->step(1);
  EXPECT_EQ(t->name, "touched");
  Destroy(t);
  EXPECT_TRUE(h->target);  // gone only at the end of the frame
  engine->step(1);
  EXPECT_FALSE(h->target);
  EXPECT_TRUE(h->target == nullptr);
  EXPECT_THROW(*h->target, MissingReference);
  Log::Capture cap;
  engine->step(3);
  // One update before Destroy, one in the frame at whose end the target goes, and three that
  // throw: 1 + 1 + 3 = 5.
  EXPECT_EQ(h->updates, 5);  // the engine went on
  EXPECT_TRUE(cap.contains("Holder on 'Holder' in Update: missing reference: GameObject 'target' is none", LogLevel::Error));
}

// ---- creation and destruction during calls ----

class Spawner : public Behaviour {
  ENG_COMPONENT(Spawner)
  int frame = 0;
  std::vector<Ref<GameObject>> made;
  void Update() override {
    ++frame;
    GameObject* g = GameObject::Create("spawn" + std::to_string(frame));
    g->AddComponent<Spawner>();  // a spawner that spawns: each gets its first Update next frame
    made.push_back(g);
    // Destroys the object made two frames earlier, first in frame 3 with index 0. The size test
    // comes first because size() is unsigned and size() - 3 would wrap below three; the Ref test
    // skips an object that is already gone.
    if (made.size() > 2 && made[made.size() - 3]) Destroy(made[made.size() - 3]);
  }
};

TEST_F(ObjectsTest, CreatingAndDestroyingInsideUpdateIsSafe) {
  auto* s = make("S")->AddComponent<Spawner>();
  engine->step(6);
  EXPECT_EQ(s->frame, 6);
  // One object is added per frame, so after six steps index 5 is the one made in the last frame.
  auto* newest = s->made[5].get();  // made this frame: no Update yet
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->GetComponent<Spawner>()->frame, 0);
}

class RoutineSpawner : public Behaviour {
  ENG_COMPONENT(RoutineSpawner)
  int made = 0;
  // Started by the test on the first object alone; the components added to the temporary objects
  // do not start it themselves. The owner asks for its own delayed destruction on each pass, so
  // the routine must cope with its object going while it is suspended.
  Routine churn() {
    for (int i = 0; i < 20; ++i) {
      GameObject* g = GameObject::Create("tmp");
      g->AddComponent<RoutineSpawner>();
      ++made;
      co_await NextFrame();
      Destroy(g);
      Destroy(&gameObject(), 0.2f);  // destroying itself later
    }
  }
};

TEST_F(ObjectsTest, CreatingAndDestroyingInsideARoutineIsSafe) {
  GameObject* g = make("R");
  auto* r = g->AddComponent<RoutineSpawner>();
  // A Ref is kept because the raw pointer must not be used once the object has destroyed itself.
  Ref<GameObject> ref(g);
  r->StartCoroutine(r->churn());
  engine->runFor(1.0);
  EXPECT_FALSE(ref);
  // The routine makes a new temporary object before it waits again, so one can be left behind when
  // the owner goes. The bound allows for that but not for a pile of undestroyed ones.
  EXPECT_LT(scene->objectCount(), 3);
}

// ---- lifecycle order ----

std::vector<std::string>* gOrder = nullptr;

// Early, Late and Plain append to the vector gOrder points at, without a null check. A test must
// set the pointer before any of their hooks can run and clear it before its local vector goes out
// of scope.
class Early : public Behaviour {
  ENG_COMPONENT(Early)
  static constexpr int executionOrder = -10;
  void Awake() override { gOrder->push_back("Early.Awake"); }
  void Start() override { gOrder->push_back("Early.Start"); }
  void Update() override { gOrder->push_back("Early.Update"); }
};
class Late : public Behaviour {
  ENG_COMPONENT(Late)
  static constexpr int executionOrder = 10;
  void Awake() override { gOrder->push_back("Late.Awake"); }
  void OnEnable() override { gOrder->push_back("Late.OnEnable"); }
  void Start() override { gOrder->push_back("Late.Start"); }
  void Update() override { gOrder->push_back("Late.Update"); }
};
// Declares no executionOrder; the expected lists place it between Early at -10 and Late at 10.
class Plain : public Behaviour {
  ENG_COMPONENT(Plain)
  void Start() override { gOrder->push_back("Plain.Start"); }
  void Update() override { gOrder->push_back("Plain.Update"); }
};

TEST_F(ObjectsTest, StartRunsBeforeTheFirstUpdateInExecutionOrder) {
  std::vector<std::string> order;
  gOrder = &order;
  // The objects are made in the order Late, Plain, Early, the reverse of their execution order, so
  // hooks that merely followed creation order would fail the check.
  engine->registry().add("Order", 5, [](Scene&) {
    GameObject::Create("1")->AddComponent<Late>();
    GameObject::Create("2")->AddComponent<Plain>();
    GameObject::Create("3")->AddComponent<Early>();
  });
  ASSERT_TRUE(engine->loadSceneNow("Order"));
  // Awake and OnEnable run while the scene is being built, in creation order: Late gets both
  // before Early exists. Execution order shows only in Start and Update, and no Start has run yet.
  EXPECT_EQ(order, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Early.Awake"}));
  order.clear();
  engine->step(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Early.Start", "Plain.Start", "Late.Start", "Early.Update",
                                             "Plain.Update", "Late.Update"}));
  gOrder = nullptr;
}

TEST_F(ObjectsTest, InactiveObjectsAwakeWhenFirstActivated) {
  std::vector<std::string> order;
  gOrder = &order;
  GameObject* g = make("G");
  g->SetActive(false);
  // Added to an inactive object, so Awake is held back; activation then runs Awake before
  // OnEnable.
  g->AddComponent<Late>();
  EXPECT_TRUE(order.empty());
  g->SetActive(true);
  EXPECT_EQ(order, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  gOrder = nullptr;
}

// ---- hierarchy ----

TEST_F(ObjectsTest, SetParentKeepsTheWorldPoseUnderAScaledRotatedParent) {
  GameObject* parent = make("Parent");
  parent->transform().setPosition({1, 2, 3});
  parent->transform().setRotation(Quaternion::Euler(0, 90, 30));
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* child = make("Child");
  child->transform().setPosition({4, -1, 7});
  child->transform().setRotation(Quaternion::Euler(10, 20, 30));
  // The world pose is taken before parenting, since it is what SetParent must preserve by
  // recomputing the local values.
  Vector3 wp = child->transform().position();
  Quaternion wr = child->transform().rotation();
  child->transform().SetParent(&parent->transform());
  expectNear(child->transform().position(), wp);
  EXPECT_LT(Quaternion::Angle(child->transform().rotation(), wr), 0.01f);
  expectNear(child->transform().lossyScale(), {1, 1, 1});
  // The child keeps world scale 1 under a parent of scale 2, so its local scale becomes 1 / 2 =
  // 0.5.
  expectNear(child->transform().localScale(), {0.5f, 0.5f, 0.5f});
  // Without keeping the pose the local values stay as they were.
  GameObject* other = make("Other");
  other->transform().setLocalPosition({1, 0, 0});
  other->transform().SetParent(&parent->transform(), false);
  expectNear(other->transform().localPosition(), {1, 0, 0});
  expectNear(other->transform().position(), parent->transform().TransformPoint({1, 0, 0}));
}

TEST_F(ObjectsTest, EulerAnglesFollowZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 60, 45);
  // Quaternion products apply from right to left: roll by 45 about forward, then pitch by 30 about
  // right, then yaw by 60 about up.
  Quaternion manual = Quaternion::AngleAxis(60, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(45, Vector3::forward());
  EXPECT_LT(Quaternion::Angle(q, manual), 1e-3f);
  expectNear(q.eulerAngles(), {30, 60, 45}, 1e-2f);
  expectNear(Quaternion::Euler(-20, 0, 0).eulerAngles(), {340, 0, 0}, 1e-2f);  // pitch lies in [0, 360)
  GameObject* g = make("G");
  g->transform().setEulerAngles({0, 90, 0});
  // A yaw of 90 degrees turns forward from +z to +x.
  expectNear(g->transform().forward(), {1, 0, 0});
  // A zero vector gives no direction to look in; the result must leave forward at +z rather than
  // produce NaN.
  expectNear(Quaternion::LookRotation(Vector3::zero()) * Vector3::forward(), {0, 0, 1});
}

TEST_F(ObjectsTest, ParentingUnderOwnChildIsRefused) {
  GameObject* a = make("A");
  GameObject* b = make("B", a);
  Log::Capture cap;
  // Accepting this would close a cycle, A under B under A, and any walk up the parents would never
  // end. The refusal leaves A a root and logs one error.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

// A linked object far from the link's hierarchy shows and hides with it: hiding the link's
// parent, the link's own object, or switching the link off.
TEST_F(ObjectsTest, ActiveLinkShowsAndHidesItsObjectsWithItsOwn) {
  GameObject* car = make("Car", make("Grid"));
  GameObject* panel = make("Panel", make("HUD"));
  auto* link = car->AddComponent<ActiveLink>();
  link->linked.emplace_back(panel);
  struct Step {
    std::function<void()> act;
    bool shown;
  };
  // The steps run in order on the same objects, in off and on pairs; each one starts from the
  // state the one before it left.
  const Step steps[] = {
      {[&] { car->SetActive(false); }, false},
      {[&] { car->SetActive(true); }, true},
      {[&] { car->transform().parent()->gameObject().SetActive(false); }, false},
      {[&] { car->transform().parent()->gameObject().SetActive(true); }, true},
      {[&] { link->setEnabled(false); }, false},
      {[&] { link->setEnabled(true); }, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    // Reads the panel's own flag: it has no ancestor in common with the car, so the link must
    // switch the panel itself.
    EXPECT_EQ(panel->activeSelf(), steps[i].shown) << "step " << i;
  }
  Destroy(panel);
  // Destruction takes effect at the end of a frame, so a step is needed before the linked
  // reference is empty.
  engine->step(1);
  car->SetActive(false);  // a linked object already gone is skipped
  EXPECT_FALSE(car->activeSelf());
}

// ---- copies ----

class Link : public Behaviour {
  ENG_COMPONENT(Link)
  int value = 0;
  Ref<GameObject> inside;
  Ref<Link> peer;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> list;
  // Tells whether fields are copied before Awake. The original has 1; its copy takes over that 1
  // and its own Awake makes it 2. In the opposite order the copy would end at 1.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST_F(ObjectsTest, InstantiateDeepCopiesAndRemapsInternalReferences) {
  GameObject* outside = make("Outside");
  GameObject* root = make("Prefab");
  GameObject* arm = make("Arm", root);
  GameObject* hand = make("Hand", arm);
  hand->tag = "Hand";
  hand->layer = 3;
  hand->SetActive(false);
  arm->transform().setLocalPosition({0, 1, 0});
  auto* l = root->AddComponent<Link>();
  auto* armLink = arm->AddComponent<Link>();
  l->value = 42;
  l->inside = hand;
  l->peer = armLink;
  l->outside = outside;
  // Mixes a transform inside the copied tree with one outside it: the first entry must point into
  // the copy, the second must stay as it is, inside a vector just as in single fields.
  l->list = {&arm->transform(), &outside->transform()};

  GameObject* copy = Instantiate(*root, Vector3{5, 0, 0}, Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Prefab(Clone)");
  auto* cl = copy->GetComponent<Link>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->value, 42);
  EXPECT_EQ(cl->awakes, l->awakes + 1);  // field copied, then Awake ran inside the call
  Transform* carm = copy->transform().Find("Arm");
  ASSERT_NE(carm, nullptr);
  // Hand was inactive when copied, and the path lookup still reaches inactive children.
  Transform* chand = copy->transform().Find("Arm/Hand");
  ASSERT_NE(chand, nullptr);
  EXPECT_EQ(cl->inside.get(), &chand->gameObject());
  EXPECT_EQ(cl->peer.get(), carm->GetComponent<Link>());
  EXPECT_EQ(cl->outside.get(), outside);
  EXPECT_EQ(cl->list[0].get(), carm);
  EXPECT_EQ(cl->list[1].get(), &outside->transform());
  EXPECT_EQ(chand->gameObject().tag, "Hand");
  EXPECT_EQ(chand->gameObject().layer, 3);
  EXPECT_FALSE(chand->gameObject().activeSelf());
  // The position passed to Instantiate becomes the copied root's, and Arm keeps its local offset:
  // (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
  expectNear(carm->position(), {5, 1, 0});
  // The original is untouched.
  EXPECT_EQ(l->inside.get(), hand);
  EXPECT_EQ(root->name, "Prefab");
}

// ---- calls by name ----

class Target : public Behaviour {
  ENG_COMPONENT(Target)
  int page = -1;
  float speed = 0;
  std::string text;
  GameObject* pressed = nullptr;
  // Makes these methods callable by name. The parameter type of each decides how an Arg is
  // converted: the text "3" becomes an int for openPage, and the number 12 becomes text for say.
  static void registerMethods(MethodTable& m) {
    m.method("openPage", &Target::openPage);
    m.method("setSpeed", &Target::setSpeed);
    m.method("say", &Target::say);
    m.method("press", &Target::press);
  }
  void openPage(int p) { page = p; }
  void setSpeed(float s) { speed = s; }
  void say(const std::string& s) { text = s; }
  void press(GameObject* g) { pressed = g; }
};

TEST_F(ObjectsTest, CallsByNameParseDecimalTextAndIgnoreUnknownNames) {
  GameObject* g = make("G");
  auto* t = g->AddComponent<Target>();
  EXPECT_TRUE(t->CallByName("openPage", Arg("3")));
  EXPECT_EQ(t->page, 3);
  EXPECT_TRUE(t->CallByName("setSpeed", Arg("0.75")));
  EXPECT_FLOAT_EQ(t->speed, 0.75f);
  EXPECT_TRUE(t->CallByName("say", Arg(12)));
  EXPECT_EQ(t->text, "12");
  // Goes through the object instead of the component, and passes an object pointer, which needs no
  // text conversion.
  g->SendMessage("press", Arg(g));
  EXPECT_EQ(t->pressed, g);
  Log::Capture cap;
  // An unknown name is reported by the return value alone, without an error; an argument that
  // cannot be converted is an error, as the next call shows.
  EXPECT_FALSE(t->CallByName("noSuchMethod"));
  EXPECT_EQ(cap.count(LogLevel::Error), 0);
  t->CallByName("openPage", Arg("three"));  // refused, logged, value kept
  EXPECT_EQ(t->page, 3);
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

TEST_F(ObjectsTest, InvokeAndInvokeRepeatingUseScaledTime) {
  GameObject* g = make("G");
  auto* t = g->AddComponent<Target>();
  t->page = 0;
  t->Invoke("openPage", 0.5f);  // no argument: refused, logged
  struct Counter : Behaviour {
    ENG_COMPONENT(Counter)
    int n = 0;
    static void registerMethods(MethodTable& m) { m.method("tick", &Counter::tick); }
    void tick() { ++n; }
  };
  auto* c = g->AddComponent<Counter>();
  c->InvokeRepeating("tick", 0.5f, 0.25f);
  // The first call comes after 0.5 s and the others 0.25 s apart. The extra 0.01 s lets the call
  // at 1.0 happen, while the one at 1.25 stays out of reach.
  engine->runFor(1.01);
  EXPECT_EQ(c->n, 3);  // 0.5, 0.75, 1.0
  c->CancelInvoke("tick");
  engine->runFor(1.0);
  // Without the cancel, another second would have brought the calls due from 1.25 on.
  EXPECT_EQ(c->n, 3);
}

// ---- random ----

TEST_F(ObjectsTest, RandomRangesAndSeeding) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    // The integer range leaves out its upper end, so 0 to 3 gives 0, 1 or 2. The count of 2s below
    // makes sure the highest allowed value does turn up.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    first.push_back(v);
  }
  EXPECT_NE(std::count(first.begin(), first.end(), 2), 0);
  Random::InitState(7);
  // The same seed must replay the same 200 values, in order.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
  // An empty range returns its lower end instead of failing, for instance on a modulo by zero.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    // Unlike the integer form, the float range may return its upper end.
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f);
}

TEST_F(ObjectsTest, HsvColoursConvertAndDrawOpaque) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue is a fraction of a full turn: 0 is red, 1/3 green, 2/3 blue, with the mixed colours
  // halfway between. Saturation 0 ignores the hue and gives a grey of the value, here 0.5; value 0
  // gives black.
  const Case cases[] = {
      {0, 1, 1, {1, 0, 0, 1}},        {1.0f / 3, 1, 1, {0, 1, 0, 1}}, {2.0f / 3, 1, 1, {0, 0, 1, 1}},
      {1.0f / 6, 1, 1, {1, 1, 0, 1}}, {0.5f, 1, 1, {0, 1, 1, 1}},     {5.0f / 6, 1, 1, {1, 0, 1, 1}},
      {0.25f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}}, {1.0f, 1, 1, {1, 0, 0, 1}},  // hue wraps
      {0.7f, 1, 0, {0, 0, 0, 1}},     {NAN, 1, 1, {1, 0, 0, 1}},      // NaN hue reads as red
  };
  for (const Case& c : cases) {
    Color got = Color::HSVToRGB(c.h, c.s, c.v);
    // Compared with a tolerance because hues such as 1/3 have no exact float form.
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5f) << c.h;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5f) << c.h;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5f) << c.h;
    EXPECT_EQ(got.a, 1.0f);
  }
  Random::InitState(3);
  Color first = Random::ColorHSV();
  for (int i = 0; i < 100; ++i) {
    Color c = Random::ColorHSV();
    for (float ch : {c.r, c.g, c.b}) {
      ASSERT_GE(ch, 0.0f);
      ASSERT_LE(ch, 1.0f);
    }
    ASSERT_EQ(c.a, 1.0f);
  }
  Random::InitState(3);
  // Reseeding must give back the very same first colour, so this comparison is exact.
  EXPECT_EQ(Random::ColorHSV(), first);
}

}  // namespace
