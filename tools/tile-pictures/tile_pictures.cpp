#include "tools/tile-pictures/tile_pictures.h"

#include <cstdio>
#include <filesystem>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/render/render_module.h"
#include "engine/ui/root.h"
#include "game/core/prefs_defaults.h"
#include "game/menu/game_table.h"

namespace tilepictures {

namespace {
// Past the start of play, so the characters have left their marks and the bots move.
constexpr double kPlaySeconds = 3.0;
constexpr int kPlayers = 4;
constexpr uint64_t kSeed = 7;
}  // namespace

bool makePicture(GameType type, const std::string& folder, std::string& why) {
  const std::string name(gameTypeName(type));
  eng::EngineConfig config;
  config.seed = kSeed;
  config.mode = eng::LoopMode::Fixed;
  config.headless = true;  // no data folder: the store stays in memory and no save is touched
  eng::Engine engine(config);
  assets::registerScenes(engine.registry());
  auto& render = engine.module<eng::RenderModule>();
  writeLocalMatchHandOff(engine.prefs(), config.platform, name, kPlayers);
  if (!engine.loadSceneNow(name.c_str())) {
    why = "there is no scene named " + name;
    return false;
  }
  engine.runFor(kPlaySeconds);
  // The picture shows the arena and its characters; the HUD would be noise at tile size.
  for (eng::UIRoot* root : eng::FindObjectsOfType<eng::UIRoot>()) root->gameObject().SetActive(false);
  const std::filesystem::path picture = game::menu::tilePicturePath(type);
  const std::string file = (std::filesystem::path(folder) / picture.filename()).string();
  if (!render.saveThumbnail(file, game::menu::kTilePictureWidth, game::menu::kTilePictureHeight)) {
    why = "cannot write " + file;
    return false;
  }
  return true;
}

int makeAllPictures(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failures = 0;
  for (const game::menu::GameRow& row : game::menu::gameRows()) {
    std::string why;
    if (makePicture(row.type, folder, why)) {
      std::printf("%2d %s\n", row.id, std::string(gameTypeName(row.type)).c_str());
    } else {
      std::fprintf(stderr, "tile-pictures: %s: %s\n", std::string(gameTypeName(row.type)).c_str(), why.c_str());
      ++failures;
    }
  }
  return failures;
}

}  // namespace tilepictures
