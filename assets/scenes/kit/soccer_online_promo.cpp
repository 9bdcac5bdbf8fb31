// The cross-promotion's picture panel on the menu and the button that asks for it. The
// component sits on the menu, so a reply that comes after the player left the menu for a
// match is dropped with the menu's routines.
#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/soccer_online_league.h"
#include "assets/scenes/kit/soccer_scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/online/promotion.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
namespace w = assets::menu;

namespace {
// ---- editor values ----
constexpr Vector2 kPictureSize{768, 384};  // the landscape picture, 2:1
constexpr int kPromotionDepth = ModalDepth;
}  // namespace

void buildPromotionPanel(game::soccer::MainScript& main) {
  GameObject* menu = main.MainMenuButtonsPanel_.get();
  GameObject* holder = w::uiNode("promotion", menu);
  auto* ads = holder->AddComponent<game::soccer::velmar_ads>();

  GameObject* panel = w::uiNode("AdsUnitInGamePanel", holder);
  auto* p = panel->AddComponent<eng::UIPanel>();
  p->depth = kPromotionDepth;
  p->setAlpha(0);
  w::addTouchArea(w::sprite("AdsShade", panel, {0, 0}, kScreenSize, w::kDim, "white", 0), kScreenSize);
  w::sprite("AdsFrame", panel, {0, 10}, {kPictureSize.x + 24, kPictureSize.y + 110}, kDark, "panel", 1);
  GameObject* picture = w::uiNode("AdsUnitInGame", panel, {0, 20});
  auto* t = picture->AddComponent<eng::UITexture>();
  t->width = kPictureSize.x;
  t->height = kPictureSize.y;
  t->depth = 2;
  w::addTouchArea(picture, kPictureSize);
  picture->AddComponent<eng::UIButton>()->onClick.add(ads, "linkOpeningOnStore");
  w::label("AdsHint", panel, {0, -215}, "Tap the picture to visit the game's store page", 24, 700, w::kInk, 3);
  w::button("AdsClose", panel, {kPictureSize.x / 2 - 10, kPictureSize.y / 2 + 40}, {70, 60}, "X", w::kButtonRed, ads,
            "reklamKapa", {}, 3);
  panel->SetActive(false);
  ads->AdsUnitInGamePanel = panel;
  ads->AdsUnitInGame = picture;

  middleColumnButton("moreGamesButton", *menu, -160, "MORE GAMES", w::kButtonBlue, *ads, "getAllAdsData");
}

}  // namespace assets::soccer
