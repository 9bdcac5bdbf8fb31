// The soccer match and its panels as they open, and the menu's screens, on a 16:9 screen: every text that shows lies
// on the screen (or waits wholly off it), no text covers another, and outside a panel that shades the whole screen no
// text lies over the HUD's pieces (score, back buttons, kick buttons, level and purse); a text's shadow repeats none of
// its colours (it would read twice); a boxed panel's texts lie on an opaque box; and on the match's own panels every
// button's plate stands out of what is drawn behind it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "tests/game/soccer/soccer_fixture.h"

namespace soccer_test {
namespace {

using eng::Rect;

constexpr float kHalfW = eng::UIRoot::width / 2, kHalfH = eng::UIRoot::height / 2;
constexpr Rect kScreen{-kHalfW, -kHalfH, 2 * kHalfW, 2 * kHalfH};

// ---- where a label's letters are, from the font's advances (DejaVu Sans, in font sizes) ----
float advance(char c) {
  if (c >= 'A' && c <= 'Z') return c == 'I' ? 0.3f : c == 'M' || c == 'W' ? 0.95f : 0.72f;
  if (c >= 'a' && c <= 'z') return c == 'i' || c == 'l' || c == 'j' ? 0.28f : c == 'm' || c == 'w' ? 0.92f : 0.6f;
  if (c >= '0' && c <= '9') return 0.64f;
  if (c == ' ' || c == '.' || c == ',' || c == ':') return 0.32f;
  return 0.45f;
}
constexpr float kLineHeight = 1.17f, kInkHeight = 0.8f;  // line skip, and the letters' own height

struct Text {
  const eng::UILabel* label;
  std::string name, text;
  Rect rect;
};

Rect letters(const eng::UILabel& l, const Rect& shown) {
  const std::string t = l.printedText();
  float widest = 0, line = 0;
  int lines = 1;
  for (char c : t) {
    if (c == '\n') {
      ++lines;
      widest = std::max(widest, line);
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // one advance a character
      line += advance(c);
    }
  }
  widest = std::max(widest, line);
  const Rect local = l.localRect();
  const float scale = local.height > 0 ? shown.height / local.height : 1;
  const float w = widest * static_cast<float>(l.fontSize) * scale;
  const float h = (static_cast<float>(lines - 1) * kLineHeight + kInkHeight) * static_cast<float>(l.fontSize) * scale;
  const float x = l.alignment == eng::TextAlignment::Left    ? shown.x
                  : l.alignment == eng::TextAlignment::Right ? shown.max().x - w
                                                             : shown.center().x - w / 2;
  return {x, shown.center().y - h / 2, w, h};
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}
std::string show(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ".." << r.max().x << " x " << r.y << ".." << r.max().y << "]";
  return s.str();
}
bool contains(const Rect& outer, const Rect& r) {
  return r.x >= outer.x && r.max().x <= outer.max().x && r.y >= outer.y && r.max().y <= outer.max().y;
}
// A label and its shadow: the same words a few units apart.
bool insideScreen(const Rect& r) {
  return r.x >= -kHalfW && r.max().x <= kHalfW && r.y >= -kHalfH && r.max().y <= kHalfH;
}
bool twins(const Text& a, const Text& b) {
  return a.text == b.text && std::abs(a.rect.x - b.rect.x) <= 4 && std::abs(a.rect.y - b.rect.y) <= 4;
}
bool under(const eng::UIWidget& w, const eng::GameObject& g) { return w.transform().IsChildOf(g.transform()); }

// Relative luminance and the contrast ratio of two colours (1 to 21; 3 is the least a control needs).
float luminance(const eng::Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(const eng::Color& a, const eng::Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
constexpr float kLeastContrast = 3;
bool inside(const Rect& r, eng::Vector2 p) { return p.x >= r.x && p.x <= r.max().x && p.y >= r.y && p.y <= r.max().y; }
// A plain plate (not a picture): what a box, a shade or a button is drawn with.
bool plate(const eng::UISprite& s) { return s.spriteName == "white" || s.spriteName == "panel" || s.spriteName == "button"; }

// The HUD: the score with the names and back buttons, the level and purse, the kick buttons.
constexpr const char* kHud[] = {"MatchHud", "levelPanel", "ControlButtonsPanel"};

class SoccerLayout : public SoccerScene {
 public:  // for the table's openings
  using SoccerScene::engine;
  using SoccerScene::main;
  using SoccerScene::menu;
  using SoccerScene::runGame;
  using SoccerScene::startOnePlayer;
  using SoccerScene::startTwoPlayers;
  using SoccerScene::touchCup;
  // The first tier paid for from the tier screen: the country pick opens.
  void enterTournament() {
    eng::Prefs::SetInt(key::currentGold_, 500);
    runGame(0.5);
    menu().playerTournamentMode();
    main->CallByName("tournament_1");
  }
  // Blue beats the player's red side in an online match.
  void onlineDefeat() {
    eng::Prefs::SetInt(key::currentSide, game::soccer::RedTeam);
    runGame(1);
    main->MultiEnds_InFunction(game::soccer::BlueTeam);
    runGame(1.5);
  }

 protected:
  std::vector<eng::UIRoot::DrawItem> shown() {
    std::vector<eng::UIRoot::DrawItem> items;
    eng::GameObject::Find("UI Root")->GetComponent<eng::UIRoot>()->collectVisible(items);
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& it) { return it.alpha < 0.5f; }), items.end());
    return items;
  }
  std::vector<Text> texts(const std::vector<eng::UIRoot::DrawItem>& items, const eng::GameObject* within) {
    std::vector<Text> out;
    for (const auto& it : items)
      if (auto* l = dynamic_cast<eng::UILabel*>(it.widget); l && (!within || under(*l, *within)))
        if (std::string t = l->printedText(); t.find_first_not_of(" \n") != std::string::npos)
          out.push_back({l, l->gameObject().name, t, letters(*l, l->uiRect())});
    return out;
  }
  // Checks what shows now; `panel` (when given) is the object whose texts are looked at.
  void check(const char* panel, bool shadesAll, bool boxed, bool standOut) {
    const auto items = shown();
    const eng::GameObject* within = panel ? eng::GameObject::Find(panel) : nullptr;
    ASSERT_TRUE(!panel || within) << panel << " is not in the scene";
    const std::vector<Text> own = texts(items, within);
    ASSERT_FALSE(own.empty()) << "no text shows";
    for (size_t i = 0; i < own.size(); ++i) {
      const Text& a = own[i];
      // A text parked wholly off the screen waits to slide in; one the edge cuts is a fault.
      EXPECT_TRUE(insideScreen(a.rect) || !overlaps(a.rect, kScreen))
          << a.name << " \"" << a.text << "\" " << show(a.rect) << " is cut by the screen's edge";
      for (size_t j = i + 1; j < own.size(); ++j)
        if (!twins(a, own[j])) {
          EXPECT_FALSE(overlaps(a.rect, own[j].rect)) << a.name << " \"" << a.text << "\" " << show(a.rect) << " covers "
                                                      << own[j].name << " \"" << own[j].text << "\" " << show(own[j].rect);
        }
    }
    // A shadow is one dark copy: where it takes the text's own colours the text shows twice.
    for (const Text& a : own)
      for (const Text& b : own)
        if (&a != &b && twins(a, b) && a.label->depth < b.label->depth) {
          for (size_t r = 0; r < a.label->runs().size() && r < b.label->runs().size(); ++r)
            EXPECT_GT(contrast(a.label->runs()[r].color, b.label->runs()[r].color), 1.5f)
                << a.name << " \"" << a.label->runs()[r].text << "\" shows the colour of " << b.name << " a second time";
        }
    // Every button's plate stands out of what lies behind it (drawn on a dark match).
    if (standOut && within)
      for (size_t i = 0; i < items.size(); ++i) {
        const auto* b = dynamic_cast<const eng::UISprite*>(items[i].widget);
        if (!b || !b->gameObject().GetComponent<eng::UIButton>() || !under(*b, *within) || !plate(*b)) continue;
        const eng::Vector2 c = b->uiRect().center();
        eng::Color behind{0, 0, 0, 1};
        for (size_t j = 0; j < i; ++j)
          if (const auto* s = dynamic_cast<const eng::UISprite*>(items[j].widget); s && plate(*s) && inside(s->uiRect(), c))
            behind = eng::Color::Lerp(behind, s->color, items[j].alpha);
        behind.a = 1;
        EXPECT_GE(contrast(b->color, behind), kLeastContrast)
            << b->gameObject().name << " is hard to see on what lies behind it";
      }
    // On a boxed panel nothing behind shows through a text: it lies on the panel's own plates, which cover it whole.
    if (boxed && within)
      for (const Text& t : own) {
        float covered = 0;
        for (const auto& it : items) {
          if (it.widget == t.label) break;
          if (const auto* s = dynamic_cast<const eng::UISprite*>(it.widget);
              s && plate(*s) && under(*s, *within) && inside(s->uiRect(), t.rect.center()))
            covered += (1 - covered) * it.alpha;
        }
        EXPECT_GE(covered, 0.95f) << t.name << " \"" << t.text << "\" shows what lies behind its panel";
      }
    // A boxed panel keeps its texts inside its box, clear of the edges.
    if (eng::Transform* box = within ? within->transform().Find("Box") : nullptr) {
      constexpr float kMargin = 12;
      const Rect b = box->gameObject().GetComponent<eng::UIWidget>()->uiRect();
      const Rect inner{b.x + kMargin, b.y + kMargin, b.width - 2 * kMargin, b.height - 2 * kMargin};
      for (const Text& t : own)
        if (t.label->transform().IsChildOf(*box)) {
          EXPECT_TRUE(t.rect.x >= inner.x && t.rect.max().x <= inner.max().x && t.rect.y >= inner.y &&
                      t.rect.max().y <= inner.max().y)
              << t.name << " \"" << t.text << "\" " << show(t.rect) << " touches the edge of its box " << show(b);
        }
    }
    // Buttons keep a gap between them, so a tap meant for one never lands on the other (a
    // card's own buttons lie on it).
    constexpr float kButtonGap = 6;
    std::vector<const eng::UIWidget*> buttons;
    for (const auto& it : items)
      if (it.widget->gameObject().GetComponent<eng::UIButton>() && (!within || under(*it.widget, *within)))
        buttons.push_back(it.widget);
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const Rect a = buttons[i]->uiRect(), b = buttons[j]->uiRect();
        if (contains(a, b) || contains(b, a)) continue;
        const Rect grown{a.x - kButtonGap, a.y - kButtonGap, a.width + 2 * kButtonGap, a.height + 2 * kButtonGap};
        EXPECT_FALSE(overlaps(grown, b)) << "the button " << buttons[i]->gameObject().name << " " << show(a)
                                         << " touches the button " << buttons[j]->gameObject().name << " " << show(b);
      }
    if (shadesAll) return;
    std::vector<const eng::GameObject*> hud;
    for (const char* piece : kHud)
      if (const eng::GameObject* g = eng::GameObject::Find(piece)) hud.push_back(g);
    auto inHud = [&](const eng::UIWidget& w) {
      return std::any_of(hud.begin(), hud.end(), [&](const eng::GameObject* g) { return under(w, *g); });
    };
    for (const auto& it : items) {
      if (!inHud(*it.widget)) continue;
      const Rect r = it.widget->uiRect();
      for (const Text& t : own)
        if (!inHud(*t.label)) {
          EXPECT_FALSE(overlaps(t.rect, r)) << t.name << " \"" << t.text << "\" " << show(t.rect) << " lies over the HUD's "
                                            << it.widget->gameObject().name << " " << show(r);
        }
    }
  }
};

struct Moment {
  const char* what;
  std::function<void(SoccerLayout&)> open;
  const char* panel;  // null: the whole screen
  bool shadesAll;     // the panel darkens everything under it
  bool boxed = false;     // its texts lie on an opaque box
  bool standOut = false;  // its buttons stand out of what lies behind them
};

TEST_F(SoccerLayout, TheMatchAndItsPanelsShowEveryTextOnTheScreenAndClearOfTheOthers) {
  const Moment moments[] = {
      {"a one-player match at 5 s", [](SoccerLayout& t) { t.startOnePlayer(); t.runGame(5); }, nullptr, false},
      {"a two-player match at 5 s", [](SoccerLayout& t) { t.startTwoPlayers(); t.runGame(5); }, nullptr, false},
      {"the goal banner", [](SoccerLayout& t) {
         t.startOnePlayer();
         t.runGame(3);
         putBall(InRedGoal);
         t.runGame(1.2);
       }, "GoalPanelObj", false},
      {"the pause", [](SoccerLayout& t) { t.startOnePlayer(); t.runGame(3); t.main->stopFunction(); t.engine->step(60); },
       "InGamePanelObj", true, false, true},
      // Both stop the clock: frames, not game seconds, let their panels open.
      {"the settings", [](SoccerLayout& t) { t.runGame(1); t.main->settingsMenuIn(); t.engine->step(60); },
       "SettingsPanelObj", true, true},
      {"the quit prompt", [](SoccerLayout& t) {
         t.runGame(1);
         t.engine->input().keyDown(eng::KeyCode::Escape);
         t.engine->input().keyUp(eng::KeyCode::Escape);
         t.runGame(0.6);
       }, "QuitPanelObj", true, true, true},
      {"the end panel", [](SoccerLayout& t) {
         t.startOnePlayer();
         t.runGame(3);
         t.main->blueWins_InFunction();
         t.runGame(3);
       }, "EndGamePanelObj", true, false, true},
      {"the main menu", [](SoccerLayout& t) { t.runGame(1.5); }, "MenuButtons", true},
      {"the missions", [](SoccerLayout& t) { t.runGame(0.5); t.menu().playerMissionMode(); t.runGame(1); },
       "missionsPanel", true},
      {"the bags", [](SoccerLayout& t) { t.runGame(0.5); t.menu().CallByName("bagOpen"); t.runGame(1); }, "bagOpenPanel",
       true},
      {"the cups", [](SoccerLayout& t) { t.runGame(0.5); t.menu().CallByName("playerCupsMode"); t.runGame(1); }, "cupsPanelGuncel",
       true},
      {"a cup's detail", [](SoccerLayout& t) {
         t.runGame(0.5);
         t.menu().CallByName("playerCupsMode");
         t.runGame(0.5);
         t.touchCup(2);
         t.runGame(1);
       }, "cupsInformationGuncel", true},
      {"the tournament tiers, two locked", [](SoccerLayout& t) { t.runGame(0.5); t.menu().playerTournamentMode(); t.runGame(1); },
       "chooseTournamentPanel", true},
      {"the country pick", [](SoccerLayout& t) { t.enterTournament(); t.runGame(1); }, "countrypickPanel", true},
      {"the bracket", [](SoccerLayout& t) {
         t.enterTournament();
         t.runGame(0.7);
         t.main->pickCountry(eng::GameObject::Find("BRA"));
         t.runGame(4);
       }, "fixturPanel", true},
      {"the not-enough-gold panel", [](SoccerLayout& t) { t.runGame(1); t.main->CallByName("insuffGoldOpen"); t.runGame(1); },
       "insuffPanel", true, true},
      {"an online defeat", [](SoccerLayout& t) { t.onlineDefeat(); }, "MultiEndGamePanel", true, false, true},
      {"the declined rematch", [](SoccerLayout& t) {
         t.onlineDefeat();
         t.main->RematchRequestMenuIn();
         t.runGame(11);  // the opponent declines within 10 s
       }, "RematchRequestPanel", true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    load();
    engine->input().setScreenSize(1280, 720);
    m.open(*this);
    check(m.panel, m.shadesAll, m.boxed, m.standOut);
  }
}

// A switch of the settings shows its state whether on or off: something shows at its place in
// each state, the two states look different, and a tap on the switch flips it.
TEST_F(SoccerLayout, EverySettingsSwitchShowsBothItsStatesAndFlipsOnATap) {
  constexpr const char* switches[] = {"musicToggleSprite", "effectsToggleSprite", "replaysToggleSprite",
                                      "twoButtonsToggleSprite", "endlessToggleSprite"};
  engine->input().setScreenSize(1280, 720);
  runGame(1);
  main->settingsMenuIn();
  engine->step(60);
  // The switch's own look: the dialog's sprites at its centre that do not reach across the row
  // to the panel's middle (the panel, the shade and the row's button do), by name and colour.
  const eng::GameObject* dialog = eng::GameObject::Find("SettingsPanelObj");
  ASSERT_NE(dialog, nullptr);
  auto look = [&](const eng::Vector2 at) {
    auto holds = [](const Rect& r, eng::Vector2 p) { return p.x >= r.x && p.x <= r.max().x && p.y >= r.y && p.y <= r.max().y; };
    std::ostringstream out;
    for (const auto& it : shown())
      if (auto* s = dynamic_cast<eng::UISprite*>(it.widget);
          s && under(*s, *dialog) && holds(s->uiRect(), at) && !holds(s->uiRect(), {0, at.y}))
        out << s->spriteName << " " << s->color.r << "," << s->color.g << "," << s->color.b << "; ";
    return out.str();
  };
  auto tap = [&](const eng::Vector2 at) {
    const eng::Vector2 pixels{at.x + kHalfW, kHalfH - at.y};  // the screen is as large as the UI
    engine->input().pointerDown(0, pixels);
    engine->step(1);
    engine->input().pointerUp(0, pixels);
    engine->step(30);
  };
  for (const char* name : switches) {
    SCOPED_TRACE(name);
    const eng::GameObject* g = eng::GameObject::Find(name);
    ASSERT_NE(g, nullptr);
    const eng::Vector2 at = g->GetComponent<eng::UIWidget>()->uiRect().center();
    const std::string before = look(at);
    tap(at);
    const std::string after = look(at);
    tap(at);
    EXPECT_FALSE(before.empty()) << "nothing shows before the tap";
    EXPECT_FALSE(after.empty()) << "nothing shows after the tap";
    EXPECT_NE(before, after) << "both states look the same: " << before;
    EXPECT_EQ(look(at), before) << "tapped back, it looks otherwise";
  }
}

}  // namespace
}  // namespace soccer_test
