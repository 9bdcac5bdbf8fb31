/*
 * Null-tolerant helpers through which the menu's screens change their objects. Each setter looks
 * up the component it needs at the time of the call and does nothing if the object or component is
 * missing, so callers can pass optional scene objects unchecked. No state is kept between calls.
 * Lookups by name search the scene every time, which makes them costlier than a stored reference.
 */
#include "game/menu/menu_ui.h"

#include <array>
#include <charconv>

#include "engine/physics/colliders.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"

namespace game::menu {

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
  // An object already in the wanted state is left alone, so repeated calls do not reach SetActive.
  if (g && g->activeSelf() != on) g->SetActive(on);
}

eng::UILabel* labelOf(eng::GameObject* g) { return g ? g->GetComponent<eng::UILabel>() : nullptr; }

void setLabel(eng::GameObject* g, std::string_view text) {
  eng::UILabel* l = labelOf(g);
  if (l && l->text() != text) l->setText(std::string(text));
}

void setLabel(eng::GameObject* g, int value) {
  // The longest int, -2147483648, takes 11 characters, so 16 always suffice and the conversion
  // needs no error check.
  std::array<char, 16> buf{};
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  setLabel(g, std::string_view(buf.data(), static_cast<size_t>(r.ptr - buf.data())));
}

eng::UILabel* childLabel(eng::GameObject* g, std::string_view child) {
  eng::Transform* t = g ? g->transform().Find(child) : nullptr;
  return t ? labelOf(&t->gameObject()) : nullptr;
}

void fadeTo(eng::GameObject* g, float alpha, float seconds) {
  if (!g) return;
  if (eng::TweenAlpha* t = eng::TweenAlpha::Begin(*g, seconds, alpha)) t->ignoreTimeScale = false;
  // A group faded out but left active (the cancelled quit prompt) must let the touches through.
  if (auto* group = g->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = alpha > 0;
}

void fadeNamed(std::string_view name, float alpha, float seconds) {
  eng::GameObject* g = eng::GameObject::Find(name);
  if (!g) {
    eng::Log::warning("MenuController: no active object \"" + std::string(name) + "\" to fade");
    return;
  }
  fadeTo(g, alpha, seconds);
}

eng::UIWidget* widgetOf(eng::GameObject* g) {
  if (!g) return nullptr;
  // The object's own widget wins; only without one is the first widget below it taken, inactive
  // children included.
  if (auto* w = g->GetComponent<eng::UIWidget>()) return w;
  return g->GetComponentInChildren<eng::UIWidget>(true);
}

void setColor(eng::GameObject* g, eng::Color c) {
  if (eng::UIWidget* w = widgetOf(g)) w->color = c;
}

void setAlpha(eng::GameObject* g, float a) {
  if (eng::UIWidget* w = widgetOf(g)) w->setAlpha(a);
}

void setRotationTween(eng::GameObject* g, bool on) {
  if (!g) return;
  if (auto* t = g->GetComponent<eng::TweenRotation>()) t->setEnabled(on);
  // The tween stops at whatever angle it had reached, so the object is set upright here, even if
  // it has no tween.
  if (!on) g->transform().setLocalRotation(eng::Quaternion::identity());
}

void setColorTween(eng::GameObject* g, bool on) {
  if (auto* t = g ? g->GetComponent<eng::TweenColor>() : nullptr) t->setEnabled(on);
}

void setTouchArea(eng::GameObject* g, bool on) {
  if (auto* c = g ? g->GetComponent<eng::BoxCollider>() : nullptr) c->setEnabled(on);
}

eng::GameObject* findInScene(std::string_view name) {
  eng::GameObject* found = nullptr;
  eng::detail::visitAllScenes(true, [&](eng::GameObject& g) {
    // Returning true continues the search and false ends it, so with duplicate names the first
    // object visited wins.
    if (g.name != name) return true;
    found = &g;
    return false;
  });
  return found;
}

std::optional<int> parseInt(std::string_view text) {
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "12" gives 12 and "-3" gives -3, while "12a", " 12", "+12",
  // an empty text and a value too large for int give nothing.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace game::menu
