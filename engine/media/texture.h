// Textures: RGBA pixels made at run time or from a named recipe in assets/textures, with
// wrap and filter modes; Apply() publishes the edited pixels to the renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- sampling modes ----
enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

// ---- one pixel as stored ----
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 from(const Color& c);
  Color toColor() const { return Color::FromBytes(r, g, b, a); }
};

// ---- the texture ----
class Texture2D {
 public:
  // A width x height texture filled with opaque white. Sizes below 1 become 1.
  Texture2D(int width, int height);

  // A texture made from its recipe in assets/textures, shared per engine; null (logged
  // once per name) when no recipe has that name.
  static std::shared_ptr<Texture2D> named(std::string_view name);
  // A PNG or JPEG file under assets/ ("tiles/Sumos.png"), decoded once and shared per
  // engine, clamped; null (logged once per file) when it cannot be read or decoded.
  static std::shared_ptr<Texture2D> picture(std::string_view relativePath);
  // Decodes PNG or JPEG bytes; null with a reason in error when they are not one, or when
  // the header declares more than kMaxDecodeSide pixels on a side (refused before decoding).
  static std::shared_ptr<Texture2D> decode(const void* data, size_t size, std::string* error = nullptr);
  static constexpr int kMaxDecodeSide = 4096;
  enum class ImageFormat { None, Png, Jpeg };
  // The format and size a PNG or JPEG declares in its header, read without decoding;
  // None for anything else (including a header cut short).
  static ImageFormat readImageSize(const void* data, size_t size, int* width, int* height);

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }

  // ---- pixels (x to the right, y up from the bottom row) ----
  // Out-of-range coordinates follow the wrap mode.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);        // out of range: ignored
  // u, v in [0, 1] across the texture, sampled with the filter and wrap modes.
  Color GetPixelBilinear(float u, float v) const;
  std::vector<Color> GetPixels() const;        // row by row from the bottom
  void SetPixels(const std::vector<Color>& pixels);  // must hold width*height entries
  void Fill(Color c);
  void Resize(int width, int height);          // contents become white

  // ---- publishing ----
  // Copies the edited pixels to what renderers draw and bumps the version.
  void Apply();
  const std::vector<Color32>& appliedPixels() const { return applied_; }
  uint64_t version() const { return version_; }

 private:
  int wrapX(int x) const;
  int wrapY(int y) const;
  int width_ = 1, height_ = 1;
  std::vector<Color32> pixels_, applied_;
  uint64_t version_ = 1;
};

}  // namespace eng
