// Reads of stored numbers that an old version, another program or a hand edit may have left
// bad: a value of the wrong kind, not finite or out of range reads as a sane one, logged.
#pragma once

#include <string_view>

#include "engine/services/prefs/prefs.h"

// ---- what a stored key holds ----
enum class StoredKind { Absent, Int, Float, String };
StoredKind storedKind(const eng::PrefsStore& store, std::string_view key);

// ---- checked reads (`who` names the reader in the log line) ----
// An absent key reads `absent` silently; a value of another kind or outside lo..hi reads
// `fallback` and logs a warning.
int readCheckedInt(const eng::PrefsStore& store, std::string_view key, int lo, int hi, int absent,
                   int fallback, std::string_view who);
float readCheckedFloat(const eng::PrefsStore& store, std::string_view key, float lo, float hi,
                       float absent, float fallback, std::string_view who);

// ---- repairs: the same checks, and a bad value is written back as the sane one ----
// Out of range clamps to the nearer bound; the wrong kind or not finite becomes `fallback`.
int repairInt(eng::PrefsStore& store, std::string_view key, int lo, int hi, int fallback,
              std::string_view who);
float repairFloat(eng::PrefsStore& store, std::string_view key, float lo, float hi, float fallback,
                  std::string_view who);
