// Small helpers the store's parts share: log shapes of keys, dated names, SQLite calls.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::prefs {

// A key as a log line shows it: cut short, NUL bytes visible.
std::string shown(std::string_view key);
// The local time in strftime's `format`.
std::string stamp(const char* format, std::time_t at = std::time(nullptr));
// The first free name of base, base-1, base-2...
std::string freeName(const std::string& base);
bool exec(sqlite3* db, const char* sql);
// A column's bytes, NUL bytes included.
std::string bytes(sqlite3_stmt* st, int col);

}  // namespace eng::prefs
