// Sprite atlases of generated shapes: assets/atlas/<atlas>.txt lists one sprite a line,
// `name shape key=value ...`, painted into a texture when first asked for. Most sprites are
// white so the widget's colour tints them. Shapes with round or slanted edges can be painted
// again at the size they are drawn, so their edges stay smooth at any size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/media/texture.h"

namespace eng {

// ---- one sprite ----
// The colour a shape gives at (x, y) in -1..1 across the sprite (y up); alpha 0 outside.
using AtlasShader = std::function<Color(float x, float y)>;

struct AtlasSprite {
  std::shared_ptr<Texture2D> texture;
  int border = 0;      // pixels kept unstretched at each edge of a sliced sprite
  bool found = true;   // false: the name is in no atlas and this is the plain stand-in
  // Set for shapes whose edges are not upright lines (all but rect and bands): the draw
  // pass paints them anew at the size they cover on the screen.
  std::shared_ptr<const AtlasShader> shape;
};

// ---- painting ----
// A shape painted into width x height pixels, rows from the top, ARGB (alpha not
// premultiplied), with 4x4 samples in every pixel the shape's edge crosses.
void paintShape(const AtlasShader& shade, int width, int height, std::vector<uint32_t>& argbOut);
// The same with the two rows of corners it works through in `rows`, which keeps its capacity
// for the next shape.
void paintShape(const AtlasShader& shade, int width, int height, std::vector<uint32_t>& argbOut,
                std::vector<Color>& rows);

// ---- the atlases ----
class SpriteAtlases {
 public:
  // Shapes: rect, rounded (radius), disc, ring (inner), triangle (dir), bands (colors, a
  // comma list; horizontal=1 stacks them), coin (a rim, b face, squash), soft (a glow),
  // flag (bands, then marks=kind:#colour:numbers/... painted over them: disc, ring,
  // crescent, star, rect, checker, cross, saltire, triangle, diamond), and lit objects:
  // sphere, ball (b patches, turn), trophy, bag (b the tie).
  // Keys w h (pixels, default 64), color, border. Lines that do not parse are logged with
  // file and line and skipped.
  explicit SpriteAtlases(std::string folder);

  // The sprite of that name in that atlas ("" is "default"). A name that is not there gives
  // a plain white square, logged once per atlas and name.
  const AtlasSprite& sprite(std::string_view atlas, std::string_view name);
  // Every sprite name of an atlas (for scene lints).
  std::vector<std::string> names(std::string_view atlas);
  // The texture of every sprite of every atlas in the folder (stand-ins left out), so a
  // renderer can make what it draws from them while the atlases load.
  void eachTexture(const std::function<void(const std::shared_ptr<Texture2D>&)>& visit);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V> using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;
  struct Atlas {
    Map<AtlasSprite> sprites;  // missing names join as stand-ins once reported
  };
  Atlas& load(std::string_view atlas);
  // All of the folder's atlases at the first sprite asked for, so a widget that first shows
  // in the middle of a match does not parse and paint its atlas inside that frame.
  void loadEvery();

  std::string folder_;
  Map<Atlas> atlases_;
  AtlasSprite standIn_;
  bool everyLoaded_ = false;
};

}  // namespace eng
