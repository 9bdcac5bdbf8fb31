/*
 * Passes its own enabling and disabling on to the linked objects still present.
 */
#include "engine/core/active_link.h"

namespace eng {

void ActiveLink::OnEnable() { show(true); }
void ActiveLink::OnDisable() { show(false); }

void ActiveLink::show(bool on) {
  for (Ref<GameObject>& g : linked)
    if (g) g->SetActive(on);
}

}  // namespace eng
