// Reads of stored numbers that an old version, another program or a hand edit may have left
// bad: a number written in another kind ("777" as text) reads as itself and is stored again
// in its kind; any other value of the wrong kind, not finite or out of range reads as a sane
// one, logged.
#pragma once

#include <string_view>

#include "engine/services/prefs/prefs.h"

// ---- checked reads (`who` names the reader in the log line) ----
// An absent key reads `absent` silently; a value of another kind (logged once per key) or
// outside lo..hi reads `fallback` and logs a warning.
int readCheckedInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int absent,
                   int fallback, std::string_view who);
float readCheckedFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi,
                       float absent, float fallback, std::string_view who);

// ---- repairs: the same checks, and the sane value is kept for the next reads ----
// Out of range clamps to the nearer bound; not finite becomes `fallback`. A value of another
// kind becomes `fallback` in memory only: the save keeps it until the key is next written.
int repairInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int fallback,
              std::string_view who);
float repairFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi, float fallback,
                  std::string_view who);
