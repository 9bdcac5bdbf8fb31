/*
 * Keeps a popup list and the localization service in step. While the component is enabled, a
 * change reported by the service refills the popup, and a pick in the popup sets the service's
 * language. Start fills the list before it applies the device's language, and a device language
 * outside the table leaves the current one alone.
 */
#include "game/menu/language_selection.h"

#include <array>

#include "engine/services/localization.h"
#include "engine/ui/controls.h"

namespace game::menu {

namespace {

using L = eng::SystemLanguage;
struct LanguageRow {
  L system;
  std::string_view set;
};
// All three Chinese system values lead to the one "Chinese" set.
constexpr std::array<LanguageRow, 14> kLanguages = {{
    {L::English, "English"},   {L::Portuguese, "Portuguese"},      {L::Spanish, "Spanish"},
    {L::French, "French"},     {L::German, "German"},              {L::Russian, "Russian"},
    {L::Italian, "Italian"},   {L::Chinese, "Chinese"},            {L::ChineseSimplified, "Chinese"},
    {L::ChineseTraditional, "Chinese"}, {L::Japanese, "Japanese"}, {L::Korean, "Korean"},
    {L::Turkish, "Turkish"},   {L::Arabic, "Arabic"},
}};

}  // namespace

std::optional<std::string_view> languageForSystem(eng::SystemLanguage l) {
  for (const LanguageRow& row : kLanguages)
    if (row.system == l) return row.set;
  return std::nullopt;
}

void LanguageSelection::registerMethods(eng::MethodTable& m) {
  m.method("Refresh", &LanguageSelection::Refresh);
  // Start subscribes by this text, so the two strings must stay equal.
  m.method("OnChange", &LanguageSelection::OnChange);
}

void LanguageSelection::Awake() { mList = GetComponent<eng::UIPopupList>(); }

void LanguageSelection::Start() {
  mStarted = true;
  Refresh();
  if (mList) mList->onChange.add(eng::Ref<eng::Behaviour>(this), "OnChange");
  if (auto language = languageForSystem(eng::Device::systemLanguage()))
    eng::Localization::instance().setLanguage(*language);
}

void LanguageSelection::OnEnable() {
  // The handler captures this, so the id is kept for OnDisable to remove it by.
  languageHandler_ = eng::Localization::instance().onChange.add([this] { Refresh(); }, this);
  // False until Start has run, which leaves the first fill to Start; later enables refill here to
  // catch changes missed while disabled.
  if (mStarted) Refresh();
}

void LanguageSelection::OnDisable() { eng::Localization::instance().onChange.remove(languageHandler_); }

void LanguageSelection::Refresh() {
  if (!mList) return;
  eng::Localization& loc = eng::Localization::instance();
  const auto& known = loc.knownLanguages();
  // With no languages known yet, the popup keeps its present items and value.
  if (known.empty()) return;
  mList->items.assign(known.begin(), known.end());
  mList->setValue(loc.language(), false);
}

void LanguageSelection::OnChange() {
  if (mList && !mList->value().empty()) eng::Localization::instance().setLanguage(mList->value());
}

}  // namespace game::menu
