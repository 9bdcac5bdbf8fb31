// Calls by name into the components that share the menu's object (the championship,
// tournament and shop components) and into the menu's own methods that other screens add.
#pragma once

#include <string_view>

#include "engine/core/eng.h"

namespace game::menu {

// The first enabled behaviour of that class on the caller's object runs the method; false,
// with a warning naming both, when there is none or it lacks the method.
bool callSibling(eng::Behaviour& caller, std::string_view className, std::string_view method,
                 const eng::Arg& arg = {});
// The caller's own method by name; false, with a warning, when its class has none.
bool callOwn(eng::Behaviour& caller, std::string_view method, const eng::Arg& arg = {});

}  // namespace game::menu
