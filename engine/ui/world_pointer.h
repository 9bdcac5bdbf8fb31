// Pointers on 3D objects: a press that no UI touch area takes goes through the cameras, the
// top one first, to the nearest solid collider under it. That object gets OnPointerDown, and
// OnPointerUp when the same pointer lifts (released inside when it is still over it).
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class Camera;

class WorldPointers final : public EngineModule {
 public:
  explicit WorldPointers(Engine& engine);

  void onInput() override;
  void onEndOfFrame() override;

  // The object with a collider under a point in picture pixels (origin top left), or null.
  GameObject* pick(Vector2 pixels);

 private:
  bool uiTakes(Vector2 pixels) const;

  struct Held {
    int id;
    Ref<GameObject> object;
  };
  Engine& engine_;
  std::vector<Held> held_;
  std::vector<Camera*> cameras_;
  bool popupWasOpen_ = false;  // an open list swallows the next press
};

}  // namespace eng
