/*
 * Works out what widgets show from their own fields and the objects above them: alpha and depth by
 * walking up the parents, corners through a UISpace map, label runs from a cache filled on demand.
 * Nothing is pushed down when a parent changes; the next call simply reads the new state. Two
 * behaviours build on this in LateUpdate: one sizes a sprite from its parent label's text, the
 * other fades a group by its widgets' distance from the screen edge.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/event.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

bool acceptAlpha(const Component& c, float a) {
  if (std::isfinite(a)) return true;
  Log::error(describe(c) + ": refused alpha that is not a finite number");
  return false;
}

}  // namespace

// ---- widget ----

void UIWidget::setAlpha(float a) {
  if (acceptAlpha(*this, a)) color.a = Mathf::Clamp01(a);
}

// Multiplies while walking up, so nested groups compound: own alpha 0.8 under a panel at 0.5 and a
// canvas group at 0.5 gives 0.2. A group waiting to be destroyed no longer counts.
float UIWidget::resolvedAlpha() const {
  float a = color.a;
  if (!attached()) return a;
  for (const GameObject* g = &gameObject(); g; g = g->parentObject()) {
    for (auto& c : g->components()) {
      if (c->destroyPending_) continue;
      if (auto* p = dynamic_cast<const UIPanel*>(c.get())) {
        if (p->enabled()) a *= p->alpha();
      } else if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get())) {
        if (cg->enabled()) a *= cg->alpha();
      }
    }
    // Tested after the object's components, so a group on the root itself still counts while those
    // above it don't.
    if (g->GetComponent<UIRoot>()) break;
  }
  return a;
}

Color UIWidget::resolvedColor() const {
  Color c = color;
  c.a = resolvedAlpha();
  return c;
}

// Without a canvas rect, a 100 by 40 widget with pivot (0.5, 0) spans x -50 to 50 and y 0 to 40.
Rect UIWidget::localRect() const {
  if (attached())
    if (auto* r = GetComponent<CanvasRect>()) return r->rect();
  return {-pivot.x * width, -pivot.y * height, width, height};
}

// Without a UI root above, the corners come out in world space; unattached, they stay local.
std::array<Vector2, 4> UIWidget::uiCorners() const {
  Rect r = localRect();
  std::array<Vector2, 4> out{};
  UISpace s;
  if (attached()) {
    UIRoot* rt = root();
    s = UISpace::of(transform(), rt ? &rt->transform() : nullptr);
  }
  const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                              {r.x + r.width, r.y, 0}};
  for (int i = 0; i < 4; ++i) out[i] = Vector2(s.point(corners[i]));
  return out;
}

// Axis-aligned, so a turned widget gets a larger box: a 100 unit square at 45 degrees measures
// about 141 each way.
Rect UIWidget::uiRect() const {
  auto c = uiCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

UIRoot* UIWidget::root() const { return attached() ? UIRoot::of(transform()) : nullptr; }

int UIWidget::panelDepth() const {
  if (!attached()) return 0;
  for (const GameObject* g = &gameObject(); g; g = g->parentObject())
    if (auto* p = g->GetComponent<UIPanel>()) return p->depth;
  return 0;
}

// ---- label ----

void UILabel::setText(std::string text) {
  text_ = std::move(text);
  parsed_ = false;
}

// Colour and the two markup switches are public fields that change without a setter, so the values
// of the last parse are compared here. The returned reference shows the new runs after a later
// rebuild, so copy what must last.
const std::vector<TextRun>& UILabel::runs() const {
  if (!parsed_ || !(parsedColor_ == color) || parsedEncoding_ != supportEncoding ||
      parsedMarkupColors_ != markupColors) {
    if (supportEncoding) {
      parseMarkup(text_, color, runs_);
      if (!markupColors)
        for (TextRun& r : runs_) r.color = color;
    } else {
      // Empty text gives no runs at all, not one empty run.
      runs_.resize(text_.empty() ? 0 : 1);
      if (!text_.empty()) runs_[0] = {text_, color};
    }
    parsedColor_ = color;
    parsedEncoding_ = supportEncoding;
    parsedMarkupColors_ = markupColors;
    parsed_ = true;
  }
  return runs_;
}

std::string UILabel::printedText() const {
  std::string out;
  for (auto& r : runs()) out += r.text;
  return out;
}

// ---- sprite ----

void UISprite::setFillAmount(float f) {
  // A refused value leaves the previous amount in place.
  if (!std::isfinite(f)) {
    Log::error(describe(*this) + ": refused fill amount that is not a finite number");
    return;
  }
  fillAmount_ = Mathf::Clamp01(f);
}

// ---- groups ----

void UIPanel::setAlpha(float a) {
  if (acceptAlpha(*this, a)) alpha_ = Mathf::Clamp01(a);
}

void CanvasGroup::setAlpha(float a) {
  if (acceptAlpha(*this, a)) alpha_ = Mathf::Clamp01(a);
}

// Climbs to the topmost transform without stopping at a UI root, and one enabled, non-interactable
// group is enough.
bool CanvasGroup::blocksBelow(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->enabled() && !cg->interactable) return true;
  return false;
}

}  // namespace eng

namespace eng {

// The label must sit on the direct parent. Padding is the total per axis, not per side: ink 80
// wide with padding 32 gives 112, unless the minimum is larger.
void UIFitToText::LateUpdate() {
  auto* sprite = GetComponent<UISprite>();
  Transform* parent = transform().parent();
  auto* label = parent ? parent->gameObject().GetComponent<UILabel>() : nullptr;
  if (!sprite || !label) return;
  const std::string text = label->printedText();
  // Text of only spaces and newlines counts as empty. Only the sprite is switched off, so its size
  // is still updated below.
  if (hideWhenEmpty) sprite->setEnabled(text.find_first_not_of(" \n") != std::string::npos);
  const Rect ink = Engine::current().module<UIModule>().textInk(text, label->fontSize);
  sprite->width = std::max(minimum.x, ink.width + padding.x);
  sprite->height = std::max(minimum.y, ink.height + padding.y);
}

// ---- a group shown only wholly on the screen ----

void UIShowInsideScreen::measure(const Transform& t, float& margin) const {
  if (!t.gameObject().activeInHierarchy()) return;
  UIModule& ui = Engine::current().module<UIModule>();
  for (const auto& c : t.gameObject().components()) {
    // This test must come first, as the static_cast below relies on it.
    if (!(ui.classify(*c) & UIModule::IsWidget)) continue;
    const auto& w = static_cast<const UIWidget&>(*c);
    if (!w.enabled() || !w.showsAnything()) continue;
    const Rect r = w.uiRect();
    margin = std::min({margin, r.x + UIRoot::width / 2, UIRoot::width / 2 - r.max().x, r.y + UIRoot::height / 2,
                       UIRoot::height / 2 - r.max().y});
  }
  for (const Transform* child : t.children()) measure(*child, margin);
}

void UIShowInsideScreen::LateUpdate() {
  float margin = UIRoot::width;  // nothing shown: nothing is cut either
  measure(transform(), margin);
  // With a fade distance of 60, a margin of 30 gives alpha 0.5 and a negative one gives 0. A
  // distance of zero or less switches between hidden and full without dividing.
  const float alpha = fadeDistance > 0 ? Mathf::Clamp01(margin / fadeDistance) : (margin >= 0 ? 1.0f : 0.0f);
  auto* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
  if (group->alpha() != alpha) group->setAlpha(alpha);
}

}  // namespace eng
