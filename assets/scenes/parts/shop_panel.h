// The shop in the menu scene: the four shop components on the menu's object, the jersey page
// and the hat page (type buttons, slot tabs, player frames, name inputs, arrows, counters,
// buy buttons, level badge and start captions) under the UI root, and the four dummy
// characters that wear the browsed jersey and hat, each framed by its own camera.
#pragma once

#include "engine/core/eng.h"

namespace assets {

// Adds `Customization`, `Customization_2`, `Customization_3` and `Customization_4` to
// `menuObject`, which must already carry the `MenuController`, and builds their pages under
// `uiRoot`. The hat page serves the hat shop and the two 13-hat pages alike.
void buildShopPanel(eng::GameObject& menuObject, eng::GameObject& uiRoot);

}  // namespace assets
