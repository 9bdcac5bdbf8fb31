// Every match scene with four seats, after the countdown, on a 16:9 screen: its key places lie
// inside the view and clear of the HUD, its pawns are big enough to read, and the players'
// names neither overlap each other nor cover their own pawn.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/scenes/framing.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/minigames/common/pawn.h"
#include "tests/game/match/match_fixture.h"

namespace {

using assets::framing::SceneFrame;
using eng::Rect;

constexpr float kHalfW = eng::UIRoot::width / 2, kHalfH = eng::UIRoot::height / 2;
constexpr float kMinPawnHeight = 0.05f * eng::UIRoot::height;
// A name tag's text is about this wide per character and this tall, in font sizes.
constexpr float kTagCharWidth = 0.6f, kTagHeight = 1.1f;

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool insideView(const Rect& r) { return r.x >= -kHalfW && r.y >= -kHalfH && r.max().x <= kHalfW && r.max().y <= kHalfH; }
std::string show(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ".." << r.max().x << " x " << r.y << ".." << r.max().y << "]";
  return s.str();
}
Rect unite(const Rect& a, const Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.max().x, b.max().x) - x, std::max(a.max().y, b.max().y) - y};
}

struct Named {
  std::string name;
  Rect rect;
};

class FramingTest : public matchtest::MatchTest, public ::testing::WithParamInterface<SceneFrame> {
 protected:
  eng::UIModule& ui() { return engine->module<eng::UIModule>(); }

  // Every active object a name of the table stands for.
  std::vector<eng::GameObject*> objectsNamed(std::string_view pattern) {
    std::vector<eng::GameObject*> out;
    engine->activeScene()->visit(false, [&](const eng::GameObject& g) {
      if (assets::framing::matches(pattern, g)) out.push_back(const_cast<eng::GameObject*>(&g));
      return true;
    });
    return out;
  }
  std::optional<Rect> onScreen(const eng::GameObject& g) {
    return ui().drawnRect(g);
  }
  // The HUD's pieces as they show now: each named object's visible widgets together.
  std::vector<Named> hudNow() {
    std::vector<eng::UIRoot::DrawItem> items;
    std::vector<Named> out;
    for (eng::UIRoot* root : eng::FindObjectsOfType<eng::UIRoot>()) {
      root->collectVisible(items);
      for (std::string_view pattern : assets::framing::hudElements())
        for (eng::GameObject* g : objectsNamed(pattern)) {
          std::optional<Rect> r;
          for (const auto& it : items)
            if (it.widget->transform().IsChildOf(g->transform())) r = r ? unite(*r, it.widget->uiRect()) : it.widget->uiRect();
          if (r) out.push_back({g->name, *r});
        }
    }
    return out;
  }
  void checkKeyPlaces(const SceneFrame& row, const char* when) {
    SCOPED_TRACE(when);
    const std::vector<Named> hud = hudNow();
    for (std::string_view pattern : row.places) {
      const std::vector<eng::GameObject*> found = objectsNamed(pattern);
      EXPECT_FALSE(found.empty()) << "no active object for " << pattern;
      for (eng::GameObject* g : found) {
        const std::optional<Rect> r = onScreen(*g);
        if (!r) {
          ADD_FAILURE() << g->name << " draws nothing the camera sees";
          continue;
        }
        EXPECT_TRUE(insideView(*r)) << g->name << " " << show(*r) << " leaves the view";
        for (const Named& h : hud)
          EXPECT_FALSE(overlaps(*r, h.rect)) << g->name << " " << show(*r) << " lies under " << h.name << " "
                                             << show(h.rect);
      }
    }
  }
};

TEST_P(FramingTest, KeyPlacesShowClearOfTheHudAndPawnsAndNamesRead) {
  const SceneFrame& row = GetParam();
  if (row.pending) GTEST_SKIP() << row.scene << " is not framed yet";
  startAfterMenu({std::string(row.scene), 4});
  engine->input().setScreenSize(1280, 720);
  untilGo();
  runFor(0.3);  // the names are up; the tip has not begun to show

  checkKeyPlaces(row, "just after GO");
  const auto type = controller().type();
  ASSERT_TRUE(type.has_value());
  const std::vector<Named> hud = hudNow();
  std::vector<Rect> tags;
  for (game::minigames::Pawn* p : controller().pawns(game::match::gameRow(*type).family)) {
    ASSERT_NE(p, nullptr);
    const std::optional<Rect> body = ui().drawnRect(p->gameObject(), false);
    ASSERT_TRUE(body.has_value()) << p->gameObject().name << " is not in view";
    EXPECT_GE(body->height, kMinPawnHeight) << p->gameObject().name << " " << show(*body);
    EXPECT_TRUE(insideView(*body)) << p->gameObject().name << " " << show(*body) << " leaves the view";
    for (const Named& h : hud)  // where each pawn starts is a place play depends on
      EXPECT_FALSE(overlaps(*body, h.rect)) << p->gameObject().name << " " << show(*body) << " starts under " << h.name;
    eng::Transform* anchor = p->nameAnchor().transform().Find("Floatag");
    auto* follower = anchor ? anchor->gameObject().GetComponent<eng::FloatingTextFollower>() : nullptr;
    eng::FloatingText* tag = follower ? follower->widget() : nullptr;
    if (!tag) continue;  // a scene may show no names (the tanks and ships carry none)
    if (tag->entries().empty() || !tag->onScreen()) {
      ADD_FAILURE() << p->gameObject().name << "'s name does not show";
      continue;
    }
    const eng::Vector2 at = tag->uiRect().center() + tag->entryOffset(0);
    const float w = kTagCharWidth * tag->fontSize * static_cast<float>(tag->entries()[0].text.size());
    const float hgt = kTagHeight * tag->fontSize;
    const Rect r{at.x - w / 2, at.y - hgt / 2, w, hgt};
    EXPECT_FALSE(overlaps(r, *body)) << p->gameObject().name << "'s name " << show(r) << " covers it " << show(*body);
    for (const Rect& other : tags)
      EXPECT_FALSE(overlaps(r, other)) << p->gameObject().name << "'s name " << show(r) << " overlaps "
                                       << show(other);
    tags.push_back(r);
  }

  runFor(2.3);  // the tip stands fully shown
  checkKeyPlaces(row, "while the tip shows");
}

}  // namespace

namespace assets::framing {
// Rows print as their scene's name.
void PrintTo(const SceneFrame& row, std::ostream* os) { *os << row.scene; }
}  // namespace assets::framing

namespace {

INSTANTIATE_TEST_SUITE_P(MatchScenes, FramingTest, ::testing::ValuesIn(assets::framing::sceneFrames().begin(),
                                                                       assets::framing::sceneFrames().end()),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
