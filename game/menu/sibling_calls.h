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
// The shop page components by "customizationType": 0 jerseys, 1 hats, 2 and 3 the older
// hat pages. The method runs on the page of the type; another type calls nothing (false).
inline constexpr std::string_view kJerseyShop = "Customization";
inline constexpr std::string_view kHatShop = "Customization_2";
bool callShopPage(eng::Behaviour& caller, int customizationType, std::string_view method);

// The caller's own method by name; false, with a warning, when its class has none.
bool callOwn(eng::Behaviour& caller, std::string_view method, const eng::Arg& arg = {});

}  // namespace game::menu
