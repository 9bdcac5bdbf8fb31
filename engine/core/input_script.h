// Timed input for tests and headless runs: one action a line, "<seconds> <action> [args]",
// seconds of unscaled time since start.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct ScriptAction {
  enum class Type { Tap, Down, Up, Key, KeyDown, KeyUp, Touch, Call, Scene, Shot, Quit };
  double at = 0;
  Type type = Type::Quit;
  std::vector<std::string> args;
  int line = 0;
};

class InputScript {
 public:
  // Parses the whole text; on the first bad line returns nothing and sets error
  // ("line N: …").
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // Hooks the script into the engine's frames. Due actions run at the start of each
  // frame; a failing one (object not active, scene mismatch, unknown method) logs the
  // error and requests quit with exit code 1.
  void attach(Engine& engine);
  // Runs every action due at this unscaled time; false (with error()) when one failed.
  bool runDue(Engine& engine, double unscaledTime);

  const std::vector<ScriptAction>& actions() const { return actions_; }
  bool finished() const { return next_ >= actions_.size() && pendingUps_.empty(); }
  const std::string& error() const { return error_; }

 private:
  bool run(Engine& engine, const ScriptAction& a);
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  // A tapped object's or a key's name, or the touch's screen point.
  struct PendingUp {
    std::string name;
    bool isKey;
    bool isTouch = false;
    float x = 0, y = 0;
  };
  std::vector<PendingUp> pendingUps_;
  std::string error_;
};

}  // namespace eng
