/*
 * Builds a PNG file in memory by appending to strings, so the order of the calls is the order of
 * the bytes. encodePng lays out the rows, zlibStored wraps them without compressing, and chunk
 * frames each part with its length and checksum. promotionPicture paints its pixels and encodes
 * them once, on the first call.
 */
#include "tools/gameserver/png.h"

#include <algorithm>

namespace gameserver {

namespace {

uint32_t crc32(const std::string& bytes, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    c ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because a PNG chunk's checksum covers the type and the data
  // but not the length.
  size_t start = out.size();
  out += type;
  out += data;
  put32(out, crc32(out, start));
}

// A zlib stream of stored blocks.
std::string zlibStored(const std::string& raw) {
  std::string z = "\x78\x01";
  // The two sums of the Adler-32 checksum that ends a zlib stream, reduced at each byte so they
  // can't overflow.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t at = 0;
  // A stored block's length has 16 bits, so longer data is split: the promotion picture's 128 rows
  // of 769 bytes make 98432, sent as 65535 and 32897. The test comes last so that empty data still
  // gets its one final block.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    // Length and complement go low byte first, unlike the big-endian numbers put32 writes.
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  put32(z, (b << 16) | a);
  return z;
}

}  // namespace

// rgb must hold width * height * 3 bytes.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<size_t>(y) * width * 3,
               static_cast<size_t>(width) * 3);
  }
  std::string header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string out("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", "");
  return out;
}

const std::string& promotionPicture() {
  static const std::string png = [] {
    constexpr int w = 256, h = 128;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        // The horizon steps every 16 columns: sea starts at row 63 in the first 16, at row 67 in
        // the next.
        bool sea = y > h / 2 + ((x / 16) % 2 ? 2 : -2);
        p[0] = sea ? 20 : static_cast<uint8_t>(120 + y);
        p[1] = sea ? static_cast<uint8_t>(90 + y / 2) : static_cast<uint8_t>(170 + y / 2);
        p[2] = sea ? 170 : 235;
      }
    }
    return encodePng(w, h, rgb);
  }();
  return png;
}

}  // namespace gameserver
