// A local stand-in for an ads service: the plain interface (supported, initialise, ready,
// show with a result, hide banner) and the placement-content interface. Results arrive on
// a later frame, on the main thread, and never to a component that is gone. Tests script
// the results; in the window a full-screen "advertisement" card shows for a few seconds
// and a tap or the back key skips it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {

class Component;

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

// ---- the placement-content interface ----
class PlacementContent {
 public:
  explicit PlacementContent(std::string placementId) : id_(std::move(placementId)) {}
  const std::string& placementId() const { return id_; }
  bool ready() const;
  // A video ad (plain or rewarded) can be shown; a banner cannot.
  bool showable() const;
  bool rewarded() const;
  void Show(std::function<void(ShowResult)> result = {}, const Component* owner = nullptr);

 private:
  std::string id_;
};

// ---- the service ----
class Ads final : public EngineModule {
 public:
  explicit Ads(Engine& engine);
  ~Ads() override;

  // ---- plain interface (the current engine's service) ----
  static bool isSupported();
  // An empty game id is refused (logged).
  static void Initialize(std::string gameId, bool testMode);
  static bool isInitialized();
  // Empty: the default placement.
  static bool IsReady(std::string_view placementId = {});
  // Not initialised or not ready: nothing shows and the result is Failed. With an owner,
  // the result is dropped if the owner is gone by then.
  static void Show(std::string_view placementId = {}, ShowOptions options = {}, const Component* owner = nullptr);
  static void HideBanner();
  // ---- placement-content interface ----
  // Null for a placement the service does not know.
  static std::shared_ptr<PlacementContent> GetPlacementContent(std::string_view placementId);

  static Ads& service();

  // ---- the stand-in's settings (tests script them) ----
  bool supported = true;
  std::string defaultPlacement = "video";
  float cardSeconds = 5;                       // window only
  int resultDelayFrames = 1;                   // headless: frames until the result
  ShowResult defaultResult = ShowResult::Finished;
  void setReady(std::string_view placementId, bool ready);
  // Results of the next shows, in order; after them, defaultResult.
  void scriptResults(std::vector<ShowResult> results);

  // ---- what happened ----
  struct ShowRecord {
    std::string placement;
    uint64_t frame;
  };
  const std::vector<ShowRecord>& shows() const { return shows_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  bool initialized() const { return initialized_; }
  bool bannerVisible() const { return bannerVisible_; }
  void showBanner() { bannerVisible_ = initialized_; }

  // ---- the window's card ----
  bool cardShowing() const { return card_ != nullptr; }
  float cardSecondsLeft() const;
  void skipCard();

  // Known placements: "video", "rewardedVideo", "banner", "interstitial".
  struct Placement {
    std::string id;
    bool ready = true;
    bool rewarded = false;
    bool banner = false;
  };
  const Placement* placement(std::string_view id) const;
  bool ready(std::string_view id) const;
  void show(std::string_view id, std::function<void(ShowResult)> result, const Component* owner);

  void onUpdate() override;

 private:
  struct Pending {
    std::function<void(ShowResult)> callback;
    std::shared_ptr<detail::Life> ownerLife;
    bool owned = false;
    ShowResult result = ShowResult::Failed;
    uint64_t dueFrame = 0;
    bool onCard = false;
  };
  struct Card;
  void deliver(Pending& p);
  void openCard(Pending p, const std::string& placement);
  void closeCard(ShowResult r);
  ShowResult nextResult();

  Engine& engine_;
  std::vector<Placement> placements_;
  std::deque<ShowResult> scripted_;
  std::vector<Pending> pending_;
  std::vector<ShowRecord> shows_;
  std::unique_ptr<Card> card_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  bool bannerVisible_ = false;
};

}  // namespace eng
