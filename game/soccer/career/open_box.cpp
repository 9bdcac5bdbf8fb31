/*
 * Keeps a stored count of bags and turns one into a prize text. Changes to the count go through
 * the preferences first and then BagScreenUpdate, which redraws the badge, the sentence and the
 * buttons from the stored value. An opening runs as a chain: bagOpeningFonk draws a prize index,
 * bagNum writes its text and takes one bag off the count, and bagEffectAnimationNum plays the
 * reveal. Each step starts the next by its registered name.
 */
#include "game/soccer/career/open_box.h"

#include <climits>

#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

namespace {

int count() { return Prefs::GetInt(key::kackutunvar); }

void spin(const eng::Ref<eng::GameObject>& g, bool on) {
  if (auto* t = g ? g->GetComponent<eng::TweenRotation>() : nullptr) t->setEnabled(on);
}

void resetRotation(const eng::Ref<eng::GameObject>& g) {
  if (g) g->transform().setLocalRotation(eng::Quaternion::identity());
}

void scaleTo(const eng::Ref<eng::GameObject>& g, float s, float seconds) {
  if (g) eng::TweenScale::Begin(*g, seconds, Vector3{s, s, 0});
}

// The menu's badge (the counter with its disc) shows only while a bag waits: no "0" badge.
void showCount(const eng::Ref<eng::GameObject>& counter, int n) {
  setLabel(counter, std::to_string(n));
  setActive(counter, n >= 1);
}

}  // namespace

void openBox::registerMethods(eng::MethodTable& t) {
  t.method("BagScreenUpdate", &openBox::BagScreenUpdate)
      .method("kutuVer", &openBox::kutuVer)
      .method("buyKutu", &openBox::buyKutu)
      .method("bagOpeningFonk", &openBox::bagOpeningFonk)
      .routine("bagNum", &openBox::bagNum)
      .routine("bagEffectAnimationNum", &openBox::bagEffectAnimationNum);
}

// The free bag is given once: the flag preference is still 0 on the first run and is set to 1
// right after. The badge and the button's spin are then set from the stored count, so they match
// it from the start.
void openBox::Start() {
  if (Prefs::GetInt(key::kutuVermekIcinBirKezCalisanPref) == 0) {
    Prefs::SetInt(key::kackutunvar, 1);
    spin(Bag, true);
    Prefs::SetInt(key::kutuVermekIcinBirKezCalisanPref, 1);
  }
  showCount(bagsayac, count());
  if (count() < 1) resetRotation(bagbutton);
  spin(bagbutton, count() >= 1);
}

void openBox::Update() {
  if (eng::Input::GetDevKeyDown(devkey::GiveBag)) {
    eng::Log::info("1 kutu verdin");
    kutuVer(1);
  }
}

void openBox::BagScreenUpdate() {
  const int n = count();
  showCount(bagsayac, n);
  const std::string sentence = "You have [00FF00]" + std::to_string(n) + "[-] bag";
  setLabel(backpicturelabel, sentence);
  setLabel(backpicturelabel1, sentence);
  if (n < 1) {
    resetRotation(bagbutton);
    spin(bagbutton, false);
    spin(Bag, false);
    setActive(bagOpenButton, false);
  } else {
    spin(bagbutton, true);
    spin(Bag, false);
    setActive(bagOpenButton, true);
    setActive(buyButton, false);
  }
}

// The sum is made in 64 bits and clamped before it is stored, so it neither overflows nor goes
// below zero: 2 bags and k = -5 store 0, and INT_MAX bags and k = 1 stay at INT_MAX.
void openBox::kutuVer(int k) {
  const long long n = static_cast<long long>(count()) + k;
  Prefs::SetInt(key::kackutunvar, static_cast<int>(std::clamp<long long>(n, 0, INT_MAX)));
  BagScreenUpdate();
}

void openBox::buyKutu() { kutuVer(1); }

void openBox::bagOpeningFonk() {
  // The open button shows only while a bag is there; a call without one opens nothing.
  if (count() < 1) {
    eng::Log::warning(eng::describe(*this) + ": no bag to open");
    return;
  }
  setActive(bagOpenButton, false);
  eng::Log::info("bagopan");
  const float r = eng::Random::value();
  // Two groups of prizes: a draw up to 0.2 picks an index from 0 to 10, a higher one from 11 to
  // 29. The first eleven texts therefore share about a fifth of the openings.
  const int prize = r <= 0.2f ? eng::Random::Range(0, 11) : eng::Random::Range(11, 30);
  StartCoroutine("bagNum", prize);
}

eng::Routine openBox::bagNum(int prize) {
  co_await eng::NextFrame();
  // An index past the scene's list only logs a warning; the bag is still used up and the animation
  // still plays.
  if (prize >= 0 && static_cast<size_t>(prize) < bags.size()) {
    const std::string& text = bags[static_cast<size_t>(prize)];
    eng::Log::info(text);
    if (outofbagpicture)
      if (eng::Transform* label = outofbagpicture->transform().Find("outOfTheBag")) {
        setLabel(&label->gameObject(), text);
        if (eng::Transform* shadow = label->Find("outOfTheBag1")) setLabel(&shadow->gameObject(), text);
      }
  } else {
    eng::Log::warning(eng::describe(*this) + ": no prize text " + std::to_string(prize) + " among " +
                      std::to_string(bags.size()));
  }
  // The count goes down before BagScreenUpdate runs, since that reads the stored value again.
  Prefs::SetInt(key::kackutunvar, count() - 1);
  StartCoroutine("bagEffectAnimationNum");
  BagScreenUpdate();
}

// The waits add up to 9.4 seconds. The bag spins from 0.5 to 1.5, then gives way to the reveal;
// the prize grows to 3, shrinks to 1 and settles at 2, and stays until 8.8.
eng::Routine openBox::bagEffectAnimationNum() {
  co_await eng::Wait(0.5);
  spin(Bag, true);
  co_await eng::Wait(1);
  spin(Bag, false);
  setActive(Bag, false);
  setActive(duman, true);
  scaleTo(duman, 5, 0.3f);
  scaleTo(animLabel, 3, 0.5f);
  co_await eng::Wait(0.2);
  if (animLabel) eng::TweenPosition::Begin(*animLabel, 0.5f, {0, 180, 0});
  setActive(odul, true);
  scaleTo(bagEffect, 3, 0.5f);
  scaleTo(odul, 3, 0.6f);
  co_await eng::Wait(0.6);
  scaleTo(odul, 1, 0.6f);
  co_await eng::Wait(0.5);
  scaleTo(odul, 2, 0.6f);
  co_await eng::Wait(1);
  fadeObject(duman, 0, 0.25f);
  setActive(duman, false);
  co_await eng::Wait(5);
  scaleTo(animLabel, 0, 0.6f);
  scaleTo(odul, 0, 0.6f);
  co_await eng::Wait(0.6);
  setActive(odul, false);
  // The spin stopped at whatever angle it had reached, so the bag is turned upright before it
  // shows again.
  resetRotation(Bag);
  setActive(Bag, true);
  setActive(buyButton, true);
}

}  // namespace game::soccer
