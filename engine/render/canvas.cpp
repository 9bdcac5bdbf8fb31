/*
 * Paints fills, gradients, triangles and blits on the CPU into 32-bit ARGB pixels that the caller
 * owns. `attach` comes first, since it sets the size that the clip is cut to; every primitive then
 * limits its rows and columns to that clip, which is what keeps writes inside the memory. `fill`
 * overwrites, and `gradient` goes through it row by row, while `triangle` and `blit` blend by way
 * of `mix`, `put` or, with SSE2, `blend4`. `scene` only sorts and hands each triangle on to
 * `triangle`. `columns_` and `order_` are scratch that keeps its capacity between calls.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// x / 255, for x up to 255 * 255 (off by at most one, exact at 0 and 255 * 255).
inline uint32_t div255(uint32_t x) { return (x + 255) >> 8; }

// The weights a and 255 - a add up to 255, so no channel can spill into its neighbour. White at
// alpha 128 over black gives (255 * 128 + 255) >> 8 = 128. The result is opaque whatever alpha dst
// had.
inline uint32_t mix(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t ia = 255 - a;
  const uint32_t dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255;
  return 0xff000000u | div255(r * a + dr * ia) << 16 | div255(g * a + dg * ia) << 8 | div255(b * a + db * ia);
}

// A texel tinted, then laid over a pixel.
inline void put(uint32_t& dst, uint32_t texel, uint32_t ta, uint32_t tr, uint32_t tg, uint32_t tb, bool white) {
  uint32_t a = div255((texel >> 24) * ta);
  // `div255` rounds any product above zero up to at least 1, so this is reached only when the
  // texel's or the tint's own alpha is 0.
  if (a == 0) return;
  uint32_t r = (texel >> 16) & 255, g = (texel >> 8) & 255, b = texel & 255;
  // Purely a saving: `div255(r * 255)` gives back r for every byte.
  if (!white) {
    r = div255(r * tr);
    g = div255(g * tg);
    b = div255(b * tb);
  }
  dst = a == 255 ? (0xff000000u | r << 16 | g << 8 | b) : mix(dst, r, g, b, a);
}

#if defined(__SSE2__)
// Four texels tinted and laid over four pixels, in 16-bit lanes: out = (s*a + d*(255-a)) / 255.
inline __m128i blend4(__m128i dst, __m128i src, __m128i tint) {
  // The largest sum, 255 * 255 + 255 = 65280, still fits an unsigned 16-bit lane, so the low half
  // of each product is enough and the shifts must be the logical kind.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  auto half = [&](__m128i s, __m128i d) {
    s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, tint), full), 8);
    // Copies lane 3 of each pixel, its tinted alpha, over all four of its lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    return _mm_srli_epi16(_mm_add_epi16(mixed, full), 8);
  };
  __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
  __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
  // The alpha lanes were blended like colours and mean nothing by now; the OR forces them to 255,
  // as `mix` does.
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xff000000u)));
}
// Arguments run from the highest lane down, so blue lands in lane 0 and alpha in lane 3, the order
// in which `blend4` unpacks a pixel.
inline __m128i tintLanes(uint32_t ta, uint32_t tr, uint32_t tg, uint32_t tb) {
  return _mm_set_epi16(short(ta), short(tr), short(tg), short(tb), short(ta), short(tr), short(tg), short(tb));
}
#endif

// Far beyond any picture; callers keep coordinates inside so pixel numbers fit an int.
constexpr float kFar = 1e6f;
inline float bounded(float v) { return std::clamp(v, -kFar, kFar); }

// The first pixel whose centre lies at or after an edge: ceil(edge - 0.5), without a libm call.
inline int startPixel(float edge) {
  // The cast truncates towards zero, which already is the ceiling for negative values. Edge 2.5
  // gives pixel 2 and edge 2.6 gives 3. Used for both ends of a range, it makes the end exclusive,
  // so rectangles sharing an edge neither overlap nor leave a gap.
  float e = edge - 0.5f;
  int i = static_cast<int>(e);
  return i + (e > float(i) ? 1 : 0);
}

// A value that varies linearly across a triangle: at + dx * (x - x0) + dy * (y - y0).
struct Plane {
  float at = 0, dx = 0, dy = 0;
  float value(float x, float y, Vector2 origin) const { return at + dx * (x - origin.x) + dy * (y - origin.y); }
};

}  // namespace

uint64_t nextImageRevision() {
  static std::atomic<uint64_t> last{0};
  // Counts from 1, so it never returns the 0 that a new `Image` starts with.
  return ++last;
}


void Canvas::attach(uint32_t* pixels, int width, int height, int pitch) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
  // Has to follow the assignments above, as it reads the new width and height.
  resetClip();
}

void Canvas::setClip(int x, int y, int w, int h) {
  clipX0_ = std::clamp(x, 0, width_);
  clipY0_ = std::clamp(y, 0, height_);
  // Uses the unclamped x, so x = -10 with w = 30 leaves columns 0 to 19. A negative w gives an
  // empty clip rather than a reversed one.
  clipX1_ = std::clamp(x + w, clipX0_, width_);
  clipY1_ = std::clamp(y + h, clipY0_, height_);
}

void Canvas::fill(int x, int y, int w, int h, uint32_t color) {
  int x0 = std::max(x, clipX0_), x1 = std::min(x + w, clipX1_);
  int y0 = std::max(y, clipY0_), y1 = std::min(y + h, clipY1_);
  // Also the way out before `attach`, when the clip is empty and `pixels_` is null.
  if (x0 >= x1) return;
  color |= 0xff000000u;
  for (int row = y0; row < y1; ++row) std::fill_n(pixels_ + static_cast<size_t>(row) * pitch_ + x0, x1 - x0, color);
}

void Canvas::gradient(int x, int y, int w, int h, const Color& top, const Color& bottom) {
  // Sampled at row centres: four rows take 0.125, 0.375, 0.625 and 0.875 of the way, and a single
  // row takes the midpoint.
  for (int row = 0; row < h; ++row) fill(x, y + row, w, 1, argb(Color::Lerp(top, bottom, (row + 0.5f) / float(h))));
}

void Canvas::scene(std::vector<SceneTriangle>& tris, const DepthMapping&) {
  order_.resize(tris.size());
  for (uint32_t i = 0; i < tris.size(); ++i) order_[i] = {tris[i].order, tris[i].depth, i};
  // Lower sorting orders first (a floor under what stands on it), then back to front.
  std::sort(order_.begin(), order_.end(), [](const DepthKey& a, const DepthKey& b) {
    if (a.order != b.order) return a.order < b.order;
    // `std::sort` is not stable; the index keeps triangles of equal order and depth in list order,
    // so the picture does not vary.
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const DepthKey& k : order_) {
    const SceneTriangle& t = tris[k.index];
    triangle(t.v[0], t.v[1], t.v[2], t.image);
  }
}

void Canvas::triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c, const Image* image) {
  if (!pixels_) return;
  const Vector2 e1 = b.p - a.p, e2 = c.p - a.p;
  const float area = e1.x * e2.y - e2.x * e1.y;
  // Written as a negation so that NaN is turned away too. The area's sign depends on the winding,
  // and both windings are drawn.
  if (!(std::fabs(area) > 1e-6f) || !std::isfinite(area)) return;
  for (const CanvasVertex* v : {&a, &b, &c})
    if (!(std::fabs(v->p.x) < kFar && std::fabs(v->p.y) < kFar)) return;  // clipped before it gets here
  if (image && (image->width <= 0 || image->height <= 0)) return;
  // Solves for the slopes from the two edges at a; dividing by the signed area cancels the
  // winding. With corners (0,0), (10,0), (0,10) and values 0, 50, 0, dx is 50 * 10 / 100 = 5 and
  // dy is 0.
  auto plane = [&](float v0, float v1, float v2) {
    float d1 = v1 - v0, d2 = v2 - v0;
    return Plane{v0, (d1 * e2.y - d2 * e1.y) / area, (e1.x * d2 - e2.x * d1) / area};
  };
  auto channel = [](uint32_t col, int shift) { return float((col >> shift) & 255); };
  const bool uniform = a.color == b.color && b.color == c.color;
  Plane ch[4];  // a, r, g, b when the colours differ
  if (!uniform)
    for (int i = 0; i < 4; ++i) {
      int s = 24 - 8 * i;
      ch[i] = plane(channel(a.color, s), channel(b.color, s), channel(c.color, s));
    }
  Plane pu, pv;
  if (image) {
    pu = plane(a.uv.x * image->width, b.uv.x * image->width, c.uv.x * image->width);
    pv = plane(a.uv.y * image->height, b.uv.y * image->height, c.uv.y * image->height);
  }

  // Rows from the top vertex down; the span of each row lies between the long edge (top to
  // bottom) and the upper short edge above the middle vertex, the lower one below it.
  const CanvasVertex* v[3] = {&a, &b, &c};
  // Three swaps sort the pointers by y. The corners a, b and c stay as they are, because the
  // planes are anchored at a.
  if (v[1]->p.y < v[0]->p.y) std::swap(v[0], v[1]);
  if (v[2]->p.y < v[1]->p.y) std::swap(v[1], v[2]);
  if (v[1]->p.y < v[0]->p.y) std::swap(v[0], v[1]);
  const Vector2 top = v[0]->p, mid = v[1]->p, bottom = v[2]->p;
  // Cannot divide by zero: corners all at one height have no area and returned above.
  const float longSlope = (bottom.x - top.x) / (bottom.y - top.y);
  const float upperSlope = mid.y > top.y ? (mid.x - top.x) / (mid.y - top.y) : 0;
  const float lowerSlope = bottom.y > mid.y ? (bottom.x - mid.x) / (bottom.y - mid.y) : 0;
  const int y0 = std::max(clipY0_, startPixel(top.y)), y1 = std::min(clipY1_, startPixel(bottom.y));
  // The inner max keeps the clamp's bounds in order when the triangle misses the clip; both loops
  // below then run no rows.
  const int yMid = std::clamp(startPixel(mid.y), y0, std::max(y0, y1));

  const uint32_t ta = a.color >> 24, tr = (a.color >> 16) & 255, tg = (a.color >> 8) & 255, tb = a.color & 255;
  const bool white = tr == 255 && tg == 255 && tb == 255;
  auto span = [&](int y, float xl, float xr) {
    // The long edge may be on either side, so the ends are put in order here.
    if (xl > xr) std::swap(xl, xr);
    const int xs = std::max(clipX0_, startPixel(xl)), xe = std::min(clipX1_, startPixel(xr));
    if (xs >= xe) return;
    uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
    // Planes are evaluated afresh at the first visible pixel's centre in each row, so stepping
    // errors do not build up from row to row.
    const float xc = float(xs) + 0.5f, yc = float(y) + 0.5f;
    if (image) {
      float u = pu.value(xc, yc, a.p), w = pv.value(xc, yc, a.p);
      const int maxX = image->width - 1, maxY = image->height - 1;
      for (int x = xs; x < xe; ++x, u += pu.dx, w += pv.dx) {
        int tx = std::clamp(static_cast<int>(u), 0, maxX), ty = std::clamp(static_cast<int>(w), 0, maxY);
        put(row[x], image->at(tx, ty), ta, tr, tg, tb, white);
      }
    } else if (uniform) {
      if (ta == 255) {
        std::fill(row + xs, row + xe, a.color);
      } else if (ta > 0) {
        for (int x = xs; x < xe; ++x) row[x] = mix(row[x], tr, tg, tb, ta);
      }
    } else {
      float cv[4];
      for (int i = 0; i < 4; ++i) cv[i] = ch[i].value(xc, yc, a.p);
      for (int x = xs; x < xe; ++x) {
        // Stepping can drift slightly outside 0..255, and converting a negative float to unsigned
        // is undefined.
        auto at = [&](int i) { return static_cast<uint32_t>(std::clamp(cv[i], 0.0f, 255.0f)); };
        uint32_t al = at(0);
        if (al > 0) row[x] = mix(row[x], at(1), at(2), at(3), al);
        for (int i = 0; i < 4; ++i) cv[i] += ch[i].dx;
      }
    }
  };
  float longX = top.x + (float(y0) + 0.5f - top.y) * longSlope;
  float shortX = top.x + (float(y0) + 0.5f - top.y) * upperSlope;
  for (int y = y0; y < yMid; ++y, longX += longSlope, shortX += upperSlope) span(y, longX, shortX);
  // The short side starts again from the middle vertex, while `longX` has already advanced to row
  // `yMid`. Heights 0, 3 and 8 put rows 0 to 2 in the first loop and 3 to 7 in this one.
  shortX = mid.x + (float(yMid) + 0.5f - mid.y) * lowerSlope;
  for (int y = yMid; y < y1; ++y, longX += longSlope, shortX += lowerSlope) span(y, longX, shortX);
}

void Canvas::blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
                  uint32_t tint) {
  // The rectangle must run left to right and top to bottom, but u0 > u1 is allowed: the step turns
  // negative and the image is mirrored.
  if (!pixels_ || image.width <= 0 || image.height <= 0 || !(x1 > x0) || !(y1 > y0)) return;
  x0 = bounded(x0), x1 = bounded(x1), y0 = bounded(y0), y1 = bounded(y1);
  const int xs = std::max(clipX0_, startPixel(x0)), xe = std::min(clipX1_, startPixel(x1));
  const int ys = std::max(clipY0_, startPixel(y0)), ye = std::min(clipY1_, startPixel(y1));
  const uint32_t ta = tint >> 24, tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
  // Must precede the divisions below: a rectangle wholly beyond `kFar` is clamped to zero width
  // and leaves here.
  if (xs >= xe || ys >= ye || ta == 0) return;
  const bool white = tr == 255 && tg == 255 && tb == 255;
  // The source column of every pixel across, worked out once for all rows.
  const float stepU = (u1 - u0) * float(image.width) / (x1 - x0);
  const float stepV = (v1 - v0) * float(image.height) / (y1 - y0);
  // Indexed from xs, not from the canvas's left edge. A 4-texel image over 8 pixels has a step of
  // 0.5, giving columns 0, 0, 1, 1, 2, 2, 3, 3.
  columns_.resize(static_cast<size_t>(xe - xs));
  for (int x = xs; x < xe; ++x)
    columns_[static_cast<size_t>(x - xs)] =
        std::clamp(static_cast<int>(u0 * float(image.width) + (float(x) + 0.5f - x0) * stepU), 0, image.width - 1);
  const int* col = columns_.data();
#if defined(__SSE2__)
  const __m128i lanes = tintLanes(ta, tr, tg, tb);
#endif
  for (int y = ys; y < ye; ++y) {
    int ty = std::clamp(static_cast<int>(v0 * float(image.height) + (float(y) + 0.5f - y0) * stepV), 0, image.height - 1);
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(ty) * image.width;
    uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
    int x = xs;
#if defined(__SSE2__)
    for (; x + 4 <= xe; x += 4) {  // four at a time; the rest one by one
      const int* k = col + (x - xs);
      // The highest lane comes first, so `k[0]` ends up under the leftmost pixel.
      __m128i s = _mm_set_epi32(static_cast<int>(src[k[3]]), static_cast<int>(src[k[2]]), static_cast<int>(src[k[1]]),
                                static_cast<int>(src[k[0]]));
      __m128i* d = reinterpret_cast<__m128i*>(row + x);
      // Unaligned load and store, since xs can start at any pixel.
      _mm_storeu_si128(d, blend4(_mm_loadu_si128(d), s, lanes));
    }
#endif
    // Takes the last nought to three pixels, or the whole row without SSE2.
    for (; x < xe; ++x) put(row[x], src[col[x - xs]], ta, tr, tg, tb, white);
  }
}

}  // namespace eng
