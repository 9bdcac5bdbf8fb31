#include "engine/media/light.h"

#include "engine/media/media_module.h"

namespace eng {

void Light::engineEnable() {
  Behaviour::engineEnable();
  if (MediaModule* m = currentMedia()) m->lights.add(this);
}
void Light::engineDisable() {
  Behaviour::engineDisable();
  if (MediaModule* m = currentMedia(false)) m->lights.remove(this);
}
void Light::engineDestroy() {
  if (MediaModule* m = currentMedia(false)) m->lights.remove(this);
  Behaviour::engineDestroy();
}

}  // namespace eng
