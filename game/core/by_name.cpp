/*
 * Finds a behaviour by comparing class name text over an object's components and calls a method on
 * it through CallByName, so callers need no header of the target class.
 */
#include "game/core/by_name.h"

#include <string>

eng::Behaviour* componentByClass(const eng::GameObject& g, std::string_view className) {
  // Components awaiting destruction are skipped, and the first name match ends the search, even if
  // the cast gives null.
  for (auto& c : g.components())
    if (!c->destroyPending_ && className == c->className()) return dynamic_cast<eng::Behaviour*>(c.get());
  return nullptr;
}

bool callOnComponent(const eng::GameObject& g, std::string_view className, std::string_view method,
                     const eng::Arg& arg) {
  eng::Behaviour* b = componentByClass(g, className);
  // A missing component and a refused call share the one log line below.
  if (b && b->CallByName(method, arg)) return true;
  eng::Log::error("no " + std::string(className) + "." + std::string(method) + " on '" + g.name + "'");
  return false;
}
