// Log lines to standard error (with the scene time), and a capture that tests can read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // ---- writing ----
  static void debug(std::string_view text);
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // ---- configuration ----
  // Lines below this level are not printed (they still reach captures).
  static void setPrintLevel(LogLevel level);
  // Source of the time stamp printed in front of each line.
  static void setClock(std::function<double()> clock);

  // ---- capture for tests: every line written while it lives ----
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment, LogLevel level) const;
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<LogLine> lines_;
  };
};

}  // namespace eng
