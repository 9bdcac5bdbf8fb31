// The tile pictures: each game's match scene drawn small, distinct from the others, and an
// unwritable folder reported.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

}  // namespace
