#include "game/core/base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// RFC 4648 section 10 test vectors.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
    auto back = base64Decode(encoded);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytesOf(plain));
  }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryTailLength) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(255 - i);
  for (size_t n : {254u, 255u, 256u}) {
    std::vector<uint8_t> part(all.begin(), all.begin() + n);
    auto back = base64Decode(base64Encode(part));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, part);
  }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
  const char* bad[] = {
      "Zg=",       // length not a multiple of 4
      "Zm9",       // missing padding
      "Zg==Zg==",  // padding before the end
      "Z===",      // too much padding
      "====",      // nothing but padding
      "Zm=v",      // padding inside a group
      "Zm9v!A==",  // outside the alphabet
      "Zm9v YmFy", // whitespace
      "Zm9-",      // URL-safe alphabet is not ours
      "not base64 at all",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(base64Decode(text));
  }
}

}  // namespace
