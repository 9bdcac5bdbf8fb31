#include "engine/media/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/media/media_module.h"

namespace eng {

// ---- pixels ----
Color32 Color32::from(const Color& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Texture2D::Texture2D(int width, int height) { Resize(width, height); }

void Texture2D::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{255, 255, 255, 255});
  applied_ = pixels_;
  ++version_;
}

int Texture2D::wrapX(int x) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  int m = x % width_;
  return m < 0 ? m + width_ : m;
}
int Texture2D::wrapY(int y) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  int m = y % height_;
  return m < 0 ? m + height_ : m;
}

Color Texture2D::GetPixel(int x, int y) const {
  return pixels_[static_cast<size_t>(wrapY(y)) * width_ + wrapX(x)].toColor();
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Color32::from(c);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  if (filterMode == FilterMode::Point)
    return GetPixel(static_cast<int>(std::floor(u * width_)), static_cast<int>(std::floor(v * height_)));
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (const Color32& p : pixels_) out.push_back(p.toColor());
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != pixels_.size()) return;
  for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32::from(pixels[i]);
}

void Texture2D::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), Color32::from(c)); }

void Texture2D::Apply() {
  applied_ = pixels_;
  ++version_;
}

// ---- by name and from bytes ----
std::shared_ptr<Texture2D> Texture2D::named(std::string_view name) {
  MediaModule* m = currentMedia();
  return m ? m->texture(name) : nullptr;
}

std::shared_ptr<Texture2D> Texture2D::decode(const void* data, size_t size, std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<Texture2D> {
    if (error) *error = why;
    return nullptr;
  };
  if (!data || size == 0) return fail("empty image data");
  if (size > static_cast<size_t>(INT32_MAX)) return fail("image data too large");
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return fail("cannot read image data");
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return fail("not a PNG or JPEG image");
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail("cannot convert image pixels");
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* base = static_cast<const uint8_t*>(rgba->pixels);
  // Images are stored top row first; textures count rows from the bottom.
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = base + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + x * 4;
      tex->pixels_[static_cast<size_t>(y) * tex->width_ + x] = Color32{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->Apply();
  return tex;
}

}  // namespace eng
