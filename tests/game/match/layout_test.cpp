// Every match scene played through by bots on a 16:9 screen, looked at every half second: no
// text (tip, banners, names, taunts, captions, badges) lies over a HUD piece or another text
// for longer than a moment, no text leaves the screen and every pawn in play stays big enough
// to follow. Rows with two and three seats where the player count brings controls in or lays the
// scene out, and with four people, every control on screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/scenes/framing.h"
#include "engine/render/render_module.h"
#include "engine/render/text_bounds.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/minigames/common/pawn.h"
#include "tests/game/match/match_fixture.h"

namespace {

using eng::Rect;

// ---- what is looked at ----
constexpr double kSampleEvery = 0.5;      // game seconds between looks
constexpr double kMoment = 0.3;           // an overlap still there this much later is a fault
constexpr float kMinPawnShare = 0.05f;    // a pawn's height against the screen's
constexpr double kMatchBound = 240;       // game seconds; every match ends well before
constexpr float kVisible = 0.15f;         // fainter than this a text is not read
constexpr float kOpaque = 0.9f;           // a plate at least this solid hides what it covers
constexpr float kSweep = 60;              // UI units two things pass each other by in a moment
constexpr float kStickTurn = 0.9f;        // radians a person's stick turns every other look
constexpr float kHalfW = eng::UIRoot::width / 2, kHalfH = eng::UIRoot::height / 2;
constexpr Rect kScreen{-kHalfW, -kHalfH, 2 * kHalfW, 2 * kHalfH};

struct LayoutRow {
  std::string_view scene;
  int seats;
  std::string_view left = {};  // a kind of fault known and not mended yet: reported, not failed
  int people = 0;              // 0: one on four seats (bots in the rest), else every seat's
};
int peopleOf(const LayoutRow& row) { return row.people ? row.people : row.seats == 4 ? 1 : row.seats; }
// Kinds of fault known and not mended yet, by scene and seats (none at present).
constexpr std::array<LayoutRow, 0> kLeft{};
// Besides every scene with four seats (one player, bots in the others, most scenes showing
// only the first seat's control): three seats wherever the other seats' controls come in with
// their players, or lanes, sides or lens follow the count; two for the scenes that lay out two
// seats their own way. Not Reflex, whose solo match shows every seat's button, nor Trucks, which
// only a lap count ends: people steered at random never finish it.
constexpr LayoutRow kBySeats[] = {
    {"PushCars", 2},   {"MonsterTrucks", 2}, {"Soccer", 2},    {"Run", 2},       {"Sumos", 2},
    {"PushCars", 3},   {"MonsterTrucks", 3}, {"Soccer", 3},    {"Run", 3},       {"Sumos", 3},
    {"Tanks", 3},      {"Combat", 3},        {"KnockOut", 3},  {"WarShips", 3},  {"RunAway", 3},
    {"Racing", 3},     {"MotoCross", 3},     {"Parking", 3},   {"Chicken", 3},   {"Basketball", 3},
    {"Steal", 3},      {"Street", 3},        {"Camping", 3},   {"WreckedShip", 3}, {"Seed", 3},
};
// And four people, every control on screen and party Soccer two against two; again not Reflex
// nor Trucks.
constexpr std::string_view kNotWithFourPeople[] = {"Reflex", "Trucks"};
std::vector<LayoutRow> layoutRows() {
  std::vector<LayoutRow> rows;
  for (const assets::framing::SceneFrame& f : assets::framing::sceneFrames()) rows.push_back({f.scene, 4});
  rows.insert(rows.end(), std::begin(kBySeats), std::end(kBySeats));
  for (const assets::framing::SceneFrame& f : assets::framing::sceneFrames())
    if (std::find(std::begin(kNotWithFourPeople), std::end(kNotWithFourPeople), f.scene) == std::end(kNotWithFourPeople))
      rows.push_back({f.scene, 4, {}, 4});
  for (LayoutRow& row : rows)
    for (const LayoutRow& l : kLeft)
      if (l.scene == row.scene && l.seats == row.seats && l.people == row.people) row.left = l.left;
  return rows;
}

// More than touching: a pixel's rounding is no overlap anyone sees.
bool overlaps(const Rect& a, const Rect& b) {
  constexpr float kTouch = 1;
  return a.x < b.max().x - kTouch && b.x < a.max().x - kTouch && a.y < b.max().y - kTouch && b.y < a.max().y - kTouch;
}
bool contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.max().x >= inner.max().x && outer.max().y >= inner.max().y;
}
Rect meet(const Rect& a, const Rect& b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::min(a.max().x, b.max().x) - x, std::min(a.max().y, b.max().y) - y};
}
std::string show(const Rect& r) {
  std::ostringstream s;
  s << "[" << int(r.x) << ".." << int(r.max().x) << " x " << int(r.y) << ".." << int(r.max().y) << "]";
  return s.str();
}

struct Text {
  std::string who;  // "name \"text\""
  std::string text;
  Rect rect;
  int hud = -1;  // the HUD piece it belongs to, if any
  int order = 0;  // when it is drawn
};
struct Piece {
  std::string name;
  std::vector<Rect> rects;  // each drawn widget's: a text in the gap between two covers neither
};
struct Fault {
  std::string detail;
  eng::Vector2 apart;  // the one's centre from the other's: a sweep moves it
};
struct Plate {
  Rect rect;
  int order;
};
struct Look {
  std::vector<Text> texts;
  std::vector<Piece> hud;
  std::vector<Plate> plates;  // opaque sprites: what lies under them does not show
};
// Whatever was drawn before `order` does not show in `where` under a plate drawn later.
bool hiddenAt(const Look& l, int order, const Rect& where) {
  return std::any_of(l.plates.begin(), l.plates.end(),
                     [&](const Plate& p) { return p.order > order && contains(p.rect, where); });
}

class LayoutTest : public matchtest::MatchTest, public ::testing::WithParamInterface<LayoutRow> {
 protected:
  eng::UIModule& ui() { return engine->module<eng::UIModule>(); }

  // The HUD piece (by the framing table's names) a widget stands under, or -1.
  int hudOwner(const eng::Transform& t, const std::vector<eng::GameObject*>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i)
      if (t.IsChildOf(pieces[i]->transform())) return static_cast<int>(i);
    return -1;
  }

  Look look() {
    Look out;
    std::vector<eng::GameObject*> pieces;
    engine->activeScene()->visit(false, [&](const eng::GameObject& g) {
      for (std::string_view pattern : assets::framing::hudElements())
        if (pattern != "infoGameTrick" && assets::framing::matches(pattern, g)) {
          pieces.push_back(const_cast<eng::GameObject*>(&g));
          break;
        }
      return true;
    });
    std::vector<std::vector<Rect>> pieceRects(pieces.size());
    auto& fonts = engine->module<eng::RenderModule>().fonts();
    std::vector<eng::UIRoot::DrawItem> items;
    std::vector<Plate>& plates = out.plates;
    int order = 0;  // across the roots, in drawing order
    for (eng::UIRoot* root : eng::FindObjectsOfType<eng::UIRoot>()) {
      root->collectVisible(items);
      for (const auto& it : items) {
        if (it.alpha < kVisible) continue;
        const size_t textsBefore = out.texts.size();
        const int owner = hudOwner(it.widget->transform(), pieces);
        const auto kind = it.widget->kind();
        std::optional<Rect> drawn;
        if (kind == eng::UIWidgetKind::Label) {
          const auto& label = static_cast<const eng::UILabel&>(*it.widget);
          drawn = eng::drawnTextRect(fonts, it);
          if (drawn) out.texts.push_back({label.gameObject().name + " \"" + label.printedText() + "\"",
                                          label.printedText(), *drawn, owner});
        } else if (kind == eng::UIWidgetKind::FloatingText) {
          const auto& ft = static_cast<const eng::FloatingText&>(*it.widget);
          for (int e = 0; e < static_cast<int>(ft.entries().size()); ++e)
            if (ft.entryAlpha(e) >= kVisible)
              if (auto r = eng::drawnTextRect(fonts, it, e))
                out.texts.push_back({"floating \"" + ft.entries()[size_t(e)].text + "\"", ft.entries()[size_t(e)].text,
                                     *r, owner});
        } else {
          drawn = it.widget->uiRect();
          if (kind == eng::UIWidgetKind::Sprite && it.alpha >= kOpaque) plates.push_back({*drawn, order});
        }
        for (size_t k = textsBefore; k < out.texts.size(); ++k) out.texts[k].order = order;
        ++order;
        if (owner >= 0 && drawn) pieceRects[size_t(owner)].push_back(*drawn);
      }
    }
    std::erase_if(out.texts, [&](const Text& t) { return hiddenAt(out, t.order, t.rect); });
    std::map<int, int> index;  // piece -> entry of out.hud
    for (size_t i = 0; i < pieces.size(); ++i)
      if (!pieceRects[i].empty()) {
        index[int(i)] = int(out.hud.size());
        out.hud.push_back({pieces[i]->name, pieceRects[i]});
      }
    for (Text& t : out.texts) t.hud = index.contains(t.hud) ? index[t.hud] : -1;
    return out;
  }

  // What is wrong in one look, each fault under a key that names what it is about.
  std::map<std::string, Fault> faults(const Look& l) {
    std::map<std::string, Fault> out;
    for (size_t i = 0; i < l.texts.size(); ++i) {
      const Text& a = l.texts[i];
      const Rect& r = a.rect;
      // A text parked wholly off the screen is not shown; one cut by its edge is.
      const bool outside = r.x < -kHalfW - 1 || r.max().x > kHalfW + 1 || r.y < -kHalfH - 1 || r.max().y > kHalfH + 1;
      if (outside && overlaps(r, kScreen)) out[a.who + " leaves the screen"] = {show(r), {}};
      for (size_t h = 0; h < l.hud.size(); ++h) {
        if (int(h) == a.hud) continue;
        for (const Rect& piece : l.hud[h].rects)
          if (overlaps(r, piece) && !hiddenAt(l, a.order, meet(r, piece))) {
            out[a.who + " over " + l.hud[h].name] = {show(r) + " " + show(piece), r.center() - piece.center()};
            break;
          }
      }
      for (size_t j = i + 1; j < l.texts.size(); ++j) {
        const Text& b = l.texts[j];
        // A text's drop shadow is drawn under it on purpose.
        const bool shadow = a.text == b.text && std::abs(r.center().x - b.rect.center().x) < 6 &&
                            std::abs(r.center().y - b.rect.center().y) < 6;
        if (!shadow && overlaps(r, b.rect) && !hiddenAt(l, std::min(a.order, b.order), meet(r, b.rect)))
          out[a.who + " over " + b.who] = {show(r) + " " + show(b.rect), r.center() - b.rect.center()};
      }
    }
    const auto type = controller().type();
    if (!type) return out;
    for (game::minigames::Pawn* p : controller().pawns(game::match::gameRow(*type).family)) {
      if (!p || !p->gameObject().activeInHierarchy() || !p->isAlive()) continue;
      const std::optional<Rect> body = ui().drawnRect(p->gameObject(), false);
      if (body && body->height < kMinPawnShare * eng::UIRoot::height)
        out[p->gameObject().name + " too small"] = {show(*body), {}};
    }
    return out;
  }

  // Decided: from here the end sequence owns the screen.
  bool over() {
    const auto type = controller().type();
    return !type || controller().*game::match::gameRow(*type).over;
  }

  // Seats the player count leaves to people are given bots, so every seat plays.
  void botsInEverySeat(int humans) {
    const auto type = controller().type();
    ASSERT_TRUE(type.has_value());
    const auto& start = game::match::startRow(*type);
    const auto seats = controller().pawns(game::match::gameRow(*type).family);
    for (int i = 0; i < humans && i < static_cast<int>(seats.size()); ++i)
      if (seats[size_t(i)] && seats[size_t(i)]->gameObject().activeInHierarchy())
        seats[size_t(i)]->StartCoroutine("AI_", start.botStateArgument ? eng::Arg(1) : eng::Arg());
  }

  // Joystick pawns drive themselves only in a solo match's bot seats, so the people's seats are
  // steered from their game controllers, the stick turning a little every other look: they
  // wander over their part of the play area, up to its edges, and their names with them.
  void steerPeople(int humans, int looked) {
    const auto type = controller().type();
    if (!type || !game::match::gameRow(*type).joystick) return;
    auto& pads = engine->module<eng::KeyBindings>();
    for (int seat = 1; seat <= humans; ++seat) {
      const float a = kStickTurn * static_cast<float>(looked / 2 + 2 * seat);
      pads.setPad(seat, {.connected = true, .stick = {std::cos(a), std::sin(a)}});
    }
  }
};

TEST_P(LayoutTest, NoTextCoversAnotherOrTheHudOrLeavesTheScreenAndPawnsStayBigAllMatch) {
  const LayoutRow& row = GetParam();
  const int humans = peopleOf(row);
  boot();
  engine->module<eng::RenderModule>();  // the texts are measured, and kept apart, with the fonts drawn
  applyMenuStartDefaults(engine->prefs(), "other", false);
  handOff({std::string(row.scene), humans});
  ASSERT_TRUE(engine->loadSceneNow(std::string(row.scene)));
  engine->input().setScreenSize(1280, 720);
  untilGo();
  botsInEverySeat(humans);

  std::map<std::string, std::pair<double, std::string>> found;  // fault -> when first seen, detail
  const double go = gameTime();
  for (int looked = 0; !over() && gameTime() - go < kMatchBound; ++looked) {
    steerPeople(humans, looked);
    runFor(kSampleEvery - kMoment);
    const auto first = faults(look());
    if (first.empty() || over()) {
      runFor(kMoment);
      continue;
    }
    runFor(kMoment);
    if (over()) break;
    for (const auto& [key, fault] : faults(look())) {
      const auto before = first.find(key);
      if (before == first.end() || found.contains(key)) continue;
      if ((fault.apart - before->second.apart).magnitude() >= kSweep) continue;  // passing by
      found[key] = {gameTime() - go, fault.detail};
    }
  }
  EXPECT_TRUE(over()) << row.scene << " did not end within " << kMatchBound << " s";
  for (const auto& [key, at] : found) {
    if (!row.left.empty() && key.find(row.left) != std::string::npos) {
      std::printf("left as known: at %.1f s: %s %s\n", at.first, key.c_str(), at.second.c_str());
      continue;
    }
    ADD_FAILURE() << "at " << int(at.first * 10) / 10.0 << " s: " << key << " " << at.second;
  }
}

void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.scene << " " << row.seats << " seats, " << peopleOf(row) << " people"; }

INSTANTIATE_TEST_SUITE_P(MatchScenes, LayoutTest, ::testing::ValuesIn(layoutRows()), [](const auto& info) {
  const bool everySeat = info.param.people == info.param.seats;
  return std::string(info.param.scene) + "_" + std::to_string(info.param.seats) + (everySeat ? "People" : "Seats");
});
}  // namespace
