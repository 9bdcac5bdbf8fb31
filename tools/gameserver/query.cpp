/*
 * Splits the text at "&" and "=" first and decodes the pieces afterwards, so an encoded "%26" or
 * "%3D" stays part of its key or value. The undecoded value is kept beside the decoded one for
 * splitPair, which needs to find its comma before decoding.
 */
#include "tools/gameserver/query.h"

namespace gameserver {

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string decodeComponent(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    int hi = -1, lo = -1;
    if (s[i] == '+') {
      out += ' ';
      continue;
    }
    // Both digits must be there: "%41" becomes 4 * 16 + 1 = 65, "A", while "%4" at the end or
    // "%zz" is copied unchanged.
    if (s[i] == '%' && i + 2 < s.size()) {
      hi = hexValue(s[i + 1]);
      lo = hexValue(s[i + 2]);
    }
    if (hi >= 0 && lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

QueryParams parseQuery(std::string_view text) {
  QueryParams out;
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view part = text.substr(0, amp);
    if (!part.empty()) {
      size_t eq = part.find('=');
      // Only the first "=" separates, so "a=b=c" has the value "b=c".
      std::string_view raw = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
      out.push_back({decodeComponent(part.substr(0, eq)), std::string(raw), decodeComponent(raw)});
    }
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
  }
  return out;
}

// The first of repeated keys wins. The pointer is into params and lasts only as long as its
// elements stay put.
const QueryParam* findParam(const QueryParams& params, std::string_view key) {
  for (const QueryParam& p : params)
    if (p.key == key) return &p;
  return nullptr;
}

// Cuts at the first comma as sent: "a%2Cb,c" gives "a,b" and "c".
std::optional<std::pair<std::string, std::string>> splitPair(std::string_view raw) {
  size_t comma = raw.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return std::make_pair(decodeComponent(raw.substr(0, comma)), decodeComponent(raw.substr(comma + 1)));
}

}  // namespace gameserver
