/*
 * Turns each request to show an ad into a pending result that onUpdate hands to its callback on a
 * later frame. A placement that is not ready queues Failed; a headless run picks its result at
 * once and queues it. In a window the pending result travels with a full-screen card instead, and
 * joins the queue when the card closes by a tap, by running out or by losing its root object.
 * While a card is up no placement is ready, so there is one card at a time.
 */
#include "engine/services/ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/media/texture.h"
#include "engine/services/localization.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"

namespace eng {

// The window's full-screen card, kept across scene loads while it shows.
struct Ads::Card {
  // Refs rather than plain pointers: onUpdate tests them to notice objects destroyed behind the
  // card's back.
  Ref<GameObject> root;
  Ref<UILabel> countdown;
  Pending pending;
  std::string placement;
  double endAt = 0;
  // Matches no real count, so the first update after opening writes the label.
  int shownSeconds = -1;
  uint64_t openedFrame = 0;  // the press that opened it is no tap on it
};

Ads::Ads(Engine& engine) : engine_(engine) {
  // The flags are ready, rewarded and banner, in the order of Placement's fields.
  placements_ = {{"video", true, false, false},
                 {"rewardedVideo", true, true, false},
                 {"banner", true, false, true},
                 {"interstitial", true, false, false}};
}

// Defined here because the unique_ptr to Card needs the complete type, which the header only
// declares.
Ads::~Ads() = default;

Ads& Ads::service() { return Engine::current().module<Ads>(); }

// ---- plain interface ----
bool Ads::isSupported() { return service().supported; }

void Ads::Initialize(std::string gameId, bool testMode) {
  Ads& a = service();
  if (!a.supported) {
    Log::warning("ads: not supported here");
    return;
  }
  // A refused call returns before any field is set, so an earlier initialisation stays in force.
  if (gameId.empty()) {
    Log::error("ads: refused to initialise without a game id");
    return;
  }
  a.gameId_ = std::move(gameId);
  a.testMode_ = testMode;
  a.initialized_ = true;
}

bool Ads::isInitialized() { return service().initialized_; }
bool Ads::IsReady(std::string_view id) { return service().ready(id); }

void Ads::Show(std::string_view id, ShowOptions options, const Component* owner) {
  service().show(id, std::move(options.resultCallback), owner);
}

void Ads::HideBanner() { service().bannerVisible_ = false; }

std::shared_ptr<PlacementContent> Ads::GetPlacementContent(std::string_view id) {
  // An empty id passes this check as the default placement but is stored empty, so the content
  // follows later changes of defaultPlacement.
  if (!service().placement(id)) return nullptr;
  return std::make_shared<PlacementContent>(std::string(id));
}

// ---- placement content ----
bool PlacementContent::ready() const { return Ads::service().ready(id_); }
bool PlacementContent::showable() const {
  const Ads::Placement* p = Ads::service().placement(id_);
  return p && !p->banner;
}
bool PlacementContent::rewarded() const {
  const Ads::Placement* p = Ads::service().placement(id_);
  return p && p->rewarded;
}
void PlacementContent::Show(std::function<void(ShowResult)> result, const Component* owner) {
  // A banner or an unknown id ends here without calling the callback; a placement that is merely
  // not ready goes on to show and gets Failed.
  if (!showable()) {
    Log::warning("ads: placement '" + id_ + "' holds nothing to show");
    return;
  }
  Ads::service().show(id_, std::move(result), owner);
}

// ---- settings ----
const Ads::Placement* Ads::placement(std::string_view id) const {
  if (id.empty()) id = defaultPlacement;
  for (const Placement& p : placements_)
    if (p.id == id) return &p;
  return nullptr;
}

bool Ads::ready(std::string_view id) const {
  const Placement* p = placement(id);
  return initialized_ && p && p->ready && !card_;
}

void Ads::setReady(std::string_view id, bool ready) {
  for (Placement& p : placements_)
    if (p.id == id) p.ready = ready;
}

void Ads::scriptResults(std::vector<ShowResult> results) {
  for (ShowResult r : results) scripted_.push_back(r);
}

ShowResult Ads::nextResult() {
  // Scripted results are used up only by headless shows and by cards that run out; failed and
  // skipped shows leave them queued.
  if (scripted_.empty()) return defaultResult;
  ShowResult r = scripted_.front();
  scripted_.pop_front();
  return r;
}

// ---- showing ----
void Ads::show(std::string_view id, std::function<void(ShowResult)> result, const Component* owner) {
  Pending p;
  p.callback = std::move(result);
  if (owner) {
    // The shared life record can be asked about the owner after the component itself is gone,
    // which a raw pointer could not.
    p.ownerLife = owner->life();
    p.owned = true;
  }
  // At least one frame ahead, so a callback never runs inside the call that asked for the ad: a
  // show in frame 10 with a delay of 0 or 1 is due in frame 11.
  p.dueFrame = engine_.time().frameCount + static_cast<uint64_t>(std::max(1, resultDelayFrames));
  std::string name(id.empty() ? std::string_view(defaultPlacement) : id);
  if (!ready(name)) {
    Log::info("ads: placement '" + name + "' is not ready");
    p.result = ShowResult::Failed;
    pending_.push_back(std::move(p));
    return;
  }
  // Only shows that really start are recorded, under the resolved name: an empty id appears as
  // "video" by default.
  shows_.push_back({name, engine_.time().frameCount});
  if (!engine_.config().headless) {
    openCard(std::move(p), name);
    return;
  }
  p.result = nextResult();
  pending_.push_back(std::move(p));
}

void Ads::deliver(Pending& p) {
  if (!p.callback) return;
  if (p.owned && !(p.ownerLife && p.ownerLife->alive)) return;  // its component is gone
  // A standard exception from one handler is logged here so the other results due this frame are
  // still delivered.
  try {
    p.callback(p.result);
  } catch (const std::exception& e) {
    Log::error(std::string("ads: result handler failed: ") + e.what());
  }
}

void Ads::onUpdate() {
  if (card_) {
    const double now = engine_.time().unscaledTime;
    bool tapped = false;
    if (card_->openedFrame != engine_.time().frameCount) {
      tapped = engine_.input().keyPressed(KeyCode::Escape);
      for (const PointerEvent& e : engine_.input().pointerEvents()) tapped |= e.type == PointerEvent::Type::Down;
    }
    // The order decides ties: a missing root comes first, and a tap on the very frame the time
    // runs out still counts as Skipped.
    if (!card_->root) closeCard(ShowResult::Failed);
    else if (tapped) closeCard(ShowResult::Skipped);
    else if (now >= card_->endAt) closeCard(nextResult());
    else if (int left = static_cast<int>(std::ceil(card_->endAt - now)); left != card_->shownSeconds && card_->countdown) {
      // Rounded up, so 4.2 seconds left reads 5 and the count never shows 0; the text is rebuilt
      // only when that number changes.
      card_->shownSeconds = left;
      card_->countdown->setText(std::to_string(left) + "   " + Localization::Get("ads.tapToSkip"));
    }
  }
  if (pending_.empty()) return;
  const uint64_t frame = engine_.time().frameCount;
  // Due results leave pending_ before any callback runs, since a callback may call show and grow
  // the vector being walked. Such a new request is due next frame at the earliest.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueFrame <= frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) deliver(p);
}

float Ads::cardSecondsLeft() const {
  return card_ ? static_cast<float>(std::max(0.0, card_->endAt - engine_.time().unscaledTime)) : 0.0f;
}

void Ads::skipCard() {
  if (card_) closeCard(ShowResult::Skipped);
}

namespace {
GameObject* child(const char* name, GameObject* parent) { return GameObject::Create(name, &parent->transform()); }
}  // namespace

void Ads::openCard(Pending p, const std::string& placement) {
  card_ = std::make_unique<Card>();
  card_->pending = std::move(p);
  card_->placement = placement;
  card_->endAt = engine_.time().unscaledTime + cardSeconds;
  card_->openedFrame = engine_.time().frameCount;
  GameObject* root = GameObject::Create("AdvertisementCard");
  DontDestroyOnLoad(root);
  root->AddComponent<UIRoot>();
  root->AddComponent<UIPanel>()->depth = 1000000;
  auto* back = child("Backdrop", root)->AddComponent<UITexture>();
  back->mainTexture = Texture2D::named("advertisement");
  back->width = UIRoot::width;
  back->height = UIRoot::height;
  auto* title = child("Title", root)->AddComponent<UILabel>();
  title->fontSize = 64;
  title->width = 1000;
  title->height = 100;
  title->setText(Localization::Get("ads.advertisement"));
  auto* countdown = child("Countdown", root)->AddComponent<UILabel>();
  countdown->transform().setLocalPosition({0, -200, 0});
  countdown->width = 1000;
  countdown->height = 60;
  card_->root = Ref<GameObject>(root);
  card_->countdown = Ref<UILabel>(countdown);
}

void Ads::closeCard(ShowResult r) {
  // Taking the card out first empties card_, so placements can be ready again by the time the
  // callback runs.
  std::unique_ptr<Card> card = std::move(card_);
  if (card->root) Destroy(card->root.get());
  card->pending.result = r;
  // Closing inside onUpdate in frame 20 makes the result due in 21, so the queue pass later in
  // that same update leaves it waiting.
  card->pending.dueFrame = engine_.time().frameCount + 1;
  pending_.push_back(std::move(card->pending));
}

}  // namespace eng
