// Every country the game can show has a flag of its own: the bracket's countries and the
// world-cup league's teams in the soccer atlas, the hub's bracket in its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/scenes/kit/competition_screens.h"
#include "engine/media/assets.h"
#include "engine/render/atlas.h"
#include "tests/game/soccer/soccer_fixture.h"
#include "tools/gameserver/world_cup.h"

namespace {

using Pixels = std::vector<eng::Color>;

// Share of the pixels where two pictures clearly differ in colour.
float differing(const Pixels& a, const Pixels& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    float d = std::max({std::fabs(a[i].r - b[i].r), std::fabs(a[i].g - b[i].g), std::fabs(a[i].b - b[i].b)});
    if (d > 0.2f) ++n;
  }
  return static_cast<float>(n) / static_cast<float>(a.size());
}

// Each code is in the atlas, and no two draw the same or nearly the same picture (an emblem
// or a cross over the same bands is enough to tell them apart).
void expectOwnFlags(const char* atlas, const std::set<std::string>& codes) {
  constexpr float kMinDifference = 0.02f;
  eng::SpriteAtlases atlases(eng::assetPath("atlas"));
  std::vector<std::pair<std::string, Pixels>> pictures;
  for (const std::string& code : codes) {
    const eng::AtlasSprite& s = atlases.sprite(atlas, code);
    ASSERT_TRUE(s.found) << code << " has no flag in atlas " << atlas;
    pictures.emplace_back(code, s.texture->GetPixels());
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(differing(pictures[i].second, pictures[j].second), kMinDifference)
          << pictures[i].first << " and " << pictures[j].first << " draw nearly the same flag";
}

class SoccerFlags : public soccer_test::SoccerScene {};

TEST_F(SoccerFlags, EveryCountryOfTheBracketAndTheLeagueHasAFlagOfItsOwn) {
  std::set<std::string> codes(main->countriesIOC.begin(), main->countriesIOC.end());
  ASSERT_EQ(codes.size(), main->countriesIOC.size()) << "a bracket country is listed twice";
  for (const gameserver::Country& c : gameserver::kCountries) codes.emplace(c.code);
  expectOwnFlags("soccer", codes);
}

TEST(HubFlags, EveryCountryOfTheHubsBracketHasAFlagOfItsOwn) {
  std::set<std::string> codes(assets::competition::kCountryCodes.begin(), assets::competition::kCountryCodes.end());
  expectOwnFlags(assets::competition::kFlagAtlas, codes);
}

}  // namespace
