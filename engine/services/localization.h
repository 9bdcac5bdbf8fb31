// String tables per language from assets/strings (a text file a person can edit), the
// current language (chosen from the system language at start), and a change event that
// localised labels follow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/services/subscribers.h"

namespace eng {

class Localization final : public EngineModule {
 public:
  explicit Localization(Engine& engine);

  // The current engine's tables (loaded from assets/strings on first use).
  static Localization& instance();
  // Text of key in the current language; a key missing there comes from the first
  // language; missing everywhere gives the key itself.
  static std::string Get(std::string_view key);

  // ---- languages ----
  // In the order of assets/strings/languages.txt (the first is the fallback).
  const std::vector<std::string>& knownLanguages();
  const std::string& language();
  // An unknown name is logged and changes nothing; false then.
  bool setLanguage(std::string_view name);

  // ---- lookups ----
  std::string get(std::string_view key);
  bool exists(std::string_view key);

  // ---- change event (raised after every change of language) ----
  Subscribers<> onChange;

  // ---- loading ----
  // Replaces the tables: `languages` in order, one text per language ("key = value" a
  // line; '#' at a line's start comments; \n in a value is a line break). A bad line is
  // logged with the file name and line number and skipped.
  struct Table {
    std::string language;
    std::string text;
    std::string fileName;
  };
  void load(const std::vector<Table>& tables);
  void loadFromAssets();

 private:
  void ensureLoaded();
  void pickInitialLanguage();
  Engine& engine_;
  bool loaded_ = false;
  std::vector<std::string> languages_;
  std::vector<std::unordered_map<std::string, std::string>> tables_;
  int current_ = 0;
};

}  // namespace eng
