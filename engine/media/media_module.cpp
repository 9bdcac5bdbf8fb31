/*
 * Steps animators and particle systems each frame and builds textures on demand. Named textures
 * are painted from text recipes, which are read on the first request that needs them; pictures are
 * decoded from files. Both are cached by name and handed out as shared pointers, so callers asking
 * for the same name get the same object, and changes to it show everywhere.
 */
#include "engine/media/media_module.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/media/animator.h"
#include "engine/media/assets.h"
#include "engine/media/particles.h"

namespace eng {

// A parsed line with the file it came from, kept so that warnings can point to it.
struct MediaModule::Recipe {
  RecipeLine line;
  std::string file;
};

MediaModule::MediaModule(Engine& engine) : engine_(engine) {}
// Defined here because destroying the recipe list needs the full Recipe type, which the header
// only declares.
MediaModule::~MediaModule() = default;

MediaModule* currentMedia(bool create) {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  return create ? &e->module<MediaModule>() : e->findModule<MediaModule>();
}

// ---- per frame: animators, then particles, over snapshots (handlers may disable) ----
void MediaModule::onUpdate() {
  float dt = static_cast<float>(engine_.time().deltaTime);
  animatorSnapshot_.assign(animators.items().begin(), animators.items().end());
  for (Animator* a : animatorSnapshot_) {
    // An earlier handler may have removed this animator, or destroyed it, so the pointer is only
    // compared until it is found in the live list. Animators that join during the pass wait for
    // the next frame.
    if (std::find(animators.items().begin(), animators.items().end(), a) == animators.items().end()) continue;
    engine_.guarded(a, "pose driver", [&] { a->drive(dt); });
  }
  particleSnapshot_.assign(particleSystems.items().begin(), particleSystems.items().end());
  for (ParticleSystem* p : particleSnapshot_) {
    if (std::find(particleSystems.items().begin(), particleSystems.items().end(), p) == particleSystems.items().end())
      continue;
    p->simulate(dt);
  }
}

// ---- texture recipes ----
namespace {

// Paints one recipe; false for an unknown kind.
bool paint(Texture2D& t, const RecipeLine& r) {
  const int w = t.width(), h = t.height();
  const Color a = r.color("a", r.color("color", Color::white()));
  const Color b = r.color("b", Color::black());
  if (r.kind == "solid") {
    t.Fill(a);
  } else if (r.kind == "gradient") {
    // Row 0 gets a and the last row b; a single row is all a, which avoids dividing by zero.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t.SetPixel(x, y, Color::Lerp(a, b, h > 1 ? float(y) / float(h - 1) : 0));
  } else if (r.kind == "checker") {
    // At least 1, as the cell size is a divisor. With 8, pixel (8, 0) gives 1 + 0, odd, so b.
    int cell = std::max(1, static_cast<int>(r.number("cell", 8)));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t.SetPixel(x, y, ((x / cell + y / cell) & 1) ? b : a);
  } else if (r.kind == "stripes") {
    int count = std::max(1, static_cast<int>(r.number("count", 4)));
    bool across = r.number("horizontal", 0) != 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Each count is a pair of bands: 4 across 64 pixels makes 8 bands of 8 pixels, so x = 8
        // falls in band 1 and gets b.
        int band = across ? y * count * 2 / h : x * count * 2 / w;
        t.SetPixel(x, y, (band & 1) ? b : a);
      }
  } else if (r.kind == "disc" || r.kind == "ring") {
    Color bg = r.color("background", Color::clear());
    float inner = r.kind == "ring" ? r.number("inner", 0.6f) : 0.0f;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Pixel centres are mapped to -1..1 on both axes, so the shape touches the edges and
        // becomes an ellipse when w and h differ. "inner" is thus a fraction of the radius.
        float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        t.SetPixel(x, y, d <= 1 && d >= inner ? a : bg);
      }
  } else if (r.kind == "frame") {
    int border = std::max(1, static_cast<int>(r.number("border", 4)));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t.SetPixel(x, y, (x < border || y < border || x >= w - border || y >= h - border) ? b : a);
  } else {
    return false;
  }
  return true;
}
}  // namespace

void MediaModule::loadRecipes() {
  // Set before reading, so files that fail are not tried again on every request.
  recipesLoaded_ = true;
  for (const std::string& file : listFiles(assetPath("textures"), ".txt")) {
    std::string text;
    if (!readTextFile(file, text)) {
      Log::warning("cannot read texture recipes " + file);
      continue;
    }
    for (RecipeLine& r : parseRecipeLines(text, file)) recipes_.push_back(std::make_unique<Recipe>(Recipe{std::move(r), file}));
  }
}

std::vector<std::string> MediaModule::textureNames() {
  if (!recipesLoaded_) loadRecipes();
  std::vector<std::string> out;
  for (auto& r : recipes_) out.push_back(r->line.name);
  return out;
}

std::shared_ptr<Texture2D> MediaModule::texture(std::string_view name) {
  if (auto it = textures_.find(std::string(name)); it != textures_.end()) return it->second;
  if (!recipesLoaded_) loadRecipes();
  // When recipes share a name, the first one loaded wins.
  for (auto& rp : recipes_) {
    const RecipeLine& r = rp->line;
    if (r.name != name) continue;
    auto t = std::make_shared<Texture2D>(static_cast<int>(r.number("w", 64)), static_cast<int>(r.number("h", 64)));
    t->name = r.name;
    t->wrapMode = r.number("clamp", 0) != 0 ? TextureWrapMode::Clamp : TextureWrapMode::Repeat;
    t->filterMode = r.number("point", 0) != 0 ? FilterMode::Point : FilterMode::Bilinear;
    // An unknown kind still yields a texture, which is cached below, so the warning comes once.
    if (!paint(*t, r))
      Log::warning(rp->file + ":" + std::to_string(r.line) + ": unknown texture kind '" + r.kind + "'");
    t->Apply();
    textures_.emplace(r.name, t);
    return t;
  }
  // insert() reports true only for a new name, which limits the warning to one per name.
  if (missing_.insert(std::string(name)).second) Log::warning("no texture named '" + std::string(name) + "'");
  return nullptr;
}

std::shared_ptr<Texture2D> MediaModule::picture(std::string_view relativePath) {
  if (auto it = pictures_.find(std::string(relativePath)); it != pictures_.end()) return it->second;
  std::string path = assetPath(relativePath), bytes, why;
  std::shared_ptr<Texture2D> t;
  if (!readTextFile(path, bytes)) why = "the file cannot be read";
  else t = Texture2D::decode(bytes.data(), bytes.size(), &why);
  if (t) {
    t->name = std::string(relativePath);
    t->wrapMode = TextureWrapMode::Clamp;
  } else {
    Log::warning("no picture " + path + ": " + why);
  }
  // Failures are stored as null too, so a bad file is neither read nor logged again.
  pictures_.emplace(std::string(relativePath), t);
  return t;
}

}  // namespace eng
