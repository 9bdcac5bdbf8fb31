/*
 * Looks up display text by key, with one map per language. languages_ and tables_ run in parallel
 * and current_ indexes both. Queries first pass through ensureLoaded(), which reads the language
 * list and its tables on first use; load() then parses them and picks the starting language. A
 * lookup tries the current table, then table 0, then returns the key itself.
 */
#include "engine/services/localization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/media/assets.h"
#include "engine/services/device.h"

namespace eng {

namespace {
std::string_view trim(std::string_view s) {
  // \r is included so that files with Windows line endings parse alike; \n has already been cut
  // off by the callers.
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string_view::npos ? std::string_view() : s.substr(a, b - a + 1);
}

std::string unescape(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size() && (v[i + 1] == 'n' || v[i + 1] == '\\')) {
      out += v[++i] == 'n' ? '\n' : '\\';
    } else {
      out += v[i];
    }
  }
  return out;
}

std::unordered_map<std::string, std::string> parseTable(std::string_view text, const std::string& file) {
  std::unordered_map<std::string, std::string> out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line need not end in a line break.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the logged number matches the file.
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(line.substr(0, eq));
    // Covers both a line without '=' and one with nothing before it.
    if (key.empty()) {
      Log::warning(file + ":" + std::to_string(lineNo) + ": expected 'key = text', line skipped");
      continue;
    }
    // Split at the first '=' only: "a = b=c" stores "b=c" under a. A repeated key keeps its last
    // text.
    out[std::string(key)] = unescape(trim(line.substr(eq + 1)));
  }
  return out;
}
}  // namespace

Localization::Localization(Engine& engine) : engine_(engine) {}

Localization& Localization::instance() { return Engine::current().module<Localization>(); }
std::string Localization::Get(std::string_view key) { return instance().get(key); }

void Localization::ensureLoaded() {
  if (!loaded_) loadFromAssets();
}

void Localization::loadFromAssets() {
  std::string list;
  std::vector<Table> tables;
  const std::string listFile = assetPath("strings/languages.txt");
  if (!readTextFile(listFile, list)) {
    // Goes on with an empty list, so load() still marks the tables as loaded and later lookups do
    // not retry the file.
    Log::warning("cannot read " + listFile + "; no string tables");
  }
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\n', pos);
    if (end == std::string::npos) end = list.size();
    std::string_view name = trim(std::string_view(list).substr(pos, end - pos));
    pos = end + 1;
    if (name.empty() || name[0] == '#') continue;
    Table t{std::string(name), {}, assetPath("strings/" + std::string(name) + ".txt")};
    if (!readTextFile(t.fileName, t.text)) {
      Log::warning("cannot read " + t.fileName + "; language " + t.language + " left out");
      // A skipped language takes no index; if the first one listed is unreadable, the next becomes
      // the fallback.
      continue;
    }
    tables.push_back(std::move(t));
  }
  load(tables);
}

void Localization::load(const std::vector<Table>& tables) {
  loaded_ = true;
  languages_.clear();
  tables_.clear();
  for (const Table& t : tables) {
    // Both vectors grow together, which keeps one index valid for the two.
    languages_.push_back(t.language);
    tables_.push_back(parseTable(t.text, t.fileName.empty() ? t.language : t.fileName));
  }
  // A reload goes back to the initial choice, discarding an earlier setLanguage(), and does not
  // raise onChange.
  pickInitialLanguage();
}

// The system language when a table has it (either Chinese goes to plain Chinese), else
// the first language.
void Localization::pickInitialLanguage() {
  current_ = 0;
  SystemLanguage sys = Device::systemLanguage();
  if (sys == SystemLanguage::ChineseSimplified || sys == SystemLanguage::ChineseTraditional)
    sys = SystemLanguage::Chinese;
  // Exact comparison, so names in languages.txt must be spelled as systemLanguageName() gives
  // them.
  auto it = std::find(languages_.begin(), languages_.end(), systemLanguageName(sys));
  if (it != languages_.end()) current_ = static_cast<int>(it - languages_.begin());
}

const std::vector<std::string>& Localization::knownLanguages() {
  ensureLoaded();
  return languages_;
}

const std::string& Localization::language() {
  ensureLoaded();
  // Static, so the returned reference stays valid when there are no languages.
  static const std::string none;
  return languages_.empty() ? none : languages_[current_];
}

bool Localization::setLanguage(std::string_view name) {
  ensureLoaded();
  auto it = std::find(languages_.begin(), languages_.end(), name);
  if (it == languages_.end()) {
    Log::warning("unknown language '" + std::string(name) + "'");
    return false;
  }
  current_ = static_cast<int>(it - languages_.begin());
  // Raised after current_ has moved, so subscribers that call get() read the new language.
  // Choosing the language already in use raises it too.
  onChange.raise("language change");
  return true;
}

std::string Localization::get(std::string_view key) {
  ensureLoaded();
  std::string k(key);
  if (!tables_.empty()) {
    if (auto it = tables_[current_].find(k); it != tables_[current_].end()) return it->second;
    // Table 0 is the fallback: a key missing from the current language shows the first language's
    // text.
    if (auto it = tables_[0].find(k); it != tables_[0].end()) return it->second;
  }
  return k;
}

bool Localization::exists(std::string_view key) {
  ensureLoaded();
  std::string k(key);
  // Searches every language, whereas get() reads only the current table and the first.
  for (auto& t : tables_)
    if (t.count(k)) return true;
  return false;
}

}  // namespace eng
