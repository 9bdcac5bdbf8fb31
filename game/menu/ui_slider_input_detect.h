// A touch area on a tile's part: a press selects the tile it belongs to (the topmost object
// of its hierarchy below the list).
#pragma once

#include "engine/core/eng.h"

namespace game::menu {

class MenuController;

class uiSlider_InputDetect : public eng::Behaviour {
  ENG_COMPONENT(uiSlider_InputDetect)

  eng::Ref<MenuController> mController;

  void OnPointerDown(const eng::PointerEventData& e) override;
};

}  // namespace game::menu
