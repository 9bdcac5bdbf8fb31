// Small object helpers the menu's screens share: activity, labels, fades in game time,
// the wobble tweens of buttons, touch areas and finding objects of the menu scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/eng.h"

namespace eng {
class UILabel;
class UIWidget;
}  // namespace eng

namespace game::menu {

// ---- activity ----
void setActive(const eng::Ref<eng::GameObject>& g, bool on);

// ---- labels (the label on the object itself) ----
eng::UILabel* labelOf(eng::GameObject* g);
inline eng::UILabel* labelOf(const eng::Ref<eng::GameObject>& g) { return labelOf(g.get()); }
// Sets the text only when it differs, so a label refreshed every frame does no work.
void setLabel(eng::GameObject* g, std::string_view text);
inline void setLabel(const eng::Ref<eng::GameObject>& g, std::string_view text) { setLabel(g.get(), text); }
void setLabel(eng::GameObject* g, int value);
inline void setLabel(const eng::Ref<eng::GameObject>& g, int value) { setLabel(g.get(), value); }
// The label of the named child (a direct child, inactive ones included).
eng::UILabel* childLabel(eng::GameObject* g, std::string_view child);

// ---- fades of the object's canvas group, panel or widget, in game time ----
void fadeTo(eng::GameObject* g, float alpha, float seconds);
inline void fadeTo(const eng::Ref<eng::GameObject>& g, float alpha, float seconds) { fadeTo(g.get(), alpha, seconds); }
// The active object of that name; logged when there is none.
void fadeNamed(std::string_view name, float alpha, float seconds);

// ---- the widget colour of an object (or of the first widget below it) ----
eng::UIWidget* widgetOf(eng::GameObject* g);
void setColor(eng::GameObject* g, eng::Color c);
void setAlpha(eng::GameObject* g, float a);

// ---- wobbles and touch areas ----
// Off also puts the rotation back to none.
void setRotationTween(eng::GameObject* g, bool on);
void setColorTween(eng::GameObject* g, bool on);
void setTouchArea(eng::GameObject* g, bool on);

// ---- finding ----
// Any object of the loaded scenes by exact name, inactive ones included.
eng::GameObject* findInScene(std::string_view name);
// A decimal number as the UI bindings pass it; nothing for other text.
std::optional<int> parseInt(std::string_view text);

}  // namespace game::menu
