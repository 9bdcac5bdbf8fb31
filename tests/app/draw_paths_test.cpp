// Every match scene, the menu and the soccer game drawn through OpenGL look like the same
// frame drawn by the software canvas, the reference: the two are drawn live from one engine,
// so the scenes may change and the comparison still holds.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/render/render_module.h"
#include "game/core/game_type.h"
#include "game/core/prefs_defaults.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/soccer_common.h"

namespace {

// Where the two may differ: the edges of shapes (multisampling, and where a pixel centre
// on an edge falls), places where the software's painter's sort put a farther triangle over
// a nearer one, and textures, which GL maps perspective-correct: on the large patterned
// grounds texel boundaries move by a pixel or two, so the mean difference there is a few
// levels (about 6 at most today) while hardly any pixel differs much (under 1%). A pixel
// differs when a channel is off by more than kDiffers levels.
constexpr int kDiffers = 48;
constexpr double kMostDifferingShare = 0.02;  // of the picture's pixels
constexpr double kMostMeanDifference = 8.0;   // levels, the largest channel's, over the picture

struct Comparison {
  double differing = 0;  // share of the pixels
  double mean = 0;
};

Comparison compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  Comparison c;
  if (a.size() != b.size() || a.empty()) return {1, 255};
  uint64_t sum = 0, differing = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    sum += static_cast<uint64_t>(most);
    differing += most > kDiffers ? 1 : 0;
  }
  c.differing = double(differing) / double(a.size());
  c.mean = double(sum) / double(a.size());
  return c;
}

std::vector<uint32_t> pixels(SDL_Surface* s) {
  std::vector<uint32_t> out;
  if (!s) return out;
  out.resize(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    std::copy(row, row + s->w, out.begin() + static_cast<ptrdiff_t>(y) * s->w);
  }
  return out;
}

void save(const std::vector<uint32_t>& px, int w, int h, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s) IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// The scene as a player meets it: a match handed over by the menu for four seats and
// played past its countdown, the soccer game started as a computer match.
void play(eng::Engine& engine, const std::string& scene) {
  assets::registerScenes(engine.registry());
  if (gameTypeFromName(scene)) writeLocalMatchHandOff(engine.prefs(), "other", scene, 4);
  ASSERT_TRUE(engine.loadSceneNow(scene));
  engine.step(2);
  if (auto* menu = game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel")) {
    menu->cpuvscpuPlayerStart();
    menu->readyToGoMatchSettingsScreen();
    menu->StartAfterMatchSettings();
  }
  engine.runFor(4.0);
}

TEST(DrawPaths, EverySceneLooksTheSameThroughOpenGLAsInSoftware) {
  std::vector<std::string> scenes;
  for (const GameTypeInfo& t : allGameTypes()) scenes.emplace_back(t.name);
  scenes.emplace_back("Menu");
  scenes.emplace_back("SoccerGame");
  ASSERT_EQ(scenes.size(), 24u);
  constexpr int kW = 1280, kH = 720;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    eng::EngineConfig config;
    config.seed = 11;
    config.headless = true;
    eng::Engine engine(config);
    play(engine, scene);
    auto& render = engine.module<eng::RenderModule>();
    const std::vector<uint32_t> gl = pixels(render.drawOffscreen(kW, kH));
    const std::vector<uint32_t> software = pixels(render.drawOffscreenSoftware(kW, kH));
    ASSERT_EQ(gl.size(), size_t{kW} * kH);
    const Comparison c = compare(gl, software);
    if (c.differing > kMostDifferingShare || c.mean > kMostMeanDifference) {
      const std::string stem = testing::TempDir() + "draw-paths-" + scene;
      save(gl, kW, kH, stem + "-gl.png");
      save(software, kW, kH, stem + "-software.png");
      ADD_FAILURE() << scene << ": " << c.differing * 100 << "% of the pixels differ, by " << c.mean
                    << " levels on average; the pictures are " << stem << "-gl.png and -software.png";
    }
  }
}

}  // namespace
