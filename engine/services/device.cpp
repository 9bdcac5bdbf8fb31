/*
 * Checks, records and passes on device requests, and works out the language and platform the game
 * should assume. The static Device calls reach the current engine's DeviceModule, which logs
 * vibrations and page requests before giving them to replaceable handlers; pages go through
 * spawnDetached unless another launcher is set. Language and platform come from the engine's
 * configuration first, and both have an answer when no engine exists.
 */
#include "engine/services/device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/hash.h"

namespace eng {

// ---- languages: name, ISO 639-1 code ----
namespace {
struct LanguageRow {
  SystemLanguage lang;
  const char* name;
  const char* code;
};
// Searched from the top, by name and then by code. Rows with an empty code can be found by name
// only.
constexpr LanguageRow kLanguages[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},   {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},         {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},   {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},       {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},         {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},       {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},       {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},         {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},           {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},   {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"}, {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},     {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},       {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},   {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"}, {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},       {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},         {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},       {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},             {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},   {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Unknown, "Unknown", ""},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 can be as plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

const char* systemLanguageName(SystemLanguage l) {
  for (const LanguageRow& r : kLanguages)
    if (r.lang == l) return r.name;
  return "Unknown";
}

SystemLanguage parseSystemLanguage(std::string_view text) {
  // Full names are tried before codes, and case never matters because both sides are lowered.
  std::string t = lower(text);
  for (const LanguageRow& r : kLanguages)
    if (t == lower(r.name)) return r.lang;
  // A locale: language code, then optional region, encoding and modifier.
  std::string code = t.substr(0, t.find_first_of("_-.@"));
  // Two characters after the first separator: "de_DE.UTF-8" gives code "de" and region "de", while
  // a bare "de" has no region.
  std::string region = code.size() < t.size() ? t.substr(code.size() + 1, 2) : std::string();
  if (code == "zh") {
    // The script is searched in the whole text because it takes the region's place: "zh-Hans-CN"
    // yields region "ha", and "hans" decides.
    if (region == "cn" || region == "sg" || t.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || t.find("hant") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  // The table holds one code per language, so these related codes are folded by hand.
  if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
  if (code == "sr" || code == "hr" || code == "bs") return SystemLanguage::SerboCroatian;
  // The C and POSIX locales name no language; "C.UTF-8" also lands here, as its code is "c".
  if (code == "c" || code == "posix") return SystemLanguage::English;
  for (const LanguageRow& r : kLanguages)
    if (*r.code && code == r.code) return r.lang;
  return SystemLanguage::Unknown;
}

// ---- the module ----
DeviceModule::DeviceModule(Engine& engine) : engine_(engine) {
  if (engine.config().headless) {
    launcher_ = [](const std::vector<std::string>&) { return true; };  // headless runs open nothing
  } else {
    launcher_ = spawnDetached;
  }
}

void DeviceModule::vibrate(int ms) {
  // Recorded whether or not a handler is set, so headless runs can be checked.
  vibrations_.push_back({ms, engine_.time().unscaledTime});
  if (vibrationHandler_) vibrationHandler_(ms);
}

bool DeviceModule::openUrl(std::string_view url) {
  if (!isWebUrl(url)) {
    refused_.emplace_back(url);
    Log::warning("refused to open '" + std::string(url) + "': only http and https pages open");
    return false;
  }
  // Counts accepted requests, so an address stays listed even when the launcher then fails or is
  // unset.
  opened_.emplace_back(url);
  if (launcher_ && launcher_({"xdg-open", std::string(url)})) return true;
  Log::warning("could not open " + std::string(url));
  return false;
}

// Forks twice so the opener is nobody's child to wait for; only exec and _exit run after
// the fork.
bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow argv's strings, and the list is built before the fork because allocating
  // in the child could deadlock if another thread held the heap lock.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp finds the end of the arguments by this null.
  args.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(args[0], args.data());
      // Reached only when exec fails; _exit skips the exit handlers and stream buffers copied from
      // the game.
      _exit(127);
    }
    // The middle process ends at once, so the wait below is short and the system adopts the
    // opener.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The status is the middle process's, so true means that the second fork succeeded.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---- game-facing calls ----
void Device::Vibrate(int ms) { Engine::current().module<DeviceModule>().vibrate(ms); }

bool Device::OpenURL(std::string_view url) { return Engine::current().module<DeviceModule>().openUrl(url); }

SystemLanguage Device::systemLanguage() {
  Engine* e = Engine::currentOrNull();
  // A configured language is final: one that cannot be parsed gives Unknown and the environment is
  // not asked.
  if (e && !e->config().language.empty()) return parseSystemLanguage(e->config().language);
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides, even if it parses to
    // Unknown.
    if (!v || !*v) continue;
    std::string_view first(v);
    // "de:en" becomes "de"; without a colon find gives npos and the whole text stays.
    first = first.substr(0, first.find(':'));  // LANGUAGE may list several
    return parseSystemLanguage(first);
  }
  return SystemLanguage::English;
}

RuntimePlatform Device::platform() {
  Engine* e = Engine::currentOrNull();
  std::string p = e ? lower(e->config().platform) : "android";
  if (p == "android") return RuntimePlatform::Android;
  if (p == "ios") return RuntimePlatform::IPhonePlayer;
  if (p == "editor") return RuntimePlatform::Editor;
  return RuntimePlatform::Other;
}

void Device::Quit(int exitCode) { Engine::current().requestQuit(exitCode); }

// The sleep timeout itself holds this setting, so keepAwake also sees changes made directly
// through Time.
void Device::setKeepAwake(bool on) { Time::setSleepTimeout(on ? Time::NeverSleep : 0); }
bool Device::keepAwake() { return Time::sleepTimeout() == Time::NeverSleep; }

}  // namespace eng
