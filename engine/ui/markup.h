// Label colour markup: "[rrggbb]" or "[rrggbbaa]" colours the text after it, "[-]" returns
// to the colour before; "[[]" is a literal "[". Anything else in brackets, and a bracket
// that does not close, is shown as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- a stretch of text in one colour ----
struct TextRun {
  std::string text;
  Color color;
};

// ---- parsing and escaping ----
// Splits text into runs; unmarked text has the base colour, a marked run its own colour
// with its alpha times the base alpha. Reuses out's storage.
void parseMarkup(std::string_view text, Color base, std::vector<TextRun>& out);
// Makes outside text (player names, server replies) show literally in a label.
std::string escapeMarkup(std::string_view text);
// The text as printed, markup removed.
std::string stripMarkup(std::string_view text);

}  // namespace eng
