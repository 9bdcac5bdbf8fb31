// Building blocks of the menu scenes: UI objects, sprites, labels, buttons that call the
// menu controller by name, panels that dim and block what lies below, and simple figures.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "game/match/game_controller.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

namespace game::menu {
class MenuController;
}

namespace assets::menu {

// ---- palette ----
inline constexpr eng::Color kInk{1, 1, 1, 1};
inline constexpr eng::Color kDarkInk{0.1f, 0.1f, 0.15f, 1};
inline constexpr eng::Color kPanelFill{0.13f, 0.16f, 0.27f, 1};  // opaque: nothing behind shows through
inline constexpr eng::Color kDim{0, 0, 0, 0.6f};
inline constexpr eng::Color kButtonBlue{0.22f, 0.5f, 0.93f, 1};
inline constexpr eng::Color kButtonGreen{0.3f, 0.75f, 0.2f, 1};
inline constexpr eng::Color kButtonOrange{0.95f, 0.55f, 0.15f, 1};
inline constexpr eng::Color kButtonRed{0.85f, 0.25f, 0.25f, 1};
inline constexpr eng::Color kButtonGrey{0.45f, 0.47f, 0.55f, 1};
inline constexpr eng::Color kGold{1, 0.84f, 0.2f, 1};
// A caption's ink on a fill: dark on light fills (yellow, white), white on the others.
eng::Color inkOn(eng::Color fill);
// Players 1 to 4 wear the match's colours in the menu too.
using game::match::kPlayerColors;

// ---- UI objects (layer 5) ----
eng::GameObject* uiNode(std::string name, eng::GameObject* parent, eng::Vector2 pos = {0, 0});
eng::UISprite* addSprite(eng::GameObject* g, eng::Vector2 size, eng::Color color, std::string_view sprite = "button",
                         int depth = 0);
eng::UILabel* addLabel(eng::GameObject* g, std::string_view text, int fontSize, eng::Vector2 size,
                       eng::Color color = kInk, int depth = 2);
eng::GameObject* label(std::string name, eng::GameObject* parent, eng::Vector2 pos, std::string_view text,
                       int fontSize, float width = 400, eng::Color color = kInk, int depth = 2);
eng::GameObject* sprite(std::string name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                        eng::Color color, std::string_view spriteName = "button", int depth = 0);
// A touch area of the object's size.
void addTouchArea(eng::GameObject* g, eng::Vector2 size);

// ---- buttons ----
// A sprite with a caption; a click calls the target's method by name (with the argument).
eng::GameObject* button(std::string name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                        std::string_view caption, eng::Color color, eng::Behaviour* menu,
                        std::string_view method, eng::Arg arg = {}, int depth = 1);
// A button's fill with its state colours (hovered and pressed a little darker, so its caption
// stays readable) and its caption's ink.
void setButtonColour(eng::GameObject* button, eng::Color fill);
// A button the menu scales as a whole (it highlights the chosen one by its scale): built at
// `size` divided by `scale`, and shown at that scale.
eng::GameObject* scaledButton(std::string name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                              float scale, std::string_view caption, eng::Color color, eng::Behaviour* menu,
                              std::string_view method, eng::Arg arg = {});
// The button passes itself, for the handlers that branch on the pressed object's name.
eng::GameObject* selfButton(std::string name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                            std::string_view caption, eng::Color color, eng::Behaviour* menu,
                            std::string_view method);
// A click on the button calls another behaviour's method by name.
void onClickCall(eng::GameObject* button, eng::Behaviour* target, std::string_view method);
// A slow back-and-forth wobble the menu switches on for the chosen item.
void addWobble(eng::GameObject* g, float degrees = 6);

// ---- name fields ----
// A player's or bot's name: the object `object` (the settings and the shop use the same
// names), its "Bar" and the text input "Input Area" under it, saved by the menu as it changes.
eng::GameObject* nameField(game::menu::MenuController* mc, eng::GameObject* parent, const char* object,
                           const char* caption, eng::Vector2 at);

// ---- panels ----
// A closed panel: drawn above the screens at `depth`, a dimmer that blocks what lies below,
// a framed box with a title. Its alpha starts at 0 (it fades in when opened) and it starts
// inactive. Returns the box, under which the panel's contents go.
struct Panel {
  eng::GameObject* root;
  eng::GameObject* box;
};
Panel panel(std::string name, eng::GameObject* parent, int depth, eng::Vector2 boxSize, std::string_view title);
// A close control at the box's top right.
eng::GameObject* closeButton(std::string name, const Panel& p, eng::Vector2 boxSize,
                             eng::Behaviour* menu, std::string_view method);

// ---- 3D ----
eng::GameObject* shape(std::string name, eng::GameObject* parent, eng::PrimitiveType primitive, eng::Vector3 pos,
                       eng::Vector3 size, eng::Color color);
// A little character: body, head and an animator its poses are set on.
eng::GameObject* figure(std::string name, eng::GameObject* parent, eng::Vector3 pos, eng::Color color,
                        float scale = 1);

}  // namespace assets::menu
