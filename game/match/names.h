// The two texts a character's floating-text follower shows: its player's name for the whole
// match, and a taunt for a moment after a score.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class FloatingTextFollower;
}

namespace game::match {

inline constexpr float kNameStay = 10000;  // seconds: the whole match
inline constexpr float kTauntStay = 1;

void createFloatagHmm(eng::FloatingTextFollower& follower, std::string text, eng::Color color);
void createFloatagHmmHumiliate(eng::FloatingTextFollower& follower, std::string text, eng::Color color);

}  // namespace game::match
