// Pointer routing onto touch areas, buttons and their lists, toggles, sliders, popup lists
// and text inputs; and their lists handed from one behaviour to another.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/tweeners.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::Probe;
using uitest::Receiver;

namespace {

// Tests lay out areas, buttons and sprites in root units, with the origin in the middle and y
// upwards, then press them with tap(), down(), move() and up(). Receiver records which methods a
// control's list called and with what argument; Probe counts the pointer events that reach an
// object.
class ControlsTest : public uitest::UITest {
 protected:
  // A button inside a group, over a touch area that counts what reaches it.
  struct Grouped {
    Probe* below;
    CanvasGroup* group;
    UIButton* top;
    Probe* topProbe;
  };
  // Both areas have the same place and size, so a tap at the origin meets both and the two probes
  // show who got it. Top has the higher depth and wins unless its group says otherwise. The group
  // is returned with its settings untouched for the test to change.
  Grouped groupedButton() {
    auto* belowProbe = area("Below", {0, 0}, {200, 200}, 0)->AddComponent<Probe>();
    GameObject* g = sprite("Group", {0, 0}, {10, 10}, 1);
    auto* cg = g->AddComponent<CanvasGroup>();
    UIButton* top = button("Top", {0, 0}, {200, 200}, 1, g);
    return {belowProbe, cg, top, top->gameObject().AddComponent<Probe>()};
  }
};

// Counts log lines and not occurrences: each line adds 0 or 1 however often it contains the text.
int linesWith(const Log::Capture& log, const std::string& text) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
  return n;
}

// ---- buttons and their lists ----

TEST_F(ControlsTest, ButtonPressReachesTheNamedMethodWithItsArgument) {
  auto* r = make("Menu")->AddComponent<Receiver>();
  GameObject* tile = make("Tile 7");
  UIButton* page = button("Page", {-200, 0});
  UIButton* volume = button("Volume", {0, 0});
  UIButton* pick = button("Pick", {200, 0});
  page->onClick.add(r, "setPage", "3");          // decimal text, as scene bindings pass it
  volume->onClick.add(r, "setVolume", "0.25");
  pick->onClick.add(r, "selectGame", Arg(tile));  // an object argument
  tap({-200, 0});
  tap({0, 10});
  tap({230, -30});
  ASSERT_EQ(r->calls, (std::vector<std::string>{"setPage", "setVolume", "selectGame"}));
  EXPECT_EQ(r->lastInt, 3);
  EXPECT_FLOAT_EQ(r->lastFloat, 0.25f);
  EXPECT_EQ(r->lastObject, tile);
}

TEST_F(ControlsTest, UnknownMethodLogsOnceAndTheRestOfTheListRuns) {
  Log::Capture log;
  auto* r = make("Menu")->AddComponent<Receiver>();
  UIButton* b = button("Play", {0, 0});
  // The method is looked up by name when the list runs, so the mistake shows at the first tap and
  // not here. The second tap fails again but adds no second line, which keeps a broken binding
  // from flooding the log.
  b->onClick.add(r, "startGaem");
  b->onClick.add(r, "ping");
  tap({0, 0});
  tap({0, 0});
  EXPECT_EQ(linesWith(log, "startGaem"), 1);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"ping", "ping"}));
}

TEST_F(ControlsTest, ATargetThatIsGoneLogsOnceAndIsSkipped) {
  Log::Capture log;
  GameObject* holder = make("Menu");
  auto* r = holder->AddComponent<Receiver>();
  UIButton* b = button("Play", {0, 0});
  b->onClick.add(r, "ping");
  Destroy(holder);
  // The step lets the destruction go through. From then on the binding's target reads as none
  // instead of pointing at freed memory.
  engine->step();
  tap({0, 0});
  tap({0, 0});
  EXPECT_EQ(linesWith(log, "the target of 'ping' is none"), 1);
}

TEST_F(ControlsTest, AnArgumentThatDoesNotParseIsLoggedAndTheListGoesOn) {
  Log::Capture log;
  auto* r = make("Menu")->AddComponent<Receiver>();
  UIButton* b = button("Page", {0, 0});
  // The text is turned into the method's argument type before the call. As "two" is no number,
  // setPage is not called at all, and the next entry still runs.
  b->onClick.add(r, "setPage", "two");
  b->onClick.add(r, "ping");
  tap({0, 0});
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"ping"}));
}

TEST_F(ControlsTest, ACopiedButtonCallsTheCopyOfItsTarget) {
  UIButton* b = button("Tile", {0, 0});
  auto* own = b->gameObject().AddComponent<Receiver>();
  // The target sits on the button's own object, so it is copied along with it. The copy's binding
  // must then point at the copied receiver; otherwise pressing the copy would act on the first
  // object.
  b->onClick.add(own, "ping");
  GameObject* copy = Instantiate(b->gameObject(), &rootObject->transform());
  copy->transform().setLocalPosition({300, 0, 0});
  tap({300, 0});
  EXPECT_EQ(copy->GetComponent<Receiver>()->calls.size(), 1u);
  EXPECT_TRUE(own->calls.empty());
}

TEST_F(ControlsTest, AKeptBehaviourTakesOverTheBindingsMadeToItsNewcomer) {
  auto* kept = make("Kept")->AddComponent<Receiver>();
  GameObject* newcomerObject = make("Newcomer");
  auto* newcomer = newcomerObject->AddComponent<Receiver>();
  auto* other = make("Other")->AddComponent<Receiver>();
  UIButton* b = button("Play", {0, 0});
  b->onPress.add(newcomer, "ping");
  b->onClick.add(other, "ping");
  b->onClick.add(newcomer, "setPage", "3");
  // Controls and tweens under a switched-off panel move too.
  GameObject* hidden = sprite("Hidden", {0, 0}, {10, 10});
  auto* slider = area("Volume", {0, 200}, {200, 20}, 0, hidden)->AddComponent<UISlider>();
  slider->onChange.add(newcomer, "setVolume", "0.5");
  auto* input = area("Name", {0, -200}, {300, 40}, 0, hidden)->AddComponent<UIInput>();
  input->onSubmit.add(newcomer, "ping");
  auto* fade = hidden->AddComponent<TweenAlpha>();
  fade->onFinished.add(newcomer, "ping");
  hidden->SetActive(false);

  // The five are the press, the "setPage" click, the slider, the input and the fade. The click
  // aimed at "other" is neither counted nor changed.
  EXPECT_EQ(retargetUIEvents(*newcomer, *kept), 5);
  EXPECT_EQ(retargetUIEvents(*newcomer, *kept), 0) << "nothing is left aimed at the newcomer";
  // With the newcomer gone, a binding that still pointed at it would be skipped, and its call
  // would be absent from the list below.
  Destroy(newcomerObject);
  engine->step();
  tap({0, 0});
  EXPECT_EQ(kept->calls, (std::vector<std::string>{"ping", "setPage"}));
  EXPECT_EQ(kept->lastInt, 3);
  EXPECT_EQ(other->calls, (std::vector<std::string>{"ping"}));
  hidden->SetActive(true);
  slider->setValue(0.25f);
  input->submit();
  EXPECT_EQ(kept->calls, (std::vector<std::string>{"ping", "setPage", "setVolume", "ping"}));
  // The argument stored in the binding is passed on, 0.5, and not the slider's new value of 0.25.
  // Changing the target leaves method and argument as they were.
  EXPECT_EQ(kept->lastFloat, 0.5f);
  ASSERT_EQ(fade->onFinished.bindings().size(), 1u);
  EXPECT_EQ(fade->onFinished.bindings()[0].target.get(), kept);
}

TEST_F(ControlsTest, ScriptedTapsReachTheButtonDirectly) {
  auto* r = make("Menu")->AddComponent<Receiver>();
  UIButton* b = button("Play", {0, 0});
  b->onClick.add(r, "ping");
  // The events go straight to the object with no position and no hit test. A click still needs
  // both halves, the down and then the up.
  engine->dispatchPointerDown(b->gameObject(), {});
  engine->dispatchPointerUp(b->gameObject(), {});
  EXPECT_EQ(r->calls, (std::vector<std::string>{"ping"}));
}

TEST_F(ControlsTest, ReleaseOutsideIsReportedAndDoesNotClick) {
  auto* r = make("Menu")->AddComponent<Receiver>();
  UIButton* b = button("Play", {0, 0});
  auto* probe = b->gameObject().AddComponent<Probe>();
  b->onClick.add(r, "ping");
  b->onRelease.add(r, "setPage", "9");
  down({0, 0});
  // The release goes to the object that took the press, wherever the pointer is by then. onRelease
  // therefore fires, while onClick also requires the pointer to be inside.
  up({300, 0});
  EXPECT_EQ(probe->ups, 1);
  EXPECT_FALSE(probe->lastInside);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"setPage"}));
}

TEST_F(ControlsTest, HoldToActControlsGetPressAndReleaseWithFeedback) {
  auto* r = make("Pawn")->AddComponent<Receiver>();
  UIButton* b = button("Control", {0, 0});
  auto* sprite = b->GetComponent<UISprite>();
  sprite->color = {1, 1, 1, 0.6f};
  // The sprite was recoloured after the button was made, so the button has to be told which colour
  // to return to on release.
  b->setDefaultColor(sprite->color);
  b->onPress.add(r, "setPage", "1");
  b->onRelease.add(r, "setPage", "0");
  down({0, 0});
  EXPECT_EQ(r->lastInt, 1);
  EXPECT_TRUE(b->isPressed());
  EXPECT_NEAR(b->transform().localScale().x, 1.05f, 1e-6f);
  EXPECT_EQ(sprite->color, Color(0.72f, 0.72f, 0.72f, 0.6f));  // alpha is left to fades
  up({0, 0});
  EXPECT_EQ(r->lastInt, 0);
  EXPECT_EQ(b->transform().localScale(), Vector3::one());
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.6f));
}

TEST_F(ControlsTest, AHeldControlThatGoesAwayEndsTheHold) {
  auto* r = make("Pawn")->AddComponent<Receiver>();
  GameObject* panel = make("Controls", rootObject);
  UIButton* b = button("Control", {0, 0}, {100, 100}, 0, panel);
  b->onRelease.add(r, "ping");
  down({0, 0});
  // Switching the panel off ends the hold at once, with no frame and no pointer event. Otherwise a
  // hold-to-move control would stay held for good, since its release can no longer arrive.
  panel->SetActive(false);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"ping"}));
  EXPECT_EQ(b->transform().localScale(), Vector3::one());
  up({0, 0});  // the object is gone from view: nothing more
  EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(ControlsTest, GameCodeColourWritesSurviveTheRelease) {
  UIButton* b = button("Control", {0, 0});
  auto* sprite = b->GetComponent<UISprite>();
  down({0, 0});
  sprite->color = {1, 1, 1, 0.35f};  // the pawn dims its button while it is held
  up({0, 0});
  // The release puts the old colour back only if the sprite still shows the pressed one; here game
  // code has written another, and that one stays.
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.35f));
}

TEST_F(ControlsTest, DisablingAButtonShowsTheDisabledColourAndStopsClicks) {
  auto* r = make("Menu")->AddComponent<Receiver>();
  UIButton* b = button("Buy", {0, 0});
  b->onClick.add(r, "ping");
  // The tap that follows meets a disabled button and adds no call, so the single call at the end
  // comes from the tap after it is enabled again.
  b->setIsEnabled(false);
  EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(b->GetComponent<UISprite>()->color, Color(0.5f, 0.5f, 0.5f, 1));
  tap({0, 0});
  b->setIsEnabled(true);
  EXPECT_EQ(b->GetComponent<UISprite>()->color, Color::white());
  tap({0, 0});
  EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(ControlsTest, AShadingButtonDarkensWhateverColourItWasRepaintedTo) {
  UIButton* b = button("Tab", {0, 0});
  b->shadesItsColour = true;
  b->hover = {0.8f, 0.8f, 0.8f, 1};
  b->pressed = {0.5f, 0.5f, 0.5f, 1};
  auto* s = b->GetComponent<UISprite>();
  struct Case {
    Color painted;  // what the game painted the button meanwhile
  };
  // For the first case green is 0.9: hovering gives 0.9 * 0.8 = 0.72 and pressing 0.9 * 0.5 =
  // 0.45. Shading the hover colour again would give 0.36.
  for (const Case& c : {Case{{0.2f, 0.9f, 0.1f, 1}}, Case{{0.3f, 0.3f, 0.3f, 0.5f}}, Case{Color::white()}}) {
    SCOPED_TRACE(testing::Message() << c.painted.r << " " << c.painted.g << " " << c.painted.b);
    s->color = c.painted;
    b->onUIHover(true);
    EXPECT_NEAR(s->color.r, c.painted.r * 0.8f, 1e-5f);
    EXPECT_NEAR(s->color.g, c.painted.g * 0.8f, 1e-5f);
    EXPECT_EQ(s->color.a, c.painted.a) << "alpha stays the fades'";
    down({0, 0});
    EXPECT_NEAR(s->color.g, c.painted.g * 0.5f, 1e-5f) << "pressed shades the painted colour, not the hover's";
    up({0, 0});
    b->onUIHover(false);
    // The match is exact, so the painted colour has to be remembered and put back. Dividing the
    // shade out again could leave a rounding error.
    EXPECT_EQ(s->color, c.painted);
  }
  // Repainted while hovered, the new colour stays when the pointer leaves.
  b->onUIHover(true);
  s->color = Color::red();
  b->onUIHover(false);
  EXPECT_EQ(s->color, Color::red());
}

// ---- routing ----

TEST_F(ControlsTest, TopmostAreaWinsByPanelDepthThenDepthThenOrder) {
  // The rules are tried in turn: the higher depth wins first, then equal depths fall back on
  // hierarchy order, and last a panel of greater depth beats both, although its own area is at
  // -10.
  GameObject* deep = area("Deep", {0, 0}, {200, 200}, 5);
  GameObject* later = area("Later", {0, 0}, {200, 200}, 1);
  EXPECT_EQ(ui().hitTest({0, 0}), deep);
  later->GetComponent<UISprite>()->depth = 5;
  EXPECT_EQ(ui().hitTest({0, 0}), later);  // same depth: later in the hierarchy
  GameObject* panelObj = make("Popup", rootObject);
  panelObj->AddComponent<UIPanel>()->depth = 2;
  GameObject* low = area("InPanel", {0, 0}, {200, 200}, -10, panelObj);
  EXPECT_EQ(ui().hitTest({0, 0}), low);
  EXPECT_EQ(ui().hitTest({150, 0}), nullptr);  // outside every area
}

TEST_F(ControlsTest, AnAreaWithoutAWidgetTakesTheDepthOfTheWidgetsBelowIt) {
  GameObject* tile = make("Tile", rootObject);
  tile->layer = UILayer;
  tile->AddComponent<BoxCollider>()->size = {100, 100, 1};
  // The tile has a collider but no widget, so it has no depth of its own. It takes the 8 of this
  // child and beats the backdrop's 3 without the child having a collider.
  sprite("Face", {0, 0}, {100, 100}, 8, tile);
  area("Backdrop", {0, 0}, {400, 400}, 3);
  EXPECT_EQ(ui().hitTest({10, 10}), tile);
}

TEST_F(ControlsTest, DisabledOrInactiveAreasGetNothing) {
  GameObject* below = area("Below", {0, 0}, {200, 200}, 0);
  auto* belowProbe = below->AddComponent<Probe>();
  UIButton* top = button("Top", {0, 0}, {200, 200}, 1);
  auto* topProbe = top->gameObject().AddComponent<Probe>();

  // The three ways to switch a control off differ. Without its collider or with its object
  // inactive, the touch falls through to the area below; with only the button component disabled,
  // the control still covers it. The lower count therefore goes 1, 1, 2.
  top->GetComponent<BoxCollider>()->setEnabled(false);
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 0);
  EXPECT_EQ(belowProbe->downs, 1);  // a switched-off area lets the touch through

  top->GetComponent<BoxCollider>()->setEnabled(true);
  top->setEnabled(false);
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 0);  // a disabled button still covers what is below
  EXPECT_EQ(belowProbe->downs, 1);

  top->setEnabled(true);
  top->gameObject().SetActive(false);
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 0);
  EXPECT_EQ(belowProbe->downs, 2);
}

TEST_F(ControlsTest, AreasBelowANonInteractableGroupCoverButGetNothing) {
  auto [belowProbe, cg, top, topProbe] = groupedButton();

  // The group takes its controls out of use but leaves them in the way, so neither probe counts
  // the tap. Letting it through would press something the user sees as covered.
  cg->interactable = false;
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 0);
  EXPECT_EQ(belowProbe->downs, 0);  // still covered
  EXPECT_TRUE(CanvasGroup::blocksBelow(top->gameObject()));
  cg->setEnabled(false);  // a switched-off group is no group
  EXPECT_FALSE(CanvasGroup::blocksBelow(top->gameObject()));
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 1);
  cg->setEnabled(true);
  cg->interactable = true;
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 2);
  EXPECT_EQ(belowProbe->downs, 0);
}

TEST_F(ControlsTest, AGroupThatBlocksNoRaycastsLetsTouchesThroughItsWholeSubtree) {
  auto [belowProbe, cg, top, topProbe] = groupedButton();

  // Unlike interactable, this flag takes the subtree out of hit testing, so the same tap lands on
  // the area below.
  cg->blocksRaycasts = false;
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 0);
  EXPECT_EQ(belowProbe->downs, 1);  // not covered either
  cg->setEnabled(false);  // a switched-off group is no group
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 1);
  cg->setEnabled(true);
  cg->blocksRaycasts = true;
  tap({0, 0});
  EXPECT_EQ(topProbe->downs, 2);
  EXPECT_EQ(belowProbe->downs, 1);
}

// A modal dialog over a screen: touches anywhere outside its own controls reach nothing below
// it, its controls and whatever sits above it still work, and once it closes the screen does.
TEST_F(ControlsTest, AModalPanelTakesEveryTouchBelowItUntilItCloses) {
  GameObject* tile = area("Tile", {-400, 0}, {200, 200});
  auto* tileProbe = tile->AddComponent<Probe>();
  GameObject* dialog = make("Dialog", rootObject);
  auto* panel = dialog->AddComponent<UIPanel>();
  panel->depth = 5;
  GameObject* ok = area("Ok", {0, 0}, {100, 60}, 1, dialog);
  auto* okProbe = ok->AddComponent<Probe>();
  GameObject* over = make("Over", rootObject);
  over->AddComponent<UIPanel>()->depth = 9;
  // The badge lies within the tile's rectangle but in a panel of depth 9, above the dialog's 5.
  // The point (-450, 50) used for the tile misses the badge, which spans x from -425 to -375.
  auto* overProbe = area("Badge", {-400, 0}, {50, 50}, 0, over)->AddComponent<Probe>();
  struct Case {
    bool modal, shown;
    Vector2 at;
    Probe* gets;  // null: nothing
  };
  const Case cases[] = {
      {false, true, {-450, 50}, tileProbe}, {true, true, {-450, 50}, nullptr}, {true, true, {500, -300}, nullptr},
      {true, true, {0, 0}, okProbe},        {true, true, {-400, 0}, overProbe}, {true, false, {-450, 50}, tileProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "modal " << c.modal << " shown " << c.shown << " at " << c.at.x << "," << c.at.y);
    panel->modal = c.modal;
    dialog->SetActive(c.shown);
    for (Probe* p : {tileProbe, okProbe, overProbe}) p->downs = 0;
    tap(c.at);
    for (Probe* p : {tileProbe, okProbe, overProbe}) EXPECT_EQ(p->downs, p == c.gets ? 1 : 0);
    // Covering is more than somebody getting the touch: at (500, -300) no probe counts anything,
    // yet the shown modal panel covers the point. Code that asks covers() then knows the touch is
    // not meant for what lies behind the UI.
    EXPECT_EQ(ui().covers(c.at), c.gets != nullptr || (c.modal && c.shown));
  }
}

TEST_F(ControlsTest, WindowPointerEventsAreLetterboxedOntoTheRoot) {
  engine->input().setScreenSize(1920, 1080);  // 1.5 pixels per unit
  GameObject* right = area("Right", {500, 300}, {100, 100});
  auto* probe = right->AddComponent<Probe>();
  // Window y runs down and root y runs up, so the vertical offset is subtracted: (500, 300)
  // becomes (1710, 90) in pixels.
  engine->input().pointerDown(0, {960 + 500 * 1.5f, 540 - 300 * 1.5f});
  engine->input().pointerUp(0, {960 + 500 * 1.5f, 540 - 300 * 1.5f});
  engine->step();
  EXPECT_EQ(probe->downs, 1);
  engine->step();  // the up queued with the down comes a frame later
  EXPECT_EQ(probe->ups, 1);
  EXPECT_TRUE(probe->lastInside);
}

TEST_F(ControlsTest, RotatedAndScaledAreasAreHitWhereTheyShow) {
  GameObject* holder = make("Holder", rootObject);
  holder->transform().setLocalScale({2, 2, 1});
  holder->transform().setLocalPosition({100, 0, 0});
  // Scaled by the holder, the bar is 200 by 20 around (100, 0), and the turn below stands it
  // upright. (100, 90) is then inside, while (150, 0) would be hit only if the rotation were
  // ignored.
  GameObject* bar = area("Bar", {0, 0}, {100, 10}, 0, holder);
  bar->transform().setLocalRotation(Quaternion::Euler(0, 0, 90));  // now 20 wide, 200 tall
  EXPECT_EQ(ui().hitTest({100, 90}), bar);
  EXPECT_EQ(ui().hitTest({150, 0}), nullptr);
}

// ---- toggles, sliders, scroll bars ----

TEST_F(ControlsTest, ToggleFlipsOnTapAndFiresOncePerChange) {
  GameObject* box = area("privacyPolicyCheckbox", {0, 0});
  GameObject* tick = sprite("Tick", {0, 0}, {50, 50}, 1, box);
  auto* t = box->AddComponent<UIToggle>();
  t->activeSprite = tick->GetComponent<UISprite>();
  int changes = 0;
  t->onChange.add([&] { ++changes; });
  // The toggle starts off, so this changes nothing and must not fire.
  t->set(false);
  EXPECT_EQ(changes, 0);
  tap({0, 0});
  EXPECT_TRUE(t->value());
  EXPECT_EQ(tick->GetComponent<UISprite>()->alpha(), 1.0f);
  t->set(true);
  EXPECT_EQ(changes, 1);
  // The second argument silences the list; the value and the tick sprite still change.
  t->set(false, false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tick->GetComponent<UISprite>()->alpha(), 0.0f);
}

TEST_F(ControlsTest, SliderValueSetterFiresTheChangeListOncePerChange) {
  Log::Capture log;
  auto* s = area("tankSpeedBar", {0, 0}, {200, 20})->AddComponent<UISlider>();
  int changes = 0;
  float seen = -1;
  // The callback reads the slider itself, so the new value must be stored before the list runs.
  s->onChange.add([&] {
    ++changes;
    seen = s->value();
  });
  s->setValue(0.5f);
  s->setValue(0.5f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, 0.5f);
  s->setValue(3.0f);  // clamped
  EXPECT_EQ(s->value(), 1.0f);
  EXPECT_EQ(changes, 2);
  // A NaN would slip through a clamp made of comparisons, since each of them is false. It is
  // refused with one error instead, and the value stays at 1.
  s->setValue(std::nanf(""));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  s->setValue(0.2f, false);
  EXPECT_EQ(changes, 2);
  // Five steps are the values 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
  s->numberOfSteps = 5;
  s->setValue(0.3f);
  EXPECT_EQ(s->value(), 0.25f);
}

TEST_F(ControlsTest, DraggingASliderSetsItsValueAlongTheBar) {
  GameObject* bar = area("Bar", {0, 0}, {200, 20});
  GameObject* fill = sprite("Fill", {0, 0}, {200, 20}, 1, bar);
  auto* s = bar->AddComponent<UISlider>();
  auto* fg = fill->GetComponent<UISprite>();
  fg->type = SpriteType::Filled;
  s->foreground = fg;
  // The bar runs from -100 to 100, so x = 50 gives (50 + 100) / 200 = 0.75. The press itself sets
  // the value, before any drag.
  down({50, 0});
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  move({-50, 5});
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fg->fillAmount(), 0.25f, 1e-4f);
  up({-50, 5});
  // Had the slider still followed the pointer, x = 90 would have set it to 0.95.
  move({90, 0});  // no longer held
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
}

TEST_F(ControlsTest, ScrollBarHandleCoversItsShareAndSlides) {
  GameObject* track = area("mainGamesScrollBar_", {0, 0}, {20, 400});
  GameObject* handle = sprite("Thumb", {0, 0}, {20, 20}, 1, track);
  auto* s = track->AddComponent<UIScrollBar>();
  s->fillDirection = FillDirection::TopToBottom;
  s->foreground = handle->GetComponent<UISprite>();
  // The handle takes a quarter of the 400 track, 100, which leaves 300 for its centre to travel,
  // from 150 at value 0 down to -150 at value 1.
  s->setBarSize(0.25f);
  s->setValue(0);
  EXPECT_FLOAT_EQ(handle->GetComponent<UISprite>()->height, 100.0f);
  EXPECT_NEAR(handle->transform().localPosition().y, 150.0f, 1e-3f);
  s->setValue(1);
  EXPECT_NEAR(handle->transform().localPosition().y, -150.0f, 1e-3f);
}

// ---- popup lists ----

TEST_F(ControlsTest, PopupListOpensOnTapAndTheNextPressPicksOrClosesAndGoesOnBesideIt) {
  GameObject* p = area("Language", {0, 0}, {200, 40});
  auto* list = p->AddComponent<UIPopupList>();
  list->items = {"English", "Turkish", "German"};
  std::string picked;
  list->onChange.add([&] { picked = list->value(); });
  // The area lies where the open list will show its second item, so its probe tells whether a pick
  // leaks through to what is behind.
  GameObject* behind = area("Behind", {0, -80}, {400, 40}, -5);
  auto* probe = behind->AddComponent<Probe>();

  tap({0, 0});
  ASSERT_TRUE(list->isOpen());
  tap({0, -80});  // item 1 shows over "Behind"; the open list takes the press
  EXPECT_EQ(picked, "Turkish");
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(probe->downs, 0);

  tap({0, 0});
  tap({500, 300});  // elsewhere: closes, picks nothing
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(list->value(), "Turkish");
  // A button in view beside the open list: one press closes the list and presses it.
  auto* ok = area("Ok", {0, -250}, {200, 60})->AddComponent<Probe>();
  tap({0, 0});
  ASSERT_TRUE(list->isOpen());
  tap({0, -250});
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(ok->downs, 1);
  EXPECT_EQ(list->value(), "Turkish");
  // Its own box closes it and opens it no second time.
  tap({0, 0});
  // The press closes the list and also lands on the box that opens it, so the same press must not
  // count twice.
  tap({0, 0});
  EXPECT_FALSE(list->isOpen());
  // Neither call fires: the first sets the value the list already has, and the second changes it
  // silently. "picked" therefore keeps the last reported value.
  list->setValue("Turkish");
  list->setValue("German", false);
  EXPECT_EQ(picked, "Turkish");
}

TEST_F(ControlsTest, PopupListInColumnsFillsRowsCentredUnderItself) {
  GameObject* p = area("Language", {0, 100}, {200, 40});
  auto* list = p->AddComponent<UIPopupList>();
  list->items = {"A", "B", "C", "D", "E", "F", "G"};
  list->columns = 3;
  list->itemHeight = 50;
  struct Case {
    int item;
    Vector2 centre;
  };
  // Rows of three, 200 wide, the middle column under the popup; the last row holds one.
  const Case cases[] = {{0, {-200, 55}}, {1, {0, 55}}, {2, {200, 55}}, {3, {-200, 5}}, {6, {-200, -45}}};
  // The box is centred at y = 100 and 40 high, so its lower edge is at 80 and the rows of 50 have
  // their centres at 55, 5 and -45. Item 6 is 2 * 3 + 0: third row, first column.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Rect r = list->itemRect(c.item);
    EXPECT_NEAR(r.x + r.width / 2, c.centre.x, 1e-3f);
    EXPECT_NEAR(r.y + r.height / 2, c.centre.y, 1e-3f);
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_EQ(list->itemAt(c.centre), c.item);
  }
  // This spot would be item 7 in a full grid, past the end of the seven items, so it must give -1
  // and not an index.
  EXPECT_EQ(list->itemAt({0, -45}), -1);  // beside the last, short row
  tap({0, 100});
  // The second row holds items 3 to 5, and its right column is item 5, "F".
  tap({200, 5});
  EXPECT_EQ(list->value(), "F");
  // Zero columns must not reach the division that finds an item's row. As one column the item is
  // centred under the box, so its left edge is at -100.
  list->columns = 0;  // read as one column
  EXPECT_NEAR(list->itemRect(1).x, -100, 1e-3f);
}

// ---- text inputs ----

TEST_F(ControlsTest, TextInputTakesTypedTextUpToItsLimitAndShowsItLiterally) {
  GameObject* field = area("Input Area", {0, 0}, {300, 40});
  GameObject* text = make("Label", field);
  auto* label = text->AddComponent<UILabel>();
  auto* in = field->AddComponent<UIInput>();
  in->label = label;
  in->characterLimit = 6;
  int submits = 0;
  in->onSubmit.add([&] { ++submits; });

  ui().typeText("ignored");  // nothing selected yet
  EXPECT_EQ(in->value(), "");
  tap({0, 0});
  ASSERT_TRUE(in->isSelected());
  // The five characters in brackets leave room for one more of the six, so only "A" is taken from
  // the next text. The label has to print the brackets as typed.
  ui().typeText("[f00]\n");
  ui().typeText("Ayşe!");
  EXPECT_EQ(in->value(), "[f00]A");  // the newline dropped, six characters kept
  EXPECT_EQ(label->printedText(), "[f00]A");
  in->setValue("Ayşe");
  // The first deletion removes the "e" and the second the "ş". Removing a single byte there would
  // leave half a UTF-8 sequence in the value.
  in->deleteBack();
  EXPECT_EQ(in->value(), "Ayş");
  in->deleteBack();  // a two-byte letter goes whole
  EXPECT_EQ(in->value(), "Ay");

  engine->input().keyDown(KeyCode::Return);
  engine->step();
  EXPECT_EQ(submits, 1);
  EXPECT_FALSE(in->isSelected());
}

TEST_F(ControlsTest, TheRootTypesIntoTheSelectedInputByName) {
  // A script's "call" types through the root as a keyboard would.
  auto* in = area("Input Area", {0, 0}, {300, 40})->AddComponent<UIInput>();
  // The call succeeds because the method exists; with no input selected the text is simply
  // dropped.
  ASSERT_TRUE(root->CallByName("typeText", Arg(std::string("lost"))));
  EXPECT_EQ(in->value(), "");  // nothing selected
  tap({0, 0});
  ASSERT_TRUE(root->CallByName("typeText", Arg(std::string("Rookie7"))));
  EXPECT_EQ(in->value(), "Rookie7");
}

TEST_F(ControlsTest, PressingElsewhereDeselectsTheInput) {
  auto* in = area("Input Area", {0, 0}, {300, 40})->AddComponent<UIInput>();
  tap({0, 0});
  ASSERT_TRUE(in->isSelected());
  // No area lies here, so a press that hits nothing must still clear the selection.
  tap({0, 300});
  EXPECT_FALSE(in->isSelected());
}

}  // namespace
