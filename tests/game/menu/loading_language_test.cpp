// The loading screen's progress label and hand-over, and the language popup's mapping from
// the device's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/scenes/scenes.h"
#include "engine/services/localization.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/language_selection.h"

namespace {

// Notes every text the label shows, late in each frame (the scene may go at its end).
class LabelWatch : public eng::Behaviour {
  ENG_COMPONENT(LabelWatch)
  eng::Ref<eng::UILabel> label;
  // Points at a vector the test owns and must be set before the first frame, since a set label
  // leads straight to reading it.
  std::vector<std::string>* shown = nullptr;
  void LateUpdate() override {
    // A text is added only when it differs from the last one, so the front is the first text shown
    // and the back the last before the scene goes.
    if (label && (shown->empty() || shown->back() != label->text())) shown->push_back(label->text());
  }
};

TEST(LoadingSceneTest, ShowsTheRawFractionUpToNineTenthsThenLetsTheMenuIn) {
  eng::Engine engine;
  assets::registerScenes(engine.registry());
  ASSERT_TRUE(engine.loadSceneNow(1));
  std::vector<std::string> shown;
  auto* watch = eng::GameObject::Create("Watch")->AddComponent<LabelWatch>();
  watch->label = eng::GameObject::Find("loadingText")->GetComponent<eng::UILabel>();
  watch->shown = &shown;
  // Sixty frames cap the wait, so a load that never ends fails the next check instead of hanging.
  for (int i = 0; i < 60 && eng::SceneManager::GetActiveScene().buildIndex == 1; ++i) engine.step();
  EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "% 0");
  EXPECT_EQ(shown.back(), "% 0.9");
  // Dropping the two characters "% " leaves the number: "% 0.9" parses to 0.9, which the bound
  // still admits.
  for (const std::string& s : shown) EXPECT_LE(std::stof(s.substr(2)), 0.9f) << s;
}

TEST(LanguageSelectionTest, TheDevicesLanguagePicksTheGamesOrKeepsTheCurrentOne) {
  using L = eng::SystemLanguage;
  struct Case {
    L system;
    const char* set;  // null: unchanged
  };
  // Both Chinese variants share one game language, while Dutch and Unknown must give no value at
  // all, not a default.
  for (Case c : {Case{L::English, "English"}, Case{L::ChineseTraditional, "Chinese"},
                 Case{L::ChineseSimplified, "Chinese"}, Case{L::Turkish, "Turkish"}, Case{L::Dutch, nullptr},
                 Case{L::Unknown, nullptr}}) {
    auto got = game::menu::languageForSystem(c.system);
    if (c.set) {
      ASSERT_TRUE(got) << eng::systemLanguageName(c.system);
      EXPECT_EQ(*got, c.set);
    } else {
      EXPECT_FALSE(got) << eng::systemLanguageName(c.system);
    }
  }
}

TEST(LanguageSelectionTest, ThePopupListsTheKnownLanguagesAndAPickSetsIt) {
  eng::EngineConfig cfg;
  // Dutch gives no game language, so the popup must show the one already set.
  cfg.language = "Dutch";  // no row: the current language stays
  eng::Engine engine(cfg);
  engine.createEmptyScene("Menu", 0);
  eng::GameObject* g = eng::GameObject::Create("LanguagePopup");
  auto* list = g->AddComponent<eng::UIPopupList>();
  g->AddComponent<game::menu::LanguageSelection>();
  engine.step();
  eng::Localization& loc = eng::Localization::instance();
  EXPECT_EQ(list->items, loc.knownLanguages());
  EXPECT_EQ(list->value(), loc.language());
  ASSERT_GT(list->items.size(), 1u);
  // Takes a row other than the current language, so the pick has to change something; this needs
  // the two rows asserted above.
  std::string other = list->items[1] == loc.language() ? list->items[0] : list->items[1];
  list->setValue(other);
  EXPECT_EQ(loc.language(), other);
}

}  // namespace
