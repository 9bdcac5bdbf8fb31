// The language popup: lists the known languages, sets the one picked, and at its first start
// takes the device's system language when the table knows it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/services/device.h"

namespace eng {
class UIPopupList;
}

namespace game::menu {

// The language set for a system language, or nothing to keep the current one.
std::optional<std::string_view> languageForSystem(eng::SystemLanguage l);

class LanguageSelection : public eng::Behaviour {
  ENG_COMPONENT(LanguageSelection)

  static void registerMethods(eng::MethodTable& m);

  eng::Ref<eng::UIPopupList> mList;
  bool mStarted = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnChange();

 private:
  int languageHandler_ = 0;
};

}  // namespace game::menu
