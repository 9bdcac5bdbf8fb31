// The world-cup league's screens: the main panel with the top ten, the status, the join,
// leave, refresh and team buttons and the two widgets that take turns; the country choice
// with its six rows of eight; the current-match widget on the menu.
#include "assets/scenes/kit/soccer_online_league.h"

#include <string>
#include <tuple>

#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/soccer_scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/online/league.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using game::soccer::globalWorldCup;
namespace w = assets::menu;

namespace {

// ---- editor values ----
constexpr Vector2 kTeamButtonSize{300, 68};
constexpr Vector2 kCountryButtonSize{140, 76};
// Step minus button size gives the gaps: 150 - 140 leaves 10 between columns, 88 - 76 leaves 12
// between rows. A bigger button needs a bigger step, or neighbours overlap.
constexpr float kCountryStepX = 150, kCountryStepY = 88;
constexpr Vector2 kWidgetSize{380, 360};
constexpr Color kWidgetFill = Color::FromBytes(26, 34, 60);
constexpr const char* kFeatures =
    "Pick your country\nand join the cup.\n\nYour country plays\none match a day.\n\nEvery win counts\nfor your country.";

// A panel that fades: it stays active, and at alpha 0 lets the touches through.
GameObject* fadingPage(const char* name, GameObject* parent, int depth, const char* title) {
  ScreenPage p = screenPage(name, name, parent, depth, title);
  p.outer->SetActive(true);
  p.outer->AddComponent<eng::CanvasGroup>()->setAlpha(0);
  // The page is active from the start, so being invisible is not enough: its touches are switched
  // off separately, or it would stand in the way of the menu.
  p.outer->GetComponent<eng::CanvasGroup>()->blocksRaycasts = false;
  // The group alone carries the fade; the panel's own alpha is put at full so that it does not
  // hide the page a second time.
  p.outer->GetComponent<eng::UIPanel>()->setAlpha(1);
  return p.outer;
}

eng::UIButton* dimmableButton(const char* name, GameObject* parent, Vector2 at, const char* caption, Color color,
                              globalWorldCup& cup, const char* method) {
  // `method` is plain text, so the compiler does not check it against globalWorldCup: a method
  // renamed there has to be renamed in these calls too.
  GameObject* b = w::button(name, parent, at, kTeamButtonSize, caption, color, &cup, method);
  b->AddComponent<eng::CanvasGroup>();  // the dimming fades the caption too
  return b->GetComponent<eng::UIButton>();
}

eng::UILabel* textBlock(const char* name, GameObject* parent, Vector2 at, std::string_view text, int font,
                        Vector2 size, eng::TextAlignment align = eng::TextAlignment::Left) {
  GameObject* g = w::uiNode(name, parent, at);
  eng::UILabel* l = w::addLabel(g, text, font, size, w::kInk, 3);
  l->alignment = align;
  return l;
}

void buildMainPanel(globalWorldCup& cup, GameObject* page) {
  w::label("TopTitle", page, {-400, 220}, "TOP 10", 34, 360, w::kGold, 3);
  cup.top10List = textBlock("top10List", page, {-400, 10}, "", 26, {300, 380});
  cup.yourStatusBar = textBlock("yourStatusBar", page, {0, 210}, "Choose Your Team !", 28, {420, 90},
                                eng::TextAlignment::Center);
  // The four buttons step down by 90, from 100 to -170; at 68 high they keep 22 between them.
  cup.yourCountryButton = dimmableButton("yourCountryButton", page, {0, 100}, "YOUR TEAM", w::kButtonBlue, cup,
                                         "chooseCountryPanelOpen");
  cup.joinToCupButton = dimmableButton("joinToCupButton", page, {0, 10}, "JOIN THE CUP", w::kButtonGreen, cup,
                                       "joinToCup");
  cup.leaveToCupButton = dimmableButton("leaveToCupButton", page, {0, -80}, "LEAVE THE CUP", w::kButtonRed, cup,
                                        "leaveToCup");
  cup.refreshButton = dimmableButton("refreshButton", page, {0, -170}, "REFRESH", w::kButtonGrey, cup,
                                     "refreshAllLists");
  w::button("worldCupBack", page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &cup, "closeWorldCupPanel");

  // The two widgets share a place and take turns; the table shows first after the features.
  GameObject* features = w::sprite("featuresWidget", page, {400, 10}, kWidgetSize, kWidgetFill, "panel", 1);
  textBlock("featuresText", features, {0, 0}, kFeatures, 26, {340, 320}, eng::TextAlignment::Center);
  GameObject* fixture = w::sprite("fullFixtureWidget", page, {400, 10}, kWidgetSize, kWidgetFill, "panel", 1);
  features->AddComponent<eng::CanvasGroup>();  // a widget's alpha is its own; a group's covers the texts
  // Both widgets have the same place and size, so one must start clear or their texts would lie
  // over each other.
  fixture->AddComponent<eng::CanvasGroup>()->setAlpha(0);
  w::label("TableTitle", fixture, {0, 150}, "LEAGUE TABLE", 28, 340, w::kGold, 3);
  // Two labels make up one table, so line n of one must belong to line n of the other. Font size
  // 22, height 300 and y -20 are the same in both to keep the lines level; change them together.
  textBlock("Table", fixture, {-40, -20}, "", 22, {240, 300});
  textBlock("Points", fixture, {130, -20}, "", 22, {80, 300}, eng::TextAlignment::Right);
  cup.featuresWidget = features;
  cup.fullFixtureWidget = fixture;
}

// Six rows of eight, blank until the country list names them.
void buildChoosePanel(globalWorldCup& cup, GameObject* page) {
  auto groups = globalWorldCup::kCountryGroups;
  for (size_t g = 0; g < globalWorldCup::kGroups; ++g) {
    // `groups` holds pointers to members, and `.*` picks row g's list inside this `cup`, so one
    // loop fills separate fields.
    auto& list = cup.*groups[g];
    for (size_t k = 0; k < globalWorldCup::kGroupSize; ++k) {
      // Row g = 2, column k = 3 gives index 2 * 8 + 3 = 19, so the button is "country20", at x =
      // (3 - 3.5) * 150 = -75 and y = 212 - 2 * 88 = 36. The 3.5 centres eight columns on x 0.
      const size_t index = g * globalWorldCup::kGroupSize + k;
      const Vector2 at{(static_cast<float>(k) - 3.5f) * kCountryStepX, 212 - static_cast<float>(g) * kCountryStepY};
      // The click gets no target here, as the button does not stand for a country yet.
      GameObject* b = w::button("country" + std::to_string(index + 1), page, at, kCountryButtonSize, "", kDark,
                                nullptr, "");
      GameObject* flag = w::sprite("Sprite", b, {0, 12}, {60, 38}, Color::white(), "", 3);
      flag->GetComponent<eng::UISprite>()->atlas = "soccer";
      // The flag starts clear, so giving it a picture later is not enough: its alpha has to be
      // raised as well.
      flag->GetComponent<eng::UISprite>()->setAlpha(0);
      w::label("CountryName", b, {0, -22}, "", 22, 130, w::kInk, 3);
      // Appending in column order makes entry k of list g the button at row g, column k. This
      // holds only if the lists are empty on entry.
      list.emplace_back(b);
    }
  }
  // The last row is centred on 212 - 5 * 88 = -228 and ends at -266; this button's top is at -287,
  // so a seventh row would not fit.
  w::button("chooseCountryBack", page, {0, -315}, {190, 56}, "BACK", w::kButtonRed, &cup,
            "chooseCountryPanelClose");
}

// The chosen country's current or next match, shown while joined.
void buildMatchWidget(globalWorldCup& cup, GameObject* page) {
  // The top edge is at -275 + 60 = -215, just under the refresh button, which ends at -204.
  GameObject* widget = w::sprite("currentMatchMenuWidget", page, {0, -275}, {640, 120}, kWidgetFill, "panel", 1);
  widget->AddComponent<eng::CanvasGroup>()->setAlpha(0);
  widget->GetComponent<eng::CanvasGroup>()->blocksRaycasts = false;
  cup.currentMatchMenuWidget = widget;
  // The tuples carry the addresses of the `cup` fields, so writing through `flag` and `text` fills
  // the component although the tuple itself is a copy.
  for (auto [name, x, flag, text] :
       {std::tuple{"currentCountryFlag", -70.0f, &cup.currentCountryFlag, &cup.currentCountryName},
        std::tuple{"opponentCountryFlag", 70.0f, &cup.opponentCountryFlag, &cup.opponentCountryName}}) {
    GameObject* f = w::sprite(name, widget, {x, 22}, {72, 46}, Color::white(), "", 3);
    *flag = f->GetComponent<eng::UISprite>();
    (*flag)->atlas = "soccer";
    (*flag)->setAlpha(0);
    // `name` is a char pointer, and `==` on it would compare addresses, hence the std::string. The
    // name label stands at 2.4 times the flag's x: 70 becomes 168, so it starts at 113, clear of
    // the flag's edge at 106.
    const std::string label = std::string(name) == "currentCountryFlag" ? "currentCountryName" : "opponentCountryName";
    *text = w::label(label, widget, {x * 2.4f, 22}, "", 28, 110, w::kInk, 3)->GetComponent<eng::UILabel>();
  }
  w::label("versus", widget, {0, 22}, "VS", 26, 50, w::kGold, 3);
  cup.currentMatchTimeonMenu = textBlock("currentMatchTimeonMenu", widget, {0, -34}, "", 20, {620, 30},
                                         eng::TextAlignment::Center);
}

}  // namespace

void middleColumnButton(const char* name, GameObject& menu, float y, std::string_view caption, Color color,
                        eng::Behaviour& target, const char* method) {
  constexpr Vector2 kSize{190, 76};
  constexpr int kCaptionFont = 24;  // the longest caption fits the column
  GameObject* b = w::button(name, &menu, {0, y}, kSize, caption, color, &target, method);
  // Relies on w::button making a child called "Caption" that carries the label.
  b->transform().Find("Caption")->gameObject().GetComponent<eng::UILabel>()->fontSize = kCaptionFont;
}

void buildWorldCupPanel(GameObject& root, game::soccer::MainScript& main) {
  GameObject* holder = w::uiNode("worldCupPanel", &root);
  // The component comes first because the builders below store their controls in its fields and
  // aim the buttons at it.
  auto* cup = holder->AddComponent<globalWorldCup>();
  GameObject* mainPanel = fadingPage("worldCupMainPanel", holder, ScreenDepth, "WORLD CUP");
  GameObject* choose = fadingPage("chooseCountryPanel", holder, ScreenOverDepth, "CHOOSE YOUR TEAM");
  cup->worldCupMainPanel = mainPanel;
  cup->chooseCountryPanel = choose;
  buildMainPanel(*cup, mainPanel);
  buildChoosePanel(*cup, choose);
  buildMatchWidget(*cup, mainPanel);
  GameObject* menu = main.MainMenuButtonsPanel_.get();
  // The promotion's button takes y -160 in this column, 90 lower; with buttons 76 high that leaves
  // 14 between the two.
  middleColumnButton("worldCupButton", *menu, -70, "WORLD CUP", w::kGold, *cup, "openWorldCupPanel");
  // The toggle is looked up by name, so the settings must be built before this runs; if it is not
  // found, the field is left as it was.
  if (GameObject* endless = GameObject::Find("endlessToggle"))
    cup->menuEndessToggleButton = endless->GetComponent<eng::UIButton>();
}

}  // namespace assets::soccer
