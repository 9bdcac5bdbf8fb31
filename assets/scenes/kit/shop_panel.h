// The shop in the menu scene: the four shop components on the menu's object, the jersey page
// and the hat page (type buttons, slot tabs, player frames, name inputs, arrows, counters,
// buy buttons, level badge and start captions) under the UI root, and the four dummy
// characters that wear the browsed jersey and hat, each framed by its own camera.
#pragma once

#include "engine/core/eng.h"

namespace game::shop {
class Customization;
}

namespace assets {

// Adds `Customization`, `Customization_2`, `Customization_3` and `Customization_4` to
// `menuObject`, which must already carry the `MenuController`, and builds their pages under
// `uiRoot`. The hat page serves the hat shop and the two 13-hat pages alike.
void buildShopPanel(eng::GameObject& menuObject, eng::GameObject& uiRoot);

// The jersey page alone, for a scene whose own host (a game::MenuHost) sits on `hostObject`:
// `Customization` joins that object; the page, named `name` and drawn at `depth`, has no type
// buttons, name fields or start button of its own, and its close control closes the shop.
// Its tabs P1 to P4 dress the host's four players in order.
struct JerseyShop {
  game::shop::Customization* shop;
  eng::GameObject* page;       // customizeMainPanelObj
  eng::GameObject* goldLabel;  // the purse shown on the page
  eng::GameObject* column;     // the left column: its title, then room for the host's lines
};
JerseyShop buildJerseyShop(eng::GameObject& hostObject, eng::GameObject& uiRoot, const char* name, int depth);

}  // namespace assets
