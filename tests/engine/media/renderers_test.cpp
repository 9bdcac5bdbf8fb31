// Materials, textures, renderers, lines and lights.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/media/assets.h"
#include "engine/media/media.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks the data behind drawing: material copies, texture pixels, image decoding, the lists of
// live renderers and lights, bounds, line points and recipe text. Renderers can share a material
// until material() is called, which gives that renderer its own copy. Textures keep edited pixels
// apart from the applied ones until Apply() is called. Named textures and pictures are cached, so
// repeated lookups give the same object and a failed one warns once.
class RenderersTest : public fixtures::EngineTest {};

// ---- materials ----

TEST_F(RenderersTest, MaterialIsCopiedOnFirstAccessSharedMaterialIsNot) {
  auto shared = std::make_shared<Material>("Kit", Color::white());
  auto* a = make("A")->AddComponent<SkinnedMeshRenderer>();
  auto* b = make("B")->AddComponent<SkinnedMeshRenderer>();
  a->sharedMaterial = b->sharedMaterial = shared;

  Material& own = a->material();
  own.color = Color::red();
  own.mainTexture = std::make_shared<Texture2D>(2, 2);
  EXPECT_EQ(&a->material(), &own);  // the copy is made once
  EXPECT_EQ(shared->color, Color::white());
  EXPECT_EQ(shared->mainTexture, nullptr);
  EXPECT_EQ(b->sharedMaterial, shared);
  EXPECT_EQ(own.name, "Kit (Instance)");

  b->sharedMaterial->color = Color::blue();  // the shared one changes for all its users
  EXPECT_EQ(shared->color, Color::blue());
  EXPECT_EQ(a->material().color, Color::red());
}

TEST_F(RenderersTest, ACopiedRendererKeepsTheMaterialButCopiesAgainOnAccess) {
  GameObject* g = make("Body");
  auto* r = g->AddComponent<MeshRenderer>();
  r->sharedMaterial = std::make_shared<Material>("Body");
  r->material().color = Color::green();
  GameObject* copy = Instantiate(*g);
  auto* rc = copy->GetComponent<MeshRenderer>();
  // The clone points to the same material as r but does not count it as its own, so its first
  // material() call copies; otherwise yellow would show up on r too.
  EXPECT_EQ(rc->sharedMaterial, r->sharedMaterial);
  rc->material().color = Color::yellow();
  EXPECT_EQ(r->material().color, Color::green());
}

TEST_F(RenderersTest, RendererWithoutMaterialGetsAWhiteOne) {
  auto* r = make("Plain")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->material().color, Color::white());
  EXPECT_TRUE(r->hasOwnMaterial());
}

// ---- textures ----

TEST_F(RenderersTest, TexturePixelsFollowWrapModeAndApplyPublishes) {
  Texture2D t(4, 2);
  t.SetPixel(0, 0, Color::red());
  t.SetPixel(3, 1, Color::blue());
  t.SetPixel(9, 9, Color::green());  // outside: ignored
  EXPECT_EQ(t.GetPixel(0, 0), Color::red());
  t.wrapMode = TextureWrapMode::Repeat;
  // Repeat takes coordinates modulo the size, 4 x 2 here: (4, 2) becomes (0, 0) and (-1, -1)
  // becomes (3, 1).
  EXPECT_EQ(t.GetPixel(4, 2), Color::red());
  EXPECT_EQ(t.GetPixel(-1, -1), Color::blue());
  t.wrapMode = TextureWrapMode::Clamp;
  EXPECT_EQ(t.GetPixel(10, 10), Color::blue());
  EXPECT_EQ(t.GetPixel(-5, -5), Color::red());
  uint64_t v = t.version();
  // SetPixel has written to the working pixels alone, so the applied ones still hold the white
  // they started with.
  EXPECT_EQ(t.appliedPixels()[0], (Color32{255, 255, 255, 255}));  // not applied yet
  t.Apply();
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.appliedPixels()[0], (Color32{255, 0, 0, 255}));
}

TEST_F(RenderersTest, BilinearSamplingBlendsClampedRows) {
  Texture2D t(1, 2);
  // Needed for the edge checks: with Repeat, v = 0 would blend the bottom row with the top one and
  // give about 0.5.
  t.wrapMode = TextureWrapMode::Clamp;
  t.SetPixel(0, 0, Color::black());
  t.SetPixel(0, 1, Color::white());
  // The row centres lie at v = 0.25 and 0.75, so 0.5 is halfway and mixes black and white evenly.
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.0f).r, 0.0f, 0.01f);
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 1.0f).r, 1.0f, 0.01f);
  t.filterMode = FilterMode::Point;
  // Point filtering takes one pixel: 0.6 * 2 rows = 1.2, which falls in row 1.
  EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.6f), Color::white());
}

TEST_F(RenderersTest, NamedTexturesComeFromRecipesAndAMissingNameLogsOnce) {
  auto g = Texture2D::named("gradientMenu");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width(), 1);
  EXPECT_EQ(g->height(), 9);
  EXPECT_EQ(g->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(Texture2D::named("gradientMenu"), g);
  EXPECT_EQ(Texture2D::named("jersey_40") != nullptr, true);
  Log::Capture log;
  EXPECT_EQ(Texture2D::named("nope"), nullptr);
  EXPECT_EQ(Texture2D::named("nope"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(RenderersTest, DecodeReadsPngBottomRowFirstAndRejectsGarbage) {
  // RGBA32 means the bytes R, G, B, A in memory order on any machine, which the byte writes below
  // rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  auto* px = static_cast<uint8_t*>(s->pixels);
  const uint8_t top[4] = {255, 0, 0, 255};
  for (int x = 0; x < 2; ++x) std::copy(top, top + 4, px + x * 4);  // row 0 of the image: the top
  // Steps to the second row by pitch, since SDL may pad rows beyond width times four bytes. All
  // bytes 255 make opaque white.
  for (int x = 0; x < 2; ++x) std::fill(px + s->pitch + x * 4, px + s->pitch + x * 4 + 4, uint8_t{255});
  std::vector<uint8_t> png(4096);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  // The 0 keeps the stream open after saving, so that its position can be read as the PNG's
  // length.
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  png.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);

  auto t = Texture2D::decode(png.data(), png.size());
  ASSERT_NE(t, nullptr);
  // Rows are flipped: the image's top row is y = 1 here and its bottom row is y = 0.
  EXPECT_EQ(t->GetPixel(0, 1), Color::red());
  EXPECT_EQ(t->GetPixel(0, 0), Color::white());
  std::string err;
  const char junk[] = "<html>not an image</html>";
  EXPECT_EQ(Texture2D::decode(junk, sizeof junk, &err), nullptr);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(Texture2D::decode(nullptr, 0, &err), nullptr);
}

// Pictures come from files under the asset folder, once per engine; a missing or broken
// file is logged once and reads as null.
TEST_F(RenderersTest, PicturesAreDecodedOncePerEngineAndABadFileIsLoggedOnce) {
  fixtures::TempDir assets;
  // Saving a picture does not create folders, so this one must exist first.
  std::filesystem::create_directories(assets.path() / "tiles");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, (assets.str() + "/tiles/a.png").c_str()), 0);
  SDL_FreeSurface(s);
  {
    // The inner scope closes the stream, so the text is written out before the file is read.
    std::ofstream junk(assets.path() / "tiles" / "junk.png");
    junk << "<html>not an image</html>";
  }
  const char* before = std::getenv("PARTYGAME_ASSETS");
  // Copied because the pointer from getenv may no longer be valid after setenv; before is used
  // later just as a null test.
  const std::string kept = before ? before : "";
  setenv("PARTYGAME_ASSETS", assets.str().c_str(), 1);

  auto a = Texture2D::picture("tiles/a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 3);
  EXPECT_EQ(a->height(), 2);
  EXPECT_EQ(a->GetPixel(2, 1), Color::blue());
  EXPECT_EQ(a->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(Texture2D::picture("tiles/a.png"), a);
  for (const char* bad : {"tiles/missing.png", "tiles/junk.png"}) {
    SCOPED_TRACE(bad);
    Log::Capture log;
    EXPECT_EQ(Texture2D::picture(bad), nullptr);
    EXPECT_EQ(Texture2D::picture(bad), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(bad, LogLevel::Warning));
  }
  // A variable that was not set is removed again rather than left as an empty string.
  if (before) setenv("PARTYGAME_ASSETS", kept.c_str(), 1);
  else unsetenv("PARTYGAME_ASSETS");
}

// ---- registries, bounds, lines ----

TEST_F(RenderersTest, DrawPassSeesOnlyLiveRenderersAndLights) {
  auto& media = engine->module<MediaModule>();
  GameObject* g = make("Lamp");
  auto* r = g->AddComponent<MeshRenderer>();
  auto* l = g->AddComponent<Light>();
  EXPECT_EQ(media.renderers.items(), std::vector<Renderer*>{r});
  EXPECT_EQ(media.lights.items(), std::vector<Light*>{l});
  r->setEnabled(false);
  EXPECT_TRUE(media.renderers.items().empty());
  r->setEnabled(true);
  g->SetActive(false);
  EXPECT_TRUE(media.renderers.items().empty());
  EXPECT_TRUE(media.lights.items().empty());
  // Active again, so that the renderer is back in the list and Destroy has something to remove.
  g->SetActive(true);
  Destroy(g);
  engine->step();
  EXPECT_TRUE(media.renderers.items().empty());
}

TEST_F(RenderersTest, MeshBoundsFollowTheTransform) {
  GameObject* g = make("Box");
  g->transform().setPosition({10, 0, 0});
  g->transform().setLocalScale({2, 1, 1});
  auto* r = g->AddComponent<MeshRenderer>();
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-5);
  EXPECT_NEAR(b.size().x, 2, 1e-5);
  // A quarter turn about y swings the long x side, 2 units, onto z.
  g->transform().setRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(r->bounds().size().z, 2, 1e-4);
}

TEST_F(RenderersTest, LinePositionsInLocalAndWorldSpace) {
  GameObject* g = make("Aim");
  g->transform().setPosition({0, 1, 0});
  auto* line = g->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, {0, 0, 5});
  line->SetPosition(7, {9, 9, 9});  // outside: ignored
  EXPECT_EQ(line->GetPosition(1), (Vector3{0, 0, 5}));
  EXPECT_EQ(line->GetPosition(7), Vector3::zero());
  EXPECT_EQ(line->worldPosition(1), (Vector3{0, 0, 5}));
  line->useWorldSpace = false;
  // Now the stored point is local, so the object's position is added: (0, 0, 5) + (0, 1, 0).
  EXPECT_EQ(line->worldPosition(1), (Vector3{0, 1, 5}));
  line->setPositionCount(0);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace

namespace {

TEST(RecipeLinesTest, HashStartsACommentOnlyAtTheStartOrAfterSpace) {
  auto lines = eng::parseRecipeLines(
      "# a whole-line comment\n"
      "jersey_1 texture color=#ff0000 stripes=#00ff00aa # a note\n"
      "sky texture top=#102030#not-a-comment\n",
      "test.txt");
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_NE(lines[0].get("color"), nullptr);
  EXPECT_EQ(*lines[0].get("color"), "#ff0000");
  EXPECT_EQ(*lines[0].get("stripes"), "#00ff00aa");
  // Just color and stripes: the trailing note adds no parameter.
  EXPECT_EQ(lines[0].params.size(), 2u);
  EXPECT_EQ(*lines[1].get("top"), "#102030#not-a-comment");
  // Six digits leave alpha out, and it becomes 1.
  EXPECT_EQ(eng::parseHexColor(*lines[0].get("color")), eng::Color(1, 0, 0, 1));
}

}  // namespace
