/*
 * Turns a coin sprite through its frames and keeps the label beside it equal to the gold that
 * counters may show. The coin loop is a coroutine started by name, from Start the first time and
 * from OnEnable after that, and both also refresh the text. Each refresh looks the label up afresh
 * and reads shownGold, so gold still in flight is left out.
 */
#include "game/progression/gold_animation.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/progression/gold_purse.h"

namespace game::progression {

namespace {

constexpr std::array<const char*, 8> kCoinFrames = {"gold1", "gold2", "gold3", "gold4",
                                                    "gold5", "gold6", "gold7", "gold8"};
constexpr float kPopScale = 4.0f;
constexpr float kPopSeconds = 0.15f;

// Decimal text without building a string.
struct Decimal {
  // A 32-bit int needs at most 11 characters, as in -2147483648, so the conversion cannot run out
  // of room. The view points into this buffer, so it must not outlive its Decimal, and a copied
  // Decimal would still view the first one's buffer.
  std::array<char, 16> buf{};
  std::string_view text;
  explicit Decimal(int v) {
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    text = std::string_view(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  }
};

}  // namespace

void GoldAnimation::registerMethods(eng::MethodTable& m) {
  m.method("GoldTextUpdate", &GoldAnimation::GoldTextUpdate);
  m.method("GoldTextRegularUpdate", &GoldAnimation::GoldTextRegularUpdate);
  m.routine("animThisGoldSprite", &GoldAnimation::animThisGoldSprite);
}

eng::UILabel* GoldAnimation::findLabel() {
  eng::Transform* parent = transform().parent();
  eng::Transform* t = parent ? parent->Find("goldLabel") : nullptr;
  eng::UILabel* label = t ? t->gameObject().GetComponent<eng::UILabel>() : nullptr;
  if (goldLabel.get() != label) goldLabel = label;
  return label;
}

void GoldAnimation::GoldTextUpdate() {
  if (onlyAnim) return;
  if (eng::UILabel* label = findLabel()) label->setText(std::string(Decimal(shownGold()).text));
}

void GoldAnimation::GoldTextRegularUpdate() {
  eng::UILabel* label = findLabel();
  if (!label) return;
  Decimal shown(shownGold());
  // Unchanged text ends the call here, so frequent calls do not restart the pop.
  if (label->text() == shown.text) return;
  eng::GameObject& go = label->gameObject();
  go.transform().setLocalScale(eng::Vector3::one() * kPopScale);
  eng::TweenScale::Begin(go, kPopSeconds, eng::Vector3::one());
  label->setText(std::string(shown.text));
}

eng::Routine GoldAnimation::animThisGoldSprite() {
  // One routine turns the coin for as long as it runs, instead of restarting itself.
  for (;;) {
    co_await eng::EndOfFrame();
    for (const char* frame : kCoinFrames) {
      if (auto* sprite = GetComponent<eng::UISprite>()) sprite->spriteName = frame;
      co_await eng::Wait(animTime);
    }
  }
}

void GoldAnimation::Start() {
  StartCoroutine("animThisGoldSprite");
  GoldTextUpdate();
}

void GoldAnimation::OnEnable() {
  if (!started_) return;  // Start begins the loop the first time
  // Stopping first leaves one loop running after a re-enable; two would both write spriteName and
  // the coin would jump between frames.
  StopCoroutine("animThisGoldSprite");
  StartCoroutine("animThisGoldSprite");
  GoldTextUpdate();
}

}  // namespace game::progression
