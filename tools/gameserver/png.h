// A small PNG made by the server itself: the promoted game's landscape picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// RGB pixels, row by row, written as an 8-bit RGB PNG with stored (uncompressed) blocks.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgb);
// 256 x 128 pixels of sea and sky.
const std::string& promotionPicture();

}  // namespace gameserver
