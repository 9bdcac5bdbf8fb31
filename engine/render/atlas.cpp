#include "engine/render/atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/media/assets.h"

namespace eng {
namespace {

std::vector<Color> colourList(const RecipeLine& r) {
  std::vector<Color> out;
  const std::string* v = r.get("colors");
  if (!v) return {Color::white()};
  size_t start = 0;
  while (start <= v->size()) {
    size_t comma = std::min(v->find(',', start), v->size());
    if (auto c = parseHexColor(std::string_view(*v).substr(start, comma - start))) out.push_back(*c);
    start = comma + 1;
  }
  if (out.empty()) out.push_back(Color::white());
  return out;
}

using Shader = AtlasShader;

Shader shaderFor(const RecipeLine& r, float aspect) {
  const Color c = r.color("color", r.color("a", Color::white()));
  const Color none = Color::clear();
  const std::string& s = r.kind;
  if (s == "rect") return [c](float, float) { return c; };
  if (s == "rounded") {
    float radius = std::clamp(r.number("radius", 0.25f), 0.0f, 1.0f);
    return [c, none, radius, aspect](float x, float y) {
      // Distance outside a box shrunk by the radius, in units of the shorter side.
      float sx = aspect >= 1 ? aspect : 1, sy = aspect >= 1 ? 1 : 1 / aspect;
      float qx = std::fabs(x) * sx - (sx - radius * 2), qy = std::fabs(y) * sy - (sy - radius * 2);
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      return d <= radius * 2 ? c : none;
    };
  }
  if (s == "disc" || s == "ring") {
    float inner = s == "ring" ? r.number("inner", 0.6f) : 0.0f;
    return [c, none, inner](float x, float y) {
      float d = std::sqrt(x * x + y * y);
      return d <= 1 && d >= inner ? c : none;
    };
  }
  if (s == "soft") {
    return [c](float x, float y) {
      float d = std::sqrt(x * x + y * y);
      Color o = c;
      o.a *= std::clamp(1 - d, 0.0f, 1.0f);
      return o;
    };
  }
  if (s == "triangle") {
    const std::string* dir = r.get("dir");
    int turn = !dir ? 0 : *dir == "right" ? 1 : *dir == "down" ? 2 : *dir == "left" ? 3 : 0;
    return [c, none, turn](float x, float y) {
      for (int i = 0; i < turn; ++i) {  // a quarter turn anticlockwise brings a right point up
        float t = x;
        x = -y;
        y = t;
      }
      float half = (1 - y) * 0.5f;  // half width at this height: 1 at the base, 0 at the tip
      return std::fabs(x) <= half ? c : none;
    };
  }
  if (s == "bands") {
    std::vector<Color> cs = colourList(r);
    bool horizontal = r.number("horizontal", 0) != 0;
    return [cs, horizontal](float x, float y) {
      float t = horizontal ? (1 - y) * 0.5f : (x + 1) * 0.5f;
      size_t i = std::min(cs.size() - 1, static_cast<size_t>(std::max(0.0f, t) * float(cs.size())));
      return cs[i];
    };
  }
  if (s == "coin") {
    Color rim = r.color("a", Color::FromBytes(0xd9, 0x9a, 0x1e)), face = r.color("b", Color::FromBytes(0xff, 0xd5, 0x4a));
    float squash = std::clamp(r.number("squash", 1), 0.05f, 1.0f);
    return [rim, face, none, squash](float x, float y) {
      float d = std::sqrt(x * x / (squash * squash) + y * y);
      return d > 1 ? none : d > 0.78f ? rim : face;
    };
  }
  return nullptr;
}

// Shapes whose edges all run along the pixel grid need no painting at another size.
bool upright(const std::string& kind) { return kind == "rect" || kind == "bands"; }

uint32_t packed(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

void paintShape(const AtlasShader& shade, int w, int h, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
  if (w <= 0 || h <= 0) return;
  // The shape at the pixel corners, two rows at a time (y up from the bottom edge): a pixel
  // whose four corners agree is taken as that colour, the rest get the 4x4 samples.
  std::vector<Color> below(static_cast<size_t>(w) + 1), above(below.size());
  auto corners = [&](int cy, std::vector<Color>& row) {
    for (int cx = 0; cx <= w; ++cx) row[static_cast<size_t>(cx)] = shade(float(cx) / w * 2 - 1, float(cy) / h * 2 - 1);
  };
  auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  corners(0, below);
  for (int py = 0; py < h; ++py) {
    corners(py + 1, above);
    uint32_t* row = out.data() + static_cast<size_t>(h - 1 - py) * w;
    for (int px = 0; px < w; ++px) {
      const Color& c = below[static_cast<size_t>(px)];
      if (same(c, below[static_cast<size_t>(px) + 1]) && same(c, above[static_cast<size_t>(px)]) &&
          same(c, above[static_cast<size_t>(px) + 1])) {
        row[px] = c.a > 0 ? packed(c) : 0;
        continue;
      }
      Color sum = Color::clear();
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float x = (px + (sx + 0.5f) / 4) / w * 2 - 1, y = (py + (sy + 0.5f) / 4) / h * 2 - 1;
          Color s = shade(x, y);
          sum = sum + Color{s.r * s.a, s.g * s.a, s.b * s.a, s.a};
        }
      row[px] = sum.a > 0 ? packed(Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16}) : 0;
    }
    std::swap(below, above);
  }
}

SpriteAtlases::SpriteAtlases(std::string folder) : folder_(std::move(folder)) {
  standIn_.texture = std::make_shared<Texture2D>(4, 4);
  standIn_.texture->name = "stand-in";
  standIn_.found = false;
}

SpriteAtlases::Atlas& SpriteAtlases::load(std::string_view atlasName) {
  std::string_view key = atlasName.empty() ? std::string_view("default") : atlasName;
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second;
  Atlas& atlas = atlases_[std::string(key)];
  std::string file = folder_ + "/" + std::string(key) + ".txt", text;
  if (!readTextFile(file, text)) {
    Log::warning("sprite atlas " + file + " cannot be read; its sprites show as plain squares");
    return atlas;
  }
  std::vector<uint32_t> painted;
  for (const RecipeLine& r : parseRecipeLines(text, file)) {
    int w = std::clamp(static_cast<int>(r.number("w", 64)), 1, 1024);
    int h = std::clamp(static_cast<int>(r.number("h", static_cast<float>(w))), 1, 1024);
    Shader shade = shaderFor(r, float(w) / float(h));
    if (!shade) {
      Log::warning(file + ":" + std::to_string(r.line) + ": unknown shape '" + r.kind + "', line skipped");
      continue;
    }
    AtlasSprite sprite;
    sprite.texture = std::make_shared<Texture2D>(w, h);
    sprite.texture->name = r.name;
    sprite.texture->wrapMode = TextureWrapMode::Clamp;
    sprite.border = std::clamp(static_cast<int>(r.number("border", 0)), 0, std::min(w, h) / 2);
    paintShape(shade, w, h, painted);
    for (int y = 0; y < h; ++y)  // texture rows run from the bottom
      for (int x = 0; x < w; ++x) {
        uint32_t p = painted[static_cast<size_t>(h - 1 - y) * w + x];
        sprite.texture->SetPixel(x, y, Color::FromBytes((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24));
      }
    sprite.texture->Apply();
    if (!upright(r.kind)) sprite.shape = std::make_shared<const AtlasShader>(std::move(shade));
    atlas.sprites[r.name] = std::move(sprite);
  }
  return atlas;
}

const AtlasSprite& SpriteAtlases::sprite(std::string_view atlasName, std::string_view name) {
  Atlas& atlas = load(atlasName);
  if (auto it = atlas.sprites.find(name); it != atlas.sprites.end()) return it->second;
  Log::warning("sprite '" + std::string(name) + "' is not in atlas '" +
               std::string(atlasName.empty() ? "default" : atlasName) + "'; it shows as a plain square");
  return atlas.sprites[std::string(name)] = standIn_;
}

std::vector<std::string> SpriteAtlases::names(std::string_view atlasName) {
  std::vector<std::string> out;
  for (auto& [n, s] : load(atlasName).sprites)
    if (s.found) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
