// Where a label's text or a floating text's entry lands on the UI, measured with the font the
// draw pass uses: the ink's box, not the widget's, so a layout check sees text that runs past
// its box or off the screen.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/root.h"

namespace eng {

class FontLibrary;

// ---- one text as drawn ----
// The UI rectangle the text of a label (entry ignored) or of a floating text's entry `entry`
// covers in that draw item; nothing for another widget, an empty text, a missing entry or
// when no font can be opened.
std::optional<Rect> drawnTextRect(FontLibrary& fonts, const UIRoot::DrawItem& item, int entry = 0);

// ---- one line at a size ----
// The ink's box of a centred text around its line's centre, in pixels of that font size
// (one a UI unit); empty when nothing would be drawn. The UI module's text measure.
Rect textInkAroundCentre(FontLibrary& fonts, std::string_view text, int fontSize);

}  // namespace eng
