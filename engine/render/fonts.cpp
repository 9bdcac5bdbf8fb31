#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

FontLibrary::FontLibrary(std::string path) : path_(std::move(path)) {}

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
