// The cross-promotion panel: asks the game server which other game to show, downloads its
// landscape picture, fades the picture in and opens the game's store page when it is
// tapped. A countdown in the store spaces the promotions out. Addresses from the server
// are used only when they are http or https; a picture that cannot be had shows nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/media/texture.h"

namespace eng {
class HttpRequest;
}

namespace game::soccer {

class velmar_ads : public eng::Behaviour {
  ENG_COMPONENT(velmar_ads)

  // ---- the countdown ("adsShowd") ----
  static constexpr int kChecksAfterFetch = 3, kChecksAfterClose = 5;

  // ---- the promoted game, from the reply ----
  std::string adsName, adsStoreURL, adsImageURLLandscape, adsImageURLPortrait;
  std::string adsStatus;
  std::shared_ptr<eng::Texture2D> texture;

  // ---- the scene's objects ----
  eng::Ref<eng::GameObject> AdsUnitInGamePanel;
  eng::Ref<eng::GameObject> AdsUnitInGame;  // holds the picture widget

  static void registerMethods(eng::MethodTable& m);

  // ---- checks and requests ----
  eng::Routine adChecker();
  void getAllAdsData();
  eng::Routine getAllAdsDataRoutin(std::shared_ptr<eng::HttpRequest> request);

  // ---- showing and closing ----
  eng::Routine Show_Ads_LandScape();
  eng::Routine Show_Ads_Portrait();
  void reklamAc();
  void reklamKapa();
  void linkOpeningOnStore();
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);

 private:
  bool dailyRewardOpen() const;
};

// ---- the promotion query ----
// The query's path for this platform ("?device=android" on Android and in the editor,
// "?device=ios" on iOS); "" where no request is made.
std::string promotionPath();
// Whether an address from the server may be fetched or opened: http or https only.
bool isWebAddress(std::string_view url);

}  // namespace game::soccer
