#include "game/core/checked_prefs.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace {

using Kind = eng::PrefsStore::Kind;

const char* kindName(std::optional<Kind> k) {
  if (!k) return "nothing";
  switch (*k) {
    case Kind::Int: return "an integer";
    case Kind::Float: return "a fraction";
    case Kind::String: return "text";
  }
  return "nothing";
}

template <class T> constexpr Kind kindOf = std::is_same_v<T, int> ? Kind::Int : Kind::Float;

template <class T>
T stored(const eng::PrefsStore& s, std::string_view key) {
  if constexpr (std::is_same_v<T, int>) return s.getInt(key);
  else return s.getFloat(key);
}

// What a stored number is worth: absent, sane, or bad (with the reason and the nearer bound).
template <class T>
struct Check {
  std::optional<Kind> kind;
  T value{};
  std::string bad;   // empty: absent or sane
  bool unreadable = false;  // of another kind, not readable as this one: kept as it is
  bool said = false;        // the store has answered so for this key before
  bool clampable = false;
  T clamped{};
};

template <class T>
Check<T> check(eng::PrefsStore& s, std::string_view key, T lo, T hi) {
  Check<T> c;
  // The store takes a number written in another kind ("777" as text) as this kind.
  const eng::PrefsStore::Reading reading = s.readAs(key, kindOf<T>);
  if (reading == eng::PrefsStore::Reading::Absent) return c;
  c.kind = s.kindOf(key);
  if (reading != eng::PrefsStore::Reading::Holds) {
    c.bad = std::string("holds ") + kindName(c.kind) + ", not " + kindName(kindOf<T>);
    c.unreadable = true;
    c.said = reading == eng::PrefsStore::Reading::UnreadableAgain;
    return c;
  }
  c.value = stored<T>(s, key);
  bool finite = true;
  if constexpr (std::is_same_v<T, float>) finite = std::isfinite(c.value);
  if (finite && c.value >= lo && c.value <= hi) return c;
  c.bad = "is " + std::to_string(c.value) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi);
  c.clampable = finite;
  c.clamped = c.value < lo ? lo : hi;
  return c;
}

template <class T>
void logBad(std::string_view who, std::string_view key, const Check<T>& c, T readAs) {
  if (c.said) return;
  eng::Log::warning(std::string(who) + ": stored \"" + std::string(key) + "\" " + c.bad + ", read as " +
                    std::to_string(readAs) + (c.unreadable ? "; the stored value is kept" : ""));
}

template <class T>
T readChecked(eng::PrefsStore& s, std::string_view key, T lo, T hi, T absent, T fallback, std::string_view who) {
  Check<T> c = check(s, key, lo, hi);
  if (!c.kind) return absent;
  if (c.bad.empty()) return c.value;
  logBad(who, key, c, fallback);
  return fallback;
}

template <class T>
T repair(eng::PrefsStore& s, std::string_view key, T lo, T hi, T fallback, std::string_view who) {
  Check<T> c = check(s, key, lo, hi);
  if (!c.kind) return stored<T>(s, key);
  if (c.bad.empty()) return c.value;
  // A value the game cannot read is never replaced by a default in the save: the default
  // stands in for it in memory, and only the player's own next change of the key writes.
  if (c.unreadable) {
    logBad(who, key, c, fallback);
    if constexpr (std::is_same_v<T, int>) s.setIntInMemory(key, fallback);
    else s.setFloatInMemory(key, fallback);
    return fallback;
  }
  T sane = c.clampable ? c.clamped : fallback;
  logBad(who, key, c, sane);
  if constexpr (std::is_same_v<T, int>) s.setInt(key, sane);
  else s.setFloat(key, sane);
  return sane;
}

}  // namespace

int readCheckedInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int absent, int fallback,
                   std::string_view who) {
  return readChecked(store, key, lo, hi, absent, fallback, who);
}
float readCheckedFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi, float absent,
                       float fallback, std::string_view who) {
  return readChecked(store, key, lo, hi, absent, fallback, who);
}
int repairInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int fallback, std::string_view who) {
  return repair(store, key, lo, hi, fallback, who);
}
float repairFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi, float fallback,
                  std::string_view who) {
  return repair(store, key, lo, hi, fallback, who);
}
