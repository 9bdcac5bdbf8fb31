/*
 * Keeps an editable pixel buffer beside an applied copy, samples the editable one, and decodes PNG
 * or JPEG bytes into new textures. SetPixel, SetPixels and Fill change the editable buffer alone;
 * Apply and Resize also renew the applied copy and raise the version, which tells a reader that
 * the pixels may have changed. Decoding checks the size declared in the header before SDL_image
 * sees the bytes, then flips the rows.
 */
#include "engine/media/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/media/media_module.h"

namespace eng {

// ---- pixels ----
Color32 Color32::from(const Color& c) {
  // Clamping first keeps the rounded value within a byte; 0.5 gives 127.5 and rounds to 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Texture2D::Texture2D(int width, int height) { Resize(width, height); }

void Texture2D::Resize(int width, int height) {
  // A side of at least 1 keeps the remainder and the clamp range in wrapX and wrapY valid.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{255, 255, 255, 255});
  // The white pixels are published at once, with no Apply() call needed.
  applied_ = pixels_;
  ++version_;
}

int Texture2D::wrapX(int x) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  int m = x % width_;
  // The remainder takes the sign of x: at width 4, x = -1 gives -1, which becomes column 3.
  return m < 0 ? m + width_ : m;
}
int Texture2D::wrapY(int y) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  int m = y % height_;
  return m < 0 ? m + height_ : m;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads the editable buffer, so edits show here before Apply().
  return pixels_[static_cast<size_t>(wrapY(y)) * width_ + wrapX(x)].toColor();
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Color32::from(c);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half steps. At width 4, u = 0.5 gives fx = 1.5, so x0 = 1 and tx = 0.5:
  // an even mix of columns 1 and 2.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // Point takes the pixel that contains the spot, without the half-pixel shift. Trilinear shares
  // the bilinear path below.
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
  // A list of the wrong length leaves the texture unchanged.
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

std::shared_ptr<Texture2D> Texture2D::picture(std::string_view relativePath) {
  MediaModule* m = currentMedia();
  return m ? m->picture(relativePath) : nullptr;
}

namespace {
uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}
}  // namespace

Texture2D::ImageFormat Texture2D::readImageSize(const void* data, size_t size, int* width, int* height) {
  const auto* b = static_cast<const uint8_t*>(data);
  auto found = [&](ImageFormat f, uint32_t w, uint32_t h) {
    // The outputs are written only on success, and the upper limit keeps the casts to int from
    // overflowing.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return ImageFormat::None;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return f;
  };
  if (!b) return ImageFormat::None;
  // PNG: the signature, then IHDR must come first with width and height.
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover the signature (8), the chunk length (4), its type (4), the width (4) and the
  // height (4).
  if (size >= 24 && std::equal(kPng, kPng + 8, b)) {
    if (bigEndian(b + 8, 4) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return ImageFormat::None;
    return found(ImageFormat::Png, bigEndian(b + 16, 4), bigEndian(b + 20, 4));
  }
  // JPEG: walk the marker segments to the first frame header. Anything the decoder would
  // merely warn about (stray bytes, a scan before the frame) is refused here.
  if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return ImageFormat::None;
  size_t pos = 2;
  while (pos < size) {
    if (b[pos] != 0xFF) return ImageFormat::None;
    while (pos < size && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= size) return ImageFormat::None;
    uint8_t marker = b[pos++];
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return ImageFormat::None;
    if (pos + 2 > size) return ImageFormat::None;
    // The length counts its own two bytes but not the marker, so 2 is the minimum and pos + length
    // is where the next marker should start.
    size_t length = bigEndian(b + pos, 2);
    if (length < 2 || pos + length > size) return ImageFormat::None;
    // C4, C8 and CC fall inside the range but are not frame headers.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Eight bytes hold the length, precision, height, width and component count; height comes
      // before width.
      if (length < 8) return ImageFormat::None;
      return found(ImageFormat::Jpeg, bigEndian(b + pos + 5, 2), bigEndian(b + pos + 3, 2));
    }
    pos += length;
  }
  return ImageFormat::None;
}

std::shared_ptr<Texture2D> Texture2D::decode(const void* data, size_t size, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Texture2D> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!data || size == 0) return fail("empty image data");
  // SDL takes the size as an int, so this check must come before the cast.
  if (size > static_cast<size_t>(INT32_MAX)) return fail("image data too large");
  int w = 0, h = 0;
  ImageFormat format = readImageSize(data, size, &w, &h);
  if (format == ImageFormat::None) return fail("not a PNG or JPEG image");
  // The decoder would allocate the whole declared size up front.
  if (w > kMaxDecodeSide || h > kMaxDecodeSide)
    return fail("it declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(kMaxDecodeSide) + " x " + std::to_string(kMaxDecodeSide));
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return fail("cannot read image data");
  SDL_Surface* loaded = format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The loaders leave the stream open, so it is closed here whether or not loading worked; the
  // caller's bytes are not freed.
  SDL_RWclose(rw);
  if (!loaded) return fail("not a PNG or JPEG image");
  // RGBA32 means the byte order r, g, b, a on any platform, which the copy loop below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail("cannot convert image pixels");
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* base = static_cast<const uint8_t*>(rgba->pixels);
  // Images are stored top row first; textures count rows from the bottom.
  for (int y = 0; y < rgba->h; ++y) {
    // Steps by pitch because a surface row may be padded beyond width * 4 bytes. With height 3, y
    // = 0 reads stored row 2.
    const uint8_t* row = base + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + x * 4;
      tex->pixels_[static_cast<size_t>(y) * tex->width_ + x] = Color32{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // The loop wrote straight to pixels_; without this the applied copy would still be the
  // constructor's white.
  tex->Apply();
  return tex;
}

}  // namespace eng
