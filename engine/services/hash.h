// Digests and URL text: the MD5 of a text in lowercase hex, percent-encoding of values,
// and the check that an address is plain http or https.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// ---- digests ----
// 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view data);

// ---- URL text ----
// Keeps A-Z a-z 0-9 - . _ ~ and writes every other byte (of the UTF-8 form) as %XX.
std::string percentEncode(std::string_view text);
// True for "http://host..." or "https://host..." (scheme in any case, a host present, no
// blanks or control characters).
bool isWebUrl(std::string_view url);

}  // namespace eng
