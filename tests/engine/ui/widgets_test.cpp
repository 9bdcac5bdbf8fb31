// Widget state the renderer reads: label markup, resolved alpha, draw order and corners,
// the letterbox mapping, canvas rects and floating texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/markup.h"
#include "engine/ui/ui_module.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-3f;
void expectNear(Vector2 a, Vector2 b, float eps = kEps) { fixtures::expectNear(a, b, eps); }

class WidgetsTest : public uitest::UITest {};

// ---- markup ----

TEST(Markup, ParsesColourRunsAndShowsWhatIsNotMarkupAsText) {
  const Color base{1, 1, 1, 0.5f};
  const Color yellow = Color::FromBytes(255, 255, 0, 255) * Color(1, 1, 1, 0.5f);
  const Color green{0, 1, 0, 0.5f};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"YOU GOT [FFff00]25 [-]COINS!!!", {{"YOU GOT ", base}, {"25 ", yellow}, {"COINS!!!", base}}},
      {"You have [00FF00]3[-] bag", {{"You have ", base}, {"3", green}, {" bag", base}}},
      {"[ffcc00]a[00ff00]b[-]c[-]d",
       {{"a", Color::FromBytes(255, 204, 0) * Color(1, 1, 1, 0.5f)}, {"b", green},
        {"c", Color::FromBytes(255, 204, 0) * Color(1, 1, 1, 0.5f)}, {"d", base}}},
      {"[FBC00080]half", {{"half", Color::FromBytes(251, 192, 0, 128) * Color(1, 1, 1, 0.5f)}}},
      {"[00ff00]open to the end", {{"open to the end", green}}},
      {"[ff00 not closed", {{"[ff00 not closed", base}}},
      {"[zzzzzz] and [12345] and [", {{"[zzzzzz] and [12345] and [", base}}},
      {"[-]stray close", {{"stray close", base}}},
      {"a[[]b", {{"a[b", base}}},
      {"", {}},
  };
  std::vector<TextRun> out;
  for (const Case& c : cases) {
    parseMarkup(c.text, base, out);
    ASSERT_EQ(out.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].text, c.runs[i].text) << c.text;
      EXPECT_NEAR(out[i].color.r, c.runs[i].color.r, 1e-6f) << c.text;
      EXPECT_NEAR(out[i].color.g, c.runs[i].color.g, 1e-6f) << c.text;
      EXPECT_NEAR(out[i].color.b, c.runs[i].color.b, 1e-6f) << c.text;
      EXPECT_NEAR(out[i].color.a, c.runs[i].color.a, 1e-6f) << c.text;
    }
  }
}

TEST(Markup, EscapedOutsideTextShowsLiterally) {
  for (const char* outside : {"[ff0000]Hacker[-]", "[[]", "a[-]b", "[00ff00", "]["}) {
    std::vector<TextRun> out;
    parseMarkup("Name: " + escapeMarkup(outside), Color::white(), out);
    ASSERT_EQ(out.size(), 1u) << outside;
    EXPECT_EQ(out[0].text, std::string("Name: ") + outside);
    EXPECT_EQ(out[0].color, Color::white());
  }
}

TEST_F(WidgetsTest, LabelRunsFollowItsColourAndEncodingSwitch) {
  auto* l = make("Label", rootObject)->AddComponent<UILabel>();
  l->setText("[ff0000]R[-]w");
  l->color = {0, 0, 1, 1};
  ASSERT_EQ(l->runs().size(), 2u);
  EXPECT_EQ(l->runs()[1].color, Color(0, 0, 1, 1));
  EXPECT_EQ(l->printedText(), "Rw");
  l->supportEncoding = false;
  EXPECT_EQ(l->printedText(), "[ff0000]R[-]w");
}

TEST_F(WidgetsTest, AShadowLabelDrawsItsMarkedTextInItsOwnColour) {
  auto* l = make("Shadow", rootObject)->AddComponent<UILabel>();
  l->setText("50[00ff00] + 25[-]");
  l->color = {0, 0, 0, 0.8f};
  ASSERT_EQ(l->runs().size(), 2u);
  EXPECT_EQ(l->runs()[1].color, Color(0, 1, 0, 0.8f));
  l->markupColors = false;
  ASSERT_EQ(l->runs().size(), 2u);
  for (const TextRun& r : l->runs()) EXPECT_EQ(r.color, Color(0, 0, 0, 0.8f)) << r.text;
  EXPECT_EQ(l->printedText(), "50 + 25");
}

// ---- alpha ----

TEST_F(WidgetsTest, AlphaMultipliesThroughNestedPanelsAndCanvasGroups) {
  GameObject* outer = make("Outer", rootObject);
  auto* p1 = outer->AddComponent<UIPanel>();
  p1->setAlpha(0.5f);
  GameObject* inner = make("Inner", outer);
  auto* group = inner->AddComponent<CanvasGroup>();
  group->setAlpha(0.5f);
  GameObject* s = sprite("Coin", {0, 0}, {10, 10}, 0, inner);
  auto* w = s->GetComponent<UISprite>();
  w->setAlpha(0.8f);
  EXPECT_NEAR(w->resolvedAlpha(), 0.2f, 1e-6f);
  std::vector<UIRoot::DrawItem> items;
  root->collectVisible(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].alpha, 0.2f, 1e-6f);

  group->setEnabled(false);  // a switched-off group does not dim
  EXPECT_NEAR(w->resolvedAlpha(), 0.4f, 1e-6f);
  p1->setAlpha(0);
  root->collectVisible(items);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(w->resolvedAlpha(), 0.0f);
}

TEST_F(WidgetsTest, AlphaSettersClampAndRefuseNonFiniteValues) {
  Log::Capture log;
  auto* w = sprite("S", {0, 0})->GetComponent<UISprite>();
  w->setAlpha(1.7f);
  EXPECT_EQ(w->alpha(), 1.0f);
  w->setAlpha(std::nanf(""));
  EXPECT_EQ(w->alpha(), 1.0f);
  w->setFillAmount(-2);
  EXPECT_EQ(w->fillAmount(), 0.0f);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// ---- draw order and geometry ----

TEST_F(WidgetsTest, VisibleWidgetsComeBackToFrontInDrawOrder) {
  sprite("A", {0, 0}, {10, 10}, 3);
  sprite("B", {0, 0}, {10, 10}, 1);
  sprite("C", {0, 0}, {10, 10}, 3);
  GameObject* hidden = sprite("Hidden", {0, 0}, {10, 10}, 9);
  hidden->SetActive(false);
  sprite("Off", {0, 0}, {10, 10}, 9)->GetComponent<UISprite>()->setEnabled(false);
  GameObject* top = make("TopPanel", rootObject);
  top->AddComponent<UIPanel>()->depth = 1;
  sprite("D", {0, 0}, {10, 10}, -4, top);
  std::vector<UIRoot::DrawItem> items;
  root->collectVisible(items);
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.widget->name());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "C", "D"}));
}

TEST_F(WidgetsTest, CornersAreInRootUnitsThroughParentsAndPivot) {
  GameObject* holder = make("Holder", rootObject);
  holder->transform().setLocalPosition({100, 50, 0});
  holder->transform().setLocalScale({2, 2, 1});
  GameObject* s = sprite("S", {10, 0}, {40, 20}, 0, holder);
  auto* w = s->GetComponent<UISprite>();
  w->pivot = {0, 1};  // top left at the object's position
  auto c = w->uiCorners();
  expectNear(c[0], {120, 10});   // bottom left
  expectNear(c[2], {200, 50});   // top right
  Rect r = w->uiRect();
  EXPECT_NEAR(r.width, 80, 1e-3f);
  EXPECT_NEAR(r.height, 40, 1e-3f);
  std::vector<UIRoot::DrawItem> items;
  root->collectVisible(items);
  ASSERT_EQ(items.size(), 1u);
  for (int i = 0; i < 4; ++i) expectNear(items[0].corners[i], c[i]);
}

// ---- the letterbox ----

TEST(Letterbox, FitsTheRootIntoAnyWindowWithBars) {
  struct Case {
    int w, h;
    float scale, offX, offY;
  };
  const Case cases[] = {
      {1280, 720, 1, 0, 0}, {2560, 1440, 2, 0, 0}, {1920, 720, 1, 320, 0}, {1280, 1440, 1, 0, 360}, {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Letterbox lb = letterbox(c.w, c.h);
    EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(lb.offsetX, c.offX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(lb.offsetY, c.offY) << c.w << "x" << c.h;
    expectNear(windowToUI(lb, {lb.offsetX, lb.offsetY}), {-640, 360});  // top left of the root
    expectNear(windowToUI(lb, uiToWindow(lb, {123, -45})), {123, -45});
    expectNear(screenToUI(lb, uiToScreen(lb, {-300, 200})), {-300, 200});
  }
  expectNear(screenToUI(letterbox(1280, 720), {0, 0}), {-640, -360});  // bottom-left origin
}

// ---- canvas rects ----

TEST_F(WidgetsTest, CanvasRectAnchorsInItsParentAndConvertsScreenPoints) {
  GameObject* panel = make("Panel", rootObject);
  auto* pr = panel->AddComponent<CanvasRect>();
  pr->sizeDelta = {400, 200};
  GameObject* knob = make("Knob", panel);
  auto* kr = knob->AddComponent<CanvasRect>();
  kr->anchorMin = kr->anchorMax = {1, 1};  // top right corner of the panel
  kr->sizeDelta = {50, 50};
  kr->setAnchoredPosition({-25, -25});
  EXPECT_EQ(knob->transform().localPosition(), Vector3(175, 75, 0));
  expectNear(kr->anchoredPosition(), {-25, -25});

  GameObject* band = make("Band", panel);
  auto* br = band->AddComponent<CanvasRect>();
  br->anchorMin = {0, 0};
  br->anchorMax = {1, 0};
  br->sizeDelta = {-20, 30};
  expectNear(br->size(), {380, 30});

  engine->input().setScreenSize(2560, 1440);
  Vector2 px = kr->localToScreen({10, -5});
  auto back = kr->screenToLocal(px);
  ASSERT_TRUE(back.has_value());
  expectNear(*back, {10, -5});
  expectNear(px, {(640 + 185) * 2.0f, (360 - 70) * 2.0f});

  GameObject* loose = make("Loose");
  EXPECT_FALSE(loose->AddComponent<CanvasRect>()->screenToLocal({0, 0}).has_value());
}

TEST_F(WidgetsTest, AWidgetOnACanvasRectTakesItsRectangle) {
  GameObject* g = make("Image", rootObject);
  auto* r = g->AddComponent<CanvasRect>();
  r->sizeDelta = {60, 30};
  r->pivot = {0, 0};
  auto* w = g->AddComponent<UISprite>();
  Rect lr = w->localRect();
  EXPECT_EQ(lr, Rect(0, 0, 60, 30));
}

// ---- floating texts ----

TEST_F(WidgetsTest, FollowerRemovesItselfWhenTheSceneHasNoLayer) {
  GameObject* character = make("Sumo_1");
  GameObject* tag = make("Floatag", character);
  auto* f = tag->AddComponent<FloatingTextFollower>();
  engine->step(2);
  EXPECT_EQ(tag->GetComponent<FloatingTextFollower>(), nullptr);
  (void)f;
}

// A text a follower makes on its own takes the layer's outline; one from a template keeps
// the template's.
TEST_F(WidgetsTest, FollowersTextsTakeTheLayersOutlineUnlessTheirTemplateHasOne) {
  GameObject* layer = make("HUD", rootObject);
  layer->AddComponent<FloatingTextRoot>()->textOutline = Color::red();
  GameObject* tpl = make("Template");
  tpl->AddComponent<FloatingText>()->outline = Color::blue();
  tpl->SetActive(false);
  auto* own = make("Floatag", make("Sumo_1"))->AddComponent<FloatingTextFollower>();
  auto* copied = make("Floatag", make("Sumo_2"))->AddComponent<FloatingTextFollower>();
  copied->textTemplate = tpl;
  engine->step();
  ASSERT_NE(own->widget(), nullptr);
  ASSERT_NE(copied->widget(), nullptr);
  EXPECT_EQ(own->widget()->outline, Color::red());
  EXPECT_EQ(copied->widget()->outline, Color::blue());
}

TEST_F(WidgetsTest, FollowerKeepsItsTextOverTheTargetWhileTheCameraSeesIt) {
  GameObject* layer = make("HUD", rootObject);
  layer->transform().setLocalPosition({100, 0, 0});
  layer->AddComponent<FloatingTextRoot>();
  GameObject* cam = make("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().setPosition({0, 0, -10});
  GameObject* character = make("Sumo_1");
  character->transform().setPosition({0, 0, 0});
  auto* f = make("Floatag", character)->AddComponent<FloatingTextFollower>();
  engine->step();
  FloatingText* w = f->widget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->transform().parent(), &layer->transform());
  EXPECT_TRUE(w->onScreen());
  expectNear(Vector2(w->transform().localPosition()), {-100, 0});  // the screen centre, in the layer's space
  cam->transform().setPosition({0, 0, 10});  // the target is behind the camera now
  f->Add("Player 1", Color::blue(), 10000);
  engine->step();
  EXPECT_FALSE(w->onScreen());
  std::vector<UIRoot::DrawItem> items;
  root->collectVisible(items);
  EXPECT_TRUE(items.empty());
  cam->transform().setPosition({0, 0, -10});
  engine->step();
  root->collectVisible(items);
  EXPECT_EQ(items.size(), 1u);
  layer->SetActive(false);  // hiding the layer hides every floating text
  root->collectVisible(items);
  EXPECT_TRUE(items.empty());
}

// Four names over four figures standing close together, one more under a HUD plate, one by the
// screen's edge: the layer keeps every name clear of the others, of the plate and inside the
// screen, and a name with room stays where its follower put it.
TEST_F(WidgetsTest, KeptApartNamesStepClearOfEachOtherTheirObstaclesAndTheEdge) {
  GameObject* layer = make("FloatingTexts", rootObject);
  auto* texts = layer->AddComponent<FloatingTextRoot>();
  texts->keepApart = true;
  GameObject* plate = sprite("ScorePanel", {0, 200}, {300, 80});
  texts->keepClearOf.emplace_back(plate);
  GameObject* cam = make("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;  // 72 UI units a world unit
  cam->transform().setPosition({0, 0, -10});
  ui().setTextMeasure([](std::string_view text, int size) {
    const float w = 0.5f * float(size) * float(text.size()), h = 0.7f * float(size);
    return Rect{-w / 2, -h / 2, w, h};
  });
  const Vector3 spots[] = {{0, 0, 0}, {0.1f, 0.05f, 0}, {-0.1f, 0, 0}, {0.05f, -0.1f, 0}, {0, 2.8f, 0}, {8.8f, 0, 0}, {-4, -3, 0}};
  std::vector<FloatingTextFollower*> names;
  for (const Vector3& at : spots) {
    GameObject* figure = make("Figure");
    figure->transform().setPosition(at);
    names.push_back(make("Floatag", figure)->AddComponent<FloatingTextFollower>());
  }
  engine->step();
  for (auto* f : names) f->Add("Player-1", Color::white(), 100);
  engine->step(3);
  std::vector<Rect> shown;
  for (auto* f : names) {
    FloatingText* w = f->widget();
    ASSERT_NE(w, nullptr);
    const std::array<Vector2, 4> k = w->uiCorners();
    const Vector2 at = (k[0] + k[2]) * 0.5f + w->entryOffset(0);
    shown.push_back({at.x - 48, at.y - 8.4f, 96, 16.8f});
  }
  const Rect screen{-640, -360, 1280, 720}, panel{-150, 160, 300, 80};
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(overlap(shown[i], panel));
    EXPECT_TRUE(shown[i].x >= screen.x && shown[i].max().x <= screen.max().x);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(shown[i], shown[j])) << "with " << j;
  }
  expectNear(names[6]->widget()->stepAside(), {0, 0});  // alone, with room
  EXPECT_GT(names[1]->widget()->stepAside().magnitude(), 0);
}

// Two names over one figure that walks off the screen's left edge: the one that hides off the
// screen goes, the other is kept at the edge; both come back with the figure.
TEST_F(WidgetsTest, AFollowerThatHidesOffTheScreenTakesItsNameAwayWithItsFigure) {
  GameObject* layer = make("FloatingTexts", rootObject);
  layer->AddComponent<FloatingTextRoot>()->keepApart = true;
  GameObject* cam = make("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;  // 72 UI units a world unit: the screen is 17.8 units wide
  cam->transform().setPosition({0, 0, -10});
  GameObject* figure = make("Run_1");
  auto* hiding = make("Floatag", figure)->AddComponent<FloatingTextFollower>();
  hiding->hideOffScreen = true;
  auto* kept = make("Floatag", figure)->AddComponent<FloatingTextFollower>();
  kept->worldOffset = {0, 1, 0};
  engine->step();
  hiding->Add("Player-1", Color::blue(), 100);
  kept->Add("Player-1", Color::blue(), 100);
  struct Case {
    float x;
    bool hidingShows;
  };
  for (const Case& k : {Case{0, true}, Case{-8.5f, true}, Case{-9.5f, false}, Case{-30, false}, Case{2, true}}) {
    SCOPED_TRACE(k.x);
    figure->transform().setPosition({k.x, 0, 0});
    engine->step();
    EXPECT_EQ(hiding->widget()->onScreen(), k.hidingShows);
    EXPECT_TRUE(kept->widget()->onScreen());
  }
}

// A banner sliding in from the left: hidden while the edge cuts it, fading in over the last
// stretch into the screen, whole once clear of the edge; its children count too.
TEST_F(WidgetsTest, AGroupShownInsideTheScreenHidesWhileTheEdgeCutsIt) {
  GameObject* banner = sprite("scoredInfoLabel", {0, 0}, {400, 100});
  sprite("scoredInfoPlate", {0, -300}, {200, 100}, 0, banner);  // its bottom 350 under the banner's middle
  auto* show = banner->AddComponent<UIShowInsideScreen>();
  show->fadeDistance = 60;
  struct Case {
    float x, y;    // the banner's place
    float alpha;
  };
  const Case cases[] = {
      {-1500, 10, 0},  // off the screen
      {-500, 10, 0},   // half outside
      {-410, 60, 0.5f},  // 30 clear of the left edge
      {-200, 100, 1},  // clear of every edge
      {0, 0, 1.0f / 6},  // the child is 10 clear of the bottom
      {0, -20, 0},     // the child is cut by the bottom
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    banner->transform().setLocalPosition({k.x, k.y, 0});
    engine->step();
    auto* group = banner->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha(), k.alpha, kEps);
  }
}

// A plate under a label grows with its text and never shrinks under its minimum.
TEST_F(WidgetsTest, APlateFitsTheTextItCarries) {
  GameObject* clock = make("gameTimer", rootObject);
  auto* label = clock->AddComponent<UILabel>();
  label->fontSize = 40;
  label->setText("1:30");
  GameObject* plateObject = sprite("Sprite", {0, 0}, {10, 10}, 0, clock);
  auto* fit = plateObject->AddComponent<UIFitToText>();
  fit->minimum = {170, 62};
  fit->padding = {30, 20};
  ui().setTextMeasure([](std::string_view text, int size) {
    const float w = 0.5f * float(size) * float(text.size()), h = 0.7f * float(size);
    return Rect{-w / 2, -h / 2, w, h};
  });
  auto* plate = plateObject->GetComponent<UISprite>();
  engine->step();
  EXPECT_FLOAT_EQ(plate->width, 170);  // 80 wide and 28 tall: the minimum holds
  EXPECT_FLOAT_EQ(plate->height, 62);
  label->setText("TIME IS UP!");
  engine->step();
  EXPECT_FLOAT_EQ(plate->width, 0.5f * 40 * 11 + 30);
  label->fontSize = 120;
  engine->step();
  EXPECT_FLOAT_EQ(plate->height, 0.7f * 120 + 20);
}

TEST_F(WidgetsTest, APlateThatHidesWhenEmptyComesBackWithItsText) {
  GameObject* name = make("Name", rootObject);
  auto* label = name->AddComponent<UILabel>();
  label->setText("YOU");
  GameObject* plateObject = sprite("Plate", {0, 0}, {10, 10}, 0, name);
  plateObject->AddComponent<UIFitToText>()->hideWhenEmpty = true;
  auto* plate = plateObject->GetComponent<UISprite>();
  for (const char* text : {"", " ", "CPU", "\n"}) {
    label->setText(text);
    engine->step();
    EXPECT_EQ(plate->enabled(), std::string_view(text) == "CPU") << '"' << text << '"';
  }
}

TEST_F(WidgetsTest, AWorldBoxProjectsToTheUIRectangleAroundItsCorners) {
  EXPECT_FALSE(ui().boundsToUI(Bounds({0, 0, 0}, {1, 1, 1})).has_value());  // no camera
  GameObject* g = make("Main Camera");
  g->tag = "MainCamera";
  auto* cam = g->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;  // 720 units show 10 world units: 72 a unit
  g->transform().setPosition({0, 0, -10});
  const std::optional<Rect> r = ui().boundsToUI(Bounds({1, 0.5f, 0}, {2, 3, 2}));
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->x, 0, 1e-2);
  EXPECT_NEAR(r->y, -72, 1e-2);
  EXPECT_NEAR(r->width, 144, 1e-2);
  EXPECT_NEAR(r->height, 216, 1e-2);

  // In perspective the near face is the bigger one; a box reaching behind the camera has no rectangle.
  cam->orthographic = false;
  const std::optional<Rect> near = ui().boundsToUI(Bounds({0, 0, -5}, {1, 1, 2}));
  const std::optional<Rect> nearFace = ui().boundsToUI(Bounds({0, 0, -6}, {1, 1, 0}));
  ASSERT_TRUE(near && nearFace);
  EXPECT_NEAR(near->height, nearFace->height, 1e-2);
  EXPECT_GT(near->height, ui().boundsToUI(Bounds({0, 0, -4}, {1, 1, 0}))->height);
  EXPECT_FALSE(ui().boundsToUI(Bounds({0, 0, -10}, {1, 1, 4})).has_value());
}

TEST_F(WidgetsTest, WhatAnObjectDrawsProjectsBoxByBoxOntoTheUI) {
  GameObject* cam = make("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 10, 0});
  cam->transform().setRotation(Quaternion::Euler(90, 0, 0));  // straight down, +z up the screen
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;  // 72 units a world unit
  GameObject* pawn = make("Pawn");
  EXPECT_FALSE(ui().drawnRect(*pawn).has_value());  // nothing drawn yet
  auto* disc = pawn->AddComponent<MeshRenderer>();
  disc->shape = PrimitiveType::Cylinder;
  disc->size = {2, 0.1f, 2};
  GameObject* figure = make("Figure", pawn);
  figure->transform().setPosition({3, 1, 0});
  figure->AddComponent<MeshRenderer>();  // a unit cube beside the disc
  GameObject* hidden = make("Hidden", pawn);
  hidden->transform().setPosition({-4, 0, 0});
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);
  make("Elsewhere")->AddComponent<MeshRenderer>()->size = {20, 20, 20};

  const std::optional<Rect> r = ui().drawnRect(*pawn);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->x, -72, 0.1);  // the disc's left edge
  EXPECT_NEAR(r->max().x, 3.5f * 72, 0.1);  // the cube's right edge
  EXPECT_NEAR(r->y, -72, 0.1);
  EXPECT_NEAR(r->max().y, 72, 0.1);
  auto* aim = make("Aim", pawn)->AddComponent<LineRenderer>();
  aim->SetPositions({{0, 0, 0}, {0, 0, 4}});  // a line up the screen to 4 units
  EXPECT_NEAR(ui().drawnRect(*pawn)->max().y, 4 * 72, 1);
  EXPECT_NEAR(ui().drawnRect(*pawn, false)->max().y, 72, 0.1);
  figure->GetComponent<MeshRenderer>()->setEnabled(false);
  EXPECT_NEAR(ui().drawnRect(*pawn, false)->max().x, 72, 0.1);
}

TEST_F(WidgetsTest, FollowerEntriesStayThenFadeAndGo) {
  GameObject* layer = make("HUD", rootObject);
  layer->AddComponent<FloatingTextRoot>();
  GameObject* tag = make("Floatag", make("Sumo_1"));
  auto* f = tag->AddComponent<FloatingTextFollower>();
  engine->step();
  FloatingText* w = f->widget();
  ASSERT_NE(w, nullptr);
  f->Add("Player 1", Color::blue(), 10000);
  f->Add("EZ PZ", Color::white(), 1);
  EXPECT_EQ(w->entryOffset(0).y, w->lineSpacing);  // the newest sits lowest
  engine->runFor(1.25);
  ASSERT_EQ(w->entries().size(), 2u);
  EXPECT_NEAR(w->entryAlpha(1), 0.5f, 0.05f);
  EXPECT_EQ(w->entryAlpha(0), 1.0f);
  engine->runFor(0.5);
  ASSERT_EQ(w->entries().size(), 1u);
  EXPECT_EQ(w->entries()[0].text, "Player 1");
}

// A short entry fading under one that stays fades where it is, clear of it; under one that
// started fading after it, it rises only as far as that one has.
TEST_F(WidgetsTest, FadingEntriesRiseNoHigherThanTheOlderOnesOverThem) {
  GameObject* layer = make("HUD", rootObject);
  layer->AddComponent<FloatingTextRoot>();
  struct Case {
    float olderStay;
    float riseShare;  // of the newer entry's rise, half way through its fade
  };
  for (Case c : {Case{10000, 0}, Case{1.125f, 0.25f}, Case{0.875f, 0.5f}}) {
    SCOPED_TRACE(c.olderStay);
    auto* f = make("Floatag", make("Sumo_1"))->AddComponent<FloatingTextFollower>();
    engine->step();
    FloatingText* w = f->widget();
    ASSERT_NE(w, nullptr);
    w->fadeDuration = 0.5f;
    f->Add("older", Color::blue(), c.olderStay);
    f->Add("newer", Color::white(), 1);
    engine->runFor(1.25);
    ASSERT_EQ(w->entries().size(), 2u);
    EXPECT_NEAR(w->entryOffset(1).y, c.riseShare * w->riseDistance, 2);
    EXPECT_GE(w->entryOffset(0).y - w->entryOffset(1).y, w->lineSpacing - 1e-3f);
  }
}

}  // namespace

// A list moved far along z (as a menu sends its tiles away) neither draws nor takes presses;
// moved back, it does both again.
TEST_F(WidgetsTest, ObjectsBeyondTheRootsDepthRangeAreOutOfView) {
  eng::GameObject* list = make("List", rootObject);
  list->layer = 5;
  eng::GameObject* tile = area("Tile", {0, 0}, {100, 100}, 0, list);
  std::vector<eng::UIRoot::DrawItem> items;
  struct Case {
    float z;
    bool inView;
  };
  for (Case c : {Case{0, true}, Case{root->depthRange, true}, Case{10000, false}, Case{-10000, false}, Case{0, true}}) {
    SCOPED_TRACE(c.z);
    list->transform().setLocalPosition({0, 0, c.z});
    root->collectVisible(items);
    EXPECT_EQ(items.size(), c.inView ? 1u : 0u);
    EXPECT_EQ(ui().hitTest({0, 0}), c.inView ? tile : nullptr);
  }
}
