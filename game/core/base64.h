// Standard Base64 (RFC 4648 alphabet, '=' padding), as the stored tuning arrays use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- encoding ----
std::string base64Encode(std::span<const uint8_t> bytes);

// ---- decoding ----
// Strict: length a multiple of 4, only alphabet characters, padding only at the end.
// Anything else (whitespace included) is not Base64 and gives nothing.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);
