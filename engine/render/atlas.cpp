#include "engine/render/atlas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <filesystem>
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

// ---- flags: bands with marks painted over them in order ----
// A mark is "kind:#colour:numbers..." (marks= joins them with '/'). Positions are in the
// flag's -1..1 (x right, y up); radii and widths in half the flag's height, so discs stay round.
struct FlagMark {
  std::string kind;
  Color color;
  std::vector<float> n;
  float at(size_t i) const { return i < n.size() ? n[i] : 0.0f; }
};

std::vector<FlagMark> flagMarks(const RecipeLine& r) {
  std::vector<FlagMark> out;
  const std::string* v = r.get("marks");
  if (!v) return out;
  std::string_view all(*v);
  while (!all.empty()) {
    size_t slash = std::min(all.find('/'), all.size());
    std::string_view one = all.substr(0, slash);
    all = slash < all.size() ? all.substr(slash + 1) : std::string_view();
    FlagMark m;
    int field = 0;
    while (!one.empty()) {
      size_t colon = std::min(one.find(':'), one.size());
      std::string part(one.substr(0, colon));
      one = colon < one.size() ? one.substr(colon + 1) : std::string_view();
      if (field == 0) m.kind = part;
      else if (field == 1) m.color = parseHexColor(part).value_or(Color::white());
      else m.n.push_back(std::strtof(part.c_str(), nullptr));
      ++field;
    }
    if (field >= 2) out.push_back(std::move(m));
  }
  return out;
}

// A five-pointed star of outer radius 1 at the origin, point up.
bool inStar(float x, float y) {
  constexpr float kPi = 3.14159265f, kInner = 0.382f;
  float a = std::atan2(x, y), d = std::hypot(x, y);
  if (d > 1) return false;
  float sector = 2 * kPi / 5, t = std::fmod(std::fabs(a) + sector / 2, sector) - sector / 2;
  // Between a point (radius 1, angle 0) and the notch (kInner, half a sector): inside the line.
  float px = d * std::cos(t), py = d * std::fabs(std::sin(t));
  float nx = kInner * std::cos(sector / 2), ny = kInner * std::sin(sector / 2);
  return (px - 1) * ny - py * (nx - 1) <= 0;
}

// How many numbers each kind takes; four more are a box the mark is kept inside (for a
// cross or a saltire, the box it is drawn across).
size_t markNumbers(const std::string& k) {
  if (k == "saltire" || k == "triangle") return 1;
  if (k == "disc" || k == "star" || k == "cross") return 3;
  if (k == "ring" || k == "crescent" || k == "diamond" || k == "rect") return 4;
  return 5;  // checker
}

bool inMark(const FlagMark& m, float x, float y, float aspect) {
  const size_t own = markNumbers(m.kind);
  if (m.n.size() >= own + 4) {
    float x0 = m.n[own], y0 = m.n[own + 1], x1 = m.n[own + 2], y1 = m.n[own + 3];
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    if (m.kind == "saltire") {  // the box's own diagonals
      float bx = (x - (x0 + x1) / 2) / ((x1 - x0) / 2), by = (y - (y0 + y1) / 2) / ((y1 - y0) / 2);
      float bAspect = (x1 - x0) * aspect / (y1 - y0);
      float len = std::hypot(bAspect, 1.0f), half = (y1 - y0) / 2;
      return std::fabs(bx * bAspect - by * bAspect) / len * half <= m.at(0) ||
             std::fabs(bx * bAspect + by * bAspect) / len * half <= m.at(0);
    }
  }
  const float X = x * aspect, Y = y;  // height units
  auto cx = [&](size_t i) { return m.at(i) * aspect; };
  const std::string& k = m.kind;
  if (k == "disc") return std::hypot(X - cx(0), Y - m.at(1)) <= m.at(2);
  if (k == "ring") {
    float d = std::hypot(X - cx(0), Y - m.at(1));
    return d <= m.at(2) && d >= m.at(3);
  }
  if (k == "crescent")  // a disc less a disc moved right by the fourth number
    return std::hypot(X - cx(0), Y - m.at(1)) <= m.at(2) &&
           std::hypot(X - cx(0) - m.at(3), Y - m.at(1)) > m.at(2) * 0.8f;
  if (k == "star") {
    float r = m.at(2);
    return r > 0 && inStar((X - cx(0)) / r, (Y - m.at(1)) / r);
  }
  if (k == "rect") return x >= m.at(0) && x <= m.at(2) && y >= m.at(1) && y <= m.at(3);
  if (k == "checker") {  // n x n cells of the rect, the colour on every other one
    if (x < m.at(0) || x > m.at(2) || y < m.at(1) || y > m.at(3)) return false;
    float cells = std::max(1.0f, m.at(4));
    int i = static_cast<int>((x - m.at(0)) / (m.at(2) - m.at(0)) * cells);
    int j = static_cast<int>((m.at(3) - y) / (m.at(3) - m.at(1)) * cells);
    return (i + j) % 2 == 0;
  }
  if (k == "cross") return std::fabs(X - cx(0)) <= m.at(2) || std::fabs(Y - m.at(1)) <= m.at(2);
  if (k == "saltire") {  // both corner-to-corner diagonals
    float len = std::hypot(aspect, 1.0f);
    return std::fabs(X - Y * aspect) / len <= m.at(0) || std::fabs(X + Y * aspect) / len <= m.at(0);
  }
  if (k == "triangle") return x + 1 <= m.at(0) * (1 - std::fabs(y));  // from the hoist
  if (k == "diamond") return std::fabs(x - m.at(0)) / m.at(2) + std::fabs(y - m.at(1)) / m.at(3) <= 1;
  return false;
}

// ---- shaded objects: lit from the upper left, a shine where the light reflects ----
struct Light {
  float x = -0.45f, y = 0.55f, z = 0.7f;
};
Color lit(Color base, float nx, float ny, float nz, float shine) {
  const Light l;
  float len = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  float diffuse = std::max(0.0f, (nx * l.x + ny * l.y + nz * l.z) / len);
  float k = 0.38f + 0.62f * diffuse;
  // The reflection of the light towards a viewer on +z.
  float h = std::max(0.0f, (nx * l.x + ny * l.y + (nz) * (l.z + len)) / std::sqrt(l.x * l.x + l.y * l.y + (l.z + len) * (l.z + len)));
  float spec = shine * std::pow(h, 40.0f);
  return Color{std::min(1.0f, base.r * k + spec), std::min(1.0f, base.g * k + spec), std::min(1.0f, base.b * k + spec), base.a};
}

// The faces of a ball: its 12 pentagons at the corners of an icosahedron, its 20 hexagons
// over the icosahedron's faces; a point belongs to the nearest centre.
struct BallFaces {
  std::vector<std::array<float, 3>> centres;  // pentagons first
};
const BallFaces& ballFaces() {
  static const BallFaces f = [] {
    const float g = 1.618034f, n = std::sqrt(1 + g * g);
    BallFaces out;
    for (float a : {-1.0f, 1.0f})
      for (float b : {-g, g}) {
        out.centres.push_back({0, a / n, b / n});
        out.centres.push_back({a / n, b / n, 0});
        out.centres.push_back({b / n, 0, a / n});
      }
    auto dot = [](const std::array<float, 3>& u, const std::array<float, 3>& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    for (size_t i = 0; i < 12; ++i)
      for (size_t j = i + 1; j < 12; ++j)
        for (size_t k = j + 1; k < 12; ++k) {
          const auto &u = out.centres[i], &v = out.centres[j], &w = out.centres[k];
          if (dot(u, v) < 0.4f || dot(v, w) < 0.4f || dot(u, w) < 0.4f) continue;  // not a face
          std::array<float, 3> c{u[0] + v[0] + w[0], u[1] + v[1] + w[1], u[2] + v[2] + w[2]};
          float l = std::sqrt(dot(c, c));
          out.centres.push_back({c[0] / l, c[1] / l, c[2] / l});
        }
    return out;
  }();
  return f;
}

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
  if (s == "flag") {
    std::vector<Color> cs = colourList(r);
    bool horizontal = r.number("horizontal", 0) != 0;
    std::vector<FlagMark> marks = flagMarks(r);
    return [cs, horizontal, marks, aspect](float x, float y) {
      float t = horizontal ? (1 - y) * 0.5f : (x + 1) * 0.5f;
      Color c = cs[std::min(cs.size() - 1, static_cast<size_t>(std::max(0.0f, t) * float(cs.size())))];
      for (const FlagMark& m : marks)
        if (inMark(m, x, y, aspect)) c = m.color;
      return c;
    };
  }
  if (s == "sphere" || s == "ball") {
    // A lit ball: `color` its face, for "ball" `b` the patches turned by `turn` degrees.
    Color patch = r.color("b", Color::FromBytes(30, 30, 34));
    float turn = r.number("turn", 20) * 3.14159265f / 180;
    bool patches = s == "ball";
    return [c, none, patch, turn, patches](float x, float y) {
      float d2 = x * x + y * y;
      if (d2 > 1) return none;
      float z = std::sqrt(1 - d2);
      Color base = c;
      if (patches) {
        // The point turned about y and x, then near a patch centre: a dark pentagon-ish spot.
        float cy = std::cos(turn), sy = std::sin(turn);
        float px = x * cy + z * sy, pz = -x * sy + z * cy;
        float py = y * cy - pz * sy, qz = y * sy + pz * cy;
        const auto& centres = ballFaces().centres;
        float best = -2, second = -2;
        size_t nearest = 0;
        for (size_t i = 0; i < centres.size(); ++i) {
          float d = px * centres[i][0] + py * centres[i][1] + qz * centres[i][2];
          if (d > best) {
            second = best;
            best = d;
            nearest = i;
          } else if (d > second) second = d;
        }
        if (nearest < 12) base = patch;
        else if (best - second < 0.012f) base = Color{base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, base.a};  // a seam
      }
      return lit(base, x, y, z, 0.55f);
    };
  }
  if (s == "trophy") {
    // A cup on a stem and a foot, lit as a turned metal body; `color` the metal.
    return [c, none](float x, float y) {
      float half;  // the body's half width at this height (y up, -1 foot .. 1 rim)
      bool handle = false;
      if (y < -0.82f) half = 0.62f;                        // foot
      else if (y < -0.72f) half = 0.42f;                   // foot's top
      else if (y < -0.2f) half = 0.12f + 0.05f * (-0.2f - y);  // stem
      else if (y <= 0.95f) {
        float t = (y + 0.2f) / 1.15f;  // 0 at the bowl's foot, 1 at its rim
        half = 0.16f + 0.52f * std::sqrt(std::max(0.0f, t));
        // The handles: rings out on both sides of the bowl.
        float hx = std::fabs(x) - 0.7f, hy = y - 0.45f;
        float hd = std::hypot(hx / 0.85f, hy);
        handle = hd <= 0.27f && hd >= 0.15f && std::fabs(x) > 0.55f;
      } else return none;
      if (std::fabs(x) > half && !handle) return none;
      float nx = handle ? std::clamp((std::fabs(x) - 0.7f) / 0.27f, -1.0f, 1.0f) * (x < 0 ? -1.0f : 1.0f)
                        : std::clamp(x / half, -1.0f, 1.0f);
      float nz = std::sqrt(std::max(0.0f, 1 - nx * nx));
      Color o = lit(c, nx, 0.15f, nz, 0.9f);
      if (!handle && y > 0.86f) o = lit(c, nx * 0.5f, 0.8f, 0.3f, 0.3f);  // the rim's top
      return o;
    };
  }
  if (s == "bag") {
    // A tied sack: a round body, a neck and a tie; `color` the cloth, `b` the tie.
    Color tie = r.color("b", Color::FromBytes(240, 200, 60));
    return [c, none, tie](float x, float y) {
      // Body: a disc low in the picture, a little wider than tall.
      float bx = x / 0.9f, by = (y + 0.22f) / 0.76f;
      float body = bx * bx + by * by;
      if (body <= 1) {
        float z = std::sqrt(1 - body);
        return lit(c, bx, by, z, 0.25f);
      }
      // The tie across the neck, then the gathered top flaring out.
      if (y > 0.5f && y < 0.64f && std::fabs(x) < 0.3f) return lit(tie, 0, (y - 0.57f) / 0.07f, 0.6f, 0.6f);
      if (y >= 0.5f && y <= 0.98f) {
        float half = 0.2f + 0.35f * (y - 0.5f) / 0.48f;
        if (std::fabs(x) <= half) return lit(c, x / half * 0.8f, 0.3f, 0.5f, 0.15f);
      }
      return none;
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
  std::vector<Color> rows;
  paintShape(shade, w, h, out, rows);
}

void paintShape(const AtlasShader& shade, int w, int h, std::vector<uint32_t>& out, std::vector<Color>& rows) {
  out.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
  if (w <= 0 || h <= 0) return;
  // The shape at the pixel corners, two rows at a time (y up from the bottom edge): a pixel
  // whose four corners agree is taken as that colour, the rest get the 4x4 samples.
  rows.resize(2 * (static_cast<size_t>(w) + 1));
  Color* below = rows.data();
  Color* above = below + w + 1;
  auto corners = [&](int cy, Color* row) {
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

void SpriteAtlases::loadEvery() {
  everyLoaded_ = true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".txt") load(entry.path().stem().string());
}

const AtlasSprite& SpriteAtlases::sprite(std::string_view atlasName, std::string_view name) {
  if (!everyLoaded_) loadEvery();
  Atlas& atlas = load(atlasName);
  if (auto it = atlas.sprites.find(name); it != atlas.sprites.end()) return it->second;
  Log::warning("sprite '" + std::string(name) + "' is not in atlas '" +
               std::string(atlasName.empty() ? "default" : atlasName) + "'; it shows as a plain square");
  return atlas.sprites[std::string(name)] = standIn_;
}

void SpriteAtlases::eachTexture(const std::function<void(const std::shared_ptr<Texture2D>&)>& visit) {
  if (!everyLoaded_) loadEvery();
  for (auto& [atlasName, atlas] : atlases_)
    for (auto& [name, s] : atlas.sprites)
      if (s.found) visit(s.texture);
}

std::vector<std::string> SpriteAtlases::names(std::string_view atlasName) {
  std::vector<std::string> out;
  for (auto& [n, s] : load(atlasName).sprites)
    if (s.found) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
