// Chicken and Basketball on small hand-built yards: players, takeables (chickens or balls),
// the colours' zones with their release points and templates, and touches handed to the pawns.
#pragma once

#include <string>

#include "game/minigames/joystick/basketball_controller.h"
#include "game/minigames/joystick/chicken_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

namespace carrytest {

using game::joystick::BasketballController;
using game::joystick::CarryPawn;
using game::joystick::ChickenController;

// What tells the two games apart in a test.
template <class P>
struct Game;
// refs() gives the addresses of the controller's four seat slots in seat order, so player() can
// fill the right one with seat - 1. Pawns and takeables share one name prefix here.
template <>
struct Game<ChickenController> {
  static constexpr const char* prefix = "Chicken_";
  static constexpr const char* takeable = "Chicken_";
  static constexpr const char* tag = "Chickens_";
  static std::array<game::match::PawnRef<ChickenController>*, 4> refs(game::match::GameController& gc) {
    return {&gc.Chicken_1C, &gc.Chicken_2C, &gc.Chicken_3C, &gc.Chicken_4C};
  }
};
// Unlike the chickens, the balls have a name prefix different from that of the pawns.
template <>
struct Game<BasketballController> {
  static constexpr const char* prefix = "Basketball_";
  static constexpr const char* takeable = "BasketballBalls_";
  static constexpr const char* tag = "BasketballBalls_";
  static std::array<game::match::PawnRef<BasketballController>*, 4> refs(game::match::GameController& gc) {
    return {&gc.Basketball_1C, &gc.Basketball_2C, &gc.Basketball_3C, &gc.Basketball_4C};
  }
};

// Tests call player() and takeable() to build the yard, then hand touchBy() or zone() straight to
// a pawn's collision and trigger handlers instead of waiting for physics to bring them together.
// The first player() also makes the four zones, so zone(), releasePoint(), copiesOf() and copyOf()
// need a player first.
class CarryTest : public pawntest::PawnTest {
 protected:
  // The preferences are written after the base set-up, so these values win over anything it stored
  // under the same keys.
  void SetUp() override {
    PawnTest::SetUp();
    eng::Prefs::SetFloat(key::const_Bot_RandomFactor_1, 1);
    eng::Prefs::SetInt(key::currentSelectedHaptic_Status, 0);
  }

  // A player of seat 1-4 with its carried marker, score indicator and score point.
  template <class P>
  P* player(int seat, eng::Vector3 at = {}) {
    auto* p = pawn<P>(Game<P>::prefix, seat, at);
    p->sumoHitSumo = clip("bump");
    p->sumoWalkSound = clip("walk");
    p->scoreSumoSound = clip("cue");
    p->cashSound = clip("cash");
    p->coinSpending = clip("coins");
    // The marker starts hidden, so finding it active later means that a grab showed it.
    p->thisMoneyBag = make("Carried", &p->gameObject());
    p->thisMoneyBag->SetActive(false);
    // Pointers to the four fields let the seat choose: seat 3 takes index 2, the green ones. Just
    // this seat's pair is filled in.
    eng::Ref<eng::GameObject>* indicators[] = {&p->blueScoreIndicator, &p->redScoreIndicator,
                                               &p->greenScoreIndicator, &p->yellowScoreIndicator};
    eng::Ref<eng::GameObject>* points[] = {&p->blueScorePoint, &p->redScorePoint, &p->greenScorePoint,
                                           &p->yellowScorePoint};
    *indicators[seat - 1] = make("Indicator_" + std::to_string(seat));
    *points[seat - 1] = make("ScorePoint_" + std::to_string(seat));
    // Zones are made once for each test and shared by later players, so copies are counted against
    // the same four templates whoever delivers.
    for (int c = 0; c < 4; ++c) {
      if (!zones_[c]) makeZone(c);
      p->releaseTemplates[static_cast<size_t>(c)] = templates_[c];
    }
    // The branch has to be settled at compile time, because each game's class has its own names
    // for these fields.
    if constexpr (std::is_same_v<P, BasketballController>) {
      p->basketballerGrabBallSound = clip("dribble", 0.3f);
      p->basketballerShootSound = clip("shoot");
      p->basketScoreSumo = clip("basket");
      p->releaseAnimatonPoint = releasePoints_;
    } else {
      p->chickenReleasePoints = releasePoints_;
    }
    *Game<P>::refs(*gc)[static_cast<size_t>(seat - 1)] = p;
    return p;
  }

  // A takeable at the spot, tagged, with its own behaviour in the takeable role.
  template <class P>
  P* takeable(eng::Vector3 at, const std::string& name = Game<P>::takeable) {
    eng::GameObject* g = make(name);
    g->tag = Game<P>::tag;
    g->transform().setPosition(at);
    auto* body = g->AddComponent<eng::Rigidbody>();
    // Without gravity and with its rotation frozen it neither falls nor tips, so a test can rely
    // on the spot it was given.
    body->setUseGravity(false);
    body->setFreezeRotation(true);
    g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    auto* t = g->AddComponent<P>();
    // The same class serves as player and as takeable, and this flag tells them apart. It is set
    // here, before the test next steps the engine.
    t->isThisChicken = true;
    t->GM = gc;
    t->m_Rigidbody = body;
    t->a = g->AddComponent<eng::Animator>();
    t->st = g->AddComponent<eng::AudioSource>();
    t->st->playOnAwake = false;
    t->sumoHitSumo = clip("wallHit");
    return t;
  }

  // What the world hands a party that another touches.
  static eng::Collision touchBy(eng::GameObject& other) {
    // Just the other object and its body are filled in; everything else in the Collision keeps its
    // default.
    eng::Collision c;
    c.otherObject_ = &other;
    c.otherBody_ = other.GetComponent<eng::Rigidbody>();
    return c;
  }
  // Colours count from 0 in the order Blue, Red, Green, Yellow, while seats count from 1: zone(2)
  // is Green, the colour of seat 3.
  eng::Collider& zone(int colour) { return *zones_[colour]->GetComponent<eng::BoxCollider>(); }
  eng::GameObject* releasePoint(int colour) { return releasePoints_[static_cast<size_t>(colour)].get(); }
  // Counts by the template's name with "(Clone)" added, and among root objects only, so a copy
  // placed under a parent would not be found.
  int copiesOf(int colour) {
    int n = 0;
    const std::string name = templates_[colour]->name + "(Clone)";
    for (eng::GameObject* g : scene->roots()) n += g->name == name;
    return n;
  }
  // Gives the first copy, or null when there is none; with several copies of a colour it can't
  // tell them apart.
  eng::GameObject* copyOf(int colour) {
    const std::string name = templates_[colour]->name + "(Clone)";
    for (eng::GameObject* g : scene->roots())
      if (g->name == name) return g;
    return nullptr;
  }

 private:
  // Zones stand at x 100, 120, 140 and 160, far from pawns near the origin, so none is entered by
  // accident.
  void makeZone(int c) {
    static const char* kColours[] = {"Blue", "Red", "Green", "Yellow"};
    const std::string colour = kColours[c];
    zones_[c] = make("boatTrigger_" + colour);
    zones_[c]->transform().setPosition({100.0f + 20 * c, 0, 0});
    zones_[c]->AddComponent<eng::BoxCollider>()->isTrigger = true;
    eng::GameObject* point = make("ReleasePoint_" + colour);
    point->transform().setPosition({100.0f + 20 * c, 1, 0});
    // Appended, not indexed, so the colours must be made in the order 0 to 3 for releasePoint() to
    // match.
    releasePoints_.emplace_back(point);
    eng::GameObject* tpl = make("Landed_" + colour);
    // The template itself is inactive and stays out of the simulation; these body values matter
    // for the copies made from it.
    auto* body = tpl->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setMass(10);
    body->setDrag(3);
    tpl->SetActive(false);
    templates_[c] = tpl;
  }

  // A null entry means that the colour's zone, release point and template are not made yet.
  std::array<eng::GameObject*, 4> zones_{};
  std::array<eng::Ref<eng::GameObject>, 4> templates_{};
  std::vector<eng::Ref<eng::GameObject>> releasePoints_;
};

}  // namespace carrytest
