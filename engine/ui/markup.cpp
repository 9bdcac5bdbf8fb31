/*
 * Scans the text once, cutting it at each tag into runs that take the colour on top of a small
 * stack. Escaping writes the literal-bracket tag the parser reads back as "[", and stripping is
 * the same parse with the colours dropped, so they agree on what counts as a tag.
 */
#include "engine/ui/markup.h"

namespace eng {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "[rrggbb]" or "[rrggbbaa]" at text[i]: the colour and the tag's length.
bool colourTag(std::string_view text, size_t i, Color& c, size_t& len) {
  for (size_t digits : {size_t(6), size_t(8)}) {
    // For six digits the closing bracket must sit at i + 7; text that ends sooner fails the size
    // test before the character is read.
    if (i + digits + 1 >= text.size() || text[i + digits + 1] != ']') continue;
    // The last two digits start at 15, so a six-digit tag gets alpha 15 * 16 + 15 = 255.
    int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
    bool ok = true;
    for (size_t k = 0; k < digits && ok; ++k) ok = (v[k] = hexDigit(text[i + 1 + k])) >= 0;
    if (!ok) continue;
    c = Color::FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], v[6] * 16 + v[7]);
    len = digits + 2;
    return true;
  }
  return false;
}

void addText(std::vector<TextRun>& out, size_t& used, Color c, std::string_view piece) {
  if (piece.empty()) return;
  // Pieces of equal colour join up: "a[[]b" arrives as three pieces and ends as the single run
  // "a[b".
  if (used > 0 && out[used - 1].color == c) {
    out[used - 1].text.append(piece);
    return;
  }
  // Entries from `used` on are left over from an earlier call and are overwritten in place;
  // parseMarkup cuts off the surplus at the end.
  if (used == out.size()) out.emplace_back();
  out[used].text.assign(piece);
  out[used].color = c;
  ++used;
}

}  // namespace

void parseMarkup(std::string_view text, Color base, std::vector<TextRun>& out) {
  size_t used = 0;
  // Open colours; small and fixed so parsing allocates nothing for ordinary labels.
  Color stack[16];
  int depth = 0;
  auto current = [&] { return depth > 0 ? stack[depth - 1] : base; };
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    Color c;
    size_t len = 0;
    if (rest.substr(0, 3) == "[[]") {
      addText(out, used, current(), text.substr(plainStart, i - plainStart));
      addText(out, used, current(), "[");
      len = 3;
    } else if (rest.substr(0, 3) == "[-]") {
      addText(out, used, current(), text.substr(plainStart, i - plainStart));
      // A "[-]" with no colour open is removed from the text and leaves the base colour in force.
      if (depth > 0) --depth;
      len = 3;
    } else if (colourTag(text, i, c, len)) {
      addText(out, used, current(), text.substr(plainStart, i - plainStart));
      c.a *= base.a;
      if (depth < 16) {
        stack[depth++] = c;
      } else {
        // With sixteen colours open the newest replaces the top and depth stays 16, so the next
        // "[-]" returns to the fifteenth.
        stack[15] = c;
      }
    } else {
      ++i;  // not markup: the bracket is ordinary text
      continue;
    }
    i += len;
    plainStart = i;
  }
  addText(out, used, current(), text.substr(plainStart));
  out.resize(used);
}

std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '[')
      out += "[[]";
    else
      out += ch;
  }
  return out;
}

std::string stripMarkup(std::string_view text) {
  std::vector<TextRun> runs;
  parseMarkup(text, Color::white(), runs);
  std::string out;
  for (auto& r : runs) out += r.text;
  return out;
}

}  // namespace eng
