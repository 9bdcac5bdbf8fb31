// The atlas's painted shapes: flags with their marks, and the lit objects; the textures of
// every atlas.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/atlas.h"

namespace {

using eng::Color;

class AtlasShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  eng::SpriteAtlases atlas(const std::string& lines) {
    std::ofstream(folder_ / "t.txt") << lines;
    return eng::SpriteAtlases(folder_.string());
  }
  // The colour at (x, y) in -1..1 of the sprite, y up.
  static Color at(const eng::AtlasSprite& s, float x, float y) {
    int w = s.texture->width(), h = s.texture->height();
    return s.texture->GetPixel(static_cast<int>((x + 1) / 2 * (w - 1)), static_cast<int>((y + 1) / 2 * (h - 1)));
  }
  static bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
  }
  static float brightness(Color c) { return c.r + c.g + c.b; }
  std::filesystem::path folder_;
};

TEST_F(AtlasShapes, FlagMarksPaintOverTheBandsInOrderAndInsideTheirBoxes) {
  auto a = atlas(
      "disc flag w=96 h=64 colors=#ffffff marks=disc:#ff0000:0:0:0.5\n"
      "cross flag w=96 h=64 colors=#ff0000,#0000ff marks=cross:#ffffff:-0.3:0:0.2/cross:#00ff00:-0.3:0:0.1\n"
      "boxed flag w=96 h=64 colors=#0000ff marks=cross:#ffffff:-0.5:0.5:0.1:-1:0:0:1\n"
      "star flag w=96 h=96 colors=#000000 marks=star:#ffffff:0:0:0.9\n");
  const Color white = Color::white(), red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
  struct Case {
    const char* flag;
    float x, y;
    Color expected;
  };
  const Case cases[] = {
      {"disc", 0, 0, red},        {"disc", 0.9f, 0.9f, white},   // a round disc: 0.5 of the half height
      {"disc", 0.4f, 0, white},   {"disc", 0, 0.45f, red},
      {"cross", -0.3f, 0.8f, green}, {"cross", -0.3f + 0.1f, 0.8f, white},  // later marks on top
      {"cross", 0.8f, 0.8f, blue},   {"cross", -0.8f, -0.8f, red},
      {"boxed", -0.5f, 0.9f, white}, {"boxed", -0.5f, -0.5f, blue},  // kept inside its canton
      {"boxed", 0.5f, 0.5f, blue},
      {"star", 0, 0.8f, white},   {"star", 0, -0.8f, Color::black()},  // a point up, a notch down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " at " << c.x << "," << c.y);
    const eng::AtlasSprite& s = a.sprite("t", c.flag);
    ASSERT_TRUE(s.found);
    EXPECT_TRUE(near(at(s, c.x, c.y), c.expected));
    EXPECT_TRUE(s.shape) << "flags with round marks are painted again at their drawn size";
  }
}

TEST_F(AtlasShapes, LitObjectsAreLightestTowardsTheLightAndClearOutsideTheirOutline) {
  auto a = atlas(
      "sphere sphere w=64 color=#60a0ff\n"
      "ball ball w=64 color=#ffffff b=#202020\n"
      "trophy trophy w=64 color=#e0b030\n"
      "bag bag w=64 color=#a0602a\n");
  for (const char* name : {"sphere", "ball", "trophy", "bag"}) {
    SCOPED_TRACE(name);
    const eng::AtlasSprite& s = a.sprite("t", name);
    ASSERT_TRUE(s.found);
    EXPECT_LT(at(s, -0.98f, 0.98f).a, 0.01f) << "the corner lies outside";
    EXPECT_GT(at(s, 0, -0.1f).a, 0.99f) << "the middle is the object";
    // Lit from the upper left: the left flank is lighter than the right one (the ball's
    // patches may lie there).
    if (std::string(name) != "ball") {
      EXPECT_GT(brightness(at(s, -0.1f, -0.35f)), brightness(at(s, 0.1f, -0.35f)) + 0.02f);
    }
  }
  // The ball carries dark patches; the plain sphere none.
  auto dark = [&](const char* name) {
    const eng::AtlasSprite& s = a.sprite("t", name);
    int n = 0;
    for (int y = 0; y < s.texture->height(); ++y)
      for (int x = 0; x < s.texture->width(); ++x)
        if (Color c = s.texture->GetPixel(x, y); c.a > 0.5f && brightness(c) < 0.6f) ++n;
    return n;
  };
  EXPECT_GT(dark("ball"), 64 * 64 / 20);
  EXPECT_EQ(dark("sphere"), 0);
}

TEST_F(AtlasShapes, EveryTextureOfEveryAtlasIsVisitedOnceWithoutTheStandIns) {
  std::ofstream(folder_ / "u.txt") << "ring ring inner=0.5\nbar rect w=8 h=4\n";
  auto a = atlas("dot disc\nwide rounded w=96 h=32 radius=0.3\n");
  EXPECT_FALSE(a.sprite("t", "missing").found);  // joins the atlas as a stand-in
  std::multiset<std::string> seen;
  a.eachTexture([&](const std::shared_ptr<eng::Texture2D>& t) { seen.insert(t->name); });
  EXPECT_EQ(seen, (std::multiset<std::string>{"bar", "dot", "ring", "wide"}));
}

}  // namespace
