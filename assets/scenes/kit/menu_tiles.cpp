// The tile screen: twenty-one tiles named by their game ids in a 7 x 3 grid (no scrolling
// needed in a 16:9 window), the list's background and scroll bar, and the bottom row of
// mode, reward and shop buttons with the reward shine.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/media/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/menu/game_table.h"
#include "game/menu/menu_controller.h"
#include "game/progression/championship_mode.h"
#include "game/progression/gradient_background.h"

namespace assets::menu {

using namespace eng;

namespace {

constexpr int kColumns = 7;
constexpr const char* kTileListName = "GamesList";
const Vector2 kTileSize{160, 150};
const Vector2 kTileStep{172, 164};
const Vector2 kFirstTile{-516, 166};
const Color kTileColors[] = {Color::FromBytes(230, 80, 70),  Color::FromBytes(60, 150, 230),
                             Color::FromBytes(90, 180, 80),  Color::FromBytes(240, 170, 40),
                             Color::FromBytes(150, 90, 200), Color::FromBytes(40, 180, 170)};

// The picture fills the card above the caption, framed by the card's colour.
const Vector2 kPictureAt{0, 14};
const Vector2 kNumberAt{-52, 48};
constexpr Color kPlate{0, 0, 0, 0.6f};

// The game's own picture (assets/tiles); a plain disc when the picture is missing.
void picture(GameObject* tile, GameType type) {
  std::shared_ptr<Texture2D> image = Texture2D::picture(game::menu::tilePicturePath(type));
  if (!image) {
    sprite("Icon", tile, kPictureAt, {64, 64}, Color{1, 1, 1, 0.9f}, "circle", 3);
    return;
  }
  GameObject* g = uiNode("Picture", tile, kPictureAt);
  auto* shown = g->AddComponent<UITexture>();
  shown->mainTexture = std::move(image);
  shown->width = static_cast<float>(game::menu::kTilePictureWidth);
  shown->height = static_cast<float>(game::menu::kTilePictureHeight);
  shown->depth = 3;
}

// A long title gets a smaller font so it stays on its card.
int captionSize(std::string_view title) {
  constexpr float kGlyphWidth = 0.68f;  // of the font size, for these capitals
  const float fits = (kTileSize.x - 14) / (kGlyphWidth * static_cast<float>(std::max<size_t>(title.size(), 1)));
  return std::clamp(static_cast<int>(fits), 12, 20);
}

GameObject* tile(MenuScene& m, GameObject* parent, const game::menu::GameRow& row) {
  int i = row.id - 1;
  Vector2 at{kFirstTile.x + kTileStep.x * static_cast<float>(i % kColumns),
             kFirstTile.y - kTileStep.y * static_cast<float>(i / kColumns)};
  GameObject* t = uiNode(std::to_string(row.id), parent, at);
  addTouchArea(t, kTileSize);
  auto* b = t->AddComponent<UIButton>();
  b->tweenTarget = nullptr;
  b->onClick.add(Ref<Behaviour>(m.mc), "selectGame", Arg(t));
  // The card: its colour tween runs while the tile is one of the five picks.
  GameObject* bg = sprite("Background", t, {0, 0}, kTileSize, Color::black(), "button", 1);
  auto* pulse = bg->AddComponent<TweenColor>();
  pulse->from = Color::black();
  pulse->to = kGold;
  pulse->style = UITweenStyle::PingPong;
  pulse->duration = 0.5f;
  pulse->setEnabled(false);
  sprite("Card", t, {0, 4}, {kTileSize.x - 12, kTileSize.y - 12}, kTileColors[i % 6], "button", 2);
  picture(t, row.type);
  // The number sits on a dark plate over the picture's corner.
  sprite("NumberPlate", t, kNumberAt, {36, 28}, kPlate, "button", 4);
  label("Number", t, kNumberAt, std::to_string(row.id), 20, 40, kInk, 5);
  const int size = captionSize(row.title);
  GameObject* caption = label("Caption_players", t, {0, -42}, row.title, size, kTileSize.x - 14, kInk, 4);
  label("Caption_playersShad", caption, {2, -2}, row.title, size, kTileSize.x - 14, Color{0, 0, 0, 0.5f}, 3);
  GameObject* pick = label("selectedCsGameRow", t, {52, 52}, "", 28, 40, kGold, 6);
  label("selectedCsGameRowShad", pick, {2, -2}, "", 28, 40, Color{0, 0, 0, 0.6f}, 5);
  t->AddComponent<game::progression::H_ScrollListMenu>()->thisUIObjName = kTileListName;
  return t;
}

// The backdrop behind the tiles: a two-colour gradient, with its presets for the buttons.
void buildBackdrop(GameObject* wrapper) {
  GameObject* g = uiNode("GradientBackground", wrapper, {0, 20});
  auto* image = g->AddComponent<UITexture>();
  image->width = 1230;
  image->height = 540;
  image->depth = -1;
  auto* backdrop = g->AddComponent<game::progression::GradientBackground>();
  backdrop->backgroundImage = image;
  backdrop->startColors = {Color::FromBytes(40, 60, 120), Color::FromBytes(70, 40, 110), Color::FromBytes(30, 90, 100)};
  backdrop->endColors = {Color::FromBytes(90, 150, 220), Color::FromBytes(200, 110, 160), Color::FromBytes(90, 200, 170)};
  backdrop->winColor1 = Color::FromBytes(30, 110, 50);
  backdrop->winColor2 = Color::FromBytes(140, 230, 120);
  backdrop->failColor1 = Color::FromBytes(110, 30, 30);
  backdrop->failColor2 = Color::FromBytes(230, 120, 100);
  backdrop->startColor = backdrop->startColors[0];
  backdrop->endColor = backdrop->endColors[0];
}

}  // namespace

void buildMenuTiles(MenuScene& m) {
  MenuController* mc = m.mc;
  GameObject* wrapper = uiNode("Scroll_UIRoot_Wrapper", m.ui);
  wrapper->AddComponent<UIPanel>()->depth = kTilesDepth;
  mc->Scroll_UIRoot_Wrapper = wrapper;
  buildBackdrop(wrapper);
  GameObject* bg = sprite("Scroll_UIRoot_BgObj", wrapper, {0, 20}, {1230, 540}, Color{0, 0, 0, 0.25f}, "panel", 0);
  addTouchArea(bg, {1230, 540});
  mc->Scroll_UIRoot_BgObj = bg;
  // The tiles anchor themselves to the list when they start.
  GameObject* list = uiNode(kTileListName, wrapper);
  for (const game::menu::GameRow& row : game::menu::gameRows())
    mc->championshipPlayableGamesList.push_back(tile(m, list, row));

  // The scroll bar of the list: every tile fits, so its value moves nothing.
  GameObject* scroll = sprite("mainGamesScrollBar_", wrapper, {627, 20}, {14, 520}, Color{1, 1, 1, 0.25f}, "button", 1);
  addTouchArea(scroll, {14, 520});
  auto* bar = scroll->AddComponent<UIScrollBar>();
  bar->fillDirection = FillDirection::TopToBottom;
  bar->setValue(0, false);
  mc->mainGamesScrollBar_ = scroll;

  // The pick-five controls, shown while a championship takes picks.
  mc->championShipMode_SelectableSelectGamesText = label("championShipMode_SelectableSelectGamesText", wrapper,
                                                         {0, kPickControlsY}, "PICK FIVE GAMES", 26, 500, kGold, 6);
  mc->championShipMode_ResetGamesButton = button("championShipMode_ResetGamesButton", wrapper, {-380, kPickControlsY},
                                                 {170, 44}, "RESET", kButtonGrey, nullptr, {});
  mc->championShipMode_SelectableCancelButton =
      button("championShipMode_SelectableCancelButton", wrapper, {380, kPickControlsY}, {170, 44}, "CANCEL",
             kButtonRed, nullptr, {});
  for (const ObjRef& g : {mc->championShipMode_SelectableSelectGamesText, mc->championShipMode_ResetGamesButton,
                          mc->championShipMode_SelectableCancelButton})
    g->SetActive(false);

  // The bottom row: the mode buttons (their screens bind their own openers), the daily
  // reward with its shine, the timed reward and the shop.
  GameObject* row = uiNode("BottomBar", m.ui);
  row->AddComponent<UIPanel>()->depth = kBarDepth;
  GameObject* cs = uiNode("championShipUIButtonObj", row, {-470, -300});
  mc->championShipUIButtonObj = cs;
  mc->championShipModeButton =
      button("championShipModeButton", cs, {0, 0}, {250, 70}, "CHAMPIONSHIP", kButtonOrange, nullptr, {});
  mc->tournamentModeButton =
      button("tournamentModeButton", row, {-200, -300}, {250, 70}, "TOURNAMENT", kButtonRed, nullptr, {});
  GameObject* daily = button("DailyRewardOpenButton", row, {60, -300}, {120, 70}, "DAILY", kButtonGreen, nullptr, {});
  mc->DailyRewardOpenButton = daily;
  mc->dailyRewUiClickButton = daily;
  // The shine turns behind the button and goes with it.
  // Small enough that their pulse (to 1.1) stays above the screen's bottom edge.
  mc->shineCircle = sprite("shineCircle", daily, {0, 0}, {92, 92}, Color{1, 0.9f, 0.4f, 0.45f}, "ring", 0);
  mc->shineCircle2 = sprite("shineCircle2", daily, {0, 0}, {82, 82}, Color{1, 1, 0.7f, 0.35f}, "glow", 0);
  GameObject* timed = uiNode("TimedRewards_Landscape", row, {270, -300});
  timed->AddComponent<CanvasGroup>();
  mc->timedRewardsUIClaimButton =
      button("timedRewardsUIClaimButton", timed, {0, 0}, {200, 70}, "FREE GOLD", kButtonBlue, nullptr, {});
  // The shop's button leaves with the tile list.
  button("CustomiseButton", wrapper, {500, -300}, {220, 70}, "CUSTOMISE", kButtonBlue, mc, "spcToCustNumExecute");
}

}  // namespace assets::menu
