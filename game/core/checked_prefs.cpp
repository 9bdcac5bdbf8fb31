#include "game/core/checked_prefs.h"

#include <climits>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace {

// The store answers a read of the wrong kind with the default; two different defaults
// tell a stored value from a refused read.
bool holdsInt(const eng::PrefsStore& s, std::string_view key) {
  return s.getInt(key, INT_MIN) != INT_MIN || s.getInt(key, INT_MAX) != INT_MAX;
}
bool holdsFloat(const eng::PrefsStore& s, std::string_view key) {
  return s.getFloat(key, -1.0f) != -1.0f || s.getFloat(key, 1.0f) != 1.0f;
}

const char* kindName(StoredKind k) {
  switch (k) {
    case StoredKind::Int: return "an integer";
    case StoredKind::Float: return "a fraction";
    case StoredKind::String: return "text";
    case StoredKind::Absent: break;
  }
  return "nothing";
}

template <class T> constexpr StoredKind kindOf = std::is_same_v<T, int> ? StoredKind::Int : StoredKind::Float;
template <class T>
constexpr eng::PrefsStore::Kind storeKindOf = std::is_same_v<T, int> ? eng::PrefsStore::Kind::Int : eng::PrefsStore::Kind::Float;

template <class T>
T stored(const eng::PrefsStore& s, std::string_view key) {
  if constexpr (std::is_same_v<T, int>) return s.getInt(key);
  else return s.getFloat(key);
}

// What a stored number is worth: absent, sane, or bad (with the reason and the nearer bound).
template <class T>
struct Check {
  StoredKind kind = StoredKind::Absent;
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
  const eng::PrefsStore::Reading reading = s.readAs(key, storeKindOf<T>);
  if (reading == eng::PrefsStore::Reading::Absent) return c;
  c.kind = storedKind(s, key);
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
  if (c.kind == StoredKind::Absent) return absent;
  if (c.bad.empty()) return c.value;
  logBad(who, key, c, fallback);
  return fallback;
}

template <class T>
T repair(eng::PrefsStore& s, std::string_view key, T lo, T hi, T fallback, std::string_view who) {
  Check<T> c = check(s, key, lo, hi);
  if (c.kind == StoredKind::Absent) return stored<T>(s, key);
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

StoredKind storedKind(const eng::PrefsStore& store, std::string_view key) {
  if (!store.hasKey(key)) return StoredKind::Absent;
  if (holdsInt(store, key)) return StoredKind::Int;
  if (holdsFloat(store, key)) return StoredKind::Float;
  return StoredKind::String;
}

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
