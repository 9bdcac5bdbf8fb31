/*
 * Keeps one process-wide state with the print threshold, the clock and the live captures. A write
 * copies the line into each registered capture first, then prints it to standard error if its
 * level reaches the threshold. Captures register themselves when built and leave the list when
 * destroyed.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
// The log is the one process-wide service every module writes to.
struct LogService {
  LogLevel printLevel = LogLevel::Info;
  std::function<double()> clock;
  // Not owned. The pointers stay valid because a capture cannot be copied and its destructor
  // removes it.
  std::vector<Log::Capture*> captures;
};
LogService& service() {
  // Built on first use, so logging also works during the start-up of other static objects.
  static LogService s;
  return s;
}
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::debug(std::string_view t) { write(LogLevel::Debug, t); }
void Log::info(std::string_view t) { write(LogLevel::Info, t); }
void Log::warning(std::string_view t) { write(LogLevel::Warning, t); }
void Log::error(std::string_view t) { write(LogLevel::Error, t); }

void Log::write(LogLevel level, std::string_view text) {
  auto& s = service();
  // Done before the level test, so a Debug line is captured even while the threshold is Info.
  for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (level < s.printLevel) return;
  // Without a clock, lines are stamped 0.000.
  double t = s.clock ? s.clock() : 0.0;
  // The length is passed along because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%8.3f] %s: %.*s\n", t, levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setPrintLevel(LogLevel level) { service().printLevel = level; }
void Log::setClock(std::function<double()> clock) { service().clock = std::move(clock); }

Log::Capture::Capture() { service().captures.push_back(this); }
Log::Capture::~Capture() {
  auto& v = service().captures;
  std::erase(v, this);
}
bool Log::Capture::contains(std::string_view fragment, LogLevel level) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool Log::Capture::contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
int Log::Capture::count(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace eng
