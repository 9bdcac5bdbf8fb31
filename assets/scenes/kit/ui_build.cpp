/*
 * Each builder adds widgets to an object and returns the one it made, so a caller can go on
 * setting it up. captionButton stacks the others: object makes the holder, button puts a sprite, a
 * touch box and the click on it, and label writes the text on a child object. Widgets overlap by
 * depth, so the caption has to stay above the sprite.
 */
#include "assets/scenes/kit/ui_build.h"

#include "engine/physics/colliders.h"

namespace assets::ui {

eng::GameObject* object(const std::string& name, eng::Transform& parent, eng::Vector2 at) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  g->layer = eng::UILayer;
  g->transform().setLocalPosition({at.x, at.y, 0});
  return g;
}

eng::UILabel* label(eng::GameObject& g, const std::string& text, int fontSize, eng::Color color, int depth) {
  auto* l = g.AddComponent<eng::UILabel>();
  l->setText(text);
  l->fontSize = fontSize;
  l->color = color;
  l->depth = depth;
  // A rough box from the font size, with short texts counted as four characters: "OK" at size 20
  // gets 20 * 4 * 0.7 = 56.
  l->width = static_cast<float>(fontSize) * static_cast<float>(std::max<size_t>(text.size(), 4)) * 0.7f;
  l->height = static_cast<float>(fontSize) * 1.3f;
  return l;
}

eng::UISprite* sprite(eng::GameObject& g, const std::string& spriteName, eng::Vector2 size, eng::Color color,
                      int depth) {
  auto* s = g.AddComponent<eng::UISprite>();
  s->spriteName = spriteName;
  s->width = size.x;
  s->height = size.y;
  s->color = color;
  s->depth = depth;
  if (spriteName == "button" || spriteName == "panel") s->type = eng::SpriteType::Sliced;
  return s;
}

eng::UIPanel* panel(eng::GameObject& g, int depth, float alpha) {
  auto* p = g.AddComponent<eng::UIPanel>();
  p->depth = depth;
  p->setAlpha(alpha);
  return p;
}

namespace {
constexpr float kHoverShade = 0.85f, kPressShade = 0.7f;
}  // namespace

// The box takes the sprite's size so that the touch area matches what is drawn. With a null target
// or an empty method the button still shows and shades but calls nothing.
eng::UIButton* button(eng::GameObject& g, const std::string& spriteName, eng::Vector2 size, eng::Color color,
                      eng::Behaviour* target, const std::string& method, eng::Arg argument, int depth) {
  sprite(g, spriteName, size, color, depth);
  auto* box = g.AddComponent<eng::BoxCollider>();
  box->size = {size.x, size.y, 1};
  auto* b = g.AddComponent<eng::UIButton>();
  // Hovered and pressed darken the button's own colour, so its white caption still reads.
  b->hover = {color.r * kHoverShade, color.g * kHoverShade, color.b * kHoverShade, 1};
  b->pressed = {color.r * kPressShade, color.g * kPressShade, color.b * kPressShade, 1};
  if (target && !method.empty()) b->onClick.add(target, method, std::move(argument));
  return b;
}

eng::UIButton* captionButton(const std::string& name, eng::Transform& parent, eng::Vector2 at, const std::string& text,
                             eng::Vector2 size, eng::Color color, eng::Behaviour* target, const std::string& method,
                             eng::Arg argument) {
  eng::GameObject* g = object(name, parent, at);
  eng::UIButton* b = button(*g, "button", size, color, target, method, std::move(argument));
  // The caption sits at depth 8, above the sprite at button's default of 5. Its font follows the
  // height, cut to a whole number: 50 gives 21.
  label(*object(name + "Caption", g->transform()), text, static_cast<int>(size.y * 0.42f), eng::Color::white(), 8);
  return b;
}

}  // namespace assets::ui
