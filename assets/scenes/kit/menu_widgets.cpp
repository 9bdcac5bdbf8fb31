/*
 * Builds the basic pieces of the menu's screens and stage: labels, sprites, buttons, name fields,
 * panels and simple 3D figures. The interface helpers stack up from uiNode(), which creates and
 * places an object, through the sprite and label helpers, to buttons and panels that add touch
 * areas and callbacks. Callbacks are bound by method name on a target behaviour, so a renamed
 * handler has to be renamed in the callers' strings too. No state is kept here; callers store the
 * returned pointers. Panels and wobbles are created switched off, and the caller's side has to
 * turn them on.
 */
#include "assets/scenes/kit/menu_widgets.h"

#include "engine/media/animator.h"
#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_controller.h"

namespace assets::menu {

using namespace eng;

// Weighs the channels by how bright the eye finds them and ignores alpha. White gives 1 and pure
// green 0.7152, both above 0.7, so they get dark ink; pure red gives 0.2126 and gets light ink.
Color inkOn(Color fill) {
  constexpr float kLight = 0.7f;
  return 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b > kLight ? kDarkInk : kInk;
}

// With a null parent the object becomes a root. Setting the layer here puts everything built on
// this helper on the interface layer.
GameObject* uiNode(std::string name, GameObject* parent, Vector2 pos) {
  GameObject* g = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  g->layer = UILayer;
  g->transform().setLocalPosition({pos.x, pos.y, 0});
  return g;
}

UISprite* addSprite(GameObject* g, Vector2 size, Color color, std::string_view spriteName, int depth) {
  auto* s = g->AddComponent<UISprite>();
  s->spriteName = std::string(spriteName);
  // Only these two sprites are sliced, which keeps their corners unstretched at any size; other
  // names are stretched whole.
  s->type = spriteName == "button" || spriteName == "panel" ? SpriteType::Sliced : SpriteType::Simple;
  s->width = size.x;
  s->height = size.y;
  s->color = color;
  s->depth = depth;
  return s;
}

UILabel* addLabel(GameObject* g, std::string_view text, int fontSize, Vector2 size, Color color, int depth) {
  auto* l = g->AddComponent<UILabel>();
  l->setText(std::string(text));
  l->fontSize = fontSize;
  l->width = size.x;
  l->height = size.y;
  l->color = color;
  l->depth = depth;
  return l;
}

GameObject* label(std::string name, GameObject* parent, Vector2 pos, std::string_view text, int fontSize, float width,
                  Color color, int depth) {
  GameObject* g = uiNode(std::move(name), parent, pos);
  // The box is 1.4 times the font size high, room for one line: a 20-point label gets 28 units.
  addLabel(g, text, fontSize, {width, static_cast<float>(fontSize) * 1.4f}, color, depth);
  return g;
}

GameObject* sprite(std::string name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
                   std::string_view spriteName, int depth) {
  GameObject* g = uiNode(std::move(name), parent, pos);
  addSprite(g, size, color, spriteName, depth);
  return g;
}

// The area does not follow the sprite, so an object resized later needs its collider resized as
// well.
void addTouchArea(GameObject* g, Vector2 size) { g->AddComponent<BoxCollider>()->size = {size.x, size.y, 1}; }

GameObject* button(std::string name, GameObject* parent, Vector2 pos, Vector2 size, std::string_view caption,
                   Color color, eng::Behaviour* menu, std::string_view method, Arg arg, int depth) {
  GameObject* g = sprite(std::move(name), parent, pos, size, color, "button", depth);
  addTouchArea(g, size);
  auto* b = g->AddComponent<UIButton>();
  // A null menu or empty method leaves the button without a callback, which lets a screen bind its
  // own opener later.
  if (menu && !method.empty()) b->onClick.add(Ref<Behaviour>(menu), std::string(method), std::move(arg));
  if (!caption.empty()) {
    // The font follows the height up to a cap of 30: a height of 56 gives 25, while 70 would give
    // 31 and is held at 30.
    int font = static_cast<int>(std::min(size.y * 0.45f, 30.0f));
    GameObject* c = uiNode("Caption", g);
    addLabel(c, caption, font, {size.x - 8, size.y}, inkOn(color), depth + 2);
  }
  // Runs after the caption is made, because setButtonColour() finds it by the name "Caption" and
  // picks its ink.
  setButtonColour(g, color);
  return g;
}

// A null button, or one lacking a sprite, button or caption, is accepted, and whatever is present
// gets coloured.
void setButtonColour(GameObject* button, Color fill) {
  if (!button) return;
  if (auto* s = button->GetComponent<eng::UISprite>()) s->color = fill;
  if (auto* b = button->GetComponent<UIButton>()) {
    b->setDefaultColor(fill);
    // Shades of whatever the menu paints it later (a chosen setting turns green), not of this fill.
    b->shadesItsColour = true;
    b->hover = {0.85f, 0.85f, 0.85f, 1};
    b->pressed = {0.7f, 0.7f, 0.7f, 1};
  }
  if (eng::Transform* c = button->transform().Find("Caption"))
    if (auto* l = c->gameObject().GetComponent<eng::UILabel>()) l->color = inkOn(fill);
}

GameObject* scaledButton(std::string name, GameObject* parent, Vector2 pos, Vector2 size, float scale,
                         std::string_view caption, Color color, eng::Behaviour* menu, std::string_view method,
                         Arg arg) {
  // Dividing the size by the scale cancels the scaling below: a width of 200 at scale 2 is built
  // as 100 and shown as 200, touch area included. The scale must not be zero. The caption is left
  // empty here because button() would make one that is scaled too.
  GameObject* g = button(std::move(name), parent, pos, size * (1.0f / scale), {}, color, menu, method,
                         std::move(arg));
  g->transform().setLocalScale(Vector3::one() * scale);
  // The caption undoes the scale, so its text is drawn at its own size, sharp.
  if (!caption.empty()) {
    GameObject* c = uiNode("Caption", g);
    c->transform().setLocalScale(Vector3::one() * (1.0f / scale));
    addLabel(c, caption, static_cast<int>(std::min(size.y * 0.45f, 30.0f)), {size.x - 8, size.y}, inkOn(color), 3);
  }
  return g;
}

GameObject* selfButton(std::string name, GameObject* parent, Vector2 pos, Vector2 size, std::string_view caption,
                       Color color, eng::Behaviour* menu, std::string_view method) {
  GameObject* g = button(std::move(name), parent, pos, size, caption, color, nullptr, {});
  // The callback is added in a second step because its argument is the button, which exists only
  // once button() has returned. Unlike button(), this binds without checking menu or method.
  g->GetComponent<UIButton>()->onClick.add(Ref<Behaviour>(menu), std::string(method), Arg(g));
  return g;
}

void onClickCall(GameObject* button, Behaviour* target, std::string_view method) {
  if (auto* b = button ? button->GetComponent<UIButton>() : nullptr)
    b->onClick.add(Ref<Behaviour>(target), std::string(method));
}

void addWobble(GameObject* g, float degrees) {
  // The tween swings from -degrees to +degrees in 0.6 seconds and back again, and does nothing
  // until enabled.
  auto* t = g->AddComponent<TweenRotation>();
  t->from = {0, 0, -degrees};
  t->to = {0, 0, degrees};
  t->duration = 0.6f;
  t->style = UITweenStyle::PingPong;
  t->ease = Ease::InOutSine;
  t->setEnabled(false);
}

GameObject* nameField(game::menu::MenuController* mc, GameObject* parent, const char* object, const char* caption,
                      Vector2 at) {
  GameObject* holder = uiNode(object, parent, at);
  label("Caption", holder, {-150, 0}, caption, 20, 120, kInk, 3);
  GameObject* bar = sprite("Bar", holder, {60, 0}, {260, 44}, Color::white(), "button", 2);
  GameObject* area = uiNode("Input Area", bar);
  addTouchArea(area, {260, 44});
  GameObject* text = label("Text", area, {0, 0}, "", 22, 240, kDarkInk, 4);
  auto* input = area->AddComponent<UIInput>();
  input->label = text->GetComponent<UILabel>();
  input->characterLimit = 16;
  // Both events pass the holder, whose object name identifies the field. Saving on change as well
  // as on submit means a typed name is not lost if the player leaves without confirming.
  input->onChange.add(Ref<Behaviour>(mc), "saveLocalUsername", Arg(holder));
  input->onSubmit.add(Ref<Behaviour>(mc), "saveLocalUsername", Arg(holder));
  return holder;
}

// The root holds a full-screen backdrop and a box, and content belongs in the box. It starts both
// transparent and inactive, so opening it takes activation and a raised alpha. The backdrop's
// touch area catches taps outside the box, keeping them from what lies behind.
Panel panel(std::string name, GameObject* parent, int depth, Vector2 boxSize, std::string_view title) {
  GameObject* root = uiNode(std::move(name), parent);
  root->AddComponent<UIPanel>()->depth = depth;
  root->GetComponent<UIPanel>()->setAlpha(0);
  GameObject* dim = sprite("Dim", root, {0, 0}, {UIRoot::width, UIRoot::height}, kDim, "white", 0);
  addTouchArea(dim, {UIRoot::width, UIRoot::height});
  GameObject* box = sprite("Box", root, {0, 0}, boxSize, kPanelFill, "panel", 1);
  addTouchArea(box, boxSize);
  // The title is centred 40 below the top edge, level with closeButton(), and gives up 60 units on
  // each side.
  if (!title.empty()) label("Title", box, {0, boxSize.y * 0.5f - 40}, title, 34, boxSize.x - 120, kGold, 3);
  root->SetActive(false);
  return {root, box};
}

GameObject* closeButton(std::string name, const Panel& p, Vector2 boxSize, eng::Behaviour* menu,
                        std::string_view method) {
  // A 56-wide button centred 40 from the corner's edges leaves a margin of 12 on both.
  return button(std::move(name), p.box, {boxSize.x * 0.5f - 40, boxSize.y * 0.5f - 40}, {56, 56}, "X", kButtonRed,
                menu, method);
}

GameObject* shape(std::string name, GameObject* parent, PrimitiveType primitive, Vector3 pos, Vector3 size,
                  Color color) {
  GameObject* g = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  g->transform().setLocalPosition(pos);
  auto* r = g->AddComponent<MeshRenderer>();
  r->shape = primitive;
  // The size goes to the renderer and not to the transform, so children of the shape are not
  // stretched by it.
  r->size = size;
  r->material().color = color;
  return g;
}

GameObject* figure(std::string name, GameObject* parent, Vector3 pos, Color color, float scale) {
  GameObject* g = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  g->transform().setLocalPosition(pos);
  g->transform().setLocalScale(Vector3::one() * scale);
  shape("Body", g, PrimitiveType::Capsule, {0, 0.5f, 0}, {0.45f, 0.55f, 0.45f}, color);
  shape("Head", g, PrimitiveType::Sphere, {0, 1.1f, 0}, {0.35f, 0.35f, 0.35f}, Color::FromBytes(240, 200, 160));
  // The animator sits on the root, above body and head, so moving the root carries both parts
  // together.
  g->AddComponent<Animator>();
  return g;
}

}  // namespace assets::menu
