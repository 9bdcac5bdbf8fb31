// A localised label: keeps the UI label on its object showing the text of its key in the
// current language, also after the language changes.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace eng {

class UILocalize : public Behaviour {
  ENG_COMPONENT(UILocalize)

  std::string key;

  // Writes the key's text into the label now.
  void apply();

  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  int handler_ = 0;
};

}  // namespace eng
