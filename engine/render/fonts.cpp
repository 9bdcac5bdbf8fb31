#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

// The next code point of UTF-8 text (a stray byte reads as itself).
uint32_t nextCodePoint(std::string_view& s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  uint32_t cp = n == 1 ? b : b & (0x7F >> n);
  for (int i = 1; i < n && i < static_cast<int>(s.size()); ++i) cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
  s.remove_prefix(std::min<size_t>(n, s.size()));
  return cp;
}

FontLibrary::FontLibrary(std::string path) : path_(std::move(path)) {
  // Every size a zooming label can ask for, so opening one in play does not grow the list.
  fonts_.reserve(kLargestFontPixels);
}

FontLibrary::~FontLibrary() {
  for (auto& f : fonts_) TTF_CloseFont(f.second);
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::available() {
  if (!failed_ && fonts_.empty()) font(16);
  return !failed_;
}

TTF_Font* FontLibrary::font(int pixelSize) {
  if (failed_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, kLargestFontPixels);
  for (auto& f : fonts_)
    if (f.first == pixelSize) return f.second;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      failed_ = true;
      Log::warning(std::string("no text can be drawn: the font library did not start (") + TTF_GetError() + ")");
      return nullptr;
    }
    ttfReady_ = true;
  }
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!f) {
    failed_ = true;
    Log::warning("no text can be drawn: the font " + path_ + " could not be opened (" + TTF_GetError() +
                 "); the game goes on without labels");
    return nullptr;
  }
  fonts_.emplace_back(pixelSize, f);
  return f;
}

}  // namespace eng
