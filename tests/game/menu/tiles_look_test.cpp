// How the tile screen and the first start's panels look: each tile shows its own game's
// picture with its number on a plate, the panels over the tiles hide them, and every row of
// the language list lies on the panel where a tap picks it.
#include <SDL.h>

#include <set>
#include <string>

#include "engine/media/texture.h"
#include "engine/render/render_module.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/game_table.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using namespace eng;

class TilesLookTest : public menutest::MenuSceneTest {
 protected:
  template <class T>
  T* on(const std::string& path) {
    GameObject* g = find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
};

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 1e-3f && inner.y >= outer.y - 1e-3f &&
         inner.x + inner.width <= outer.x + outer.width + 1e-3f &&
         inner.y + inner.height <= outer.y + outer.height + 1e-3f;
}

TEST_F(TilesLookTest, EveryTileShowsItsOwnGamesPictureWithItsNumberOnAPlate) {
  std::set<const Texture2D*> pictures;
  for (const game::menu::GameRow& row : game::menu::gameRows()) {
    SCOPED_TRACE(row.id);
    GameObject* tile = find(std::to_string(row.id));
    ASSERT_NE(tile, nullptr);
    Transform* picture = tile->transform().Find("Picture");
    ASSERT_NE(picture, nullptr);
    auto* shown = picture->gameObject().GetComponent<UITexture>();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->texture(), nullptr);
    EXPECT_EQ(shown->mainTexture, Texture2D::picture(game::menu::tilePicturePath(row.type)));
    EXPECT_EQ(shown->texture()->width(), game::menu::kTilePictureWidth);
    pictures.insert(shown->texture());
    // The number is drawn over a dark plate that is drawn over the picture.
    auto* number = tile->transform().Find("Number")->gameObject().GetComponent<UILabel>();
    auto* plate = tile->transform().Find("NumberPlate")->gameObject().GetComponent<UISprite>();
    const Rect n = number->uiRect(), onPlate = plate->uiRect();
    EXPECT_TRUE(inside({n.x + n.width / 2, n.y + n.height / 2, 0, 0}, onPlate));
    EXPECT_TRUE(inside(onPlate, shown->uiRect()));
    EXPECT_GT(number->depth, plate->depth);
    EXPECT_GT(plate->depth, shown->depth);
    EXPECT_GE(plate->color.a, 0.5f);
    EXPECT_LT(plate->color.r + plate->color.g + plate->color.b, 0.5f);
  }
  EXPECT_EQ(pictures.size(), game::menu::gameRows().size());
}

TEST_F(TilesLookTest, TheLanguagePanelHidesTheTilesBehindItsBox) {
  runGame(1);
  ASSERT_NE(find("inFirstLanguagePanel"), nullptr);
  auto& render = engine->module<RenderModule>();
  SDL_Surface* frame = render.drawOffscreen(1280, 720);
  ASSERT_NE(frame, nullptr);
  auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x]; };
  // Two points of the box with different tiles behind them (UI (-300, -180) and (300, -180)).
  const uint32_t left = pixel(340, 540), right = pixel(940, 540);
  EXPECT_EQ(left, right);
  const Color32 box = Color32::from(on<UISprite>("Box")->color);
  EXPECT_EQ(left & 0xffffff, uint32_t{box.r} << 16 | uint32_t{box.g} << 8 | box.b);
}

TEST_F(TilesLookTest, EveryLanguageRowLiesOnThePanelAndATapAtItsCentrePicksIt) {
  runGame(1);
  auto* list = on<UIPopupList>("LanguagePopup");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->items.size(), 10u);
  GameObject* panel = find("inFirstLanguagePanel");
  ASSERT_NE(panel, nullptr);
  const Rect box = panel->transform().Find("Box")->gameObject().GetComponent<UISprite>()->uiRect();
  for (int i = 0; i < static_cast<int>(list->items.size()); ++i) {
    SCOPED_TRACE(list->items[static_cast<size_t>(i)]);
    const Rect r = list->itemRect(i);
    EXPECT_TRUE(inside(r, box));
    EXPECT_GE(r.height, 40);  // room for the list's 26-point text
    EXPECT_EQ(list->itemAt({r.x + r.width / 2, r.y + r.height / 2}), i);
  }
}

}  // namespace
