// The thirty cups: their keys and conditions, the watchers that earn them, and the cups
// screen (the trophies on a podium, ten pages of three, a detail view and the claim). One
// copy sits in the hub's menu scene, one on the soccer scene's "PluginDeposu"; both work on
// the same keys.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/eng.h"

namespace eng {
class Camera;
class Texture2D;
}  // namespace eng

namespace game {
class MenuHost;
}

namespace game::progression {

// ---- numbering: cup n (1-30) is index n - 1 and sits on page (n + 2) / 3, slot (n - 1) % 3 + 1 ----
inline constexpr int kCupCount = 30;
inline constexpr int kCupsPerPage = 3;
inline constexpr int kCupPages = kCupCount / kCupsPerPage;
// The object name the pick recognises for the cup of that index ("Cup_1BB" ...).
std::string_view cupObjectName(int cupIndex);
// Whether cup n's condition holds now (cups 12, 18, 24 and 30 need `cupsWork` off).
bool cupConditionHolds(int cup, bool cupsWork);

class Achievements : public eng::Behaviour {
  ENG_COMPONENT(Achievements)

  static void registerMethods(eng::MethodTable& m);

  // ---- the screen, set in the scene; per-cup arrays are indexed by cup index ----
  // The scene's controller: the hub's menu or the soccer game's host. Its open screen lets
  // touches pick, and a claim pays and closes through it.
  eng::Ref<MenuHost> menuController;
  eng::Ref<eng::Camera> uicam;
  std::vector<eng::Ref<eng::GameObject>> kupalarDizisi;   // 30 cups
  std::vector<std::shared_ptr<eng::Texture2D>> textures;  // 30 earned looks, then the unearned one
  eng::Ref<eng::GameObject> Podium_Big;
  std::vector<eng::Vector3> cupsStartPositions, cupsStartRotations, cupsScale;  // recorded at start
  std::vector<eng::Vector3> cupsEndPositions, cupsEndScale;                     // the detail view's pose
  eng::Ref<eng::GameObject> nextbutton, prevbutton;
  eng::Ref<eng::GameObject> cupsConter;  // "4 / 10"
  int cupRange = kCupPages;
  std::vector<std::string> cupsExplanationHeader, cupsExplanation;
  eng::Ref<eng::GameObject> cupsExplanationHeaderText, cupsExplanationText;
  eng::Ref<eng::GameObject> cupsInformationUpdated;  // the detail panel
  std::vector<int> cupsGold, cupsXp;                 // experience in hundredths of a level
  eng::Ref<eng::GameObject> cupsGoldd, cupsXpp, cupsGoldText, cupsXpText;
  eng::Ref<eng::GameObject> claimReward, claimReward2;
  eng::Ref<eng::GameObject> locked_1, locked_2, locked_3, unlocked_1, unlocked_2, unlocked_3;
  eng::Ref<eng::GameObject> openClosedBgObj;
  eng::Color openBGColor{187.0f / 255.0f, 1, 0, 1};
  eng::Color closedBGColor{1, 52.0f / 255.0f, 0, 1};
  // While true the watchers of cups 12, 18, 24 and 30 keep waiting; nothing clears it.
  bool cupsWork = true;

  // ---- screen start: page 1, the first run, the looks, the watchers of pages 1-3, the poses ----
  void Start() override;
  // The touch pick.
  void Update() override;

  // ---- earning ----
  void cupSucceed(int id);
  // The starter of page p: a watcher for each of its cups not yet earned.
  template <int Page>
  void startPage() {
    startWatchers(Page);
  }
  // The watcher of cup n ("Cups" page "_" slot).
  template <int Cup>
  eng::Routine watchCup() {
    return watcher(Cup);
  }

  // ---- the screen ----
  void cupsScreenUpdate();
  void sayfayaGoreAktifPasif();
  void nextPageMode();
  void prevPageMode();
  void updateArrows();
  void cupsOneGel(int id);
  void cupsGeriGit(int id);
  void claimRewardClick();

 private:
  void startWatchers(int page);
  eng::Routine watcher(int cup);
  void earn(int cup);
  void pick(int cup);
  void turnPage(int by);
  void showPage(int page);
  eng::GameObject* cup(int index) const;
  bool cupIndexOk(int index, std::string_view what) const;
  void tweenPose(int index, eng::Vector3 position, eng::Quaternion rotation, eng::Vector3 scale);
};

}  // namespace game::progression
