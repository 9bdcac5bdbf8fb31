// The on-screen joystick: fingers, keys and controllers move its value, its knob and its
// seat's joystick keys; releases, second fingers and switched-off widgets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "assets/scenes/kit/joystick.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/minigames/joystick/joystick_keys.h"
#include "tests/game/minigames/joystick/joystick_fixture.h"

using namespace eng;
using game::joystick::TovelJoystick;
using fixtures::expectNear;

namespace {

// Feeds fingers, keys and controller sticks to on-screen joysticks and checks what comes out: the
// scaled value, the knob's place, the events and the seat's stored keys. Input moves the widget,
// which publishes x, y and a pressed flag under its seat's keys and arms the walk sound on
// release. Most tests build a widget, step once so that it has started, and then send input. Seats
// count from 1, while the key array counts from 0.
class TovelJoystickTest : public joysticktest::JoystickTest {
 protected:
  // The default seat 2 belongs to Joystick_Red, which most of the tests use.
  Vector2 published(int seat = 2) {
    const auto& k = key::joysticks[static_cast<size_t>(seat - 1)];
    return {Prefs::GetFloat(k.x), Prefs::GetFloat(k.y)};
  }
  int pressedKey(int seat = 2) { return Prefs::GetInt(key::joysticks[static_cast<size_t>(seat - 1)].isPressed); }
  int walkKey(int seat = 2) { return Prefs::GetInt(key::joysticks[static_cast<size_t>(seat - 1)].walkSoundBool); }
};

// Records the stick values its onSet hands over.
class StickReceiver : public Behaviour {
  ENG_COMPONENT(StickReceiver)
  std::vector<Vector2> values;
  int downs = 0, ups = 0;
  void steer(Vector2 v) { values.push_back(v); }
  void down() { ++downs; }
  void up() { ++ups; }
  // Events call their listeners by these names; a method that is not registered here cannot be
  // reached, as the misspelt entry in a later test shows.
  static void registerMethods(MethodTable& m) {
    m.method("steer", &StickReceiver::steer).method("down", &StickReceiver::down).method("up", &StickReceiver::up);
  }
};

TEST_F(TovelJoystickTest, AFingerDragPublishesTheClampedValueOfEachShape) {
  struct Case {
    const char* what;
    TovelJoystick::ShapeType shape;
    Vector2 size;
    float radius;
    Vector2 finger;  // from the centre, UI units
    Vector2 value;
  };
  using S = TovelJoystick::ShapeType;
  // A finger at {90, 90} lies beyond the radius, so the circle keeps its direction but cuts the
  // length to 1, which leaves about 0.707 on each axis.
  const float d = 1 / std::sqrt(2.0f);
  // The box divides each axis by its own size and clamps it alone: {-80, 10} over 50 gives -1.6,
  // cut to -1, and 0.2. An axis or radius of zero gives 0 instead of a division by zero.
  const Case cases[] = {
      {"held still at the centre", S::Box, {50, 50}, 50, {0, 0}, {0, 0}},
      {"half way right", S::Box, {50, 50}, 50, {25, 0}, {0.5f, 0}},
      {"beyond a corner", S::Box, {50, 50}, 50, {90, -90}, {1, -1}},
      {"each axis on its own", S::Box, {50, 50}, 50, {-80, 10}, {-1, 0.2f}},
      {"a flat box axis gives 0", S::Box, {0, 50}, 50, {40, 40}, {0, 0.8f}},
      {"inside the circle", S::Circle, {50, 50}, 50, {30, 0}, {0.6f, 0}},
      {"beyond the circle", S::Circle, {50, 50}, 50, {90, 90}, {d, d}},
      {"no radius gives nothing", S::Circle, {50, 50}, 0, {30, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TovelJoystick* j = joystick("Joystick_Red", {300, -100}, 2);
    j->shape = c.shape;
    j->size = c.size;
    j->radius = c.radius;
    engine->step(1);
    fingerDown({300, -100});
    fingerMove({300 + c.finger.x, -100 + c.finger.y});
    expectNear(j->ScaledValue(), c.value, 1e-3f);
    expectNear(published(), c.value, 1e-3f);
    // A held finger does not count as a press by itself; the key follows the value, which is zero
    // at the centre.
    EXPECT_EQ(pressedKey(), c.value == Vector2{} ? 0 : 1);
    fingerUp({300, -100});
    expectNear(published(), {0, 0});
    EXPECT_EQ(pressedKey(), 0);
    // The widget has to be gone before the next case builds another with the same name, place and
    // seat, or both would answer the finger.
    Destroy(j->gameObject());
    engine->step(1);
  }
}

TEST_F(TovelJoystickTest, AReleaseArmsTheWalkSoundAndTheKnobGlidesBack) {
  TovelJoystick* j = joystick("Joystick_Red", {0, 0}, 2);
  engine->step(1);
  fingerDown({0, 0});
  fingerMove({40, 0});
  // Held: the knob sits under the finger.
  expectNear(j->handle->anchoredPosition(), {40, 0});
  Prefs::SetInt(key::joysticks[1].walkSoundBool, 0);  // the pawn took the walk sound
  fingerUp({40, 0});
  // The key was cleared while the finger was down, so the 1 can only come from the release.
  EXPECT_EQ(walkKey(), 1);
  // One frame of 5 per second towards the centre: 40 × e^(−5 dt) is left (the step that saw
  // the release moved it once already).
  const float dt = Time::deltaTime();
  const float left1 = j->handle->anchoredPosition().x;
  EXPECT_NEAR(left1, 40 * std::exp(-5 * dt), 0.05f);
  // Each frame shrinks what is left, not the first 40. With a step of 0.02 s, for example, the
  // factor is e^(-0.1), so 40 becomes about 36.2 and then 32.7.
  engine->step(1);
  EXPECT_NEAR(j->handle->anchoredPosition().x, left1 * std::exp(-5 * dt), 0.05f);
  // A negative dampening snaps.
  j->dampening = -1;
  // The knob is still on its way at this point, so landing exactly on the centre in one frame
  // shows the snap.
  engine->step(1);
  expectNear(j->handle->anchoredPosition(), {0, 0});
}

TEST_F(TovelJoystickTest, RelativeToOriginStartsWhereTheFingerWentDown) {
  TovelJoystick* j = joystick("Joystick_Red", {0, 0}, 2);
  j->relativeToOrigin = true;
  GameObject* base = make("Base", &j->gameObject());
  j->relativeRect = base->AddComponent<CanvasRect>();
  engine->step(1);
  fingerDown({30, -20});
  // Pressed and not moved: nothing is deflected, so nothing is pressed.
  expectNear(published(), {0, 0});
  EXPECT_EQ(pressedKey(), 0);
  // The press point becomes the new origin, and the base picture moves there with it.
  expectNear(j->offset, {30, -20});
  expectNear(j->relativeRect->anchoredPosition(), {30, -20});
  // Measured from the press point: 55 - 30 is 25, half of the size of 50, hence 0.5.
  fingerMove({55, -20});
  expectNear(published(), {0.5f, 0});
  fingerUp({55, -20});
  // Lets the knob arrive in one frame, so its resting place can be checked without waiting for the
  // glide.
  j->dampening = -1;
  engine->step(1);
  // The knob rests on the last press point.
  expectNear(j->handle->anchoredPosition(), {30, -20});
}

TEST_F(TovelJoystickTest, ASecondFingerIsIgnoredAndLiftingItChangesNothing) {
  TovelJoystick* j = joystick("Joystick_Red", {0, 0}, 2);
  auto* r = make("Listener")->AddComponent<StickReceiver>();
  j->onDown.add(r, "down");
  j->onUp.add(r, "up");
  engine->step(1);
  fingerDown({0, 0}, 1);
  fingerMove({50, 0}, 1);
  // The second finger presses and lifts on the far side, so if it were followed the value would
  // jump from 1 to -1.
  fingerDown({-50, 0}, 2);
  fingerUp({-50, 0}, 2);
  EXPECT_EQ(r->downs, 1);
  EXPECT_EQ(r->ups, 0);
  expectNear(published(), {1, 0});
  // Only the finger that made the press ends it, and only then does the up event fire.
  fingerUp({50, 0}, 1);
  EXPECT_EQ(r->ups, 1);
}

TEST_F(TovelJoystickTest, SwitchingOffAHeldWidgetReleasesItWithoutArmingTheWalkSound) {
  TovelJoystick* j = joystick("Joystick_Red", {0, 0}, 2);
  auto* r = make("Listener")->AddComponent<StickReceiver>();
  j->onUp.add(r, "up");
  GameObject* knob = &j->handle->gameObject();
  auto* fade = knob->AddComponent<TweenAlpha>();
  // Starts switched off, so finding it enabled later shows that the release began it.
  fade->setEnabled(false);
  j->upTransitions.push_back({fade, false});
  engine->step(1);
  fingerDown({0, 0});
  fingerMove({50, 50});
  // Cleared during the hold, so the 0 expected below shows that this kind of release does not arm
  // the walk sound.
  Prefs::SetInt(key::joysticks[1].walkSoundBool, 0);
  j->interactable = false;
  // The widget notices that it was switched off on its next frame, and lets go of the finger
  // there.
  engine->step(1);
  EXPECT_FALSE(j->pointer.has_value());
  EXPECT_EQ(r->ups, 1);
  EXPECT_TRUE(fade->enabled());  // the release transition began
  EXPECT_FALSE(fade->forward());
  expectNear(published(), {0, 0});
  EXPECT_EQ(pressedKey(), 0);
  EXPECT_EQ(walkKey(), 0);
  // A press on a widget that is off is ignored.
  fingerUp({50, 50});
  // The old finger was lifted first, so this is a new press and not the rest of the earlier drag.
  fingerDown({0, 0});
  EXPECT_FALSE(j->pointer.has_value());
}

TEST_F(TovelJoystickTest, OnlyTheFourJoystickNamesWriteKeysAndEveryWidgetFiresItsEvents) {
  // A quarter is neither the resting 0 nor the 1 this drag gives, so any write by the spare widget
  // would show.
  for (const auto& k : key::joysticks) Prefs::SetFloat(k.x, 0.25f);
  TovelJoystick* j = joystick("Joystick_Spare", {0, 0}, 1);
  auto* r = make("Listener")->AddComponent<StickReceiver>();
  j->onSet.add(r, "steer");
  engine->step(1);
  fingerDown({0, 0});
  fingerMove({50, 0});
  for (const auto& k : key::joysticks) EXPECT_EQ(Prefs::GetFloat(k.x), 0.25f) << k.x;
  ASSERT_FALSE(r->values.empty());
  expectNear(r->values.back(), {1, 0});
  // Once a frame, also while idle.
  const size_t n = r->values.size();
  fingerUp({50, 0});
  engine->step(2);
  // The release takes one frame of its own and the two steps add two more, each with one call,
  // which makes three.
  EXPECT_EQ(r->values.size(), n + 3);
  expectNear(r->values.back(), {0, 0});
}

TEST_F(TovelJoystickTest, AnOnSetEntryThatCannotBeCalledIsLoggedOnce) {
  TovelJoystick* j = joystick("Joystick_Blue");
  auto* r = make("Listener")->AddComponent<StickReceiver>();
  auto* gone = make("Gone")->AddComponent<StickReceiver>();
  j->onSet.add(r, "steerWrongly");
  // The two broken entries stand before the good one, so the last check also shows that a failed
  // entry does not stop the list.
  j->onSet.add(gone, "steer");
  j->onSet.add(r, "steer");
  // Destroyed before the first frame, so the entry points at a target that no longer exists
  // whenever it is called.
  Destroy(gone->gameObject());
  Log::Capture cap;
  engine->step(3);
  // Three frames with two bad entries would log six errors if each call reported; two means once
  // per entry.
  EXPECT_EQ(cap.count(LogLevel::Error), 2);
  EXPECT_TRUE(cap.contains("steerWrongly", LogLevel::Error));
  EXPECT_TRUE(cap.contains("missing target", LogLevel::Error));
  EXPECT_GE(r->values.size(), 3u);  // the next entry still runs
}

// Reads the keys when it starts, after the widgets' scene start and before their first frame.
class StartProbe : public Behaviour {
  ENG_COMPONENT(StartProbe)
  static constexpr int executionOrder = 100;
  // No key holds -1 in this test, so a probe that never started cannot pass for one that read 0 or
  // 1.
  float x = -1;
  int pressed = -1, walk = -1;
  void Start() override {
    x = Prefs::GetFloat(key::joysticks[3].x);
    pressed = Prefs::GetInt(key::joysticks[3].isPressed);
    walk = Prefs::GetInt(key::joysticks[3].walkSoundBool);
  }
};

TEST_F(TovelJoystickTest, SceneStartCentresAndArmsButLeavesThePressedKeyToTheFirstFrame) {
  // Values as an earlier match could have left them: deflected, pressed and not armed.
  Prefs::SetFloat(key::joysticks[3].x, 0.7f);
  Prefs::SetInt(key::joysticks[3].isPressed, 1);
  Prefs::SetInt(key::joysticks[3].walkSoundBool, 0);
  joystick("Joystick_Yellow", {0, 0}, 4);
  auto* probe = make("Probe")->AddComponent<StartProbe>();
  engine->step(1);
  EXPECT_EQ(probe->x, 0);
  EXPECT_EQ(probe->walk, 1);
  // Still the old 1 at this moment. A reader that runs this early must not take the pressed key as
  // current.
  EXPECT_EQ(probe->pressed, 1);
  EXPECT_EQ(pressedKey(4), 0);  // the first frame published the idle stick
}

TEST_F(TovelJoystickTest, EachPlayersKeysAndControllerDriveThatPlayersJoystick) {
  struct Seat {
    const char* name;
    KeyCode up, right;
  };
  const Seat seats[] = {{"Joystick_Blue", KeyCode::W, KeyCode::D},
                        {"Joystick_Red", KeyCode::I, KeyCode::L},
                        {"Joystick_Green", KeyCode::UpArrow, KeyCode::RightArrow},
                        {"Joystick_Yellow", KeyCode::Keypad8, KeyCode::Keypad6}};
  // As the match scenes place them.
  std::array<TovelJoystick*, 4> sticks{};
  for (int s = 0; s < 4; ++s) {
    // Places the four widgets 300 apart, at x -450, -150, 150 and 450.
    sticks[static_cast<size_t>(s)] = assets::buildJoystick(rootObject->transform(), s + 1, {-450.0f + 300 * s, -200}).widget;
    ASSERT_EQ(sticks[static_cast<size_t>(s)]->gameObject().name, seats[s].name);
  }
  engine->step(1);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(seats[s].name);
    key(seats[s].right, true);
    expectNear(published(s + 1), {1, 0});
    EXPECT_EQ(pressedKey(s + 1), 1);
    // The first key is still held, and the box clamps each axis alone, so the corner is {1, 1} and
    // not a diagonal cut to length 1.
    key(seats[s].up, true);  // a full diagonal of the box
    expectNear(published(s + 1), {1, 1});
    for (int o = 0; o < 4; ++o)
      if (o != s) {
        EXPECT_EQ(pressedKey(o + 1), 0) << seats[o].name;
      }
    // Cleared while the keys are held, so the armed flag below must come from letting them go.
    Prefs::SetInt(key::joysticks[static_cast<size_t>(s)].walkSoundBool, 0);
    key(seats[s].right, false);
    key(seats[s].up, false);
    expectNear(published(s + 1), {0, 0});
    EXPECT_EQ(walkKey(s + 1), 1);
  }
  // A controller's left stick, half way down.
  KeyBindings::Pad pad;
  pad.connected = true;
  pad.stick = {0, -0.5f};
  // Pads are numbered like seats, from 1, so pad 3 moves the green joystick.
  engine->module<KeyBindings>().setPad(3, pad);
  engine->step(2);
  expectNear(published(3), {0, -0.5f});
  // An empty pad is not connected, and the stick has to return to the centre instead of keeping
  // its last value.
  engine->module<KeyBindings>().setPad(3, {});
  engine->step(2);
  expectNear(published(3), {0, 0});
  // The mouse on the yellow one, dragged past its edge towards the top left.
  fingerDown({450, -200});
  // 100 units left and 100 up from the centre go past the edge on both axes, so both are clamped
  // to full.
  fingerMove({350, -100});
  expectNear(published(4), {-1, 1});
  fingerUp({350, -100});
  expectNear(published(4), {0, 0});
}

TEST(JoystickKeys, AMatchSceneStartsFromCentredReleasedArmedSticks) {
  // No fixture and no widget here: the engine is made only so that the stored keys can be written
  // and read.
  Engine engine;
  // Every key starts at the opposite of what the reset must leave, so one that is skipped shows up
  // below.
  for (const auto& k : key::joysticks) {
    Prefs::SetFloat(k.x, -1);
    Prefs::SetFloat(k.y, 1);
    Prefs::SetInt(k.isPressed, 1);
    Prefs::SetInt(k.walkSoundBool, 0);
  }
  game::joystick::resetAllJoystickKeys();
  for (const auto& k : key::joysticks) {
    // Reads the keys back through the game's own reader, so the reset and the reader are checked
    // to agree on what centred, released and armed mean.
    auto read = game::joystick::readStickKeys(k);
    EXPECT_EQ(read.value, Vector2{}) << k.x;
    EXPECT_FALSE(read.pressed) << k.x;
    EXPECT_TRUE(read.walkSoundArmed) << k.x;
  }
}

}  // namespace
