// The menu's one-shot sounds (gated by the effects setting), the deferred deactivation of
// a closed panel, and the two empty navigation handlers.
#include <string>

#include "engine/media/audio.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/menu/menu_controller.h"

namespace game::menu {

namespace {

constexpr float kClickGap = 0.1f;        // game seconds between two click sounds
constexpr int kBuyRepeats = 10;          // the purchase sound is ten plays in one frame
constexpr float kDelayedCupSound = 0.5f;
constexpr float kPanelOffDelay = 0.3f;

}  // namespace

bool MenuController::effectsOn() const {
  return settingIsOn(readSetting(StoredSetting::SoundEffects, "MenuController"));
}

void MenuController::playOnOwnSource(const Clip& clip, float volume) {
  if (auto* own = GetComponent<eng::AudioSource>(); own && clip) own->PlayOneShot(clip, volume);
}

void MenuController::playOnS(const Clip& clip, float volume) {
  if (s && clip) s->PlayOneShot(clip, volume);
}

void MenuController::CoinSpendingPlay() {
  if (effectsOn()) playOnOwnSource(Coin_spending, 5);
}
void MenuController::newCupOpenPlayDelayed() { StartCoroutine("newCupOpenPlayNum"); }
eng::Routine MenuController::newCupOpenPlayNum() {
  co_await eng::Wait(kDelayedCupSound);
  newCupOpenPlayInstant();
}
void MenuController::newCupOpenPlayInstant() {
  if (effectsOn()) playOnOwnSource(newCupOpens, 2);
}
void MenuController::levelUpSoundInstant() {
  if (effectsOn()) playOnOwnSource(levelUpSound, 0.25f);
}
void MenuController::levelBonusSoundInstant() {
  if (effectsOn()) playOnOwnSource(levelBonusSound, 0.25f);
}
void MenuController::popBurstSoundInstant() {
  if (effectsOn()) playOnOwnSource(popBurstSound, 1);
}
void MenuController::SwooshSoundPlay() {
  if (effectsOn()) playOnS(swooshSound, 1);
}
// The big win plays whatever the effects setting says.
void MenuController::PlayGoldBigWin() { playOnS(bigWinGoldSound, 1); }

void MenuController::ButtonClickPlay() {
  if (eng::Time::time() - lastButtonClick < kClickGap || !effectsOn()) return;
  playOnS(buttonClickSound, 1);
  lastButtonClick = eng::Time::time();
}

void MenuController::ButtonBuyPlay() {
  for (int i = 0; i < kBuyRepeats; ++i)
    if (effectsOn()) playOnS(buttonBuySound, 1);
}

eng::Routine MenuController::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::Wait(kPanelOffDelay);
  if (g) g->SetActive(false);
}

void MenuController::disableNavigateButton(eng::GameObject*) {}
void MenuController::enableNavigateButton(eng::GameObject*) {}

void MenuController::killTweens() {
  Tween_Tanks_1.kill();
  Tween_Sumos_1.kill();
  LightSet_1.kill();
}

}  // namespace game::menu
