// The tile pictures: each game's match scene drawn small, distinct from the others, and an
// unwritable folder reported.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/media/assets.h"
#include "game/menu/game_table.h"
#include "tests/fixtures/engine_fixture.h"
#include "tools/tile-pictures/tile_pictures.h"

namespace {

// The picture's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> pixels(const std::string& path, int& width, int& height) {
  std::vector<uint32_t> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  width = s->w;
  height = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      out.push_back(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    }
  SDL_FreeSurface(s);
  return out;
}

TEST(TilePictures, EachGameIsDrawnAtTileSizeAndTwoGamesDiffer) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  fixtures::TempDir dir;
  std::vector<std::vector<uint32_t>> shown;
  for (GameType type : {GameType::Sumos, GameType::Tanks}) {
    SCOPED_TRACE(std::string(gameTypeName(type)));
    std::string why;
    ASSERT_TRUE(tilepictures::makePicture(type, dir.str(), why)) << why;
    int w = 0, h = 0;
    auto px = pixels(dir.str() + "/" + std::string(gameTypeName(type)) + ".jpg", w, h);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(w, game::menu::kTilePictureWidth);
    EXPECT_EQ(h, game::menu::kTilePictureHeight);
    // An arena with its characters, not a cleared screen.
    EXPECT_GT(std::set<uint32_t>(px.begin(), px.end()).size(), 50u);
    shown.push_back(std::move(px));
  }
  size_t differ = 0;
  for (size_t i = 0; i < shown[0].size(); ++i) differ += shown[0][i] != shown[1][i];
  EXPECT_GT(differ, shown[0].size() / 4);
}

TEST(TilePictures, AFolderThatCannotBeWrittenIsReported) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string why;
  EXPECT_FALSE(tilepictures::makePicture(GameType::Sumos, "/nonexistent-folder/tiles", why));
  EXPECT_NE(why.find("/nonexistent-folder/tiles"), std::string::npos) << why;
}

// Each committed tile picture still shows its scene as it is drawn today: a scene changed
// without `scripts/tile-pictures` run again fails here. Compared in blocks of a few pixels, so
// a renderer's own edges and noise average out, while a moved camera, another ground or
// larger characters change whole blocks.
constexpr int kBlock = 4;                  // pixels a side
constexpr int kBlockDifference = 20;       // of 255, in any channel of a block's mean
constexpr double kChangedBlocks = 0.01;    // the share of blocks that may differ

// The pictures' mean colours block by block, as 0xRRGGBB.
std::vector<std::array<int, 3>> blocks(const std::vector<uint32_t>& px, int w, int h) {
  std::vector<std::array<int, 3>> out;
  for (int by = 0; by + kBlock <= h; by += kBlock)
    for (int bx = 0; bx + kBlock <= w; bx += kBlock) {
      std::array<int, 3> sum{};
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x)
          for (int c = 0; c < 3; ++c) sum[size_t(c)] += int(px[size_t(y * w + x)] >> (16 - 8 * c) & 0xFF);
      for (int& v : sum) v /= kBlock * kBlock;
      out.push_back(sum);
    }
  return out;
}

class CommittedTile : public ::testing::TestWithParam<game::menu::GameRow> {};

TEST_P(CommittedTile, StillMatchesItsScene) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const GameType type = GetParam().type;
  fixtures::TempDir dir;
  std::string why;
  ASSERT_TRUE(tilepictures::makePicture(type, dir.str(), why)) << why;
  const std::string name = std::string(gameTypeName(type)) + ".jpg";
  int w = 0, h = 0, cw = 0, ch = 0;
  const auto now = pixels(dir.str() + "/" + name, w, h);
  const std::string path = eng::assetPath(game::menu::tilePicturePath(type));
  const auto committed = pixels(path, cw, ch);
  ASSERT_FALSE(committed.empty()) << path << " cannot be read";
  ASSERT_EQ(now.size(), committed.size());
  const auto a = blocks(now, w, h), b = blocks(committed, cw, ch);
  int changed = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[i][size_t(c)] - b[i][size_t(c)]) > kBlockDifference) {
        ++changed;
        break;
      }
  const double share = double(changed) / double(a.size());
  EXPECT_LE(share, kChangedBlocks) << name << " no longer shows its scene (" << changed << " of " << a.size()
                                   << " blocks differ): draw the tiles again with scripts/tile-pictures";
}

}  // namespace

namespace game::menu {
// Rows print as their game's name.
void PrintTo(const GameRow& row, std::ostream* os) { *os << gameTypeName(row.type); }
}  // namespace game::menu

namespace {

INSTANTIATE_TEST_SUITE_P(Tiles, CommittedTile, ::testing::ValuesIn(game::menu::gameRows().begin(), game::menu::gameRows().end()),
                         [](const auto& info) { return std::string(gameTypeName(info.param.type)); });

}  // namespace

// This program makes and ends an OpenGL context for every picture; at its exit LeakSanitizer's
// tracer crashes among Mesa's threads when run under ctest, so it skips the leak check here.
// The engine it draws with is leak-checked by the render tests.
extern "C" int __lsan_is_turned_off() { return 1; }
