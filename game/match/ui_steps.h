// Small steps the match controller does to its scene's objects again and again: fades, slides,
// label texts and colours, dimmed and inert controls, and finding a sibling component by class.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"
#include "game/core/by_name.h"

namespace game::match {

// ---- finding ----
// An active object of that name, logging a warning naming the caller when there is none.
eng::GameObject* findNamed(std::string_view name, std::string_view who);

// ---- fades and moves (a null object is skipped) ----
// The UI alpha of the object's panel, group or widget, over unscaled seconds.
void fadeAlpha(eng::GameObject* g, float alpha, float seconds);
void fadeScale(eng::GameObject* g, eng::Vector3 scale, float seconds);
// A local move over game seconds with the curve (the default ease when it has no keys);
// unscaled moves also play while the game is paused.
void slideLocal(eng::GameObject* g, eng::Vector3 to, float seconds, const eng::AnimationCurve& curve,
                bool unscaled = false);

// ---- labels and sprites ----
void setLabelText(eng::GameObject* g, std::string text);
void setLabelColor(eng::GameObject* g, eng::Color c);
void setSpriteColor(eng::GameObject* g, eng::Color c);
void setWidgetEnabled(eng::GameObject* g, bool on);
void setColliderEnabled(eng::GameObject* g, bool on);

// ---- controls ----
// A bot's seat: the control takes no touches and shows white at the alpha.
void dimControl(eng::GameObject* g, float alpha);
// A control that can never be pressed again: touch area and button removed, tinted white at 120/255.
void makeInert(eng::GameObject* g);
// A panel's canvas group takes it in or out of touches; a panel without a group is left as it
// is and reads as not touchable.
void setTouchable(eng::GameObject* panel, bool on);
bool isTouchable(const eng::GameObject* panel);

// ---- the device ----
// A 50 ms vibration when haptics are on.
void vibrateIfOn();

}  // namespace game::match
