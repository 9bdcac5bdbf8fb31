// A second connection to the game server's database file, as another program would have: for
// tests that look at the stored rows or hold the write lock.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver_test {

class Db {
 public:
  explicit Db(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  void exec(const std::string& sql) {
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << sql << ": " << (msg ? msg : "");
    sqlite3_free(msg);
  }
  // Every row of the query, its columns joined by "|"; values bound in order.
  std::vector<std::string> rows(const std::string& sql, const std::vector<int64_t>& values = {}) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    for (size_t i = 0; i < values.size(); ++i) sqlite3_bind_int64(st, static_cast<int>(i + 1), values[i]);
    std::vector<std::string> out;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        row += (c ? "|" : "") + std::string(text ? text : "NULL");
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
  }
  // The first column of the first row as a number, or -1.
  int64_t number(const std::string& sql) {
    std::vector<std::string> r = rows(sql);
    return r.empty() ? -1 : std::stoll(r[0]);
  }
  std::vector<int64_t> ids(const std::string& sql, const std::vector<int64_t>& values) {
    std::vector<int64_t> out;
    for (const std::string& r : rows(sql, values)) out.push_back(std::stoll(r));
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace gameserver_test
