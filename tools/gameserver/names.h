// The nickname rules: which names a leaderboard can show without deceiving anybody, and the
// look-alike key that keeps two names that look the same from both being taken.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace gameserver {

class NameRules {
 public:
  static constexpr int kMaxLetters = 16;  // the client's own limit

  NameRules();
  ~NameRules();
  NameRules(const NameRules&) = delete;
  NameRules& operator=(const NameRules&) = delete;

  // Valid UTF-8 of 1 to 16 letters; no control or format characters (zero-width, BOM,
  // bidirectional controls), no line or paragraph separators, no space but the ASCII one and
  // none at either end, no invisible fillers; something visible.
  static bool acceptable(const std::string& name);
  // The same text for names that look alike whatever their case (a Cyrillic "О" for an "O",
  // fullwidth letters, "rn" for "m"); empty when the name cannot be keyed.
  std::string lookAlikeKey(const std::string& name) const;

 private:
  struct Icu;
  std::unique_ptr<Icu> icu_;
};

}  // namespace gameserver
