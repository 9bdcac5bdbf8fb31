/*
 * Turns a press into selectGame with the root of the pressed hierarchy, whose name is the game id.
 */
#include "game/menu/ui_slider_input_detect.h"

#include "game/menu/menu_controller.h"

namespace game::menu {

void uiSlider_InputDetect::OnPointerDown(const eng::PointerEventData&) {
  eng::Log::debug("uiSlider_InputDetect: press on " + name());
  if (mController) mController->selectGame(&transform().root().gameObject());
}

}  // namespace game::menu
