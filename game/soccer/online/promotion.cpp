// The cross-promotion panel: the countdown check, the query, the picture and the store link.
#include "game/soccer/online/promotion.h"

#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/protocol.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {
// kFadeOut is used twice, as the length of the fade and as the wait in panelDeaktif, so the panel
// is not switched off in the middle of its fade.
constexpr float kCheckDelay = 0.3f, kFadeIn = 0.75f, kFadeOut = 0.25f;
}  // namespace

std::string promotionPath() {
  const char* device = nullptr;
  switch (eng::Device::platform()) {
    case eng::RuntimePlatform::Android:
    // The editor asks as an Android device, so the panel can be tried there.
    case eng::RuntimePlatform::Editor: device = "android"; break;
    case eng::RuntimePlatform::IPhonePlayer: device = "ios"; break;
    // The empty path tells getAllAdsData to send nothing.
    case eng::RuntimePlatform::Other: return {};
  }
  return std::string(kPromotionPath) + "?device=" + device;
}

// Only lower-case schemes pass, because the comparison is exact.
bool isWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// StartCoroutine and CallByName below use these strings.
void velmar_ads::registerMethods(eng::MethodTable& m) {
  m.routine("adChecker", &velmar_ads::adChecker)
      .method("getAllAdsData", &velmar_ads::getAllAdsData)
      .routine("Show_Ads_LandScape", &velmar_ads::Show_Ads_LandScape)
      .routine("Show_Ads_Portrait", &velmar_ads::Show_Ads_Portrait)
      .method("reklamAc", &velmar_ads::reklamAc)
      .method("reklamKapa", &velmar_ads::reklamKapa)
      .method("linkOpeningOnStore", &velmar_ads::linkOpeningOnStore)
      .routine("panelDeaktif", &velmar_ads::panelDeaktif);
}

bool velmar_ads::dailyRewardOpen() const {
  // Without a main script the daily reward counts as closed, so the promotion may be fetched.
  const MainScript* main = findOn<MainScript>(MainObjName);
  return main && main->dailyRewardOpenFlag;
}

// ---- checks and requests ----
eng::Routine velmar_ads::adChecker() {
  co_await eng::Wait(kCheckDelay);
  // adsShowd counts the checks still to skip. From 2, two checks lower it to 0 and the third asks
  // the server. While the daily reward is open it stays at 0, so the next check tries again. A
  // negative value does nothing.
  const int n = Prefs::GetInt(key::adsShowd);
  if (n >= 1) {
    Prefs::SetInt(key::adsShowd, n - 1);
  } else if (n == 0 && !dailyRewardOpen()) {
    getAllAdsData();
    // Set as soon as the request is started, whether or not a promotion comes back; closing the
    // panel later replaces it with kChecksAfterClose.
    Prefs::SetInt(key::adsShowd, kChecksAfterFetch);
  }
}

void velmar_ads::getAllAdsData() {
  const std::string path = promotionPath(), url = serverUrl(path);
  // Either string may be empty, the path on an unsupported platform or the url from serverUrl, and
  // then no request is made.
  if (!path.empty() && !url.empty()) StartCoroutine(getAllAdsDataRoutin(eng::Http::Get(url, this)));
}

// This object sits on the screen that asked, so leaving that screen stops the wait and the
// reply is dropped.
eng::Routine velmar_ads::getAllAdsDataRoutin(std::shared_ptr<eng::HttpRequest> request) {
  while (!request->isDone()) co_await eng::NextFrame();
  // A failed request becomes an empty Json, so it leaves by the same exit as a reply that is not
  // an object.
  Json reply = request->succeeded() ? Json::parse(request->text()) : Json();
  if (!reply.isObject()) {
    Log::info("Reklam yok.");
    co_return;
  }
  if (reply["status"].text() != "1") co_return;
  adsName = reply["game_name"].text();
  adsStoreURL = reply["link"].text();
  adsImageURLLandscape = reply["img_land"].text();
  // Both addresses are checked before anything is shown, so the panel does not appear with a link
  // that cannot be opened.
  if (!isWebAddress(adsImageURLLandscape) || !isWebAddress(adsStoreURL)) {
    Log::warning(eng::describe(*this) + ": the promotion's picture or link is not a web address; nothing shown");
    co_return;
  }
  StartCoroutine("Show_Ads_LandScape");
}

// ---- showing and closing ----
// A picture that is refused (not PNG or JPEG, too large) or does not come shows nothing.
eng::Routine velmar_ads::Show_Ads_LandScape() {
  // The panel is active while the picture loads and is switched off again if it fails.
  if (AdsUnitInGamePanel) AdsUnitInGamePanel->SetActive(true);
  std::shared_ptr<eng::HttpRequest> picture = eng::Http::GetTexture(adsImageURLLandscape, this);
  while (!picture->isDone()) co_await eng::NextFrame();
  if (!picture->succeeded()) {
    Log::warning(eng::describe(*this) + ": the promotion's picture did not come (" + picture->error() + ")");
    if (AdsUnitInGamePanel) AdsUnitInGamePanel->SetActive(false);
    co_return;
  }
  // Held in a field as well as in the widget, so the picture has an owner on this object.
  texture = picture->texture();
  if (eng::UITexture* w = AdsUnitInGame ? AdsUnitInGame->GetComponent<eng::UITexture>() : nullptr)
    w->mainTexture = texture;
  // The fade in waits until the picture is in place.
  CallByName("reklamAc");
}

eng::Routine velmar_ads::Show_Ads_Portrait() {
  std::shared_ptr<eng::HttpRequest> picture = eng::Http::GetTexture(adsImageURLPortrait, this);
  while (!picture->isDone()) co_await eng::NextFrame();
}

void velmar_ads::reklamAc() {
  if (!AdsUnitInGamePanel) return;
  // Repeated here because reklamAc can also be called by name on its own.
  AdsUnitInGamePanel->SetActive(true);
  eng::TweenAlpha::Begin(*AdsUnitInGamePanel, kFadeIn, 1);
}

void velmar_ads::reklamKapa() {
  // Set before the panel is checked, so the pause applies even without one.
  Prefs::SetInt(key::adsShowd, kChecksAfterClose);
  if (!AdsUnitInGamePanel) return;
  eng::TweenAlpha::Begin(*AdsUnitInGamePanel, kFadeOut, 0);
  StartCoroutine("panelDeaktif", eng::Arg(AdsUnitInGamePanel));
}

// The device service opens only http and https addresses.
void velmar_ads::linkOpeningOnStore() {
  eng::Device::OpenURL(adsStoreURL);
  Log::info("link aciliyor " + adsStoreURL);
  // Following the link closes the panel too, and thereby sets the same pause as closing it by
  // hand.
  CallByName("reklamKapa");
}

eng::Routine velmar_ads::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::Wait(kFadeOut);
  // The object may have been destroyed during the wait, so it is tested again.
  if (g) g->SetActive(false);
}

}  // namespace game::soccer
