/*
 * Ages short-lived texts, keeps each over its target and moves them apart on the screen. A
 * follower makes its widget under the layer on first need, and in its LateUpdate projects the
 * target's point and places the widget there. The layer's LateUpdate must come after that: it
 * measures each text at its own place, tries a fixed list of steps and stores the chosen one in
 * the widget. Entry offsets include that step, so it has to be taken out again before measuring.
 */
#include "engine/ui/floating_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_space.h"

namespace eng {

// ---- the widget ----

void FloatingText::Add(std::string text, Color color, float stayDuration) {
  // A NaN or infinite stay would never run out and the entry would never be erased; such values
  // and negative ones start fading at once.
  if (!std::isfinite(stayDuration) || stayDuration < 0) stayDuration = 0;
  entries_.push_back({std::move(text), color, stayDuration, 0});
}

float FloatingText::fading(int i) const {
  const Entry& e = entries_[static_cast<size_t>(i)];
  // With a stay of 2 and a fade of 0.5, age 2.25 gives 0.5. A fade of zero jumps from 0 to 1
  // instead of dividing by it.
  return fadeDuration > 0 ? Mathf::Clamp01((e.age - e.stay) / fadeDuration) : (e.age > e.stay ? 1.0f : 0.0f);
}

Vector2 FloatingText::entryOffset(int i) const {
  // Entries are stored oldest first. Of three, the oldest has two below it and sits 56 units up at
  // a spacing of 28.
  int above = static_cast<int>(entries_.size()) - 1 - i;  // newer entries below it
  // An entry rises no further than the older ones over it, so it never passes through them
  // (a short taunt fading under a name that stays).
  float rise = fading(i);
  for (int j = 0; j < i; ++j) rise = std::min(rise, fading(j));
  return Vector2{0, lineSpacing * float(above) + riseDistance * rise} + stepAside_;
}

float FloatingText::entryAlpha(int i) const {
  const Entry& e = entries_[static_cast<size_t>(i)];
  if (e.age <= e.stay) return 1;
  return fadeDuration > 0 ? 1.0f - Mathf::Clamp01((e.age - e.stay) / fadeDuration) : 0.0f;
}

void FloatingText::Update() {
  float dt = static_cast<float>(Engine::current().time().unscaledDeltaTime);
  for (Entry& e : entries_) e.age += dt;
  // Removing an older entry leaves the newer ones on their lines, since only newer entries count
  // towards the height; removing a newer one lowers the older ones by a line.
  std::erase_if(entries_, [&](const Entry& e) { return e.age > e.stay + fadeDuration; });
}

// ---- the layer keeping its texts apart ----

namespace {
bool overlap(const Rect& a, const Rect& b) {
  // Rectangles that only share an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
Rect unite(const Rect& a, const Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.max().x, b.max().x) - x, std::max(a.max().y, b.max().y) - y};
}
constexpr float kGap = 4;          // UI units kept between two texts
// Anything fainter than this takes no room, neither as a text entry nor as an obstacle.
constexpr float kVisibleAlpha = 0.15f;
}  // namespace

void FloatingTextRoot::addObstacles(const Transform& t) {
  // An inactive object ends the walk for its whole subtree, while a hidden or faint widget is
  // skipped alone and its children are still visited.
  if (!t.gameObject().activeInHierarchy()) return;
  UIModule& ui = Engine::current().module<UIModule>();
  for (const auto& c : t.gameObject().components()) {
    // The IsWidget bit is what permits the static cast below.
    if (!(ui.classify(*c) & UIModule::IsWidget)) continue;
    const auto& w = static_cast<const UIWidget&>(*c);
    if (!w.enabled() || !w.showsAnything() || w.resolvedAlpha() < kVisibleAlpha) continue;
    Rect r = w.uiRect();  // with a gap round it, as a moving knob is a frame ahead of the texts
    obstacles_.push_back({r.x - kGap, r.y - kGap, r.width + 2 * kGap, r.height + 2 * kGap});
  }
  for (const Transform* child : t.children()) addObstacles(*child);
}

void FloatingTextRoot::LateUpdate() {
  if (!keepApart) return;
  const UIModule& ui = Engine::current().module<UIModule>();
  obstacles_.clear();
  for (const auto& g : keepClearOf)
    if (g) addObstacles(g->transform());
  placed_.clear();
  // UI space has its origin in the middle of the screen.
  const Rect screen{-UIRoot::width / 2, -UIRoot::height / 2, UIRoot::width, UIRoot::height};
  for (const Transform* child : transform().children()) {
    auto* text = child->gameObject().activeInHierarchy() ? child->gameObject().GetComponent<FloatingText>() : nullptr;
    if (!text || !text->enabled() || !text->showsAnything()) continue;
    // The text where its follower put it, all entries together.
    const std::array<Vector2, 4> corners = text->uiCorners();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const Rect local = text->localRect();
    // UI units per local unit, from the drawn edges: a local width of 100 drawn 150 wide gives
    // 1.5. An empty rectangle counts as unscaled.
    const float sx = local.width > 0 ? (corners[3] - corners[0]).magnitude() / local.width : 1;
    const float sy = local.height > 0 ? (corners[1] - corners[0]).magnitude() / local.height : 1;
    std::optional<Rect> own;
    for (int i = 0; i < static_cast<int>(text->entries().size()); ++i) {
      if (text->entryAlpha(i) < kVisibleAlpha) continue;
      const Rect ink = ui.textInk(text->entries()[static_cast<size_t>(i)].text, text->fontSize);
      // Last frame's step is taken out, or it would be added to the new one and the text would
      // drift.
      const Vector2 off = text->entryOffset(i) - text->stepAside();
      const Rect r{centre.x + (off.x + ink.x) * sx, centre.y + (off.y + ink.y) * sy, ink.width * sx, ink.height * sy};
      own = own ? unite(*own, r) : r;
    }
    // With every entry too faint, the text claims no place and keeps its step.
    if (!own) continue;
    // Into the screen first, then a line up or down, two, three, or a width aside.
    Vector2 in;
    // The shift that just brings the text inside: a left edge 30 units beyond the screen's gives
    // 30. A text larger than the screen fails every try below and keeps its last step.
    if (own->x < screen.x) in.x = screen.x - own->x;
    if (own->max().x > screen.max().x) in.x = screen.max().x - own->max().x;
    if (own->y < screen.y) in.y = screen.y - own->y;
    if (own->max().y > screen.max().y) in.y = screen.max().y - own->max().y;
    // A text 100 wide and 20 high steps 24 up or 54 aside; two side steps clear its full width.
    const float up = own->height + kGap, side = own->width * 0.5f + kGap;
    const Vector2 before{text->stepAside().x * sx, text->stepAside().y * sy};  // in UI units
    // Up or aside before down: the text's own figure is usually under it.
    const Vector2 tries[] = {in,
                             before,
                             in + Vector2{0, up},
                             in + Vector2{side, 0},
                             in + Vector2{-side, 0},
                             in + Vector2{0, 2 * up},
                             in + Vector2{side, up},
                             in + Vector2{-side, up},
                             in + Vector2{2 * side, 0},
                             in + Vector2{-2 * side, 0},
                             in + Vector2{0, -up},
                             in + Vector2{side, -up},
                             in + Vector2{-side, -up},
                             in + Vector2{0, 3 * up},
                             in + Vector2{2 * side, up},
                             in + Vector2{-2 * side, up},
                             in + Vector2{0, -2 * up},
                             in + Vector2{2 * side, -up},
                             in + Vector2{-2 * side, -up},
                             in + Vector2{0, -3 * up}};
    // Used unchecked when no try fits, so a crowded text stays put even if it overlaps.
    Vector2 chosen = before;
    for (const Vector2& t : tries) {
      Rect r = *own;
      r.x += t.x;
      r.y += t.y;
      if (r.x < screen.x || r.y < screen.y || r.max().x > screen.max().x || r.max().y > screen.max().y) continue;
      auto hits = [&](const Rect& o) { return overlap(r, o); };
      if (std::any_of(placed_.begin(), placed_.end(), hits) || std::any_of(obstacles_.begin(), obstacles_.end(), hits))
        continue;
      chosen = t;
      break;
    }
    // The step is stored in the widget's local units, hence the division by the scale.
    text->setStepAside({chosen.x / sx, chosen.y / sy});
    Rect r = *own;
    r.x += chosen.x - kGap / 2;
    r.y += chosen.y - kGap / 2;
    r.width += kGap;
    r.height += kGap;
    // Later children must avoid this one, so earlier children have priority.
    placed_.push_back(r);
  }
}

// ---- the follower ----

bool FloatingTextFollower::ensureWidget() {
  if (widget_) return true;
  // After a failed search, later calls stop here instead of searching and destroying again.
  if (removed_) return false;
  auto* layer = FindObjectOfType<FloatingTextRoot>();
  if (!layer) {
    // No layer in this scene: nothing to show over the target.
    removed_ = true;
    Destroy(this);
    return false;
  }
  GameObject* go = nullptr;
  if (GameObject* tpl = textTemplate.get()) {
    go = Instantiate(*tpl, &layer->transform());
    go->SetActive(true);
  } else {
    go = GameObject::Create(name() + " text", &layer->transform());
    go->layer = UILayer;
  }
  FloatingText* w = go->GetComponent<FloatingText>();
  // A template's own FloatingText keeps its look; only one added here takes the layer's outline.
  if (!w) {
    w = go->AddComponent<FloatingText>();
    w->outline = layer->textOutline;
  }
  widget_ = w;
  return true;
}

void FloatingTextFollower::Start() { ensureWidget(); }

void FloatingTextFollower::Add(std::string text, Color color, float stayDuration) {
  // Works before Start, as the widget is made on demand; without a layer the text is dropped.
  if (ensureWidget()) widget_->Add(std::move(text), color, stayDuration);
}

void FloatingTextFollower::LateUpdate() {
  FloatingText* w = widget_.get();
  if (!w) return;
  Transform* t = target.get();
  Vector3 world = (t ? t->position() : transform().position()) + worldOffset;
  UIModule& ui = Engine::current().module<UIModule>();
  std::optional<Vector2> p = ui.worldToUI(world);
  const bool inside = p && std::fabs(p->x) <= UIRoot::width / 2 && std::fabs(p->y) <= UIRoot::height / 2;
  // Visibility is settled before the early return, so a point with no projection hides the text
  // and leaves its position alone.
  w->setOnScreen(p.has_value() && (inside || !hideOffScreen));
  if (!p) return;
  // Into the layer's space, whatever its place under the root.
  Transform* parent = w->transform().parent();
  UIRoot* root = parent ? UIRoot::of(*parent) : nullptr;
  UISpace inv;
  if (!parent || !UISpace::of(*parent, root ? &root->transform() : nullptr).inverse(inv)) return;
  Vector3 local = inv.point({p->x, p->y, 0});
  w->transform().setLocalPosition({local.x, local.y, 0});
}

void FloatingTextFollower::OnEnable() {
  // The widget is a separate object under the layer, so this object's enabling, disabling and
  // destruction have to be passed on by hand. Before Start there may be none yet.
  if (FloatingText* w = widget_.get()) w->gameObject().SetActive(true);
}

void FloatingTextFollower::OnDisable() {
  if (FloatingText* w = widget_.get()) w->gameObject().SetActive(false);
}

void FloatingTextFollower::OnDestroy() {
  if (FloatingText* w = widget_.get()) Destroy(&w->gameObject());
}

}  // namespace eng
