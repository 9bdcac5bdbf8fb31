#include "engine/ui/floating_text.h"

#include <algorithm>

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
  if (!std::isfinite(stayDuration) || stayDuration < 0) stayDuration = 0;
  entries_.push_back({std::move(text), color, stayDuration, 0});
}

Vector2 FloatingText::entryOffset(int i) const {
  const Entry& e = entries_[static_cast<size_t>(i)];
  int above = static_cast<int>(entries_.size()) - 1 - i;  // newer entries below it
  float fading = fadeDuration > 0 ? Mathf::Clamp01((e.age - e.stay) / fadeDuration) : (e.age > e.stay ? 1.0f : 0.0f);
  return {0, lineSpacing * float(above) + riseDistance * fading};
}

float FloatingText::entryAlpha(int i) const {
  const Entry& e = entries_[static_cast<size_t>(i)];
  if (e.age <= e.stay) return 1;
  return fadeDuration > 0 ? 1.0f - Mathf::Clamp01((e.age - e.stay) / fadeDuration) : 0.0f;
}

void FloatingText::Update() {
  float dt = static_cast<float>(Engine::current().time().unscaledDeltaTime);
  for (Entry& e : entries_) e.age += dt;
  std::erase_if(entries_, [&](const Entry& e) { return e.age > e.stay + fadeDuration; });
}

// ---- the follower ----

bool FloatingTextFollower::ensureWidget() {
  if (widget_) return true;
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
  if (!w) w = go->AddComponent<FloatingText>();
  widget_ = w;
  return true;
}

void FloatingTextFollower::Start() { ensureWidget(); }

void FloatingTextFollower::Add(std::string text, Color color, float stayDuration) {
  if (ensureWidget()) widget_->Add(std::move(text), color, stayDuration);
}

void FloatingTextFollower::LateUpdate() {
  FloatingText* w = widget_.get();
  if (!w) return;
  Transform* t = target.get();
  Vector3 world = (t ? t->position() : transform().position()) + worldOffset;
  UIModule& ui = Engine::current().module<UIModule>();
  std::optional<Vector2> p = ui.worldToUI(world);
  w->setOnScreen(p.has_value());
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
  if (FloatingText* w = widget_.get()) w->gameObject().SetActive(true);
}

void FloatingTextFollower::OnDisable() {
  if (FloatingText* w = widget_.get()) w->gameObject().SetActive(false);
}

void FloatingTextFollower::OnDestroy() {
  if (FloatingText* w = widget_.get()) Destroy(&w->gameObject());
}

}  // namespace eng
