/*
 * Reads a timed text script and plays it against a running engine. load checks the file and passes
 * its text to parse, which validates every line before anything runs. attach hooks runDue to the
 * start of each frame; it releases what the previous call pressed, then runs the actions now due,
 * in order. The first failure is kept in error_, stops playback and asks the engine to quit with
 * code 1. run relies on parse having checked argument counts, key names and coordinates, and uses
 * them without testing again.
 */
#include "engine/core/input_script.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// 16 * 2^20 = 16777216 bytes, the 16 MiB named in the messages.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Script text in a message: quoted, control bytes shown as '?', cut to a readable length.
std::string quotedText(std::string_view text, size_t limit = 80, char quote = '"') {
  std::string out(1, quote);
  for (size_t i = 0; i < text.size() && i < limit; ++i)
    out += std::iscntrl(static_cast<unsigned char>(text[i])) ? '?' : text[i];
  if (text.size() > limit) out += "...";
  return out + quote;
}
// A word of a bad line, named inside the message that quotes the line.
std::string quotedWord(std::string_view text) { return quotedText(text, 24, '\''); }

// Whitespace-separated words; "double quotes" keep spaces (object names have them).
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A # starts a comment only where a word could begin, so a#b remains one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    // Quotes count only at the start of a word. An empty pair gives an empty word, which still
    // counts as an argument.
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) { err = "unclosed quote"; return false; }
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

// A pixel coordinate of a touch: a finite number, not negative.
std::optional<float> screenCoordinate(const std::string& word) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  // The tests reject, in turn, text with no number, trailing characters as in 12px, the inf and
  // nan that strtod accepts, negatives, and values above a million.
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e6) return std::nullopt;
  return static_cast<float>(v);
}

// The limits count the words after the action name; call takes an object, a method and an optional
// argument.
struct ActionSpec {
  const char* name;
  ScriptAction::Type type;
  int minArgs, maxArgs;
};
constexpr ActionSpec kActions[] = {
    {"tap", ScriptAction::Type::Tap, 1, 1},         {"down", ScriptAction::Type::Down, 1, 1},
    {"up", ScriptAction::Type::Up, 1, 1},           {"key", ScriptAction::Type::Key, 1, 1},
    {"keydown", ScriptAction::Type::KeyDown, 1, 1}, {"keyup", ScriptAction::Type::KeyUp, 1, 1},
    {"call", ScriptAction::Type::Call, 2, 3},       {"scene", ScriptAction::Type::Scene, 1, 1},
    {"shot", ScriptAction::Type::Shot, 1, 1},       {"quit", ScriptAction::Type::Quit, 0, 0},
    {"touch", ScriptAction::Type::Touch, 2, 2},
};
}  // namespace

// Stops at the first bad line and returns no script, so a script never runs in part because of a
// syntax error.
std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  double last = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches the line in the file.
    ++n;
    std::vector<std::string> w;
    std::string err;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(n) + ": " + why + " in " + quotedText(line);
      return std::nullopt;
    };
    if (!tokenize(line, w, err)) return fail(err);
    if (w.empty()) continue;
    char* end = nullptr;
    double at = std::strtod(w[0].c_str(), &end);
    if (end == w[0].c_str() || *end != '\0' || !std::isfinite(at) || at < 0) return fail("bad time " + quotedWord(w[0]));
    // Equal times are allowed. Order matters because runDue stops at the first action that is not
    // yet due.
    if (at < last) return fail("time goes backwards");
    last = at;
    if (w.size() < 2) return fail("missing action");
    const ActionSpec* spec = nullptr;
    for (auto& a : kActions)
      if (w[1] == a.name) spec = &a;
    if (!spec) return fail("unknown action " + quotedWord(w[1]));
    // Leaves out the time and the action: 2 call Door Open has four words and so two arguments.
    int nargs = static_cast<int>(w.size()) - 2;
    if (nargs < spec->minArgs || nargs > spec->maxArgs) return fail("wrong number of arguments for " + w[1]);
    ScriptAction a{at, spec->type, std::vector<std::string>(w.begin() + 2, w.end()), n};
    // run dereferences the result of keyCodeFromName directly, so an unknown name has to be
    // refused here.
    if ((a.type == ScriptAction::Type::Key || a.type == ScriptAction::Type::KeyDown ||
         a.type == ScriptAction::Type::KeyUp) && !keyCodeFromName(a.args[0]))
      return fail("unknown key " + quotedWord(a.args[0]));
    if (a.type == ScriptAction::Type::Touch && (!screenCoordinate(a.args[0]) || !screenCoordinate(a.args[1])))
      return fail("a touch needs two pixel coordinates");
    // Five characters are the shortest name with something before .png. Testing the size first
    // also keeps size() - 4 from wrapping below zero.
    if (a.type == ScriptAction::Type::Shot && (a.args[0].size() < 5 || a.args[0].substr(a.args[0].size() - 4) != ".png"))
      return fail("a shot needs a .png file");
    s.actions_.push_back(std::move(a));
  }
  return s;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  auto refuse = [&](const char* why) {
    error = "the script " + path + " " + why;
    return std::nullopt;
  };
  // A folder, a device or a huge file is never read: /dev/zero would never end.
  namespace fs = std::filesystem;
  // With an error_code these calls report failure through ec instead of throwing.
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec) return refuse("cannot be read");
  if (fs::is_directory(status)) return refuse("is a folder");
  if (!fs::is_regular_file(status)) return refuse("is not a file");
  auto size = fs::file_size(path, ec);
  if (ec) return refuse("cannot be read");
  if (size > kMaxScriptBytes) return refuse("is over 16 MiB");
  std::ifstream f(path, std::ios::binary);
  if (!f) return refuse("cannot be read");
  // The cap holds while reading too: the file may grow after its size was taken.
  std::string text;
  char chunk[1 << 16];
  // The last read usually comes up short and fails, yet gcount is still above zero, so the tail is
  // appended; the next read gets nothing and ends the loop.
  while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(f.gcount()));
    if (text.size() > kMaxScriptBytes) return refuse("is over 16 MiB");
  }
  auto s = parse(text, error);
  if (!s) error = path + ": " + error;
  return s;
}

// The hook captures this script and the engine by address, so both must stay alive and in place as
// long as the hook can run. It uses unscaled time, so script times do not follow the game's time
// scale.
void InputScript::attach(Engine& engine) {
  engine.addFrameStartHook([this, &engine] {
    if (!runDue(engine, engine.time().unscaledTime)) engine.requestQuit(1);
  });
}

bool InputScript::runDue(Engine& engine, double now) {
  // After a failure every later call fails as well, and no further action runs.
  if (!error_.empty()) return false;
  // Releases of last frame's taps and keys come first.
  auto ups = std::move(pendingUps_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Presses made below
  // then queue up for the next call instead of being released in this one.
  pendingUps_.clear();
  for (auto& u : ups) {
    if (u.isTouch) {
      engine.input().pointerUp(0, {u.x, u.y});
    } else if (u.isKey) {
      engine.input().keyUp(*keyCodeFromName(u.name));
    } else if (GameObject* g = GameObject::Find(u.name)) {
      // The object is looked up again by name; if no active one is found any more, its release is
      // dropped.
      engine.dispatchPointerUp(*g, PointerEventData{});
    }
  }
  // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, and an action
  // at 1.0 should still run then. Several due actions run in the same call.
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
    const ScriptAction& a = actions_[next_++];
    if (!run(engine, a)) {
      Log::error("script line " + std::to_string(a.line) + ": " + error_);
      error_ = "line " + std::to_string(a.line) + ": " + error_;
      return false;
    }
  }
  return true;
}

// Every path that returns false first puts the reason in error_, which runDue logs and then
// prefixes with the line number.
bool InputScript::run(Engine& engine, const ScriptAction& a) {
  using T = ScriptAction::Type;
  auto object = [&](const std::string& name) -> GameObject* {
    GameObject* g = GameObject::Find(name);
    if (!g) error_ = "no active object named " + quotedText(name);
    return g;
  };
  switch (a.type) {
    case T::Tap:
    case T::Down:
    case T::Up: {
      GameObject* g = object(a.args[0]);
      if (!g) return false;
      // The event carries the object's own position and goes straight to the named object, not
      // through the input queue as touch does.
      Vector3 p = g->transform().position();
      PointerEventData e;
      e.uiX = p.x;
      e.uiY = p.y;
      if (a.type != T::Up) engine.dispatchPointerDown(*g, e);
      if (a.type == T::Up) engine.dispatchPointerUp(*g, e);
      // A tap is a down now and an up at the start of the next runDue.
      if (a.type == T::Tap) pendingUps_.push_back({a.args[0], false});
      return true;
    }
    case T::Key:
      engine.input().keyDown(*keyCodeFromName(a.args[0]));
      pendingUps_.push_back({a.args[0], true});
      return true;
    case T::KeyDown: engine.input().keyDown(*keyCodeFromName(a.args[0])); return true;
    case T::Touch: {
      const float x = *screenCoordinate(a.args[0]), y = *screenCoordinate(a.args[1]);
      engine.input().pointerDown(0, {x, y});
      // Remembers the spot so that the release of pointer 0 lands where the press did.
      pendingUps_.push_back({"", false, true, x, y});
      return true;
    }
    case T::KeyUp: engine.input().keyUp(*keyCodeFromName(a.args[0])); return true;
    case T::Call: {
      GameObject* g = object(a.args[0]);
      if (!g) return false;
      Arg arg = a.args.size() > 2 ? Arg(a.args[2]) : Arg();
      bool any = false;
      // The |= has no short circuit, so every behaviour gets the call even after one has answered;
      // a single answer is enough for success.
      for (Behaviour* b : g->GetComponents<Behaviour>()) any |= b->CallByName(a.args[1], arg);
      if (!any) error_ = "no behaviour of " + quotedText(a.args[0]) + " has a method " + quotedText(a.args[1]);
      return any;
    }
    // Loads nothing: it checks that the named scene is active and fails the script if not. Having
    // no active scene compares as an empty name.
    case T::Scene: {
      Scene* s = engine.activeScene();
      std::string name = s ? s->name() : "";
      if (name != a.args[0]) {
        error_ = "the active scene is " + quotedText(name) + ", not " + quotedText(a.args[0]);
        return false;
      }
      return true;
    }
    case T::Shot:
      if (!engine.takeShot(a.args[0])) {
        error_ = "could not write " + quotedText(a.args[0]);
        return false;
      }
      return true;
    // Returns true, so other actions already due still run in this call after the request.
    case T::Quit: engine.requestQuit(0); return true;
  }
  return true;
}

}  // namespace eng
