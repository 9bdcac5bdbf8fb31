/*
 * Turns float arrays into Base64 text in the preference store and back. Reading undoes the
 * encoding stage by stage and gives up with an empty vector at the first stage that fails.
 * readPlayerTuning lays whatever was read over the defaults, so damaged text still yields a full
 * set of seats.
 */
#include "game/core/tuning_array.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/log.h"
#include "game/core/base64.h"

namespace {
constexpr uint8_t kFloatArrayType = 0;
constexpr size_t kFloatBytes = 4;

void logBad(std::string_view key, std::string_view why) {
  std::string line = "tuning array \"";
  line += key;
  line += "\": ";
  line += why;
  eng::Log::error(line);
}
}  // namespace

std::string encodeTuningArray(std::span<const float> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + values.size() * kFloatBytes);
  bytes.push_back(kFloatArrayType);
  for (float f : values) {
    // Shifting the bit pattern fixes the byte order whatever the machine's own: 0.5 is 0x3F000000
    // and is stored as 00 00 00 3F.
    uint32_t bits = std::bit_cast<uint32_t>(f);
    for (size_t b = 0; b < kFloatBytes; ++b) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
  }
  return base64Encode(bytes);
}

void writeTuningArray(eng::PrefsStore& store, std::string_view key, const PlayerTuning& values) {
  store.setString(key, encodeTuningArray(values));
}

std::vector<float> readTuningArray(const eng::PrefsStore& store, std::string_view key) {
  if (!store.hasKey(key)) return {};
  auto bytes = base64Decode(store.getString(key));
  if (!bytes) {
    logBad(key, "stored text is not Base64");
    return {};
  }
  // The size is unsigned, so emptiness is tested before 1 is subtracted. Four floats make 17 bytes
  // and pass; a lone type byte passes too, as a valid array of no floats.
  if (bytes->empty() || (bytes->size() - 1) % kFloatBytes != 0) {
    logBad(key, std::to_string(bytes->size()) + " bytes is not a type byte and whole floats");
    return {};
  }
  if ((*bytes)[0] != kFloatArrayType) {
    logBad(key, "type " + std::to_string((*bytes)[0]) + " is not a float array");
    return {};
  }
  std::vector<float> values((bytes->size() - 1) / kFloatBytes);
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t bits = 0;
    for (size_t b = 0; b < kFloatBytes; ++b)
      bits |= uint32_t((*bytes)[1 + i * kFloatBytes + b]) << (8 * b);
    values[i] = std::bit_cast<float>(bits);
  }
  return values;
}

PlayerTuning readPlayerTuning(const eng::PrefsStore& store, std::string_view key) {
  PlayerTuning out = kDefaultTuning;
  auto stored = readTuningArray(store, key);
  // Bounded by the shorter side: two stored floats replace seats 1 and 2 and leave seats 3 and 4
  // at 0.5.
  std::copy_n(stored.begin(), std::min(stored.size(), out.size()), out.begin());
  return out;
}
