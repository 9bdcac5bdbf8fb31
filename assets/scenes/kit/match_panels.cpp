// The end panel, the pause panel, the rematch-video panel and the tournament exit question.
#include <array>

#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/ui_build.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/tweeners.h"
#include "game/match/game_controller.h"
#include "game/progression/ads.h"

namespace assets::match {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {
constexpr int kEndDepth = 40;
constexpr int kPauseDepth = 50;
constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.85f};  // the match stays faintly behind, the HUD does not read through
constexpr Color kBannerRim{0.03f, 0.04f, 0.08f, 1};
constexpr Color kDarkInk{0.08f, 0.09f, 0.14f, 1};
constexpr Color kGrey{0.35f, 0.37f, 0.42f, 1};
constexpr Color kGreen{0.15f, 0.6f, 0.25f, 1};
constexpr Color kGold{0.95f, 0.7f, 0.1f, 1};
constexpr Vector2 kOffBelow{0, -700};
constexpr Vector2 kBannerHidden{0, 900};

// The banner of each result: its object, its colour, and the name labels it holds.
struct BannerSpec {
  const char* object;
  const char* title;
  int seat;  // 0: the draw
  const char* nameLabel;
  const char* shadowLabel;
};
constexpr BannerSpec kBanners[] = {
    {"BlueWins", "WINS!", 1, "BlueWinsText_", "BlueWinsTextShad_"},
    {"RedWins", "WINS!", 2, "RedWinsText_", "RedWinsTextShad_"},
    {"GreenWins", "WINS!", 3, "GreenWinsText_", "GreenWinsTextShad_"},
    {"YellowWins", "WINS!", 4, "YellowWinsText_", "YellowWinsTextShad_"},
    {"DrawWins", "DRAW!", 0, nullptr, nullptr},
};
}  // namespace

// ---- the end panel ----

void buildEndPanel(eng::Transform& ui, GameController& gc, game::progression::AdManager_RewardedVideo& rewarded) {
  // Active when the scene loads: the hat set hides it once it has found what it needs.
  eng::GameObject* panel = ui::object("EndGamePanel", ui);
  ui::panel(*panel, kEndDepth, 0);
  gc.endgamePanel = panel;
  ui::sprite(*ui::object("EndBackdrop", panel->transform()), "white", {1280, 720}, kBackdrop, 0);

  for (const BannerSpec& b : kBanners) {
    eng::GameObject* banner = ui::object(b.object, panel->transform(), kBannerHidden);
    const Color fill = b.seat ? seatColor(b.seat) : kGrey;
    ui::sprite(*banner, "panel", {760, 170}, fill, 2);
    ui::sprite(*ui::object(std::string(b.object) + "Rim", banner->transform()), "panel", {776, 186}, kBannerRim, 1);
    // Light banners (green, yellow) carry dark writing, dark ones white.
    const bool light = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b > 0.6f;
    const Color ink = light ? kDarkInk : Color::white();
    const Color shade = light ? Color{1, 1, 1, 0.45f} : Color{0, 0, 0, 0.6f};
    ui::label(*ui::object(std::string(b.object) + "Title", banner->transform(), {0, b.seat ? -45.0f : 0.0f}),
              b.title, b.seat ? 44 : 96, ink, 6);
    if (!b.nameLabel) continue;
    ui::label(*ui::object(b.shadowLabel, banner->transform(), {4, 26}), "", 64, shade, 4)->width = 720;
    ui::label(*ui::object(b.nameLabel, banner->transform(), {0, 30}), "", 64, ink, 5)->width = 720;
  }

  ui::captionButton("menuButtonEndGame", panel->transform(), kOffBelow, "MENU", {300, 80}, kGrey, &gc,
                    "ReturnMenuFunction");
  ui::captionButton("rematchButtonEndGame", panel->transform(), kOffBelow, "REMATCH", {300, 80}, kGreen, &gc,
                    "RestartRound");
  // The triple-gold offer: a rewarded video.
  eng::UIButton* gold = ui::captionButton("goldEndGame", panel->transform(), kOffBelow, "", {300, 80}, kGold,
                                          &rewarded, "ShowRewardedAd", std::string());
  // Dark on the gold plate: white on gold does not read.
  ui::label(*ui::object("goldEndGame2", gold->transform(), {-45, 0}), "x3 GOLD", 34, kDarkInk, 8);
  ui::label(*ui::object("golTextEndGame", gold->transform(), {85, 0}), "+25", 34, kDarkInk, 8);
  auto* wobble = gold->gameObject().AddComponent<eng::TweenRotation>();
  wobble->from = {0, 0, -4};
  wobble->to = {0, 0, 4};
  wobble->duration = 0.6f;
  wobble->style = eng::UITweenStyle::PingPong;
  rewarded._3xButton = &gold->gameObject();

  // The championship board: names and points, written only in a championship.
  constexpr std::array<float, 4> kBoardX = {-420, -140, 140, 420};
  for (int seat = 1; seat <= 4; ++seat) {
    const std::string n = std::to_string(seat);
    const Vector2 at{kBoardX[static_cast<size_t>(seat - 1)], -40};
    ui::label(*ui::object("cs_Player" + n + "_Name", panel->transform(), at), "", 34, seatColor(seat), 6);
    ui::label(*ui::object("cs_Player" + n + "_Score", panel->transform(), at + Vector2{0, -60}), "", 54,
              Color::white(), 6);
  }
  ui::label(*ui::object("champonshipText", panel->transform(), {0, 60}), "", 48, kGold, 6);
  ui::label(*ui::object("lastChampWinner", panel->transform(), {0, 60}), "", 58, kGold, 6)->setEnabled(false);
  ui::label(*ui::object("nextGameStartingText", panel->transform(), {0, -160}), "NEXT GAME STARTING...", 40,
            Color::white(), 6)
      ->setEnabled(false);
}

// ---- pause, rematch video, tournament exit ----

void buildPausePanels(eng::Transform& ui, GameController& gc, game::progression::AdManager_RewardedVideo& rewarded) {
  // Each panel takes every touch while it shows; its canvas group lets them through once it is
  // closed, before it goes off.
  eng::GameObject* pause = ui::object("ingamePanel", ui);
  ui::panel(*pause, kPauseDepth)->modal = true;  // the match's controls wait behind it
  pause->AddComponent<eng::CanvasGroup>();
  gc.ingamePanel = pause;
  eng::GameObject* fading = ui::object("InGamePanel", pause->transform());
  ui::panel(*fading, kPauseDepth, 0);
  ui::sprite(*ui::object("PauseBackdrop", fading->transform()), "white", {1280, 720}, kBackdrop, 0);
  ui::label(*ui::object("PauseTitle", fading->transform(), {0, 230}), "PAUSED", 64, Color::white(), 4);
  // The back key that paused the match resumes it.
  ui::captionButton("resumeButton", fading->transform(), {0, 537}, "RESUME", {320, 84}, kGreen, &gc,
                    "contiuneFunction")
      ->gameObject()
      .AddComponent<eng::KeyBinding>()
      ->kind = eng::ControlKind::Back;
  ui::captionButton("rematchButton", fading->transform(), {0, 638}, "RESTART", {320, 84}, kGrey, &gc,
                    "RestartRound");
  ui::captionButton("menuButton", fading->transform(), {0, 740}, "MENU", {320, 84}, kGrey, &gc,
                    "ReturnMenuFunction");
  pause->SetActive(false);

  // Offered when a solo restart has no rematch token left; found by name when the scene loads.
  eng::GameObject* video = ui::object("clickRematchVideoPanel", ui);
  ui::panel(*video, kPauseDepth + 1)->modal = true;
  video->AddComponent<eng::CanvasGroup>()->setAlpha(0);  // the group takes the fades
  ui::sprite(*ui::object("RematchBackdrop", video->transform()), "white", {1280, 720}, kBackdrop, 0);
  ui::label(*ui::object("RematchText", video->transform(), {0, 120}), "WATCH A VIDEO FOR 2 REMATCHES?", 44,
            Color::white(), 4)
      ->width = 1100;
  eng::UIButton* watch = ui::captionButton("rematchVideoButton", video->transform(), {0, -10}, "WATCH", {300, 84},
                                           kGold, &rewarded, "ShowRewardedAdRematch", std::string());
  watch->GetComponentInChildren<eng::UILabel>()->color = kDarkInk;  // as on the gold offer
  ui::captionButton("rematchVideoClose", video->transform(), {0, -120}, "NO THANKS", {300, 84}, kGrey, &gc,
                    "rematchVideoPanelClose");

  // Leaving a running tournament match asks first; hidden by the controller when found.
  eng::GameObject* exit = ui::object("areYouSureExit_TounamentPanel", ui);
  ui::panel(*exit, kPauseDepth + 2)->modal = true;
  exit->AddComponent<eng::CanvasGroup>()->setAlpha(0);
  ui::sprite(*ui::object("ExitBackdrop", exit->transform()), "white", {1280, 720}, kBackdrop, 0);
  ui::label(*ui::object("ExitText", exit->transform(), {0, 120}), "LEAVE THE TOURNAMENT?", 48, Color::white(), 4);
  ui::captionButton("exitYes", exit->transform(), {-170, -40}, "LEAVE", {280, 84}, kGrey, &gc,
                    "z_areyouSureReturnMenuinTournamentYes");
  ui::captionButton("exitNo", exit->transform(), {170, -40}, "STAY", {280, 84}, kGreen, &gc,
                    "z_areyouSureReturnMenuinTournamentClose");
}

}  // namespace assets::match
