// Reaching a component of another subsystem that sits on the same object by its class name,
// for calls by name across subsystems that must not depend on each other's headers.
#pragma once

#include <string_view>

#include "engine/core/eng.h"

// The behaviour of that class on the object (enabled or not), else null.
eng::Behaviour* componentByClass(const eng::GameObject& g, std::string_view className);
// Calls the method by name on that component; false (logged) when the component or the
// method is missing.
bool callOnComponent(const eng::GameObject& g, std::string_view className, std::string_view method,
                     const eng::Arg& arg = {});
