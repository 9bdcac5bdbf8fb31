// The menu's top bar, over both screens: the level and experience bar, the gold counter
// (where flying coins land), settings, remove-ads and cups.
#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_controller.h"
#include "game/progression/gold_animation.h"
#include "game/progression/level.h"

namespace assets::menu {

using namespace eng;

namespace {

// Both holders share the height 318 with the buttons on the right, so moving the row means
// changing those literals too.
const Vector2 kXpBarAt{-430, 318};
const Vector2 kGoldBarAt{-90, 318};

}  // namespace

// A level display in the holder: the level in a badge, the experience bar and "25/100".
game::progression::Level::Display levelDisplay(GameObject* holder, const std::string& suffix) {
  // The returned display holds plain pointers to components under the holder, so it is valid only
  // as long as those objects live. The suffix keeps object names distinct when several displays
  // exist.
  game::progression::Level::Display d;
  addSprite(holder, {260, 54}, Color{0, 0, 0, 0.45f}, "button", 1);
  GameObject* badge = sprite("LevelBadge" + suffix, holder, {-150, 0}, {66, 66}, kGold, "circle", 2);
  GameObject* shad = label("levelTextShad" + suffix, badge, {2, -2}, "1", 30, 60, Color{0, 0, 0, 0.6f}, 3);
  GameObject* level = label("levelText" + suffix, badge, {0, 0}, "1", 30, 60, kInk, 4);
  d.levelText = level->GetComponent<UILabel>();
  d.levelTextShad = shad->GetComponent<UILabel>();
  GameObject* track =
      sprite("levelXpSlideObj" + suffix, holder, {20, 0}, {200, 22}, Color{0.1f, 0.1f, 0.15f, 1}, "button", 2);
  // The fill starts at -100, the left edge of the 200-wide track, and the pivot set below moves
  // its origin to its own left edge. With a centred pivot it would stick out 100 units to the
  // left.
  GameObject* fill = sprite("Fill", track, {-100, 0}, {200, 22}, Color::FromBytes(90, 200, 255), "white", 3);
  auto* fs = fill->GetComponent<UISprite>();
  fs->pivot = {0, 0.5f};
  // addSprite() gave this sprite the Simple type; Filled lets the bar reveal part of it instead of
  // squeezing it.
  fs->type = SpriteType::Filled;
  auto* progress = track->AddComponent<UIProgressBar>();
  progress->foreground = fs;
  // A quarter full matches the sample text "25/100". The foreground is assigned first so that the
  // bar has something to apply the value to.
  progress->setValue(0.25f, false);
  d.levelXpSlideObj = progress;
  GameObject* xpShad = label("levelXpAmounthShad" + suffix, holder, {22, -2}, "25/100", 18, 200, Color{0, 0, 0, 0.6f}, 4);
  GameObject* xp = label("levelXpAmounth" + suffix, holder, {20, 0}, "25/100", 18, 200, kInk, 5);
  d.levelXpAmounth = xp->GetComponent<UILabel>();
  d.levelXpAmounthShad = xpShad->GetComponent<UILabel>();
  return d;
}

// A gold counter in the holder: the spinning coin and its sibling label "goldLabel".
GameObject* goldCounter(GameObject* holder, int depth) {
  // The counter takes three depths in a row: the plate at depth, the coin one above and the number
  // two above.
  addSprite(holder, {220, 54}, Color{0, 0, 0, 0.45f}, "button", depth);
  GameObject* coin = sprite("GoldCoin", holder, {-82, 0}, {48, 48}, Color::white(), "gold1", depth + 1);
  coin->AddComponent<game::progression::GoldAnimation>();
  // The name has no suffix, so with several counters the label has to be looked up from its own
  // holder or coin, not by name across the scene.
  label("goldLabel", holder, {20, 0}, "0", 28, 150, kGold, depth + 2);
  return coin;
}

// Needs m.mc, m.scene and m.ui. It also fills m.topGoldCoin, so any builder that reads that field
// has to run afterwards.
void buildMenuTopBar(MenuScene& m) {
  MenuController* mc = m.mc;
  GameObject* bar = uiNode("TopBar", m.ui, {0, 0});
  bar->AddComponent<UIPanel>()->depth = kBarDepth;

  // The holders the grants fly into are direct children of "2D UI": their positions are
  // the landing points in its coordinates.
  GameObject* xpHolder = uiNode("LevelBar", m.ui, kXpBarAt);
  xpHolder->AddComponent<UIPanel>()->depth = kBarDepth;
  auto* level = m.scene->AddComponent<game::progression::Level>();
  level->menuController = mc;
  level->displays[0] = levelDisplay(xpHolder, "");
  mc->levelSystem = level;
  // This follows a pointer that levelDisplay() filled just above; run before that assignment, it
  // would have no label to refer to.
  mc->xpTextObjects = {ObjRef(&level->displays[0].levelXpAmounth->gameObject())};
  // The bar's touch area spans -80 to 120 and the badge's -183 to -117. They do not overlap, so
  // each tap opens one panel.
  GameObject* xpHit = uiNode("levelBarButton", xpHolder, {20, 0});
  addTouchArea(xpHit, {200, 54});
  xpHit->AddComponent<UIButton>()->onClick.add(Ref<Behaviour>(mc), "inXpPanelOpen");
  GameObject* badgeHit = uiNode("levelBadgeButton", xpHolder, {-150, 0});
  addTouchArea(badgeHit, {66, 66});
  badgeHit->AddComponent<UIButton>()->onClick.add(Ref<Behaviour>(mc), "levelExpandedPanelOpen");

  GameObject* goldHolder = uiNode("GoldBar", m.ui, kGoldBarAt);
  goldHolder->AddComponent<UIPanel>()->depth = kBarDepth;
  m.topGoldCoin = goldCounter(goldHolder, 1);
  GameObject* goldHit = uiNode("goldBarButton", goldHolder);
  addTouchArea(goldHit, {220, 54});
  goldHit->AddComponent<UIButton>()->onClick.add(Ref<Behaviour>(mc), "inGoldPanelOpen");

  button("SettingsButton", bar, {450, 318}, {150, 56}, "SETTINGS", kButtonGrey, mc, "SettingsMenuIn");
  mc->removeAdsUIButton =
      button("removeAdsUIButton", bar, {285, 318}, {150, 56}, "NO ADS", kButtonOrange, mc, "removeAdsPanelIn");
  button("CupsButton", bar, {585, 318}, {100, 56}, "CUPS", kButtonGrey, mc, "playerCupsMode");
}

}  // namespace assets::menu
