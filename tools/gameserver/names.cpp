#include "tools/gameserver/names.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <vector>

namespace gameserver {

namespace {

// The code point that starts at name[at] (advancing at), or -1 for bytes that are no UTF-8:
// stray or missing continuations, overlong forms, surrogates and values past U+10FFFF.
long nextCodePoint(const std::string& name, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(name[i]); };
  unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || name.size() - at <= static_cast<size_t>(extra)) return -1;
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(at + static_cast<size_t>(k)) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
  }
  static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

bool isVariationSelector(UChar32 c) { return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); }

// Characters that change no glyph or show none: refused anywhere in a name. Variation selectors
// only pick a glyph's style, as in emoji.
bool invisible(UChar32 c) {
  int8_t type = u_charType(c);
  if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
    return true;
  if (c != ' ' && (type == U_SPACE_SEPARATOR || u_isUWhiteSpace(c))) return true;
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !isVariationSelector(c);
}

// Something a reader sees on its own: no space and no mark that only rides on another letter.
bool visible(UChar32 c) {
  int8_t type = u_charType(c);
  return c != ' ' && type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_COMBINING_SPACING_MARK &&
         !isVariationSelector(c);
}

std::u16string toUtf16(const std::string& s) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, s.data(), static_cast<int32_t>(s.size()), &status);
  std::u16string out(static_cast<size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), length, nullptr, s.data(), static_cast<int32_t>(s.size()), &status);
  return U_SUCCESS(status) ? out : std::u16string();
}

std::string toUtf8(const std::u16string& s) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8(nullptr, 0, &length, s.data(), static_cast<int32_t>(s.size()), &status);
  std::string out(static_cast<size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), length, nullptr, s.data(), static_cast<int32_t>(s.size()), &status);
  return U_SUCCESS(status) ? out : std::string();
}

}  // namespace

struct NameRules::Icu {
  USpoofChecker* checker = nullptr;
  const UNormalizer2* fold = nullptr;  // compatibility forms and case folded together
  ~Icu() {
    if (checker) uspoof_close(checker);
  }
};

NameRules::NameRules() : icu_(std::make_unique<Icu>()) {
  UErrorCode status = U_ZERO_ERROR;
  icu_->checker = uspoof_open(&status);
  if (U_SUCCESS(status)) uspoof_setChecks(icu_->checker, USPOOF_CONFUSABLE, &status);
  UErrorCode foldStatus = U_ZERO_ERROR;
  icu_->fold = unorm2_getNFKCCasefoldInstance(&foldStatus);
  if (U_FAILURE(foldStatus)) icu_->fold = nullptr;
}

NameRules::~NameRules() = default;

bool NameRules::acceptable(const std::string& name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  int letters = 0;
  bool seen = false;
  for (size_t at = 0; at < name.size();) {
    long cp = nextCodePoint(name, at);
    if (cp < 0 || ++letters > kMaxLetters || invisible(static_cast<UChar32>(cp))) return false;
    seen = seen || visible(static_cast<UChar32>(cp));
  }
  return seen;
}

std::string NameRules::lookAlikeKey(const std::string& name) const {
  if (!icu_->checker || !icu_->fold) return {};
  std::u16string text = toUtf16(name);
  // Folded and mapped twice: the first map may turn a digit into a capital ("0" to "O") that
  // only the second fold makes the small letter a folded name holds.
  for (int pass = 0; pass < 2; ++pass) {
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> folded(text.size() * 4 + 16);
    int32_t n = unorm2_normalize(icu_->fold, text.data(), static_cast<int32_t>(text.size()), folded.data(),
                                 static_cast<int32_t>(folded.size()), &status);
    if (U_FAILURE(status)) return {};
    std::vector<UChar> skeleton(static_cast<size_t>(n) * 4 + 16);
    int32_t k = uspoof_getSkeleton(icu_->checker, 0, folded.data(), n, skeleton.data(),
                                   static_cast<int32_t>(skeleton.size()), &status);
    if (U_FAILURE(status)) return {};
    text.assign(skeleton.data(), static_cast<size_t>(k));
  }
  return toUtf8(text);
}

}  // namespace gameserver
