// The soccer scene's online screens: the online button of the menu, the entry screens
// (connecting, register, logging in), the lobby, the room list, the full board, the
// matchmaking panel, the end panel of an online match with its rematch request, and the
// error, network and leave-match panels.
#pragma once

#include "assets/scenes/kit/soccer_scene.h"

namespace game::soccer {
class ApiClass_;
}

namespace assets::soccer {

// Wires the screens to the main script (its panels and flags) and to the server client.
void buildOnlineScreens(const CareerScene& s, game::soccer::ApiClass_& api);

}  // namespace assets::soccer
