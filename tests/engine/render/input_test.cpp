// SDL events into the engine: the letterbox mapping of pointers, clicks and touches on
// buttons and 3D objects, the back key, and key bindings on players' controls.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/render/input_bridge.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/controls.h"
#include "tests/engine/render/render_fixture.h"

using namespace eng;
using uitest::Probe;
using uitest::Receiver;

namespace {

// Drives the engine through SDL events given to an InputBridge, then checks what the scene objects
// recorded. Handling an event and stepping the engine are separate actions: expectations about
// presses hold only after engine->step(1), which some helpers do themselves and others leave to
// the test.
class InputTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Needs RenderTest::SetUp to have run first, because the engine is dereferenced here.
    bridge = std::make_unique<InputBridge>(*engine);
    // At this size the picture fills the window with no bars, and one UI unit is 1.5 pixels (1920
    // / 1280). The tests that keep this size rely on that factor.
    bridge->setWindowSize(1920, 1080);
  }
  // Fills the button part of the event union, so it suits button down and up only; motion events
  // must set e.motion instead. It does not step the engine, and fractions of a pixel are cut off.
  void mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    bridge->handle(e);
  }
  // Steps after each half, so the press and the release fall in different frames.
  void click(Vector2 window) {
    mouse(SDL_MOUSEBUTTONDOWN, window.x, window.y);
    engine->step(1);
    mouse(SDL_MOUSEBUTTONUP, window.x, window.y);
    engine->step(1);
  }
  // Steps once per key change, so the caller can check the result straight away and two calls
  // never share a frame.
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    bridge->handle(e);
    engine->step(1);
  }
  // Position and size are in UI units, and players count from 1. The Probe sits on the same object
  // as the binding and counts the presses and releases that reach it.
  GameObject* control(const std::string& name, Vector2 pos, int player, ControlKind kind, Vector2 size = {100, 100}) {
    GameObject* g = area(name, pos, size);
    g->AddComponent<Probe>();
    auto* b = g->AddComponent<KeyBinding>();
    b->player = player;
    b->kind = kind;
    return g;
  }
  std::unique_ptr<InputBridge> bridge;
};

// UI coordinates have their origin at the centre with y upwards, while window y runs downwards. In
// a 1000x1000 window the picture is 1000x562.5, leaving bars of 218.75 pixels, so window y 219 is
// the top edge, UI y 360. In 2560x1080 it is 1920 wide with bars of 320, so window x 320 is UI x
// -640.
TEST_F(InputTest, WindowPointsMapOntoTheUIThroughTheLetterbox) {
  struct Case {
    int w, h;
    Vector2 window, ui;
  };
  const Case cases[] = {
      {1920, 1080, {960, 540}, {0, 0}},        {1920, 1080, {0, 0}, {-640, 360}},
      {1920, 1080, {1920, 1080}, {640, -360}}, {1000, 1000, {500, 219}, {0, 360}},   // bars above and below
      {1000, 1000, {0, 500}, {-640, 0}},       {2560, 1080, {320, 540}, {-640, 0}},  // bars left and right
      {2560, 1080, {2240, 0}, {640, 360}},     {2560, 1080, {1280, 1080}, {0, -360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.window.x << "," << c.window.y);
    bridge->setWindowSize(c.w, c.h);
    // The engine's screen is the 16:9 picture inside the window.
    EXPECT_NEAR(float(Screen::width()) / float(Screen::height()), 16.0f / 9.0f, 0.01f);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(c.window.x);
    e.motion.y = static_cast<Sint32>(c.window.y);
    bridge->handle(e);
    engine->step(1);
    auto at = ui().pointerWindowPosition(0);
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(at);
    Vector2 u = windowToUI(ui().letterbox(), *at);
    // The tolerance covers whole-pixel input: in the 1000-wide window one pixel is already 1.28 UI
    // units.
    EXPECT_NEAR(u.x, c.ui.x, 2.0f);
    EXPECT_NEAR(u.y, c.ui.y, 2.0f);
  }
}

TEST_F(InputTest, AClickAtAButtonsScreenPositionReachesItsMethod) {
  auto* r = make("Menu")->AddComponent<Receiver>();
  button("Play", {300, -200})->onClick.add(r, "ping");
  for (int width : {1920, 2560}) {  // full window, then with bars at the sides
    SCOPED_TRACE(width);
    bridge->setWindowSize(width, 1080);
    float bar = (width - 1920) / 2.0f;
    // The receiver lives through both widths, so its record is emptied to make each count start
    // from zero.
    r->calls.clear();
    // UI (300, -200) is 450 pixels right of the centre and 300 below it. That gives window point
    // (1410, 840) at width 1920, and (1730, 840) at width 2560, where the bar adds 320.
    click({bar + 960 + 300 * 1.5f, 540 + 200 * 1.5f});
    EXPECT_EQ(r->calls, std::vector<std::string>{"ping"});
    click({bar + 960 - 300 * 1.5f, 540 + 200 * 1.5f});  // beside it: nothing
    EXPECT_EQ(r->calls.size(), 1u);
  }
}

TEST_F(InputTest, ATouchPressesLikeTheMouseAndEachFingerIsItsOwnPointer) {
  auto* left = area("Left", {-300, 0})->AddComponent<Probe>();
  auto* right = area("Right", {300, 0})->AddComponent<Probe>();
  // SDL gives touch positions as fractions of the window, not pixels: UI (-300, 0) becomes (960 -
  // 450) / 1920 = 0.266 across and 0.5 down. There is no step here, so both fingers can go down
  // within one frame.
  auto finger = [&](Uint32 type, SDL_FingerID id, Vector2 ui) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = (960 + ui.x * 1.5f) / 1920.0f;
    e.tfinger.y = (540 - ui.y * 1.5f) / 1080.0f;
    bridge->handle(e);
  };
  finger(SDL_FINGERDOWN, 11, {-300, 0});
  finger(SDL_FINGERDOWN, 12, {300, 0});
  engine->step(1);
  EXPECT_EQ(left->downs, 1);
  EXPECT_EQ(right->downs, 1);
  finger(SDL_FINGERUP, 12, {300, 0});
  engine->step(1);
  EXPECT_EQ(right->ups, 1);
  EXPECT_EQ(left->ups, 0);  // the other finger still holds
  finger(SDL_FINGERUP, 11, {-300, 0});
  engine->step(1);
  EXPECT_EQ(left->ups, 1);
}

TEST_F(InputTest, EscapeAndTheBackButtonAreTheBackKey) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    key(SDL_KEYDOWN, k);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << k;
    // The release also readies the next round: without it the second key would arrive while Escape
    // was still held, and might not count as a new press.
    key(SDL_KEYUP, k);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << k;
  }
  EXPECT_EQ(keyCodeFromSdl(SDLK_q), KeyCode::Q);
  EXPECT_EQ(keyCodeFromSdl(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(keyCodeFromSdl(SDLK_KP_0), KeyCode::Keypad0);
  EXPECT_EQ(keyCodeFromSdl(SDLK_KP_9), KeyCode::Keypad9);
  // A key with no counterpart gives an empty result instead of some default key.
  EXPECT_FALSE(keyCodeFromSdl(SDLK_PRINTSCREEN));
}

TEST_F(InputTest, EachPlayersDefaultKeyPressesOnlyThatPlayersButton) {
  const SDL_Keycode keys[] = {SDLK_a, SDLK_l, SDLK_v, SDLK_UP};
  Probe* probes[4];
  // The centres are 300 units apart and each control is 100 wide, so none overlap and a press can
  // be credited to one button.
  for (int p = 0; p < 4; ++p)
    probes[p] = control("Button_" + std::to_string(p + 1), {-450.0f + 300 * p, -250}, p + 1, ControlKind::Button)
                    ->GetComponent<Probe>();
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p + 1);
    key(SDL_KEYDOWN, keys[p]);
    // Counts add up over the rounds: after the second key the expected downs are 1, 1, 0, 0. A key
    // that reached another player's button would break the pattern.
    for (int q = 0; q < 4; ++q) EXPECT_EQ(probes[q]->downs, q <= p ? 1 : 0);
    key(SDL_KEYUP, keys[p]);
    EXPECT_EQ(probes[p]->ups, 1);
    EXPECT_TRUE(probes[p]->lastInside);
  }
}

TEST_F(InputTest, ABoundKeyPressesTheButtonsHoldAndClickLists) {
  auto* r = make("Pawn")->AddComponent<Receiver>();
  GameObject* g = control("Button_Blue", {0, -250}, 1, ControlKind::Button);
  auto* b = g->AddComponent<UIButton>();
  b->onPress.add(r, "ping");
  // The receiver's record keeps the method name alone, so the argument "2" does not show up in the
  // expected calls.
  b->onRelease.add(r, "setPage", "2");
  key(SDL_KEYDOWN, SDLK_a);
  EXPECT_EQ(r->calls, std::vector<std::string>{"ping"});
  EXPECT_TRUE(b->isPressed());
  key(SDL_KEYUP, SDLK_a);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"ping", "setPage"}));
  EXPECT_FALSE(b->isPressed());
}

TEST_F(InputTest, AControlThatIsOffIgnoresItsKeyUntilAFreshPress) {
  GameObject* g = control("Button_Red", {0, 0}, 2, ControlKind::Button);
  auto* probe = g->GetComponent<Probe>();
  auto* box = g->GetComponent<BoxCollider>();
  // Turning off the collider alone is enough to put the control out of reach of its key, though
  // the binding stays enabled.
  box->setEnabled(false);
  key(SDL_KEYDOWN, SDLK_l);
  EXPECT_EQ(probe->downs, 0);
  box->setEnabled(true);
  // This frame sees the control on and the key down together, which must not be taken for a press:
  // only the change from up to down counts.
  engine->step(1);
  EXPECT_EQ(probe->downs, 0);  // the key held since before does not press
  key(SDL_KEYUP, SDLK_l);
  key(SDL_KEYDOWN, SDLK_l);
  EXPECT_EQ(probe->downs, 1);
  // A binding switched off while held lets go of its control.
  g->GetComponent<KeyBinding>()->setEnabled(false);
  // The key is still down here, so the release comes from the binding being disabled, and it takes
  // a step to arrive.
  engine->step(1);
  EXPECT_EQ(probe->ups, 1);
}

TEST_F(InputTest, ACopyOfAHeldControlIsNotHeld) {
  GameObject* g = control("Button_Blue", {0, 0}, 1, ControlKind::Button);
  key(SDL_KEYDOWN, SDLK_a);
  // Copied after key() has stepped, so the source is already held, and the key stays down while
  // the copy gets its first frame.
  GameObject* copy = Instantiate(*g, &rootObject->transform());
  engine->step(1);
  EXPECT_FALSE(copy->GetComponent<KeyBinding>()->held());
  key(SDL_KEYUP, SDLK_a);
  EXPECT_EQ(g->GetComponent<Probe>()->ups, 1);
  EXPECT_EQ(copy->GetComponent<Probe>()->ups, 0);  // it never went down
}

TEST_F(InputTest, StickKeysHoldTheJoystickAndMoveItsVirtualFinger) {
  GameObject* g = control("Joystick_Red", {200, -100}, 2, ControlKind::Stick, {200, 200});
  auto* probe = g->GetComponent<Probe>();
  int id = g->GetComponent<KeyBinding>()->pointerId();
  // Reads the position of the binding's own pointer. It dereferences without a check, so it may be
  // called only once that pointer has a position; the last checks show it keeps one after release.
  auto finger = [&] { return windowToUI(ui().letterbox(), *ui().pointerWindowPosition(id)); };
  key(SDL_KEYDOWN, SDLK_i);  // up
  EXPECT_EQ(probe->downs, 1);
  EXPECT_NEAR(finger().x, 200, 1);
  // The centre is at y -100 and half the height is 100, so full deflection upwards puts the finger
  // at y 0. Left likewise gives x 200 - 100 = 100.
  EXPECT_NEAR(finger().y, 0, 1);  // the top edge of the control
  key(SDL_KEYDOWN, SDLK_j);       // and left
  // The second key moves the finger already down instead of pressing again, and letting go of both
  // keys gives a single release.
  EXPECT_EQ(probe->downs, 1);
  EXPECT_NEAR(finger().x, 100, 1);
  key(SDL_KEYUP, SDLK_i);
  key(SDL_KEYUP, SDLK_j);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_NEAR(finger().x, 200, 1);  // back on the centre
  EXPECT_NEAR(finger().y, -100, 1);
}

TEST_F(InputTest, AControllerDrivesThePlayerItWasGiven) {
  auto* button = control("Button_Green", {0, 0}, 3, ControlKind::Button)->GetComponent<Probe>();
  auto& pads = engine->module<KeyBindings>();
  KeyBindings::Pad pad;
  pad.connected = true;
  pad.pressed = true;
  pads.setPad(2, pad);  // another player's controller does nothing here
  engine->step(1);
  EXPECT_EQ(button->downs, 0);
  pads.setPad(3, pad);
  engine->step(1);
  EXPECT_EQ(button->downs, 1);
  // A default Pad replaces the held state, and losing the controller must end the press, or the
  // button would stay down.
  pads.setPad(3, {});  // unplugged while held
  engine->step(1);
  EXPECT_EQ(button->ups, 1);
}

TEST_F(InputTest, EscapeAndAnyControllersStartPressTheBackControlOnly) {
  auto* back = control("Pause", {0, 300}, 1, ControlKind::Back)->GetComponent<Probe>();
  // Same player as the back control, so only the kind of control can keep their presses apart.
  auto* button = control("Button_Blue", {0, 0}, 1, ControlKind::Button)->GetComponent<Probe>();
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_EQ(back->downs, 1);
  EXPECT_EQ(back->ups, 1);
  EXPECT_TRUE(back->lastInside);  // a press that lands: a click
  auto& pads = engine->module<KeyBindings>();
  KeyBindings::Pad pad;
  pad.connected = true;
  pad.start = true;
  pads.setPad(3, pad);  // whoever's controller it is
  engine->step(1);
  EXPECT_EQ(back->downs, 2);
  EXPECT_EQ(button->downs, 0);  // Start is no player's button
  // Still connected but with Start up, so this is an ordinary release rather than an unplugging.
  pads.setPad(3, {.connected = true});
  engine->step(1);
  EXPECT_EQ(back->ups, 2);
  pad.start = false;
  pad.pressed = true;  // and a face button is not Start
  pads.setPad(1, pad);
  engine->step(1);
  EXPECT_EQ(back->downs, 2);
  EXPECT_EQ(button->downs, 1);
  key(SDL_KEYDOWN, SDLK_a);  // nor is a player's key
  EXPECT_EQ(back->downs, 2);
}

TEST_F(InputTest, AClickOnA3DObjectWithAColliderReachesItUnlessTheUIIsOnTop) {
  // The cube stands at the world origin, which the clicks below expect to find at the window's
  // centre, (960, 540).
  GameObject* crate = &shape("Crate", PrimitiveType::Cube, {0, 0, 0}, Color::red())->gameObject();
  crate->AddComponent<BoxCollider>();
  auto* probe = crate->AddComponent<Probe>();
  engine->step(1);
  click({960, 540});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_TRUE(probe->lastInside);
  // Pressed on the crate, released beside it.
  mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
  engine->step(1);
  mouse(SDL_MOUSEBUTTONUP, 100, 100);
  engine->step(1);
  // The release goes to the object that took the press, wherever the pointer is by then;
  // lastInside tells the two endings apart.
  EXPECT_EQ(probe->ups, 2);
  EXPECT_FALSE(probe->lastInside);
  // A touch area in front takes the press.
  auto* over = area("Pause", {0, 0})->AddComponent<Probe>();
  click({960, 540});
  EXPECT_EQ(over->downs, 1);
  // Still 2, from the click and the drag above: the covered crate gets nothing.
  EXPECT_EQ(probe->downs, 2);
  // A disabled button in front still covers the crate: the press goes to neither.
  over->gameObject().SetActive(false);
  GameObject* off = area("Off", {0, 0});
  off->AddComponent<UIButton>()->setEnabled(false);  // collider left on
  // Sits beside the disabled button on the same object, so it would record the press if the button
  // let it through to its neighbours.
  auto* offProbe = off->AddComponent<Probe>();
  click({960, 540});
  EXPECT_EQ(offProbe->downs, 0);
  EXPECT_EQ(probe->downs, 2);
}

}  // namespace
