/*
 * Finds behaviours by class name and runs their methods by name, so the menu needs no compile-time
 * link to them. The result tells whether a method ran; failed lookups are logged.
 */
#include "game/menu/sibling_calls.h"

#include <array>
#include <string>

namespace game::menu {

bool callSibling(eng::Behaviour& caller, std::string_view className, std::string_view method,
                 const eng::Arg& arg) {
  for (eng::Behaviour* b : caller.GetComponents<eng::Behaviour>())
    if (b->enabled() && className == b->className()) {
      if (b->CallByName(method, arg)) return true;
      // Only the first enabled match is tried. If it lacks the method, the search ends and the
      // warning follows.
      break;
    }
  eng::Log::warning(std::string(caller.className()) + ": no " + std::string(className) + "." +
                    std::string(method) + " on \"" + caller.name() + "\"");
  return false;
}

bool callShopPage(eng::Behaviour& caller, int customizationType, std::string_view method) {
  static constexpr std::array<std::string_view, 4> kPages = {kJerseyShop, kHatShop, "Customization_3",
                                                             "Customization_4"};
  // The type is an index into kPages: 1 picks the hat page, while -1 or 4 returns false without a
  // warning.
  if (customizationType < 0 || customizationType >= static_cast<int>(kPages.size())) return false;
  return callSibling(caller, kPages[static_cast<size_t>(customizationType)], method);
}

bool callOwn(eng::Behaviour& caller, std::string_view method, const eng::Arg& arg) {
  if (caller.CallByName(method, arg)) return true;
  eng::Log::warning(std::string(caller.className()) + ": no method " + std::string(method));
  return false;
}

}  // namespace game::menu
