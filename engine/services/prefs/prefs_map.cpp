/*
 * Holds the values in a hash map, with side records of which keys changed, what they held before
 * and which stored rows did not read as wanted. A setter checks its input, slot() notes the old
 * value and readies the entry, then markDirty() records the change, which stays listed until
 * saved(). Typed getters return a value only when its kind matches, so readAs() has to run first
 * where a number may be held in another form. takeStored() weighs a row of the file against the
 * same records to decide whose value stays.
 */
#include "engine/services/prefs/prefs_map.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/services/prefs/prefs_internal.h"

namespace eng {

namespace {

// Surrounding spaces and a leading '+' are forms of the same number.
std::string_view numberText(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars takes no leading '+', so it is dropped here. "+-5" and "++5" keep theirs and
  // therefore fail to parse instead of passing as -5 and 5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

bool wholeDouble(std::string_view text, double* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  // The end test refuses trailing characters, as in "12abc". from_chars also parses "inf" and
  // "nan", hence isfinite.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(*out);
}

bool doubleAsInt(double d, int* out) {
  // Written as a negated range so that NaN fails it too. The range must be tested before the cast,
  // which is undefined for a double that no int can hold.
  if (!(d >= INT_MIN && d <= INT_MAX) || d != std::floor(d)) return false;
  *out = static_cast<int>(d);
  return true;
}

std::string shownValue(const PrefsMap::Value& v) {
  switch (v.kind) {
    case PrefsMap::Kind::Int: return "the int " + std::to_string(v.i);
    case PrefsMap::Kind::Float: return "the float " + std::to_string(v.f);
    case PrefsMap::Kind::String: break;
  }
  return "the text \"" + v.s.substr(0, 40) + "\"";
}

}  // namespace

// ---- numbers in their other forms -----------------------------------------------------------

bool PrefsMap::textAsInt(std::string_view text, int* out) {
  text = numberText(text);
  // For "777.0" this parse stops at the dot, so the text is tried again as a double and gives 777.
  // "3000000000" is out of range here and refused at once. On failure *out may still have been
  // written: "12.5" leaves 12 in it.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return true;
  double d = 0;
  return ec != std::errc::result_out_of_range && wholeDouble(text, &d) && doubleAsInt(d, out);
}

bool PrefsMap::textAsFloat(std::string_view text, float* out) {
  double d = 0;
  // Tested before narrowing, since casting a double beyond float's range is undefined.
  if (!wholeDouble(numberText(text), &d) || std::fabs(d) > FLT_MAX) return false;
  *out = static_cast<float>(d);
  return true;
}

// Only what is the same number: an int is not read as a float (nor a fraction as an int).
bool PrefsMap::asKind(const Value& v, Kind kind, Value* out) {
  *out = Value{kind, 0, 0, {}};
  if (v.kind == kind) {
    *out = v;
    return true;
  }
  // The float widens to double exactly, so 2147483648.0 is seen to be above INT_MAX. Compared as
  // floats the two would be equal, because INT_MAX rounds up.
  if (kind == Kind::Int && v.kind == Kind::Float) return doubleAsInt(v.f, &out->i);
  if (v.kind != Kind::String) return false;
  if (kind == Kind::Int) return textAsInt(v.s, &out->i);
  if (kind == Kind::Float) return textAsFloat(v.s, &out->f);
  return false;
}

const char* PrefsMap::kindName(Kind k) {
  switch (k) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
  }
  return "?";
}

// ---- reads -----------------------------------------------------------------------------------

const PrefsMap::Value* PrefsMap::find(std::string_view key) const {
  // The transparent hash looks the view up without building a string. The pointer stays good while
  // other keys are added, but not once this key is erased.
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}
int PrefsMap::getInt(std::string_view key, int def) const {
  const Value* v = find(key);
  return v && v->kind == Kind::Int ? v->i : def;
}
float PrefsMap::getFloat(std::string_view key, float def) const {
  const Value* v = find(key);
  return v && v->kind == Kind::Float ? v->f : def;
}
std::string PrefsMap::getString(std::string_view key, std::string_view def) const {
  const Value* v = find(key);
  return v && v->kind == Kind::String ? v->s : std::string(def);
}
std::optional<PrefsMap::Kind> PrefsMap::kindOf(std::string_view key) const {
  const Value* v = find(key);
  return v ? std::optional<Kind>(v->kind) : std::nullopt;
}

PrefsMap::Reading PrefsMap::readAs(std::string_view key, Kind kind) {
  auto it = map_.find(key);
  if (it == map_.end()) return Reading::Absent;
  Value& v = it->second;
  if (v.kind == kind) return Reading::Holds;
  Value read;
  // Converted into a local because a failed asKind() may leave its output altered; the stored
  // value must stay as it was.
  if (!asKind(v, kind, &read)) {
    // A changed key holds a value of this run, not the stored one.
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) holdUnreadable(key);
    // The first failure since the key was last written is told apart from repeats, so a caller can
    // report it once. slot() and the deletes reset this.
    if (unreadableSaid_.find(key) != unreadableSaid_.end()) return Reading::UnreadableAgain;
    unreadableSaid_.emplace(key);
    return Reading::Unreadable;
  }
  // Only Int and Float get here: asKind() turns nothing into a String.
  const std::string now = kind == Kind::Int ? std::to_string(read.i) : std::to_string(read.f);
  Log::warning("prefs: " + prefs::shown(key) + " held " + shownValue(v) + "; read as the " + kindName(kind) + " " + now +
               " and stored again as one");
  // Must come before the overwrite. With text "777" noted as the old value, takeStored()
  // recognises the file's unchanged row and keeps the converted number.
  noteBefore(key);
  it->second = std::move(read);
  markDirty(key);
  return Reading::Holds;
}

// ---- writes ----------------------------------------------------------------------------------

bool PrefsMap::acceptsKey(std::string_view key) {
  if (key.find('\0') != std::string_view::npos) {
    Log::error("prefs: the key " + prefs::shown(key) + " holds a NUL byte; refused");
    return false;
  }
  if (key.size() > kMaxBytes) {
    Log::error("prefs: a key of " + std::to_string(key.size()) + " bytes is too long; refused");
    return false;
  }
  return true;
}

void PrefsMap::noteBefore(std::string_view key) {
  // Only the first change counts: going 1, 2, 3 keeps 1. An empty optional records that the key
  // did not exist.
  if (!keepBefore_ || before_.find(key) != before_.end()) return;
  const Value* v = find(key);
  before_.emplace(std::string(key), v ? std::optional<Value>(*v) : std::nullopt);
}

PrefsMap::Value* PrefsMap::slot(std::string_view key, Kind kind) {
  if (!unreadableSaid_.empty()) {
    auto said = unreadableSaid_.find(key);
    if (said != unreadableSaid_.end()) unreadableSaid_.erase(said);
  }
  // Noted before the entry is created or changed; otherwise a new key would be recorded as having
  // already held a value.
  noteBefore(key);
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Value{kind, 0, 0, {}}).first;
  it->second.kind = kind;
  it->second.s.clear();
  return &it->second;
}

void PrefsMap::markDirty(std::string_view key) {
  if (keepChanges_ && dirtyKeys_.find(key) == dirtyKeys_.end()) dirtyKeys_.emplace(key);
}

void PrefsMap::setInt(std::string_view key, int v) {
  if (!acceptsKey(key)) return;
  slot(key, Kind::Int)->i = v;
  markDirty(key);
}
void PrefsMap::setFloat(std::string_view key, float v) {
  if (!acceptsKey(key)) return;
  // SQLite stores NaN as NULL: it would come back as something else.
  if (std::isnan(v)) {
    Log::error("prefs: NaN for " + prefs::shown(key) + " refused; the key keeps its value");
    return;
  }
  slot(key, Kind::Float)->f = v;
  markDirty(key);
}
void PrefsMap::setString(std::string_view key, std::string_view v) {
  if (!acceptsKey(key)) return;
  // Checked before slot(), which empties the old string, so a refusal really leaves the value
  // alone. Exactly kMaxBytes is still accepted.
  if (v.size() > kMaxBytes) {
    Log::error("prefs: a string of " + std::to_string(v.size()) + " bytes for " + prefs::shown(key) +
               " is too long; refused, the key keeps its value");
    return;
  }
  slot(key, Kind::String)->s.assign(v);
  markDirty(key);
}
void PrefsMap::setIntInMemory(std::string_view key, int v) {
  // Without markDirty() a key that was clean stays clean, and a later takeStored() replaces this
  // number with the file's.
  if (acceptsKey(key)) slot(key, Kind::Int)->i = v;
}
void PrefsMap::setFloatInMemory(std::string_view key, float v) {
  if (acceptsKey(key) && !std::isnan(v)) slot(key, Kind::Float)->f = v;
}
void PrefsMap::deleteKey(std::string_view key) {
  if (!unreadableSaid_.empty()) unreadableSaid_.erase(std::string(key));
  auto it = map_.find(key);
  if (it == map_.end()) return;
  noteBefore(key);
  map_.erase(it);
  // A dirty key that find() no longer has is how a deletion shows among the changes. Deleting an
  // absent key records nothing.
  markDirty(key);
}
void PrefsMap::deleteAll() {
  map_.clear();
  unreadableSaid_.clear();
  dirtyKeys_.clear();
  held_.clear();
  before_.clear();
  // One flag stands for the removal of every key. Keys set afterwards enter dirtyKeys_ again, so a
  // clear and new writes can be pending together.
  if (keepChanges_) clearPending_ = true;
}

// ---- changes and the file's values -----------------------------------------------------------

void PrefsMap::saved() {
  dirtyKeys_.clear();
  before_.clear();
  clearPending_ = false;
}

PrefsMap::Taken PrefsMap::takeStored(std::string key, Value v) {
  auto dirty = dirtyKeys_.find(key);
  if (dirty == dirtyKeys_.end()) {
    map_.insert_or_assign(std::move(key), std::move(v));
    return Taken::Taken;
  }
  auto before = before_.find(key);
  // Say the key held 5 and was set to 7 here. A row of 5 is the one we replaced, so 7 stays; a row
  // of 6 wins, and the key is no longer dirty. Without a noted old value the two cases cannot be
  // told apart and ours stays. A key that was new here loses to any row the file has for it.
  if (before == before_.end() || (before->second && *before->second == v)) return Taken::KeptOurs;
  before_.erase(before);
  dirtyKeys_.erase(dirty);
  map_.insert_or_assign(std::move(key), std::move(v));
  return Taken::TheirsWon;
}

void PrefsMap::holdUnreadable(std::string_view key) {
  if (keepChanges_ && held_.find(key) == held_.end()) held_.emplace(key);
}
void PrefsMap::releaseHeld(std::string_view key) {
  auto it = held_.find(key);
  if (it != held_.end()) held_.erase(it);
}

}  // namespace eng
