/*
 * Keeps each enabled light in the media module's list and removes it on disable.
 */
#include "engine/media/light.h"

#include "engine/media/media_module.h"

namespace eng {

void Light::engineEnable() {
  Behaviour::engineEnable();
  joinMedia(&MediaModule::lights, this);
}
void Light::engineDisable() {
  Behaviour::engineDisable();
  leaveMedia(&MediaModule::lights, this);
}

}  // namespace eng
