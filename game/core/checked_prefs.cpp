#include "game/core/checked_prefs.h"

#include <climits>
#include <cmath>
#include <string>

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

void logBad(std::string_view who, std::string_view key, const std::string& what,
            const std::string& readAs) {
  eng::Log::warning(std::string(who) + ": stored \"" + std::string(key) + "\" " + what + ", read as " +
                    readAs);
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

}  // namespace

StoredKind storedKind(const eng::PrefsStore& store, std::string_view key) {
  if (!store.hasKey(key)) return StoredKind::Absent;
  if (holdsInt(store, key)) return StoredKind::Int;
  if (holdsFloat(store, key)) return StoredKind::Float;
  return StoredKind::String;
}

int readCheckedInt(const eng::PrefsStore& store, std::string_view key, int lo, int hi, int absent,
                   int fallback, std::string_view who) {
  StoredKind k = storedKind(store, key);
  if (k == StoredKind::Absent) return absent;
  if (k != StoredKind::Int) {
    logBad(who, key, std::string("holds ") + kindName(k) + ", not an integer", std::to_string(fallback));
    return fallback;
  }
  int v = store.getInt(key);
  if (v < lo || v > hi) {
    logBad(who, key, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi),
           std::to_string(fallback));
    return fallback;
  }
  return v;
}

float readCheckedFloat(const eng::PrefsStore& store, std::string_view key, float lo, float hi,
                       float absent, float fallback, std::string_view who) {
  StoredKind k = storedKind(store, key);
  if (k == StoredKind::Absent) return absent;
  if (k != StoredKind::Float) {
    logBad(who, key, std::string("holds ") + kindName(k) + ", not a fraction", std::to_string(fallback));
    return fallback;
  }
  float v = store.getFloat(key);
  if (!std::isfinite(v) || v < lo || v > hi) {
    logBad(who, key, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi),
           std::to_string(fallback));
    return fallback;
  }
  return v;
}

int repairInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int fallback,
              std::string_view who) {
  StoredKind k = storedKind(store, key);
  if (k == StoredKind::Absent) return store.getInt(key);
  int v = fallback;
  if (k != StoredKind::Int) {
    logBad(who, key, std::string("holds ") + kindName(k) + ", not an integer", std::to_string(v));
  } else {
    int stored = store.getInt(key);
    if (stored >= lo && stored <= hi) return stored;
    v = stored < lo ? lo : hi;
    logBad(who, key, "is " + std::to_string(stored) + ", outside " + std::to_string(lo) + " to " +
                         std::to_string(hi), std::to_string(v));
  }
  store.setInt(key, v);
  return v;
}

float repairFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi, float fallback,
                  std::string_view who) {
  StoredKind k = storedKind(store, key);
  if (k == StoredKind::Absent) return store.getFloat(key);
  float v = fallback;
  if (k != StoredKind::Float) {
    logBad(who, key, std::string("holds ") + kindName(k) + ", not a fraction", std::to_string(v));
  } else {
    float stored = store.getFloat(key);
    if (std::isfinite(stored) && stored >= lo && stored <= hi) return stored;
    if (std::isfinite(stored)) v = stored < lo ? lo : hi;
    logBad(who, key, "is " + std::to_string(stored) + ", outside " + std::to_string(lo) + " to " +
                         std::to_string(hi), std::to_string(v));
  }
  store.setFloat(key, v);
  return v;
}
