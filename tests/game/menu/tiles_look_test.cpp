// How the tile screen and the first start's panels look: each tile shows its own game's
// picture with its number on a plate, the panels over the tiles hide them, and every row of
// the language list lies on the panel where a tap picks it.
#include <SDL.h>

#include <set>
#include <string>

#include "engine/media/camera.h"
#include "engine/media/texture.h"
#include "engine/render/render_module.h"
#include "engine/ui/controls.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/ui_module.h"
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
  // Active or not.
  GameObject* any(const std::string& name) {
    GameObject* found = nullptr;
    engine->visitAll(true, [&](GameObject& g) {
      if (g.name == name && !found) found = &g;
      return true;
    });
    return found;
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
  // Two points of the box with different tiles behind them (UI (-200, -90) and (200, -90)).
  const uint32_t left = pixel(440, 450), right = pixel(840, 450);
  EXPECT_EQ(left, right);
  const Color32 box = Color32::from(on<UISprite>("Box")->color);
  EXPECT_EQ(left & 0xffffff, uint32_t{box.r} << 16 | uint32_t{box.g} << 8 | box.b);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(TilesLookTest, EveryLanguageRowLiesOnTheScreenBelowTheTitleAndATapAtItsCentrePicksIt) {
  runGame(1);
  auto* list = on<UIPopupList>("LanguagePopup");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->items.size(), 10u);
  GameObject* panel = find("inFirstLanguagePanel");
  ASSERT_NE(panel, nullptr);
  const Rect screen{-640, -360, 1280, 720};
  const Rect title = panel->transform().Find("Box/Title")->gameObject().GetComponent<UILabel>()->uiRect();
  const Rect closed = list->GetComponent<UISprite>()->uiRect();
  for (int i = 0; i < static_cast<int>(list->items.size()); ++i) {
    SCOPED_TRACE(list->items[static_cast<size_t>(i)]);
    const Rect r = list->itemRect(i);
    EXPECT_TRUE(inside(r, screen));
    EXPECT_LE(r.y + r.height, closed.y + 0.5f) << "drops below the closed list";
    EXPECT_FALSE(overlap(r, title));
    EXPECT_GE(r.height, 40);  // room for the list's 26-point text
    EXPECT_EQ(list->itemAt({r.x + r.width / 2, r.y + r.height / 2}), i);
  }
}

// The daily button's shine, at the largest size of its pulse, stays on the screen.
TEST_F(TilesLookTest, TheDailyShineStaysOnTheScreenAtTheTopOfItsPulse) {
  runGame(1);
  const Rect screen{-640, -360, 1280, 720};
  for (const game::menu::ObjRef& circle : {mc().shineCircle, mc().shineCircle2}) {
    ASSERT_TRUE(circle);
    SCOPED_TRACE(circle->name);
    const Rect r = circle->GetComponent<UISprite>()->uiRect();
    const Vector2 c = r.center();
    const float grow = 1.1f / circle->transform().localScale().x;  // its rect at scale 1.1
    const Rect big{c.x - r.width * grow / 2, c.y - r.height * grow / 2, r.width * grow, r.height * grow};
    EXPECT_TRUE(inside(big, screen)) << big.x << " " << big.y << " " << big.width << " " << big.height << " scale "
                                     << circle->transform().localScale().x;
  }
}

// Hovered or pressed, every captioned button of the menu (shop and panels too) keeps its fill
// well apart from its caption's ink.
TEST_F(TilesLookTest, HoveredAndPressedButtonsKeepTheirCaptionsReadable) {
  runGame(1);
  auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  std::vector<UIButton*> buttons;
  engine->visitAll(true, [&](GameObject& g) {
    if (auto* b = g.GetComponent<UIButton>()) buttons.push_back(b);
    return true;
  });
  int checked = 0;
  for (UIButton* b : buttons) {
    auto* fill = b->GetComponent<UISprite>();
    Transform* c = b->transform().Find("Caption");
    auto* caption = c ? c->gameObject().GetComponent<UILabel>() : nullptr;
    if (!fill || !caption || caption->text().empty() || b->tweenTarget) continue;
    SCOPED_TRACE(b->gameObject().name);
    constexpr float kReadable = 0.35f;  // white on a near-white hover is about 0.1
    const float ink = luma(caption->color), need = std::min(kReadable, std::fabs(ink - luma(fill->color)));
    b->onUIHover(true);
    EXPECT_GE(std::fabs(ink - luma(fill->color)) + 1e-4f, need) << "hovered";
    b->OnPointerDown({});
    EXPECT_GE(std::fabs(ink - luma(fill->color)) + 1e-4f, need) << "pressed";
    PointerEventData away;  // let go off the button: no click
    away.releasedInside = false;
    b->OnPointerUp(away);
    b->onUIHover(false);
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

// Month, day and year stand clear of their - and + buttons, the four-digit year too.
TEST_F(TilesLookTest, TheBirthDateValuesStandClearOfTheirButtons) {
  runGame(1);
  mc().selectAgeSetOpen();
  for (int i = 0; i < 60; ++i) mc().yearIncrease();
  runGame(0.5);
  for (const char* field : {"monthText", "dayText", "yearText"}) {
    SCOPED_TRACE(field);
    auto* value = on<UILabel>(field);
    ASSERT_NE(value, nullptr);
    // The ink of the widest value ("2019"), with room on either side.
    const Rect box = value->uiRect();
    const Rect ink = engine->module<eng::UIModule>().textInk("2019", value->fontSize);
    constexpr float kRoom = 36;
    const Rect clear{box.center().x - ink.width / 2 - kRoom, box.center().y - ink.height / 2, ink.width + 2 * kRoom,
                     ink.height};
    for (const char* button : {"Increase", "Decrease"}) {
      auto* b = on<UISprite>(std::string(field) + button);
      ASSERT_NE(b, nullptr);
      EXPECT_FALSE(overlap(value->uiRect(), b->uiRect())) << button;
      EXPECT_FALSE(overlap(clear, b->uiRect())) << button << " crowds the value";
    }
  }
  EXPECT_EQ(on<UILabel>("yearText")->text(), "2019");
  // Each stepper's buttons stand apart from its neighbour's.
  const Rect monthUp = on<UISprite>("monthTextIncrease")->uiRect(), dayDown = on<UISprite>("dayTextDecrease")->uiRect();
  EXPECT_GT(dayDown.x - (monthUp.x + monthUp.width), 50);
}

// The cups' trophies stand on the cups screen and its detail, under any window opened above.
TEST_F(TilesLookTest, WindowsOverTheCupsScreenDrawOverItsTrophies) {
  runGame(1);
  GameObject* cam = any("CupsCamera");
  GameObject* daily = any("DailyRewardsWindow");
  ASSERT_TRUE(cam && daily);
  const int over = cam->GetComponent<Camera>()->uiOverFromDepth;
  EXPECT_LE(over, daily->GetComponent<UIPanel>()->depth);
  GameObject* detail = any("cupsInformationUpdated");
  ASSERT_TRUE(detail);
  EXPECT_GT(over, detail->GetComponent<UIPanel>()->depth);
}

// A game page's model fills the band between its title and its row of controls.
TEST_F(TilesLookTest, TheGamePageFramesItsModelUnderTheTitle) {
  runGame(1);
  mc().selectGame(find("1"));
  runGame(1);
  GameObject* page = find("camGameUI");
  ASSERT_TRUE(page);
  auto* cam = page->GetComponent<Camera>();
  Transform* previews = &find("GamePreviews")->transform();
  const Vector3 at = previews->position();
  const Vector3 s = cam->WorldToScreenPoint(at);
  const Vector2 ui = screenToUI(letterbox(1280, 720), {s.x, s.y});
  const float title = find("currentMiniGameName")->transform().localPosition().y;
  EXPECT_GT(ui.y, -60) << "the model sits low, under an empty band";
  EXPECT_LT(ui.y, title - 150);
}

}  // namespace
