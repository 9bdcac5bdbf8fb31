/*
 * Works out the rectangle that drawn text covers, either around its own centre or where a widget's
 * item lands on the screen. Both ways rest on measure, which gives distances downwards from the
 * top of the text block; the callers turn them into rectangles whose y grows upwards. Width comes
 * from the laid-out lines, height from the glyphs' real ink.
 */
#include "engine/render/text_bounds.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <cstdint>

#include "engine/render/fonts.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {
// The text laid out as the draw pass lays it: the widest line, the block's height (a line
// skip a line) and how far below the block's top its ink starts and ends, in pixels.
struct Extent {
  float width = 0, height = 0, inkTop = 0, inkBottom = 0;
};

// False for a missing font, empty text or text without ink, such as spaces alone; callers must not
// use the extent then.
bool measure(FontLibrary& fonts, std::string_view text, int pixelSize, Extent& e) {
  TTF_Font* font = fonts.font(pixelSize);
  if (!font || text.empty()) return false;
  const float skip = float(TTF_FontLineSkip(font)), ascent = float(TTF_FontAscent(font));
  e = {};
  bool inked = false;
  std::string line;
  // A trailing newline counts as a further empty line, so "a\n" is two line skips high.
  for (int at = 0;; ++at) {
    const size_t nl = text.find('\n');
    line.assign(text.substr(0, nl));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) e.width = std::max(e.width, float(w));
    for (std::string_view rest = line; !rest.empty();) {
      // The code point is taken off rest before the metrics are judged, so skipping a glyph still
      // moves the loop on.
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, nextCodePoint(rest), &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny)
        continue;  // a space or a glyph the font lacks
      // With skip 20, ascent 15, maxy 12 and miny -3, the first line's ink runs from 3 to 18 below
      // the top.
      const float top = at * skip + ascent - float(maxy), bottom = at * skip + ascent - float(miny);
      e.inkTop = inked ? std::min(e.inkTop, top) : top;
      e.inkBottom = inked ? std::max(e.inkBottom, bottom) : bottom;
      inked = true;
    }
    if (nl == std::string_view::npos) {
      e.height = float(at + 1) * skip;
      break;
    }
    text.remove_prefix(nl + 1);
  }
  return inked && e.width > 0;
}
}  // namespace

Rect textInkAroundCentre(FontLibrary& fonts, std::string_view text, int fontSize) {
  Extent e;
  if (!measure(fonts, text, std::max(1, fontSize), e)) return {};
  // For those numbers and a height of 20, y is 10 - 18 = -8 and the ink is 15 high.
  return {-e.width / 2, e.height / 2 - e.inkBottom, e.width, e.inkBottom - e.inkTop};
}

std::optional<Rect> drawnTextRect(FontLibrary& fonts, const UIRoot::DrawItem& item, int entry) {
  if (!item.widget) return std::nullopt;
  std::string text;
  int size = 0;
  TextAlignment align = TextAlignment::Center;
  Rect local = item.widget->localRect();
  if (item.widget->kind() == UIWidgetKind::Label) {
    const auto& label = static_cast<const UILabel&>(*item.widget);
    text = label.printedText();
    size = label.fontSize;
    align = label.alignment;
  } else if (item.widget->kind() == UIWidgetKind::FloatingText) {
    const auto& ft = static_cast<const FloatingText&>(*item.widget);
    // Only floating texts use entry; labels ignore it.
    if (entry < 0 || entry >= static_cast<int>(ft.entries().size())) return std::nullopt;
    text = ft.entries()[static_cast<size_t>(entry)].text;
    size = ft.fontSize;
    const Vector2 off = ft.entryOffset(entry);
    local.x += off.x;
    local.y += off.y;
  } else {
    return std::nullopt;
  }
  Extent e;
  // Rejecting empty widgets here also protects the divisions by base's size below, as local
  // differs from base only in position.
  if (local.width <= 0 || local.height <= 0 || !measure(fonts, text, std::max(1, size), e)) return std::nullopt;
  const float w = e.width;
  // Laid out in the widget's own units as the draw pass does, then through its corners.
  const Rect base = item.widget->localRect();
  // Text wider than the widget sticks out rather than being clipped: centred, 80 in a width of 50
  // starts 15 to the left.
  const float x0 = align == TextAlignment::Left    ? local.x
                   : align == TextAlignment::Right ? local.x + local.width - w
                                                   : local.x + (local.width - w) * 0.5f;
  const float top = local.y + (local.height + e.height) * 0.5f;
  const float y0 = top - e.inkBottom, y1 = top - e.inkTop;
  const Vector2 bl = item.corners[0];
  // Screen movement per widget unit along each edge. If a width of 200 spans 100 on screen, ex has
  // length 0.5.
  const Vector2 ex = (item.corners[3] - bl) / base.width, ey = (item.corners[1] - bl) / base.height;
  auto at = [&](float x, float y) { return bl + ex * (x - base.x) + ey * (y - base.y); };
  const Vector2 ps[] = {at(x0, y0), at(x0 + w, y0), at(x0, y1), at(x0 + w, y1)};
  // A rotated widget tilts the text, so the upright box around all four corners is returned.
  Vector2 lo = ps[0], hi = ps[0];
  for (const Vector2& p : ps) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
