// Fonts for labels through SDL2_ttf: DejaVu Sans opened once per pixel size. A missing font
// file is reported once in plain words; labels are then not drawn and the game goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr int kLargestFontPixels = 400;
inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The next code point of UTF-8 text, taken off its front (a stray byte reads as itself).
uint32_t nextCodePoint(std::string_view& text);

class FontLibrary {
 public:
  explicit FontLibrary(std::string path = DefaultFontPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at that pixel size (clamped to 4..kLargestFontPixels), or null when the file cannot be used.
  TTF_Font* font(int pixelSize);
  bool available();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool ttfReady_ = false;
  bool failed_ = false;
  std::vector<std::pair<int, TTF_Font*>> fonts_;
};

}  // namespace eng
