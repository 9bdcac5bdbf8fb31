// Device services: vibration, opening web pages (http and https only, with an argument
// vector, never a shell), the system language and platform, quitting and keeping the
// screen awake.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

// ---- system languages ----
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
  Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
  ChineseTraditional, Unknown
};
const char* systemLanguageName(SystemLanguage l);
// From a name ("German"), a code ("de", "de_DE.UTF-8", "zh-TW"); Unknown otherwise.
SystemLanguage parseSystemLanguage(std::string_view text);

enum class RuntimePlatform { Android, IPhonePlayer, Editor, Other };

// ---- what the device module keeps ----
class DeviceModule final : public EngineModule {
 public:
  explicit DeviceModule(Engine& engine);

  struct Vibration {
    int milliseconds;
    double unscaledTime;
  };
  const std::vector<Vibration>& vibrations() const { return vibrations_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  const std::vector<std::string>& refusedUrls() const { return refused_; }

  // Starts a program from an argument vector; the window installs the real one
  // (xdg-open), headless runs and tests only record.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  void setLauncher(Launcher l) { launcher_ = std::move(l); }
  // Called for each vibration; the window pulses itself.
  void setVibrationHandler(std::function<void(int ms)> h) { vibrationHandler_ = std::move(h); }

  void vibrate(int ms);
  bool openUrl(std::string_view url);

 private:
  Engine& engine_;
  std::vector<Vibration> vibrations_;
  std::vector<std::string> opened_, refused_;
  Launcher launcher_;
  std::function<void(int)> vibrationHandler_;
};

// Starts argv[0] (found on PATH) with its arguments and does not wait; false when it
// could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

// ---- game-facing calls ----
class Device {
 public:
  static void Vibrate(int milliseconds = 50);
  // Only http and https addresses open; others are refused with a log line (false).
  static bool OpenURL(std::string_view url);
  static SystemLanguage systemLanguage();   // --language, else the environment's locale
  static std::string systemLanguageText() { return systemLanguageName(systemLanguage()); }
  static RuntimePlatform platform();        // --platform: android, ios, editor, other
  static void Quit(int exitCode = 0);
  static void setKeepAwake(bool on);        // the screen-sleep setting
  static bool keepAwake();
};

}  // namespace eng
