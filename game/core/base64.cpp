/*
 * Converts bytes to Base64 text and back through one alphabet. The encoder indexes it directly and
 * the decoder uses a reverse table built from it at compile time, so a change to the alphabet
 * reaches both. Each group of three bytes and four characters passes through a 32-bit integer with
 * the first byte highest. Decoding is all or nothing: the first bad character drops what was
 * decoded so far.
 */
#include "game/core/base64.h"

#include <array>

namespace {
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

constexpr std::array<int8_t, 256> makeReverse() {
  std::array<int8_t, 256> r{};
  // Value 0 is a real digit ('A'), so unused slots need a marker outside 0 to 63.
  r.fill(kNotBase64);
  for (size_t i = 0; i < kAlphabet.size(); ++i)
    r[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr auto kReverse = makeReverse();
}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One left-over byte 0x4D fills two digits, 19 and 16, and gives "TQ==".
    uint32_t v = uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // A non-empty text has at least four characters here, so looking two from the end stays in
  // range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    uint32_t v = 0;
    for (size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int d = kReverse[static_cast<uint8_t>(c)];
      if (d == kNotBase64) {
        // '=' may only fill the final one or two places.
        if (!(c == '=' && last && j >= 4 - padding)) return std::nullopt;
        d = 0;
      }
      v = v << 6 | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    // Padding drops the bytes it stood for: "TQ==" has padding 2 and yields just 0x4D.
    if (!last || padding < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (!last || padding < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}
