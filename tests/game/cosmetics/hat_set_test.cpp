// The hat set mechanism and the jersey pass on a miniature match scene: each visible
// character and podium figure wears the chosen hat in its pose and the chosen jersey, in
// either start order; bots draw per seed; broken scenes and bad picks are logged, not fatal.
#include <gtest/gtest.h>

#include <set>

#include "tests/fixtures/engine_fixture.h"
#include "tests/game/cosmetics/dressing_fixture.h"

namespace {

using fixtures::DressingScene;
namespace cos = game::cosmetics;

// What the shop has stored before a match, by seat from entry 0. Hat 0 is a bare head, and jersey
// 0 stands for the seat's team kit. Anything left out is zero.
struct Picks {
  int playerCount = 4;
  std::string gameType = "Sumos";
  std::array<int, 4> hats{};
  std::array<int, 4> jerseys{};
};

class HatSetTest : public ::testing::Test {
 protected:
  // Starts a fresh engine, writes the picks, then builds the scene and runs it. The picks must be
  // stored before the load, because the controller chooses the hats as soon as it wakes. Each call
  // replaces the engine, so objects fetched before it must not be used afterwards.
  void load(const Picks& picks, DressingScene scene = {}, uint64_t seed = 7) {
    eng::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::Prefs::SetInt(key::playerCount, picks.playerCount);
    eng::Prefs::SetString(key::gameType, picks.gameType);
    for (int i = 0; i < 4; ++i) {
      eng::Prefs::SetInt(key::shopSlots[i].hat, picks.hats[i]);
      eng::Prefs::SetInt(key::shopSlots[i].jersey, picks.jerseys[i]);
    }
    // The scene description is captured by value, since the registered builder keeps it and runs
    // it later, during the load.
    engine->registry().add("Dressing", -1, [scene](eng::Scene&) { fixtures::buildDressingScene(scene); });
    ASSERT_TRUE(engine->loadSceneNow("Dressing"));
    // Lets the Start methods run, so the pawns have made their visible copies and the jersey pass
    // is done before a test looks.
    engine->step(2);
  }
  eng::GameObject& pawn(int seat) { return *eng::GameObject::Find("Pawn_" + std::to_string(seat)); }
  eng::Transform& podiumFigure(int seat) {
    return *eng::GameObject::Find("championShipEndGame")->transform().Find("Player_" + std::to_string(seat));
  }
  // The path depends on where the search starts: from a character it covers the joints alone,
  // while from a pawn or podium figure it must first pass through the character.
  eng::Transform& neckOf(eng::Transform& holderOrCharacter, bool isCharacter) {
    return *holderOrCharacter.Find(isCharacter ? std::string(fixtures::kNeckInCharacter) : std::string(cos::kNeckPath));
  }
  // Hats on the visible character and on the podium figure of a seat.
  std::vector<int> visibleHats(int seat) {
    eng::Transform* shown = fixtures::visibleCharacter(pawn(seat));
    // The -1 marks a pawn with no visible character, so that it cannot pass for a bare head, which
    // gives an empty list.
    return shown ? fixtures::hatsOn(neckOf(*shown, true)) : std::vector<int>{-1};
  }
  std::vector<int> podiumHats(int seat) { return fixtures::hatsOn(neckOf(podiumFigure(seat), false)); }
  std::shared_ptr<eng::Texture2D> jersey(const char* name) { return eng::Texture2D::named(name); }
  bool endScreenShown() {
    // Find passes over inactive objects, so a hidden panel reads as null. The hat set hides the
    // panel when it runs to its end, which lets the tests tell a finished call from one that
    // stopped early.
    return eng::GameObject::Find("EndGamePanel") != nullptr;
  }

  std::unique_ptr<eng::Engine> engine;
};

using fixtures::wornHats;

// ---- dressing in either start order ----

TEST_F(HatSetTest, EveryVisibleCharacterAndPodiumFigureWearsItsHatAndJerseyInEitherStartOrder) {
  // Mixes the special values with ordinary ones: hat 9 has its own scale, hat 0 is a bare head,
  // and jersey 0 on seat 2 must show "teamRed" instead of a numbered jersey.
  const Picks picks{4, "Sumos", {3, 9, 0, 18}, {5, 0, 12, 39}};
  const char* kJerseys[] = {"jersey_05", "teamRed", "jersey_12", "jersey_39"};
  // Hats are fitted in Awake, before either Start, so the copies inherit them. The jersey pass
  // runs in Start: if the pawns go first it meets copies that already exist, otherwise it dresses
  // templates that are copied later. The visible character must end up the same both ways.
  for (bool pawnsFirst : {false, true}) {
    SCOPED_TRACE(pawnsFirst ? "pawns start first" : "controller starts first");
    eng::Log::Capture log;
    load(picks, {pawnsFirst, {}});
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      EXPECT_EQ(visibleHats(seat), wornHats(picks.hats[seat - 1]));
      EXPECT_EQ(podiumHats(seat), wornHats(picks.hats[seat - 1]));
      EXPECT_EQ(fixtures::jerseyOn(*fixtures::visibleCharacter(pawn(seat))), jersey(kJerseys[seat - 1]));
    }
    EXPECT_FALSE(endScreenShown());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
  }
}

TEST_F(HatSetTest, HatSitsInItsPoseAndThePodiumTwinCopiesTheLocalPose) {
  // Street belongs to the first branch of the set while Sumos uses the second, so this load covers
  // the other one. Every seat wears a real hat, so each neck's last child is a hat.
  load({4, "Street", {9, 18, 5, 1}, {}});
  for (int seat = 1; seat <= 4; ++seat) {
    eng::Transform& neck = neckOf(*fixtures::visibleCharacter(pawn(seat)), true);
    eng::Transform& podiumNeck = neckOf(podiumFigure(seat), false);
    ASSERT_EQ(neck.childCount(), podiumNeck.childCount());
    eng::Transform& hat = *neck.GetChild(neck.childCount() - 1);
    eng::Transform& twin = *podiumNeck.GetChild(podiumNeck.childCount() - 1);
    // The number is read from the copy's name, so the pose is checked against the hat really worn
    // and not the one asked for.
    const int k = fixtures::hatsOn(neck).at(0);
    fixtures::expectNear(hat.localPosition(), cos::kHatPoses[k].localPosition);
    fixtures::expectNear(hat.localEulerAngles(), cos::kHatEuler, 1e-2f);
    fixtures::expectNear(twin.localPosition(), hat.localPosition());
    fixtures::expectNear(twin.localScale(), hat.localScale());
    fixtures::expectNear(twin.localEulerAngles(), hat.localEulerAngles(), 1e-2f);
  }
  // Hat 9 takes its mirrored scale; the others keep the template's size in the world.
  eng::Transform& neck1 = neckOf(*fixtures::visibleCharacter(pawn(1)), true);
  fixtures::expectNear(neck1.GetChild(neck1.childCount() - 1)->localScale(), {-0.9799442f, 0.979945f, 0.979945f}, 1e-6f);
  eng::Transform& neck4 = neckOf(*fixtures::visibleCharacter(pawn(4)), true);
  fixtures::expectNear(neck4.GetChild(neck4.childCount() - 1)->lossyScale(),
                       eng::GameObject::FindGameObjectsWithTag(cos::kHatTag)[1]->transform().lossyScale(), 1e-4f);
}

// ---- who chooses ----

TEST_F(HatSetTest, OnePlayerBotsDrawHatsThatDifferBetweenSeedsAndPlayerOneKeepsTheShopChoice) {
  std::set<std::array<int, 3>> draws;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    // Seats 2 to 4 have hat 11 in the shop. If the bots took those choices, every seed would give
    // {11, 11, 11} and the set of draws would hold one entry.
    load({1, "Sumos", {4, 11, 11, 11}, {2, 7, 7, 7}}, {}, seed);
    std::array<int, 3> hats{};
    for (int i = 0; i < 3; ++i) {
      // The keys cover players 2 to 4, so entry 0 belongs to seat 2; hence the i + 2 below. The
      // stored number must match what is worn, as it is the record of the draw.
      hats[i] = eng::Prefs::GetInt(key::HeadCust_4_Player[i]);
      EXPECT_GE(hats[i], 0);
      EXPECT_LT(hats[i], cos::kHatTemplateCount);
      EXPECT_EQ(visibleHats(i + 2), wornHats(hats[i]));
      EXPECT_EQ(podiumHats(i + 2), wornHats(hats[i]));
    }
    draws.insert(hats);
    EXPECT_EQ(visibleHats(1), wornHats(4));
    EXPECT_EQ(fixtures::jerseyOn(*fixtures::visibleCharacter(pawn(1))), jersey("jersey_02"));
  }
  // Four different results out of six are enough, which leaves room for two seeds to repeat a draw
  // by chance.
  EXPECT_GT(draws.size(), 3u);
}

TEST_F(HatSetTest, OnePlayerBotJerseysAreRandomPerSeedFromTheirColour) {
  std::set<std::array<eng::Texture2D*, 3>> looks;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    // The bots' slots all hold jersey 7, so a pass that read the shop for them would give the same
    // look for every seed.
    load({1, "Sumos", {}, {0, 7, 7, 7}}, {}, seed);
    std::array<eng::Texture2D*, 3> worn{};
    for (int seat = 2; seat <= 4; ++seat)
      worn[seat - 2] = fixtures::jerseyOn(*fixtures::visibleCharacter(pawn(seat))).get();
    looks.insert(worn);
  }
  EXPECT_GT(looks.size(), 3u);
}

TEST_F(HatSetTest, SeveralPlayersWearTheirSlotsChoicesAbsentOnesIncluded) {
  // Only a count of one makes the other seats bots. With 0, 2 or 3 each seat takes its own slot's
  // choice, even a seat beyond the count.
  for (int count : {0, 2, 3}) {
    SCOPED_TRACE(count);
    // "Seed" is a game type here and has nothing to do with the random seed. Hat 6 is given twice
    // to show that two seats may wear the same one.
    load({count, "Seed", {0, 6, 6, 13}, {7, 7, 7, 7}});
    const std::array<int, 3> recorded = {6, 6, 13};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(eng::Prefs::GetInt(key::HeadCust_4_Player[i]), recorded[i]);
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(visibleHats(seat), wornHats(std::array{0, 6, 6, 13}[seat - 1]));
      EXPECT_EQ(fixtures::jerseyOn(*fixtures::visibleCharacter(pawn(seat))), jersey("jersey_07"));
    }
  }
}

TEST_F(HatSetTest, HatNumbersOutsideOneToNineteenFitNothingWithoutAnError) {
  eng::Log::Capture log;
  // 20 is the first number past the last hat and -1 lies below the first. Such a pick counts as a
  // bare head, so the call carries on to seat 4, fits hat 19 and still hides the end screen.
  load({4, "Sumos", {20, -1, 25, 19}, {}});
  for (int seat = 1; seat <= 3; ++seat) EXPECT_TRUE(visibleHats(seat).empty()) << seat;
  EXPECT_EQ(visibleHats(4), wornHats(19));
  EXPECT_FALSE(endScreenShown());
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

TEST_F(HatSetTest, AnotherGameTypeFitsNoHatButRecordsTheKeysAndHidesTheEndScreen) {
  // The first three names parse to no game type at all, while "Racing" is a real type that no
  // branch of this set lists. Both end the same way.
  for (const char* type : {"sumos", "Sumos ", "", "Racing"}) {
    SCOPED_TRACE(type);
    load({4, type, {2, 3, 4, 5}, {}});
    for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(podiumHats(seat).empty());
    // Entry 2 belongs to player 4, whose pick is 5: choices are recorded even when no branch fits
    // them.
    EXPECT_EQ(eng::Prefs::GetInt(key::HeadCust_4_Player[2]), 5);
    EXPECT_FALSE(endScreenShown());
  }
}

// ---- broken scenes: logged, the call ends there, the end screen stays ----

struct Breakage {
  const char* what;
  std::function<void()> edit;
  int hatsUpToSeat;  // players before this one keep their hats
};

TEST_F(HatSetTest, ABrokenSceneIsLoggedAndEndsTheCallWithEarlierPlayersDressed) {
  // Detaching takes effect at once, so the path lookups already miss the object when the
  // controller wakes right after the build.
  auto destroyNow = [](eng::Transform* t) { t->SetParent(nullptr); t->gameObject().SetActive(false); };
  const Breakage cases[] = {
      {"pawn 3 without a chest joint",
       [=] { destroyNow(eng::GameObject::Find("Pawn_3")->transform().Find("SumoGuy/Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt")); },
       3},
      {"podium figure 2 missing",
       [=] { destroyNow(eng::GameObject::Find("championShipEndGame")->transform().Find("Player_2")); }, 2},
      {"no podium", [=] { eng::GameObject::Find("championShipEndGame")->SetActive(false); }, 1},
      {"pawn field 4 unset",
       [] { eng::GameObject::Find("_Scene")->GetComponent<fixtures::DressingController>()->Pawn_4C = nullptr; }, 4},
      {"only ten hat templates",
       [=] {
         auto hats = eng::GameObject::FindGameObjectsWithTag(cos::kHatTag);
         // A tag search skips inactive objects, so only entries 0 to 9 are found. Seat 2 asks for
         // hat 15 and ends the call, which leaves seats 3 and 4 bare although their hats, 2 and 3,
         // are there.
         for (size_t i = 10; i < hats.size(); ++i) hats[i]->SetActive(false);
       },
       2},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Log::Capture log;
    // Seat 2's hat 15 matters only to the case with ten templates; in the others all four picks
    // can be fitted, so the break alone decides where the call ends.
    load({4, "Sumos", {1, 15, 2, 3}, {}}, {false, c.edit});
    EXPECT_GE(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("DressingHats", eng::LogLevel::Error));
    EXPECT_TRUE(endScreenShown());
    for (int seat = 1; seat <= 4; ++seat)
      if (eng::Transform* shown = fixtures::visibleCharacter(pawn(seat))) {
        // The pawn that lost its chest joint has no path to a neck, so there is nothing to count
        // for it.
        if (eng::Transform* neck = shown->Find(fixtures::kNeckInCharacter)) {
          // The seat where the call stops has no hat either. With podium figure 2 missing, seat
          // 2's own character is intact yet stays bare, so a hat is not put on the pawn when its
          // twin has no place.
          EXPECT_EQ(fixtures::hatsOn(*neck).size(), seat < c.hatsUpToSeat ? 1u : 0u) << seat;
        }
      }
    // The match goes on.
    engine->step(10);
  }
}

}  // namespace
