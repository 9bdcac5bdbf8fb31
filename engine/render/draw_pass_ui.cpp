#include "engine/render/draw_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/atlas.h"
#include "engine/render/fonts.h"
#include "engine/ui/controls.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/letterbox.h"

namespace eng {

// ---- UI ----

void DrawPass::drawRoot(UIRoot& root, const Letterbox& lb, int fromDepth, int toDepth) {
  root.collectVisible(items_);
  const float ppu = lb.scale;
  for (const UIRoot::DrawItem& it : items_) {
    if (it.panelDepth < fromDepth || (it.panelDepth >= toDepth && toDepth != std::numeric_limits<int>::max())) continue;
    ++stats_.widgets;
    Vector2 bl = uiToWindow(lb, it.corners[0]), tl = uiToWindow(lb, it.corners[1]), br = uiToWindow(lb, it.corners[3]);
    Quad q{bl, br - bl, tl - bl};
    Color c = it.widget->color;
    c.a = it.alpha;
    switch (it.widget->kind()) {
      case UIWidgetKind::Label: drawLabel(static_cast<const UILabel&>(*it.widget), q, it.alpha, ppu); break;
      case UIWidgetKind::Sprite: drawSprite(static_cast<const UISprite&>(*it.widget), q, argb(c)); break;
      case UIWidgetKind::Texture: {
        auto& w = static_cast<const UITexture&>(*it.widget);
        if (const Image* image = imageFor(w.mainTexture)) {
          Rect uv = w.uvRect;
          quad(q, 0, 0, 1, 1, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, argb(c), *image, kAllSides);
        }
        break;
      }
      case UIWidgetKind::FloatingText:
        drawFloatingText(static_cast<const FloatingText&>(*it.widget), q, it.alpha, ppu);
        break;
    }
  }
}

void DrawPass::quad(const Quad& q, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1, float tv1,
                    uint32_t color, const Image& image, uint8_t outline) {
  // Upright rectangles are blitted; turned or mirrored ones go as triangles.
  if (std::fabs(q.ax.y) < 1e-3f && std::fabs(q.ay.x) < 1e-3f && q.ax.x > 0 && q.ay.y < 0) {
    Vector2 topLeft = q.at(u0, v1), bottomRight = q.at(u1, v0);
    canvas_->blit(image, tu0, 1 - tv1, tu1, 1 - tv0, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, color);
    return;
  }
  // A turned outline would be a staircase: its sides fade out across the pixel their edge
  // runs through (half a pixel in, half out), as much as the edge covers it.
  const float lx = q.ax.magnitude(), ly = q.ay.magnitude();
  const float du = lx > 0 ? 0.5f / lx : 0, dv = ly > 0 ? 0.5f / ly : 0;
  const float hu = (u1 - u0) * 0.5f, hv = (v1 - v0) * 0.5f;
  auto by = [&](uint8_t side, float d) { return (outline & side) ? d : 0.0f; };
  const float iu0 = u0 + by(kLeft, std::min(du, hu)), iu1 = u1 - by(kRight, std::min(du, hu));
  const float iv0 = v0 + by(kBottom, std::min(dv, hv)), iv1 = v1 - by(kTop, std::min(dv, hv));
  const float su = u1 != u0 ? (tu1 - tu0) / (u1 - u0) : 0, sv = v1 != v0 ? (tv1 - tv0) / (v1 - v0) : 0;
  auto corner = [&](float u, float v, uint32_t c) {
    return vertex(q.at(u, v), c, tu0 + (u - u0) * su, 1 - (tv0 + (v - v0) * sv));
  };
  const CanvasVertex a = corner(iu0, iv0, color), b = corner(iu1, iv0, color);
  const CanvasVertex c = corner(iu1, iv1, color), d = corner(iu0, iv1, color);
  canvas_->triangle(a, d, c, &image);
  canvas_->triangle(a, c, b, &image);
  if (!outline) return;
  const uint32_t clear = color & 0x00ffffffu;
  const float ou0 = u0 - by(kLeft, du), ou1 = u1 + by(kRight, du), ov0 = v0 - by(kBottom, dv), ov1 = v1 + by(kTop, dv);
  const CanvasVertex oa = corner(ou0, ov0, clear), ob = corner(ou1, ov0, clear);
  const CanvasVertex oc = corner(ou1, ov1, clear), od = corner(ou0, ov1, clear);
  // Each side's band between the inner and the outer corners (they meet on the diagonals).
  const struct {
    uint8_t side;
    const CanvasVertex &in0, &in1, &out0, &out1;
  } bands[] = {{kLeft, a, d, oa, od}, {kRight, b, c, ob, oc}, {kBottom, a, b, oa, ob}, {kTop, d, c, od, oc}};
  for (const auto& band : bands) {
    if (!(outline & band.side)) continue;
    canvas_->triangle(band.in0, band.out0, band.out1, &image);
    canvas_->triangle(band.in0, band.out1, band.in1, &image);
  }
}

void DrawPass::drawSprite(const UISprite& sprite, const Quad& q, uint32_t c) {
  const AtlasSprite& s = atlases_.sprite(sprite.atlas, sprite.spriteName);
  // The atlases load with the first sprite; every sprite's image is made with them, so one
  // first shown in play (a goal's banner) is there already.
  if (!atlasImagesMade_) {
    atlasImagesMade_ = true;
    atlases_.eachTexture([this](const std::shared_ptr<Texture2D>& t) { imageFor(t); });
  }
  const Image* image = imageFor(s.texture);
  if (!image) return;
  // A shape drawn at another size than its texture's is painted at the size it covers, so its
  // edges stay smooth: a whole one at the quad's size, a sliced one at the screen's scale.
  const Rect lr = sprite.localRect();
  if (sprite.type != SpriteType::Sliced) {
    if (const Image* painted = shapeFor(s, q.ax.magnitude(), q.ay.magnitude())) image = painted;
  } else if (lr.width > 0 && lr.height > 0) {
    const float kx = q.ax.magnitude() / lr.width, ky = q.ay.magnitude() / lr.height;
    if (const Image* painted = shapeFor(s, float(image->width) * kx, float(image->height) * ky)) image = painted;
  }
  switch (sprite.type) {
    case SpriteType::Simple: quad(q, 0, 0, 1, 1, 0, 0, 1, 1, c, *image, kAllSides); return;
    case SpriteType::Sliced: {
      float bu = lr.width > 0 ? std::min(0.5f, float(s.border) / lr.width) : 0;
      float bv = lr.height > 0 ? std::min(0.5f, float(s.border) / lr.height) : 0;
      float tu = float(s.border) / float(s.texture->width()), tv = float(s.border) / float(s.texture->height());
      const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
      const float tus[4] = {0, tu, 1 - tu, 1}, tvs[4] = {0, tv, 1 - tv, 1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          if (us[i + 1] > us[i] && vs[j + 1] > vs[j]) {
            // Only the slices' sides on the sprite's outline; the seams between them stay shut.
            const uint8_t outline = (us[i] == 0 ? kLeft : 0) | (us[i + 1] == 1 ? kRight : 0) |
                                    (vs[j] == 0 ? kBottom : 0) | (vs[j + 1] == 1 ? kTop : 0);
            quad(q, us[i], vs[j], us[i + 1], vs[j + 1], tus[i], tvs[j], tus[i + 1], tvs[j + 1], c, *image,
                 static_cast<uint8_t>(outline));
          }
      return;
    }
    case SpriteType::Filled: break;
  }
  const float f = sprite.fillAmount();
  if (f <= 0) return;
  switch (sprite.fillMethod) {
    case FillMethod::Horizontal:
      if (sprite.invertFill)
        quad(q, 1 - f, 0, 1, 1, 1 - f, 0, 1, 1, c, *image, kAllSides);
      else
        quad(q, 0, 0, f, 1, 0, 0, f, 1, c, *image, kAllSides);
      return;
    case FillMethod::Vertical:
      if (sprite.invertFill)
        quad(q, 0, 1 - f, 1, 1, 0, 1 - f, 1, 1, c, *image, kAllSides);
      else
        quad(q, 0, 0, 1, f, 0, 0, 1, f, c, *image, kAllSides);
      return;
    case FillMethod::Radial360: {
      // Clockwise from twelve o'clock (anticlockwise inverted); the square's edge is straight
      // between the eighths of a turn, so points there and at the end make an exact fan.
      const float end = f * 360.0f, side = sprite.invertFill ? -1.0f : 1.0f;
      auto edge = [&](float deg) {
        float a = deg * Mathf::Deg2Rad, dx = std::sin(a) * side, dy = std::cos(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        Vector2 uv{0.5f + dx * k, 0.5f + dy * k};
        return vertex(q.at(uv.x, uv.y), c, uv.x, 1 - uv.y);
      };
      CanvasVertex centre = vertex(q.at(0.5f, 0.5f), c, 0.5f, 0.5f);
      for (float a = 0; a < end; a += 45.0f) canvas_->triangle(centre, edge(a), edge(std::min(a + 45.0f, end)), image);
      return;
    }
  }
}

void DrawPass::drawLabel(const UILabel& label, const Quad& q, float alpha, float ppu) {
  const std::vector<TextRun>& runs = label.runs();
  // Set at the size it shows on the screen (its transforms' scale included), so a label that
  // grows or pulses stays crisp instead of stretching the letters of its own size.
  const Rect local = label.localRect();
  const float shown = local.height > 0 ? std::hypot(q.ay.x, q.ay.y) / local.height : ppu;
  const float want = label.fontSize * shown;
  if (want < 1) return;  // scaled to nothing
  // Sizes snap to sixteenths, so a pulsing label is set again only now and then; the letters
  // stretch the rest of the way. Past the fonts' largest size they stretch from it.
  const int step = std::max(1, static_cast<int>(std::lround(want / 16)));
  const int pixels = std::clamp(static_cast<int>(std::lround(want / step)) * step, 1, kLargestFontPixels);
  const TextBlock* block = textBlock({&label, 0}, runs, pixels);
  if (!block) return;
  float base = label.color.a;
  const float perUnit = label.fontSize > 0 ? float(pixels) / float(label.fontSize) : shown;
  drawTextBlock(*block, runs, q, local, label.alignment, base > 0 ? alpha / base : 0, perUnit);
}

void DrawPass::drawFloatingText(const FloatingText& ft, const Quad& q, float alpha, float ppu) {
  const int pixels = std::max(1, static_cast<int>(std::lround(ft.fontSize * ppu)));
  const Rect lr = ft.localRect();
  const float base = ft.color.a > 0 ? alpha / ft.color.a : 0;  // the panels' share of the alpha
  scratchRuns_.resize(1);
  for (int i = 0; i < static_cast<int>(ft.entries().size()); ++i) {
    const FloatingText::Entry& entry = ft.entries()[static_cast<size_t>(i)];
    scratchRuns_[0].text.assign(entry.text);
    scratchRuns_[0].color = entry.color;
    const TextBlock* block = textBlock({&ft, i}, scratchRuns_, pixels);
    if (!block) return;
    // The entry's offset (its place in the stack, its rise, the layer's step aside) moves the
    // widget's quad along its own axes.
    const Vector2 off = ft.entryOffset(i);
    Quad moved = q;
    if (lr.width > 0) moved.origin = moved.origin + q.ax * (off.x / lr.width);
    if (lr.height > 0) moved.origin = moved.origin + q.ay * (off.y / lr.height);
    const float entryAlpha = base * ft.color.a * ft.entryAlpha(i);
    if (ft.outline.a > 0 && ft.outlineWidth > 0) {
      // The letters in the outline's colour, moved round them in eight steps, under the text.
      scratchRuns_[0].color = ft.outline;
      const float w = ft.outlineWidth * ppu;
      for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}, Vector2{0.7f, 0.7f},
                              Vector2{-0.7f, 0.7f}, Vector2{0.7f, -0.7f}, Vector2{-0.7f, -0.7f}}) {
        Quad round = moved;
        round.origin = round.origin + d * w;
        drawTextBlock(*block, scratchRuns_, round, lr, TextAlignment::Center, entryAlpha, ppu);
      }
      scratchRuns_[0].color = entry.color;
    }
    drawTextBlock(*block, scratchRuns_, moved, lr, TextAlignment::Center, entryAlpha, ppu);
  }
}

void DrawPass::drawPopup(const UIPopupList& popup, const Letterbox& lb) {
  const int pixels = std::max(1, static_cast<int>(std::lround((popup.label ? popup.label->fontSize : 20) * lb.scale)));
  const Image* white = imageFor(atlases_.sprite("", "white").texture);
  for (int i = 0; i < static_cast<int>(popup.items.size()); ++i) {
    Rect r = popup.itemRect(i);
    Vector2 bl = uiToWindow(lb, {r.x, r.y}), tl = uiToWindow(lb, {r.x, r.y + r.height});
    Vector2 br = uiToWindow(lb, {r.x + r.width, r.y});
    Quad q{bl, br - bl, tl - bl};
    bool current = popup.items[static_cast<size_t>(i)] == popup.value();
    if (white)
      quad(q, 0, 0, 1, 1, 0, 0, 1, 1, argb(current ? Color{0.3f, 0.45f, 0.7f, 0.95f} : Color{0.15f, 0.15f, 0.18f, 0.95f}),
           *white);
    scratchRuns_.resize(1);
    scratchRuns_[0].text.assign(popup.items[static_cast<size_t>(i)]);
    scratchRuns_[0].color = Color::white();
    if (const TextBlock* block = textBlock({&popup, i}, scratchRuns_, pixels))
      drawTextBlock(*block, scratchRuns_, q, {0, 0, r.width, r.height}, TextAlignment::Center, 1, lb.scale);
  }
}

void DrawPass::drawText(DrawTarget& canvas, std::string_view text, float x, float y, int pixelSize, Color color) {
  scratchRuns_.resize(1);
  scratchRuns_[0].text.assign(text);
  scratchRuns_[0].color = color;
  const TextBlock* block = textBlock({this, 0}, scratchRuns_, pixelSize);
  if (!block) return;
  // A quad of one pixel a unit with y up, whose rect's top-left corner is at (x, y).
  Quad q{{x, y + block->height}, {block->width, 0}, {0, -block->height}};
  canvas_ = &canvas;
  drawTextBlock(*block, scratchRuns_, q, {0, 0, block->width, block->height}, TextAlignment::Left, 1, 1);
  canvas_ = nullptr;
}

void DrawPass::drawTextBlock(const TextBlock& block, const std::vector<TextRun>& runs, const Quad& q, Rect local,
                             TextAlignment align, float alphaScale, float ppu) {
  // Screen pixels per local unit along each axis of the widget (rotation and scale included).
  Vector2 ex = local.width > 0 ? q.ax / local.width : Vector2{ppu, 0};
  Vector2 ey = local.height > 0 ? q.ay / local.height : Vector2{0, -ppu};
  auto at = [&](float x, float y) { return q.origin + ex * (x - local.x) + ey * (y - local.y); };
  const float top = local.y + local.height * 0.5f + block.height / ppu * 0.5f;
  for (const TextGlyph& p : block.glyphs) {
    if (p.run >= static_cast<int>(runs.size())) continue;
    float lineWidth = block.lineWidths[static_cast<size_t>(p.line)] / ppu;
    float start = align == TextAlignment::Left    ? local.x
                  : align == TextAlignment::Right ? local.x + local.width - lineWidth
                                                  : local.x + (local.width - lineWidth) * 0.5f;
    const Glyph& g = *p.glyph;
    float x0 = start + p.x / ppu, x1 = x0 + float(g.width) / ppu;
    float y0 = top - p.y / ppu, y1 = y0 - float(g.height) / ppu;
    Color c = runs[static_cast<size_t>(p.run)].color;
    c.a *= alphaScale;
    Vector2 bottomLeft = at(x0, y1);
    const float pw = float(g.page->width), ph = float(g.page->height);
    quad({bottomLeft, at(x1, y1) - bottomLeft, at(x0, y0) - bottomLeft}, 0, 0, 1, 1, float(g.x) / pw,
         1 - float(g.y + g.height) / ph, float(g.x + g.width) / pw, 1 - float(g.y) / ph, argb(c), *g.page);
  }
}

}  // namespace eng
