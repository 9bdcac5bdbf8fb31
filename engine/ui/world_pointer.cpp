/*
 * Delivers presses and releases to objects in the 3D world when the UI doesn't claim the press. A
 * press is first offered to the UI, then cast as a ray through the cameras, and the object hit is
 * held under its pointer id. The release goes to that held object, wherever the pointer is by
 * then. The popup state saved at the end of a frame is used by the next frame's first press.
 */
#include "engine/ui/world_pointer.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/media/camera.h"
#include "engine/media/media_module.h"
#include "engine/physics/colliders.h"
#include "engine/physics/world.h"
#include "engine/ui/ui_module.h"

namespace eng {

WorldPointers::WorldPointers(Engine& engine) : engine_(engine) {}

bool WorldPointers::uiTakes(Vector2 pixels) const {
  UIModule* ui = engine_.findModule<UIModule>();
  if (!ui) return false;
  // The saved flag keeps a press with the UI even if the popup has closed since the last frame
  // ended.
  return popupWasOpen_ || ui->openPopup() || ui->covers(windowToUI(ui->letterbox(), pixels));
}

GameObject* WorldPointers::pick(Vector2 pixels) {
  MediaModule* media = engine_.findModule<MediaModule>();
  PhysicsWorld* physics = engine_.findModule<PhysicsWorld>();
  if (!media || !physics) return nullptr;
  cameras_.clear();
  for (Camera* c : media->cameras.items())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // Highest depth is tried first, and equal depths keep their listed order. A camera whose ray
  // hits nothing passes the point on to the next.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  const float h = static_cast<float>(engine_.input().screenHeight());
  // Flips y from top-left to bottom-left origin: at height 600, 100 becomes 500.
  const Vector3 screen{pixels.x, h - pixels.y, 0};
  for (Camera* cam : cameras_) {
    Vector3 v = cam->ScreenToViewportPoint(screen);
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
    Ray ray = cam->ScreenPointToRay(screen);
    RaycastHit hit;
    if (physics->raycast(ray.origin, ray.direction, hit, cam->farClipPlane, cam->cullingMask & Physics::DefaultRaycastLayers))
      return hit.gameObject();
  }
  return nullptr;
}

void WorldPointers::onInput() {
  for (const PointerEvent& e : engine_.input().pointerEvents()) {
    if (e.type == PointerEvent::Type::Move) continue;
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == e.id; });
    PointerEventData data;
    data.pointerId = e.id;
    data.screenX = e.screen.x;
    data.screenY = e.screen.y;
    if (UIModule* ui = engine_.findModule<UIModule>()) {
      Vector2 u = windowToUI(ui->letterbox(), e.screen);
      data.uiX = u.x;
      data.uiY = u.y;
    }
    if (e.type == PointerEvent::Type::Down) {
      bool swallowed = uiTakes(e.screen);
      // Cleared by the first press, so a second one in the same frame sees only the current popup
      // state.
      popupWasOpen_ = false;
      if (swallowed) continue;
      GameObject* g = pick(e.screen);
      if (!g) continue;
      if (it != held_.end())
        it->object = g;
      else
        held_.push_back({e.id, g});
      engine_.dispatchPointerDown(*g, data);
    } else if (it != held_.end()) {
      // Copied before the erase, which invalidates `it`.
      Ref<GameObject> target = it->object;
      held_.erase(it);
      if (!target || !target->activeInHierarchy()) continue;
      data.releasedInside = pick(e.screen) == target.get();
      engine_.dispatchPointerUp(*target, data);
    }
  }
}

void WorldPointers::onEndOfFrame() {
  UIModule* ui = engine_.findModule<UIModule>();
  popupWasOpen_ = ui && ui->openPopup();
}

}  // namespace eng
