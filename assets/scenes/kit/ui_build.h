// Small builders of UI objects for the scene pieces: an object on the UI layer, a label, a
// sprite, a panel and a button that calls a method by name.
#pragma once

#include <string>

#include "engine/core/eng.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"

namespace assets::ui {

// An object on the UI layer under parent at a local position.
eng::GameObject* object(const std::string& name, eng::Transform& parent, eng::Vector2 at = {});
eng::UILabel* label(eng::GameObject& g, const std::string& text, int fontSize, eng::Color color = eng::Color::white(),
                    int depth = 10);
eng::UISprite* sprite(eng::GameObject& g, const std::string& spriteName, eng::Vector2 size, eng::Color color,
                      int depth = 0);
eng::UIPanel* panel(eng::GameObject& g, int depth, float alpha = 1);
// A sprite with a touch area of its size and a button whose click calls `method` on target.
eng::UIButton* button(eng::GameObject& g, const std::string& spriteName, eng::Vector2 size, eng::Color color,
                      eng::Behaviour* target, const std::string& method, eng::Arg argument = {}, int depth = 5);
// A labelled button: the sprite with its caption as a child.
eng::UIButton* captionButton(const std::string& name, eng::Transform& parent, eng::Vector2 at, const std::string& text,
                             eng::Vector2 size, eng::Color color, eng::Behaviour* target, const std::string& method,
                             eng::Arg argument = {});

}  // namespace assets::ui
