/*
 * Sets the label on enable, then reruns apply() on each onChange until disable.
 */
#include "engine/services/localize.h"

#include "engine/services/localization.h"
#include "engine/ui/widgets.h"

namespace eng {

void UILocalize::apply() {
  // An empty key leaves the label's text as it is.
  if (key.empty()) return;
  if (auto* label = GetComponent<UILabel>()) label->setText(Localization::Get(key));
}

void UILocalize::OnEnable() {
  apply();
  handler_ = Localization::instance().onChange.add([this] { apply(); }, this);
}

void UILocalize::OnDisable() {
  // The module may already be gone, so removal is skipped when none is found.
  if (Localization* l = Engine::current().findModule<Localization>()) l->onChange.remove(handler_);
  handler_ = 0;
}

}  // namespace eng
