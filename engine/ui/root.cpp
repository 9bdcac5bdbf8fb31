/*
 * Registers the root with the UIModule while it is enabled, and gathers the widgets to draw below
 * it. The gathering walks the hierarchy from an identity space at the root's own object, handing
 * space, alpha and panel depth down to the children, then sorts what it found back to front.
 * Nothing is kept between calls but the caller's vector.
 */
#include "engine/ui/root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/widgets.h"

namespace eng {

void UIRoot::engineEnable() {
  Behaviour::engineEnable();
  if (Engine* e = Engine::currentOrNull()) e->module<UIModule>().addRoot(*this);
}

void UIRoot::engineDisable() {
  if (Engine* e = Engine::currentOrNull())
    if (auto* m = e->findModule<UIModule>()) m->removeRoot(*this);
  Behaviour::engineDisable();
}

void UIRoot::registerMethods(MethodTable& t) { t.method("typeText", &UIRoot::typeText); }

void UIRoot::typeText(std::string text) {
  if (Engine* e = Engine::currentOrNull()) e->module<UIModule>().typeText(text);
}

UIRoot* UIRoot::of(const Transform& t) {
  // The search begins at t itself, so an object that carries a root is answered with its own.
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* r = p->gameObject().GetComponent<UIRoot>()) return r;
  return nullptr;
}

namespace {

struct DrawWalk {
  UIModule& module;
  std::vector<UIRoot::DrawItem>& out;
  float depthRange;

  // alpha and panelDepth are copies: what a panel or group changes here reaches this object's
  // widgets and its subtree, but no sibling.
  void visit(const Transform& t, const UISpace& space, float alpha, int panelDepth) {
    GameObject& g = t.gameObject();
    // Written as a negated <= so that a NaN z also counts as out of view.
    if (!g.activeInHierarchy() || !(std::fabs(space.t.z) <= depthRange)) return;
    const CanvasRect* rect = nullptr;
    bool hasWidget = false;
    const Component* self = &t;
    // Panels and groups are all read before any widget is added, so the order of components on the
    // object does not matter. Alphas multiply while the panel depth is replaced: a panel at 0.5
    // with a group at 0.5 gives 0.25.
    for (auto& c : g.components()) {
      if (c.get() == self || c->destroyPending_) continue;
      uint8_t k = module.classify(*c);
      if (k & UIModule::IsPanel) {
        auto* p = static_cast<const UIPanel*>(c.get());
        if (p->enabled()) {
          alpha *= p->alpha();
          panelDepth = p->depth;
        }
      }
      if (k & UIModule::IsCanvasGroup) {
        auto* cg = static_cast<const CanvasGroup*>(c.get());
        if (cg->enabled()) alpha *= cg->alpha();
      }
      if (k & UIModule::IsCanvasRect) rect = static_cast<const CanvasRect*>(c.get());
      hasWidget = hasWidget || (k & UIModule::IsWidget);
    }
    if (hasWidget && alpha > 0) {
      for (auto& c : g.components()) {
        if (c.get() == self || c->destroyPending_ || !(module.classify(*c) & UIModule::IsWidget)) continue;
        auto* w = static_cast<UIWidget*>(c.get());
        float a = alpha * w->color.a;
        if (!w->enabled() || !(a > 0) || !w->showsAnything()) continue;
        // Without a CanvasRect the widget's size is laid round its pivot: 100x40 with pivot (0.5,
        // 0.5) starts at (-50, -20).
        Rect r = rect ? rect->rect() : Rect{-w->pivot.x * w->width, -w->pivot.y * w->height, w->width, w->height};
        UIRoot::DrawItem item;
        item.widget = w;
        item.alpha = a;
        item.panelDepth = panelDepth;
        item.depth = w->depth;
        // Each corner is mapped by itself, so a turned widget keeps its shape instead of growing
        // to an upright box.
        item.corners = {Vector2(space.point({r.x, r.y, 0})), Vector2(space.point({r.x, r.y + r.height, 0})),
                        Vector2(space.point({r.x + r.width, r.y + r.height, 0})),
                        Vector2(space.point({r.x + r.width, r.y, 0}))};
        item.order = static_cast<int>(out.size());
        out.push_back(item);
      }
    }
    // Alpha is only multiplied on the way down, so a subtree under 0 can be skipped whole; NaN
    // stops here too.
    if (!(alpha > 0)) return;  // nothing below can show
    for (Transform* child : t.children()) visit(*child, space * UISpace::local(*child), alpha, panelDepth);
  }
};

}  // namespace

void UIRoot::collectVisible(std::vector<DrawItem>& out) const {
  out.clear();
  if (!attached() || !gameObject().activeInHierarchy() || !enabled()) return;
  Engine* e = Engine::currentOrNull();
  if (!e) return;
  DrawWalk walk{e->module<UIModule>(), out, depthRange};
  walk.visit(transform(), UISpace{}, 1.0f, 0);
  // std::sort does not keep equal items in place; order is unique in the list, so ties on both
  // depths still come out the same each time, with later objects in front.
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
}

}  // namespace eng
