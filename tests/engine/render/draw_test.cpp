// The draw pass through offscreen screenshots: shapes, sorting, labels, sprites, alpha, and
// what happens without a font or with a path that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/draw_pass.h"
#include "engine/render/fonts.h"
#include "engine/render/gl_canvas.h"
#include "engine/render/meshes.h"
#include "engine/render/text_bounds.h"
#include "engine/ui/floating_text.h"
#include "tests/engine/render/render_fixture.h"

using namespace eng;
using rendertest::Picture;
using rendertest::reddish;
using rendertest::whitish;

namespace {

class DrawTest : public rendertest::RenderTest {
 protected:
  // A white screen on the UI, and a red cube that only a second camera (clearing depth) sees.
  Camera* figureOverAScreen() {
    GameObject* screen = sprite("Screen", {0, 0}, {1280, 720}, 0, rootObject);
    screen->GetComponent<UISprite>()->spriteName = "white";
    auto* figure = shape("Figure", PrimitiveType::Cube, {0, 0, 0}, Color::red());
    figure->gameObject().layer = 8;
    camera->cullingMask = ~(1 << 8);
    GameObject* over = make("Figure Camera");
    over->transform().setPosition({0, 0, -5});
    auto* c = over->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::Depth;
    c->cullingMask = 1 << 8;
    return c;
  }
  // A floating text straight on the root, at 40 units.
  FloatingText* floatingText() {
    GameObject* g = make("Floatag text", rootObject);
    g->layer = UILayer;
    auto* ft = g->AddComponent<FloatingText>();
    ft->fontSize = 40;
    return ft;
  }
  // Where entry e of the one widget on screen draws its ink.
  std::optional<Rect> entryInk(int e) {
    std::vector<UIRoot::DrawItem> items;
    root->collectVisible(items);
    if (items.size() != 1) return std::nullopt;
    return drawnTextRect(render->fonts(), items[0], e);
  }
};

// UI units to shot pixels (the shot is 1280x720, one pixel a unit).
int px(float ux) { return static_cast<int>(640 + ux); }
int py(float uy) { return static_cast<int>(360 - uy); }

TEST_F(DrawTest, ARedCubeShowsAtItsCentrePixelAndALabelInsideItsRectangle) {
  shape("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::red());
  label("Title", "HELLO", {0, 250}, {400, 80}, 48);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  ASSERT_EQ(shot->width(), 1280);
  ASSERT_EQ(shot->height(), 720);
  SDL_Color centre = shot->at(640, 360);
  EXPECT_TRUE(reddish(centre)) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
  EXPECT_GT(centre.r, 240);  // the face toward the sun is fully lit
  int inLabel = shot->count(px(-200), py(290), px(200), py(210), whitish);
  EXPECT_GT(inLabel, 200);
  // Nothing bright outside the label's rectangle (the cube is red, the background black).
  EXPECT_EQ(shot->count(0, 0, 1280, py(300), whitish), 0);
  EXPECT_EQ(shot->count(0, py(200), 1280, 720, whitish), 0);
}

TEST_F(DrawTest, TheNearerShapeCoversTheFartherWhateverTheirOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    auto* a = nearFirst ? shape("Near", PrimitiveType::Sphere, {0, 0, -1}, Color::red())
                        : shape("Far", PrimitiveType::Cube, {0, 0, 2}, Color::blue());
    auto* b = nearFirst ? shape("Far", PrimitiveType::Cube, {0, 0, 2}, Color::blue())
                        : shape("Near", PrimitiveType::Sphere, {0, 0, -1}, Color::red());
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_TRUE(reddish(shot->at(640, 360)));
    Destroy(&a->gameObject());
    Destroy(&b->gameObject());
    engine->step(1);
  }
}

TEST_F(DrawTest, AShapeInFrontOfALargeSlantedOneShowsWhereverTheirTrianglesMiddlesLie) {
  // A wall slanting away from the camera, two big triangles a face, and a cube just in
  // front of its far end: the wall's triangles have their middles nearer than the cube, so
  // sorting whole triangles by depth would paint the wall over it; depth per pixel does not.
  auto* wall = shape("Wall", PrimitiveType::Cube, {0, 0, 10}, Color::blue());
  wall->transform().setRotation(Quaternion::Euler(0, 60, 0));
  wall->transform().setLocalScale({30, 30, 0.2f});
  Vector3 along = wall->transform().rotation() * Vector3::right();
  if (along.z < 0) along = -along;
  const Vector3 eye = camera->transform().position();
  const Vector3 farEnd = Vector3{0, 0, 10} + along * 13 - wall->transform().forward() * 0.2f;
  const Vector3 at = eye + (farEnd - eye) * 0.85f;
  shape("Cube", PrimitiveType::Cube, at, Color::red())->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  engine->step(1);
  const Vector3 p = camera->WorldToScreenPoint(at);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  const int x = static_cast<int>(p.x), y = shot->height() - 1 - static_cast<int>(p.y);
  ASSERT_TRUE(x > 0 && x < shot->width() && y > 0 && y < shot->height());
  EXPECT_TRUE(reddish(shot->at(x, y))) << int(shot->at(x, y).r) << "," << int(shot->at(x, y).b);
}

TEST_F(DrawTest, AHigherSortingOrderDrawsOverWhateverItsDepth) {
  // A floor drawn under what stands on it: the order decides before the depth does.
  auto* nearSphere = shape("Near", PrimitiveType::Sphere, {0, 0, -1}, Color::red());
  auto* farCube = shape("Far", PrimitiveType::Cube, {0, 0, 2}, Color::blue());
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  EXPECT_TRUE(reddish(shot->at(640, 360)));
  farCube->sortingOrder = 1;
  shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  EXPECT_FALSE(reddish(shot->at(640, 360)));
  nearSphere->sortingOrder = 2;
  shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  EXPECT_TRUE(reddish(shot->at(640, 360)));
}

TEST_F(DrawTest, AHalfSeeThroughShapeBlendsOverLowerOrdersAndHidesUnderHigherOnes) {
  // A half see-through blue sphere and an opaque red cube at the picture's centre, each near or
  // far and in its own sorting order: the higher order shows, the see-through one blended over
  // the cube, whatever their depths and whatever order they were made in.
  struct Case {
    const char* name;
    float blueZ, redZ;
    int blueOrder, redOrder;
    bool blended;  // true: blue over red; false: red alone
  };
  const Case cases[] = {
      {"same order, blue nearer", -1, 2, 0, 0, true},
      {"same order, blue farther", 2, -1, 0, 0, false},
      {"blue higher and farther", 2, -1, 1, 0, true},
      {"red higher and farther", -1, 2, 0, 1, false},
      {"red higher, blue far below", 2, -1, -3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* blue = shape("Blue", PrimitiveType::Sphere, {0, 0, c.blueZ}, Color{0, 0, 1, 0.5f});
    auto* red = shape("Red", PrimitiveType::Cube, {0, 0, c.redZ}, Color::red());
    blue->sortingOrder = c.blueOrder;
    red->sortingOrder = c.redOrder;
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    const SDL_Color at = shot->at(640, 360);
    if (c.blended) {
      EXPECT_TRUE(at.r > 80 && at.r < 200 && at.b > 80 && at.b < 200) << int(at.r) << "," << int(at.g) << "," << int(at.b);
    } else {
      EXPECT_TRUE(reddish(at)) << int(at.r) << "," << int(at.g) << "," << int(at.b);
    }
    Destroy(&blue->gameObject());
    Destroy(&red->gameObject());
    engine->step(1);
  }
}

TEST_F(DrawTest, AShapeBehindTheCameraOrOutOfItsMaskIsNotDrawn) {
  shape("Behind", PrimitiveType::Cube, {0, 0, -8}, Color::red());
  auto* masked = shape("Masked", PrimitiveType::Cube, {0, 0, 0}, Color::red());
  masked->gameObject().layer = 8;
  camera->cullingMask = ~(1 << 8);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  EXPECT_EQ(shot->count(0, 0, 1280, 720, reddish), 0);
}

// Shapes are left out whole when every corner lies past one edge of the view; one whose
// corners lie past different edges still crosses it.
TEST_F(DrawTest, AShapeCrossingTheViewShowsWhereverItsCornersLieAndOneWhollyOutsideDoesNot) {
  camera->farClipPlane = 60;
  const struct {
    const char* what;
    Vector3 position, size;
    bool shows;
  } cases[] = {
      {"across, its ends past both sides", {0, 0, 0}, {40, 0.5f, 0.5f}, true},
      {"upright, its ends above and below", {0, 0, 0}, {0.5f, 40, 0.5f}, true},
      {"from behind the camera into the distance", {0, -1, 5}, {0.5f, 0.5f, 60}, true},
      {"upright past the right side", {8, 0, 0}, {0.5f, 40, 0.5f}, false},
      {"across above the top", {0, 5, 0}, {40, 0.5f, 0.5f}, false},
      {"past the far plane", {0, 0, 80}, {10, 10, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer* bar = shape("Bar", PrimitiveType::Cube, c.position, Color::red());
    bar->size = c.size;
    bar->sharedMaterial->unlit = true;  // its long sides lit as fully as its ends
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    const int red = shot->count(0, 0, 1280, 720, reddish);
    if (c.shows) EXPECT_GT(red, 1000);
    else EXPECT_EQ(red, 0);
    Destroy(&bar->gameObject());
    engine->step(1);
  }
}

TEST_F(DrawTest, MarkupColoursItsRunOfALabel) {
  label("Score", "[ff0000]RED[-] WHITE", {0, 0}, {600, 80}, 48);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  int red = shot->count(px(-300), py(40), px(300), py(-40), reddish);
  int white = shot->count(px(-300), py(40), px(300), py(-40), whitish);
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 100);
  // The red word comes first: the left third holds red and no white.
  EXPECT_EQ(shot->count(px(-300), py(40), px(-120), py(-40), whitish), 0);
}

// The measured text is where its ink lands, whatever the label's box: a long text past a
// narrow box, a left-aligned one at the box's left edge, one turned on its side.
TEST_F(DrawTest, ATextsDrawnRectangleHoldsItsInkAndLittleElse) {
  struct Case {
    Vector2 box;
    TextAlignment align;
    float turn;
  };
  const Case cases[] = {{{120, 60}, TextAlignment::Center, 0},
                        {{900, 60}, TextAlignment::Left, 0},
                        {{400, 60}, TextAlignment::Center, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.x);
    UILabel* l = label("Line", "WIDE TEXT LINE", {40, 30}, c.box, 40);
    l->alignment = c.align;
    GameObject* g = &l->gameObject();
    g->transform().setLocalEulerAngles({0, 0, c.turn});
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    std::vector<UIRoot::DrawItem> items;
    root->collectVisible(items);
    ASSERT_EQ(items.size(), 1u);
    const std::optional<Rect> r = drawnTextRect(render->fonts(), items[0]);
    ASSERT_TRUE(r.has_value());
    const int inside = shot->count(px(r->x - 1), py(r->max().y + 1), px(r->max().x + 1), py(r->y - 1), whitish);
    EXPECT_EQ(shot->count(0, 0, 1280, 720, whitish), inside) << "ink outside the rectangle";
    EXPECT_GT(inside, static_cast<int>(r->width * r->height * 0.08f)) << "a rectangle far larger than its ink";
    EXPECT_LT(std::min(r->width, r->height), 40 * 0.85f) << "capitals stand shorter than the font's line";
    if (c.turn == 0) {
      EXPECT_GT(r->width, 300);  // past the narrow box
    } else {
      EXPECT_GT(r->height, r->width);
    }
    if (c.align == TextAlignment::Left) {
      EXPECT_NEAR(r->x, 40 - c.box.x / 2, 1);
    }
    eng::Destroy(g);
    engine->step(1);
  }
}

// A floating text's entries draw where their offsets put them: a taunt stacked over the name,
// and both moved when the layer steps the text aside.
TEST_F(DrawTest, FloatingTextEntriesDrawAtTheirOwnOffsets) {
  FloatingText* ft = floatingText();
  ft->lineSpacing = 50;
  ft->Add("TAUNT", Color::white(), 100);
  ft->Add("NAME", Color::white(), 100);
  for (Vector2 aside : {Vector2{0, 0}, Vector2{200, -150}}) {
    SCOPED_TRACE(aside.x);
    ft->setStepAside(aside);
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    int inside = 0;
    float lastY = 0;
    for (int e = 0; e < 2; ++e) {
      const std::optional<Rect> r = entryInk(e);
      ASSERT_TRUE(r.has_value());
      const int ink = shot->count(px(r->x - 1), py(r->max().y + 1), px(r->max().x + 1), py(r->y - 1), whitish);
      EXPECT_GT(ink, 100) << "entry " << e;
      inside += ink;
      if (e == 1) {
        EXPECT_LT(r->max().y, lastY) << "the newer entry stands under the older";
        EXPECT_NEAR(r->center().x, aside.x, 2);
      }
      lastY = r->y;
    }
    EXPECT_EQ(shot->count(0, 0, 1280, 720, whitish), inside) << "ink outside the entries' places";
  }
}

// An outlined floating text draws its outline's colour in a thin ring round the letters and
// the letters over it; a clear outline draws none.
TEST_F(DrawTest, AFloatingTextsOutlineRingsItsLettersUnderThem) {
  FloatingText* ft = floatingText();
  ft->outlineWidth = 3;
  ft->Add("NAME", Color::white(), 100);
  int plainWhite = 0;
  for (Color outline : {Color{0, 0, 0, 0}, Color::red()}) {
    SCOPED_TRACE(outline.r);
    ft->outline = outline;
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    const std::optional<Rect> r = entryInk(0);
    ASSERT_TRUE(r.has_value());
    const float ring = ft->outlineWidth + 2;
    const int near = shot->count(px(r->x - ring), py(r->max().y + ring), px(r->max().x + ring), py(r->y - ring), reddish);
    EXPECT_EQ(shot->count(0, 0, 1280, 720, reddish), near) << "outline away from the letters";
    const int white = shot->count(0, 0, 1280, 720, whitish);
    if (outline.a == 0) {
      EXPECT_EQ(near, 0);
      plainWhite = white;
    } else {
      EXPECT_GT(near, 100);
      EXPECT_GT(white, plainWhite * 9 / 10) << "the letters drawn over their outline";
    }
  }
}

TEST_F(DrawTest, FilledSpritesShowTheirAmount) {
  struct Case {
    FillMethod method;
    bool invert;
    float amount;
    Vector2 lit, dark;  // points in the sprite, as fractions from its centre (-0.5..0.5)
  };
  const Case cases[] = {
      {FillMethod::Horizontal, false, 0.5f, {-0.25f, 0}, {0.25f, 0}},
      {FillMethod::Horizontal, true, 0.5f, {0.25f, 0}, {-0.25f, 0}},
      {FillMethod::Vertical, false, 0.3f, {0, -0.4f}, {0, 0.1f}},
      {FillMethod::Radial360, false, 0.25f, {0.25f, 0.25f}, {-0.25f, 0.25f}},
      {FillMethod::Radial360, true, 0.25f, {-0.25f, 0.25f}, {0.25f, 0.25f}},
      {FillMethod::Radial360, false, 0.75f, {-0.25f, -0.25f}, {-0.25f, 0.25f}},
  };
  GameObject* g = sprite("Bar", {0, 0}, {400, 200});
  auto* s = g->GetComponent<UISprite>();
  s->spriteName = "white";
  s->type = SpriteType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.method) << " invert " << c.invert << " amount " << c.amount);
    s->fillMethod = c.method;
    s->invertFill = c.invert;
    s->setFillAmount(c.amount);
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_TRUE(whitish(shot->at(px(c.lit.x * 400), py(c.lit.y * 200))));
    EXPECT_FALSE(whitish(shot->at(px(c.dark.x * 400), py(c.dark.y * 200))));
  }
}

TEST_F(DrawTest, EachArrowPointsTheWayItsNameSays) {
  struct Case {
    const char* name;
    Vector2 tip;  // the way it points, as a unit step from the centre
  };
  const Case cases[] = {{"arrowUp", {0, 1}}, {"arrowRight", {1, 0}}, {"arrowDown", {0, -1}}, {"arrowLeft", {-1, 0}}};
  GameObject* g = sprite("Arrow", {0, 0}, {200, 200});
  auto* s = g->GetComponent<UISprite>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->spriteName = c.name;
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    const Vector2 side{c.tip.y, -c.tip.x};  // across the arrow
    for (float k : {-1.0f, 1.0f}) {
      // The base is wide, the tip narrow: near the base both flanks are lit, near the tip neither.
      EXPECT_TRUE(whitish(shot->at(px((-0.4f * c.tip.x + 0.35f * k * side.x) * 200),
                                   py((-0.4f * c.tip.y + 0.35f * k * side.y) * 200))));
      EXPECT_FALSE(whitish(shot->at(px((0.4f * c.tip.x + 0.35f * k * side.x) * 200),
                                    py((0.4f * c.tip.y + 0.35f * k * side.y) * 200))));
    }
  }
}

TEST_F(DrawTest, RoundShapesHaveSmoothEdgesAtAnySizeTheyAreDrawn) {
  // White on black: a pixel's brightness is the share of it the shape covers, which is about
  // 1/2 - d across an edge at signed distance d. A texture stretched or shrunk point by point
  // shows steps of several pixels instead.
  struct Case {
    const char* sprite;
    SpriteType type;
    float size, scale;  // UI units across, and the transform's scale (one pixel a unit)
    float corner, hole;  // pixels: the corners' radius and the ring's hole (0: none)
    float turn;          // degrees the sprite is turned
    float worstError, meanError;
  };
  const Case cases[] = {
      {"circle", SpriteType::Simple, 420, 1, 210, 0, 0, 0.2f, 0.05f},  // far larger than its texture
      {"circle", SpriteType::Simple, 26, 1, 13, 0, 0, 0.2f, 0.05f},    // smaller
      {"ring", SpriteType::Simple, 300, 1, 150, 105, 0, 0.2f, 0.05f},
      // The button's corners (radius 0.6 of its half texture, border 20 of 64) at four times.
      {"button", SpriteType::Sliced, 40, 4, 76.8f, 0, 0, 0.2f, 0.05f},
      {"circle", SpriteType::Simple, 300, 1, 150, 0, 30, 0.75f, 0.15f},  // turned: triangles from the painted size
      // A wobbling button: its straight sides slant across the pixels, its slices meet inside.
      {"button", SpriteType::Sliced, 60, 4, 76.8f, 0, 3, 0.3f, 0.05f},
      {"white", SpriteType::Simple, 240, 1, 0, 0, 7, 0.3f, 0.05f},
  };
  GameObject* g = sprite("Shape", {0, 0});
  auto* s = g->GetComponent<UISprite>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sprite << " at " << c.size << " scaled " << c.scale << " turned " << c.turn);
    s->spriteName = c.sprite;
    s->type = c.type;
    s->width = s->height = c.size;
    g->transform().setLocalEulerAngles({0, 0, c.turn});
    g->transform().setLocalScale({c.scale, c.scale, 1});
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    const float half = c.size * c.scale / 2;
    // Signed distance from the outline (negative inside): a square of rounded corners, less the hole.
    auto outline = [&](float x, float y) {
      float qx = std::fabs(x) - (half - c.corner), qy = std::fabs(y) - (half - c.corner);
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - c.corner;
      return c.hole > 0 ? std::max(d, c.hole - std::hypot(x, y)) : d;
    };
    float worst = 0, sum = 0;
    int edge = 0;
    const float reach = half * std::sqrt(2.0f) + 2;  // the corners of a turned square too
    for (int y = py(reach); y < py(-reach); ++y)
      for (int x = px(-reach); x < px(reach); ++x) {
        // Back into the sprite's own frame (y up, turned anticlockwise by the angle).
        const float ux = float(x) + 0.5f - 640, uy = 360 - float(y) - 0.5f, t = c.turn * Mathf::Deg2Rad;
        float d = outline(ux * std::cos(t) + uy * std::sin(t), uy * std::cos(t) - ux * std::sin(t));
        if (std::fabs(d) >= 1.5f) continue;
        float err = std::fabs(float(shot->at(x, y).g) / 255.0f - std::clamp(0.5f - d, 0.0f, 1.0f));
        worst = std::max(worst, err);
        sum += err;
        ++edge;
      }
    ASSERT_GT(edge, 0);
    EXPECT_LT(worst, c.worstError);
    EXPECT_LT(sum / float(edge), c.meanError);
  }
}

TEST_F(DrawTest, AScaledLabelIsSetAtTheSizeItShowsNotStretched) {
  // The same word at font 16 scaled five times and at font 80: the same letters, pixel for
  // pixel nearly; letters of 16 pixels stretched would show soft steps instead.
  UILabel* scaled = label("Scaled", "YOU GOT", {0, 150}, {300, 40}, 16);
  scaled->transform().setLocalScale({5, 5, 1});
  label("Big", "YOU GOT", {0, -150}, {1500, 200}, 80);
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  int differing = 0, lit = 0;
  for (int y = -90; y < 90; ++y)
    for (int x = -600; x < 600; ++x) {
      SDL_Color a = shot->at(px(float(x)), py(150.0f + float(y))), b = shot->at(px(float(x)), py(-150.0f + float(y)));
      lit += b.g > 128 ? 1 : 0;
      differing += std::abs(int(a.g) - int(b.g)) > 64 ? 1 : 0;
    }
  ASSERT_GT(lit, 2000);
  EXPECT_LT(differing, lit / 20) << "the scaled label differs from the one set at its size";
}

TEST_F(DrawTest, ATurnedLabelShowsTheSameLettersTurned) {
  // A caption on a wobbling button: its ink read back along the turned axes matches the
  // upright one's; letters point-sampled across the slant break into steps a pixel apart.
  constexpr float kTurn = 4, kDown = -150;
  label("Upright", "CONFIRM", {0, 150}, {400, 60}, 40);
  label("Turned", "CONFIRM", {0, kDown}, {400, 60}, 40)->transform().setLocalEulerAngles({0, 0, kTurn});
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  // The turned picture between its pixels, at a point in UI units.
  auto turnedAt = [&](float ux, float uy) {
    const float fx = 640 + ux - 0.5f, fy = 360 - uy - 0.5f;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    const float ax = fx - float(x), ay = fy - float(y);
    auto g = [&](int i, int j) { return float(shot->at(x + i, y + j).g); };
    return (g(0, 0) * (1 - ax) + g(1, 0) * ax) * (1 - ay) + (g(0, 1) * (1 - ax) + g(1, 1) * ax) * ay;
  };
  const float t = kTurn * Mathf::Deg2Rad;
  int lit = 0, off = 0;
  for (int y = -40; y < 40; ++y)
    for (int x = -200; x < 200; ++x) {
      const float upright = float(shot->at(px(float(x) + 0.5f), py(150.0f + float(y) + 0.5f)).g);
      const float lx = float(x) + 0.5f, ly = float(y) + 0.5f;
      const float turned = turnedAt(lx * std::cos(t) - ly * std::sin(t), kDown + lx * std::sin(t) + ly * std::cos(t));
      lit += upright > 128 ? 1 : 0;
      off += std::fabs(upright - turned) > 128 ? 1 : 0;
    }
  ASSERT_GT(lit, 1000);
  EXPECT_LT(off, lit / 100) << "the turned letters differ from the upright ones";
}

TEST_F(DrawTest, WidgetsShowTheAlphaResolvedThroughTheirPanel) {
  GameObject* panel = make("Panel", rootObject);
  panel->AddComponent<UIPanel>()->setAlpha(0.5f);
  GameObject* g = sprite("Card", {0, 0}, {200, 200}, 0, panel);
  g->GetComponent<UISprite>()->spriteName = "white";
  auto shot = shoot();
  ASSERT_TRUE(shot && shot->ok());
  SDL_Color c = shot->at(640, 360);
  EXPECT_NEAR(c.r, 128, 6);
  EXPECT_NEAR(c.g, 128, 6);
}

TEST_F(DrawTest, ACameraDrawnOverTheUICoversItOnlyWithItsShapes) {
  Camera* c = figureOverAScreen();
  for (bool overUI : {false, true}) {
    SCOPED_TRACE(overUI ? "over the UI" : "under the UI");
    c->drawOverUI = overUI;
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_EQ(reddish(shot->at(640, 360)), overUI);
    EXPECT_TRUE(whitish(shot->at(40, 40))) << "the screen stays around the figure";
  }
}

TEST_F(DrawTest, PanelsFromACamerasUIDepthOnDrawOverItsFigure) {
  Camera* c = figureOverAScreen();
  c->drawOverUI = true;
  GameObject* dialog = make("Dialog", rootObject);
  dialog->AddComponent<UIPanel>()->depth = 50;
  GameObject* box = sprite("Box", {0, 0}, {200, 200}, 0, dialog);
  box->GetComponent<UISprite>()->spriteName = "white";
  box->GetComponent<UISprite>()->color = Color::blue();
  struct Case {
    int fromDepth;
    bool figureOnTop;
  };
  for (const Case& k : {Case{std::numeric_limits<int>::max(), true}, Case{51, true}, Case{50, false}, Case{1, false}}) {
    SCOPED_TRACE(k.fromDepth);
    c->uiOverFromDepth = k.fromDepth;
    auto shot = shoot();
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_EQ(reddish(shot->at(640, 360)), k.figureOnTop);
    EXPECT_TRUE(whitish(shot->at(40, 40))) << "the screen under both";
  }
}

TEST_F(DrawTest, FourSamplesAPixelDrawTheSamePictureWithSmootherEdges) {
  // A GPU's frames are multisampled; the CPU renderer here offers it too, so both are drawn.
  auto* cube = shape("Cube", PrimitiveType::Cube, {0, 0, 0}, Color::red());
  cube->transform().setRotation(Quaternion::Euler(0, 0, 30));
  engine->step(1);
  ASSERT_NE(render->gpu(), nullptr);
  constexpr int kW = 320, kH = 180;
  auto draw = [&](int samples) {
    GlCanvas gl(samples);
    std::vector<uint32_t> px(size_t{kW} * kH);
    gl.begin(kW, kH);
    render->pass().draw(*engine, gl);
    gl.finish();
    gl.read(px.data(), kW);
    return px;
  };
  const std::vector<uint32_t> plain = draw(0), smooth = draw(4);
  auto red = [](uint32_t p) { return int((p >> 16) & 255); };
  int differ = 0, between = 0, betweenPlain = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    differ += std::abs(red(plain[i]) - red(smooth[i])) > 128;
    between += red(smooth[i]) > 40 && red(smooth[i]) < 200;
    betweenPlain += red(plain[i]) > 40 && red(plain[i]) < 200;
  }
  EXPECT_LT(differ, int(plain.size()) / 100) << "the same shape in the same place";
  EXPECT_GT(between, betweenPlain + 50) << "edge pixels partly covered";
}

// Images of their own texture (an atlas of glyphs) may change after a frame has drawn from
// them, as a text takes a new glyph: every place the frame drew them shows their last pixels.
TEST_F(DrawTest, ImagesChangedWithinAFrameShowTheirLastPixelsWhereverTheFrameDrewThem) {
  engine->step(1);
  ASSERT_NE(render->gpu(), nullptr);
  GlCanvas gl(0);
  auto image = [](uint32_t argb) { return Image{512, 512, std::vector<uint32_t>(512 * 512, argb), nextImageRevision()}; };
  auto repaint = [](Image& im, uint32_t argb) {
    std::fill(im.pixels.begin(), im.pixels.end(), argb);
    im.revision = nextImageRevision();
  };
  constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kYellow = 0xffffff00u;
  Image a = image(kRed), b = image(kBlue);
  constexpr int kW = 80, kH = 16;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    gl.begin(kW, kH);
    gl.blit(a, 0, 0, 1, 1, 0, 0, 16, kH, 0xffffffffu);
    gl.blit(b, 0, 0, 1, 1, 16, 0, 32, kH, 0xffffffffu);
    repaint(a, frame % 2 ? kRed : kGreen);
    gl.blit(a, 0, 0, 1, 1, 32, 0, 48, kH, 0xffffffffu);
    repaint(b, frame % 2 ? kBlue : kYellow);
    gl.blit(b, 0, 0, 1, 1, 48, 0, 64, kH, 0xffffffffu);
    Image c = image(kBlue);  // one made and gone within the frame takes no texture of theirs
    gl.blit(c, 0, 0, 1, 1, 64, 0, 80, kH, 0xffffffffu);
    gl.finish();
    std::vector<uint32_t> px(size_t{kW} * kH);
    gl.read(px.data(), kW);
    const uint32_t wantA = frame % 2 ? kRed : kGreen, wantB = frame % 2 ? kBlue : kYellow;
    const uint32_t want[] = {wantA, wantB, wantA, wantB};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px[size_t(kW * 8 + i * 16 + 8)] | 0xff000000u, want[i]) << "place " << i;
  }
}

// A camera's many see-through triangles blend back to front through OpenGL as the software
// canvas's painter's sort lays them, whatever order they come in: in two sorting orders, at
// depths that share all but their low bits and ones far apart.
TEST_F(DrawTest, ManyBlendedTrianglesBlendBackToFrontAsInSoftware) {
  engine->step(1);
  ASSERT_NE(render->gpu(), nullptr);
  constexpr int kW = 64, kH = 64, kCount = 600;
  std::vector<SceneTriangle> tris;
  eng::RandomSource random(7);
  for (int i = 0; i < kCount; ++i) {
    const float depth = i % 3 == 0 ? random.range(1.0f, 1.01f) : random.range(1.0f, 90.0f);
    const uint32_t colour = 0x80000000u | (uint32_t(random.range(0, 255)) << 16) | (uint32_t(random.range(0, 255)) << 8) |
                            uint32_t(random.range(0, 255));
    auto v = [&](float x, float y) { return CanvasVertex{{x, y}, {0, 0}, colour, depth}; };
    tris.push_back({{v(-8, -8), v(72, -8), v(32, 72)}, depth, nullptr, i % 5 == 0 ? 1 : 0});
  }
  for (size_t i = tris.size() - 1; i > 0; --i) std::swap(tris[i], tris[size_t(random.range(0, int(i) + 1))]);
  const DepthMapping depth{2.0f / 100, -1, 0, 1};
  std::vector<uint32_t> soft(size_t{kW} * kH, 0xff000000u), gpu(soft.size());
  Canvas canvas;
  canvas.attach(soft.data(), kW, kH, kW);
  canvas.resetClip();
  std::vector<SceneTriangle> copy = tris;
  canvas.scene(copy, depth);
  GlCanvas gl(0);
  gl.begin(kW, kH);
  gl.fill(0, 0, kW, kH, 0xff000000u);
  gl.scene(tris, depth);
  gl.finish();
  gl.read(gpu.data(), kW);
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    EXPECT_NEAR(int(gpu[size_t(kW * 32 + 32)] >> shift & 255), int(soft[size_t(kW * 32 + 32)] >> shift & 255), 3)
        << "channel " << c;
  }
}

// A banner zooming in paints its shape at each size it passes; shown again after a long
// while (a second goal), it paints none of them again.
TEST_F(DrawTest, AShapeZoomingInAgainAfterALongWhilePaintsNothingAnew) {
  GameObject* g = sprite("Banner", {0, 0});
  auto* s = g->GetComponent<UISprite>();
  s->spriteName = "button";
  s->type = SpriteType::Sliced;
  s->width = 300;
  s->height = 90;
  engine->step(1);
  ASSERT_NE(render->gpu(), nullptr);
  auto zoom = [&] {
    int painted = 0;
    g->SetActive(true);
    for (int i = 1; i <= 12; ++i) {
      g->transform().setLocalScale({float(i) / 12, float(i) / 12, 1});
      engine->step(1);
      render->drawGpu(1280, 720);
      painted += render->pass().stats().painted;
    }
    return painted;
  };
  EXPECT_GE(zoom(), 10);  // a size of its own nearly every frame
  g->SetActive(false);
  for (int i = 0; i < 600; ++i) {  // ten seconds without it
    engine->step(1);
    render->drawGpu(320, 180);
  }
  EXPECT_EQ(zoom(), 0);
}

TEST_F(DrawTest, AMissingFontIsReportedOnceAndTheGameGoesOn) {
  Log::Capture log;
  FontLibrary fonts("/nonexistent/NoSuchFont.ttf");
  EXPECT_EQ(fonts.font(20), nullptr);
  EXPECT_EQ(fonts.font(30), nullptr);
  EXPECT_FALSE(fonts.available());
  int lines = 0;
  for (auto& l : log.lines()) lines += l.text.find("/nonexistent/NoSuchFont.ttf") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(DrawTest, AShotPathThatCannotBeWrittenIsAnErrorNamingIt) {
  Log::Capture log;
  EXPECT_FALSE(engine->takeShot("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png", LogLevel::Error));
}

// The frame's outer strips (green) fall outside a square picture's centred cut; the red and
// white halves inside it are averaged down without bleeding beyond the seam.
TEST_F(DrawTest, AThumbnailIsTheFramesCentreCutToItsShapeAndAveragedDown) {
  auto paint = [&](const char* name, Vector2 at, Vector2 size, Color c, int depth) {
    GameObject* g = sprite(name, at, size, depth, rootObject);
    g->GetComponent<UISprite>()->spriteName = "white";
    g->GetComponent<UISprite>()->color = c;
  };
  paint("Sides", {0, 0}, {1280, 720}, Color::green(), 0);
  paint("Left", {-180, 0}, {360, 720}, Color::red(), 1);
  paint("Right", {180, 0}, {360, 720}, Color::white(), 1);
  engine->step();
  auto greenish = [](SDL_Color c) { return c.g > 150 && c.r < 100; };
  // A JPEG blurs the 8-pixel block around the seam; a PNG is exact up to it.
  for (auto [file, seam] : {std::pair{"/thumb.png", 0}, std::pair{"/thumb.jpg", 4}}) {
    SCOPED_TRACE(file);
    const std::string path = dir.str() + file;
    ASSERT_TRUE(render->saveThumbnail(path, 90, 90));
    Picture p(path);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.width(), 90);
    ASSERT_EQ(p.height(), 90);
    EXPECT_EQ(p.count(0, 0, 90, 90, greenish), 0);
    EXPECT_EQ(p.count(0, 0, 44 - seam, 90, reddish), (44 - seam) * 90);
    EXPECT_EQ(p.count(46 + seam, 0, 90, 90, whitish), (44 - seam) * 90);
  }
  // A wide picture of the same frame keeps the green sides.
  const std::string path = dir.str() + "/thumb.png";
  ASSERT_TRUE(render->saveThumbnail(path, 128, 72));
  Picture wide(path);
  ASSERT_TRUE(wide.ok());
  EXPECT_TRUE(greenish(wide.at(2, 36)));
  EXPECT_TRUE(greenish(wide.at(125, 36)));
}

TEST_F(DrawTest, AThumbnailWithoutASizeIsRefused) {
  for (auto [w, h] : {std::pair{0, 90}, std::pair{90, -1}}) {
    Log::Capture log;
    EXPECT_FALSE(render->saveThumbnail(dir.str() + "/none.png", w, h));
    EXPECT_TRUE(log.contains("none.png", LogLevel::Error));
  }
  EXPECT_FALSE(render->saveThumbnail("/nonexistent-folder/thumb.png", 10, 10));
}

TEST(MeshTest, EveryPrimitiveWindsOutwardsAtBothDetails) {
  auto normal = [](const Mesh& m, const std::array<uint16_t, 3>& t) {
    return Vector3::Cross(m.positions[t[1]] - m.positions[t[0]], m.positions[t[2]] - m.positions[t[0]]);
  };
  const PrimitiveType closed[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                  PrimitiveType::Cylinder};
  for (MeshDetail detail : {MeshDetail::Coarse, MeshDetail::Fine})
    for (PrimitiveType type : closed) {
      SCOPED_TRACE(testing::Message() << int(type) << " detail " << int(detail));
      const Mesh& m = primitiveMesh(type, detail);
      ASSERT_FALSE(m.triangles.empty());
      for (const auto& t : m.triangles) {
        Vector3 centre = (m.positions[t[0]] + m.positions[t[1]] + m.positions[t[2]]) / 3;
        ASSERT_GT(Vector3::Dot(normal(m, t), centre), 0);
      }
    }
  EXPECT_LT(primitiveMesh(PrimitiveType::Sphere, MeshDetail::Coarse).triangles.size(),
            primitiveMesh(PrimitiveType::Sphere, MeshDetail::Fine).triangles.size());
  // The open shapes face the way they are seen from by default: the plane up, the quad
  // towards a camera looking along +z.
  const Mesh& plane = primitiveMesh(PrimitiveType::Plane);
  for (const auto& t : plane.triangles) ASSERT_GT(normal(plane, t).y, 0);
  const Mesh& quad = primitiveMesh(PrimitiveType::Quad);
  for (const auto& t : quad.triangles) ASSERT_LT(normal(quad, t).z, 0);
}

}  // namespace
