/*
 * Turns granted experience into a stored level and a gold award, and moves the labels and bars to
 * match. The two handlers start routines that both lead to grant, which writes the stored values,
 * has the menu or match controller pay a rise, animates the bars and sets the labels last. The
 * values are stored before the routine's first wait, so ending it in mid-animation costs only the
 * display.
 */
#include "game/progression/level.h"

#include <cmath>
#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/checked_prefs.h"
#include "game/core/prefs_keys.h"
#include "game/core/menu_host.h"

namespace game::progression {

namespace {

constexpr float kBarSeconds = 1.0f;      // no rise: to the new value
constexpr float kRiseHalfSeconds = 0.5f; // a rise: to full, then from empty to the new value
const eng::Vector3 kPunch{0.75f, 0.75f, 0.75f};

void setLabel(const eng::Ref<eng::UILabel>& label, const std::string& text) {
  if (label) label->setText(text);
}

eng::TweenHandle tweenBar(eng::UIProgressBar& bar, float to, float seconds) {
  // The lambdas hold a bare pointer, so the bar must outlive the tween; linkTo is what ties the
  // tween to it.
  eng::UIProgressBar* b = &bar;
  return eng::Tween::to([b] { return b->value(); }, [b](float v) { b->setValue(v); }, to, seconds)
      .setEase(eng::Ease::Linear)
      .linkTo(bar);
}

}  // namespace

int storedLevel() {
  return repairInt(eng::Prefs::store(), key::sonLevelDegeri, kFirstLevel, kMaxLevel, kFirstLevel, "Level");
}
float storedXp() {
  return repairFloat(eng::Prefs::store(), key::sonXpDegeri, 0.0f, kMaxStoredXp, 0.0f, "Level");
}

XpGrant applyXpGrant(float amount) {
  XpGrant g;
  // Not-a-number must be stopped here: fmin ignores it and returns the other argument, so such a
  // grant would store the full 100.
  if (!std::isfinite(amount)) {
    eng::Log::warning("Level: refused a grant of " + std::to_string(amount) + " experience");
    amount = 0;
  }
  float xp = std::fmin(storedXp() + amount, kMaxStoredXp);
  // A negative grant stops at empty and does not lower the level.
  if (xp < 0) xp = 0;
  g.levelBefore = storedLevel();
  // With 0.75 stored, a grant of 0.5 makes 1.25: one level, one gift, and 0.25 left. A grant of
  // 2.5 on an empty bar also gives one level and leaves 1.5. At kMaxLevel the level stays, but the
  // rise still counts for the gift and the gold.
  if (xp >= 1.0f) {
    g.rose = true;
    eng::Prefs::SetInt(key::currentGiftCount, eng::Prefs::GetInt(key::currentGiftCount) + 1);
    eng::Prefs::SetInt(key::sonLevelDegeri, g.levelBefore < kMaxLevel ? g.levelBefore + 1 : kMaxLevel);
    xp -= 1.0f;
  }
  eng::Prefs::SetFloat(key::sonXpDegeri, xp);
  g.xpAfter = xp;
  return g;
}

// A remainder above a full level shows as it is: 1.5 reads "150/100".
std::string xpLabelText(float xp) { return std::to_string(std::lround(xp * 100.0f)) + "/100"; }

void Level::registerMethods(eng::MethodTable& m) {
  m.method("xpHandler", &Level::xpHandler);
  m.method("xpHandlerInGame", &Level::xpHandlerInGame);
  m.routine("xpHandlerNum", &Level::xpHandlerNum);
  m.routine("xpHandlerNumInGame", &Level::xpHandlerNumInGame);
  m.method("LevelScreenUpdateCheck", &Level::LevelScreenUpdateCheck);
  m.method("LevelScreenUpdate", &Level::LevelScreenUpdate);
}

void Level::Awake() {
  if (eng::SceneManager::GetActiveScene().buildIndex == 0) return;
  inGameLevelSystem = true;
  gameController = nullptr;
  // The controller is found by class name and later called by method name, so its type is not
  // needed here. If several components match, the last one is kept.
  if (eng::GameObject* scene = eng::GameObject::Find("_Scene"))
    for (eng::Behaviour* b : scene->GetComponents<eng::Behaviour>())
      if (std::string_view(b->className()) == "GameController") gameController = b;
}

void Level::Start() {
  // A missing key reads as 0 and brings the first-run values. The key becomes 1 only after they
  // are written, so a start cut short before that begins again.
  int once = eng::Prefs::GetInt(key::oneTimePrefForLevelSystem);
  if (once == 0) {
    eng::Prefs::SetInt(key::sonLevelDegeri, kFirstLevel);
    eng::Prefs::SetInt(key::currentGiftCount, 1);
    eng::Prefs::SetFloat(key::sonXpDegeri, kFirstRunXp);
    LevelScreenUpdateCheck();
    eng::Prefs::SetInt(key::oneTimePrefForLevelSystem, 1);
  } else if (once == 1) {
    LevelScreenUpdateCheck();
  }
}

int Level::activeSets() const {
  return eng::SceneManager::GetActiveScene().buildIndex == 0 ? kDisplaySets : 1;
}

void Level::LevelScreenUpdate() {
  std::string level = std::to_string(storedLevel());
  std::string xp = xpLabelText(storedXp());
  for (int i = 0; i < activeSets(); ++i) {
    const Display& d = displays[static_cast<size_t>(i)];
    setLabel(d.levelText, level);
    setLabel(d.levelTextShad, level);
    setLabel(d.levelXpAmounth, xp);
    setLabel(d.levelXpAmounthShad, xp);
  }
}

void Level::LevelScreenUpdateCheck() {
  LevelScreenUpdate();
  float xp = storedXp();
  for (int i = 0; i < activeSets(); ++i)
    if (auto& bar = displays[static_cast<size_t>(i)].levelXpSlideObj) bar->setValue(xp, false);
}

void Level::xpHandler(float z) {
  StartCoroutine("xpHandlerNum", eng::Arg(z));
  if (menuController) menuController->levelBonusSoundInstant();
}

void Level::xpHandlerInGame(float z) {
  StartCoroutine("xpHandlerNumInGame", eng::Arg(z));
  callGameController("levelBonusSoundInstant");
}

void Level::callGameController(const char* method, const eng::Arg& arg) {
  // A missing controller or method is logged and the caller goes on, so the bars and labels still
  // follow the grant.
  if (!gameController) {
    eng::Log::error(std::string("Level: no GameController on \"_Scene\" for ") + method);
    return;
  }
  if (!gameController->CallByName(method, arg))
    eng::Log::error(std::string("Level: the GameController has no ") + method);
}

eng::Routine Level::xpHandlerNum(float Amounth) { return grant(Amounth, false); }
eng::Routine Level::xpHandlerNumInGame(float Amounth) { return grant(Amounth, true); }

eng::Routine Level::grant(float amount, bool inGame) {
  XpGrant g = applyXpGrant(amount);
  if (g.rose) {
    // The award counts from the level before the rise: going from 4 to 5 pays 400.
    int gold = levelUpGold(g.levelBefore);
    if (inGame) {
      callGameController("GoldVerExternal", eng::Arg(gold));
      callGameController("levelUpSoundInstant");
    } else if (menuController) {
      menuController->goldVerExternal(gold);
      menuController->levelUpSoundInstant();
    }
  }
  int sets = inGame ? 1 : activeSets();
  for (int i = 0; i < sets; ++i) {
    auto& bar = displays[static_cast<size_t>(i)].levelXpSlideObj;
    if (!bar) continue;
    // A rise fills the bar in 0.5 s and then runs from empty to the remainder in another 0.5 s, so
    // both cases take 1 s in all.
    tweenBar(*bar, g.rose ? 1.0f : g.xpAfter, g.rose ? kRiseHalfSeconds : kBarSeconds);
    if (g.rose)
      if (eng::Transform* parent = bar->transform().parent())
        eng::Tween::punchScale(*parent, kPunch, kRiseHalfSeconds, 1, 1).setEase(eng::Ease::OutCubic);
  }
  if (g.rose) {
    co_await eng::Wait(kRiseHalfSeconds);
    for (int i = 0; i < sets; ++i)
      if (auto& bar = displays[static_cast<size_t>(i)].levelXpSlideObj) {
        // The jump to empty must come before the second tween, which would otherwise run back down
        // from full.
        bar->setValue(0, false);
        tweenBar(*bar, g.xpAfter, kRiseHalfSeconds);
      }
  }
  // Without a rise there is no wait, so the labels change while the bars still move; with one they
  // change at half time. They read the store afresh, so overlapping grants show the latest total.
  LevelScreenUpdate();
}

}  // namespace game::progression
