// The UI Root, the HUD and the players' one-button controls of a match scene.
#include <algorithm>
#include <array>
#include <string>

#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/ui_build.h"
#include "engine/core/active_link.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/ui_module.h"
#include "game/core/game_type.h"
#include "game/match/game_controller.h"
#include "game/match/match_rules.h"
#include "game/progression/gold_animation.h"
#include "game/progression/level.h"

namespace assets::match {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {
constexpr std::array<SeatCorner, 4> kCorners = {{
    {{-500, -255}, {-255, 250}},
    {{500, -255}, {-85, 250}},
    {{-500, 215}, {85, 250}},
    {{500, 215}, {255, 250}},
}};
constexpr Vector2 kButtonSize{250, 150};
constexpr const char* kKeyNames[] = {"A", "L", "V", "UP"};
constexpr int kCountdownDepth = 30;
constexpr Color kShade{0, 0, 0, 0.45f};
// Behind HUD pieces in a player's colour, so they read on water, sky or grass of that colour.
constexpr Color kBacking{0.04f, 0.05f, 0.1f, 0.6f};
constexpr Color kNameOutline{0.02f, 0.02f, 0.05f, 0.85f};
// The caption under each score number; a seat's badge covers it while it shows.
constexpr Vector2 kCaptionAt{0, -46};
constexpr Vector2 kCaptionPlate{100, 24};
constexpr Color kBadgePlate{1, 0.85f, 0.2f, 1};
constexpr Color kBannerPlate{0.06f, 0.07f, 0.12f, 1};
// The tip's row: under the score captions, over the top of the play.
constexpr float kTipY = 170;
// A long tip is set smaller until it fits this width, clear of the top corners' sticks.
constexpr float kTipWidth = 720;
constexpr int kTipSize = 28, kTipSmallest = 20;

// The caption of the scene the controller stands in ("" for none).
std::string_view scoreCaption(const GameController& gc) {
  const eng::Scene* scene = gc.gameObject().scene();
  if (!scene) return "";
  const auto type = gameTypeFromName(scene->name());
  return type ? game::match::scoreRow(*type).caption : "";
}

eng::GameObject* hidden(eng::GameObject* g) {
  g->SetActive(false);
  return g;
}
}  // namespace

void keepTextsClearOf(eng::Transform& ui, eng::GameObject& g) {
  if (eng::Transform* layer = ui.Find("FloatingTexts"))
    if (auto* texts = layer->gameObject().GetComponent<eng::FloatingTextRoot>()) texts->keepClearOf.emplace_back(&g);
}

eng::GameObject* scoreBadge(eng::GameObject& panel, const std::string& name, const std::string& text) {
  eng::GameObject* badge = ui::object(name, panel.transform(), kCaptionAt);
  ui::sprite(*badge, "panel", kCaptionPlate + Vector2{8, 8}, kBadgePlate, 14);
  ui::label(*ui::object("Text", badge->transform()), text, 18, {0.1f, 0.08f, 0.05f, 1}, 15);
  badge->SetActive(false);
  return badge;
}

const SeatCorner& seatCorner(int seat) { return kCorners[static_cast<size_t>(seat - 1)]; }

eng::Color seatColor(int seat) { return game::match::kPlayerColors[static_cast<size_t>(seat - 1)]; }

namespace {
// The experience bar with the level beside it: the level component's first display.
void buildLevelBar(eng::GameObject& hud, GameController& gc) {
  eng::GameObject* bar = ui::object("levelbar_Top", hud.transform(), {-212, 318});
  ui::sprite(*bar, "panel", {180, 26}, {0, 0, 0, 0.6f}, 11);
  eng::GameObject* fillObject = ui::object("levelbar_Fill", bar->transform());
  auto* fill = ui::sprite(*fillObject, "white", {172, 18}, {0.4f, 0.8f, 1, 1}, 12);
  fill->type = eng::SpriteType::Filled;
  auto* progress = bar->AddComponent<eng::UIProgressBar>();
  progress->foreground = fill;
  progress->setValue(0, false);
  auto* level = gc.GetComponent<game::progression::Level>();
  if (!level) return;
  auto& d = level->displays[0];
  d.levelXpSlideObj = progress;
  d.levelXpAmounthShad = ui::label(*ui::object("levelXpAmounthShad", bar->transform(), {2, -2}), "", 18, {0, 0, 0, 0.6f}, 13);
  d.levelXpAmounth = ui::label(*ui::object("levelXpAmounth", bar->transform()), "", 18, Color::white(), 14);
  ui::sprite(*ui::object("levelTextPlate", bar->transform(), {-128, 0}), "panel", {44, 40}, kBacking, 12);
  d.levelTextShad = ui::label(*ui::object("levelTextShad", bar->transform(), {-126, -2}), "", 28, {0, 0, 0, 0.6f}, 13);
  d.levelText = ui::label(*ui::object("levelText", bar->transform(), {-128, 0}), "", 28, {0.4f, 0.8f, 1, 1}, 14);
}
}  // namespace

// ---- the UI Root ----

eng::GameObject* buildUIRoot() {
  eng::GameObject* root = eng::GameObject::Create("UI Root");
  root->layer = eng::UILayer;
  root->AddComponent<eng::UIRoot>();
  eng::GameObject* texts = ui::object("FloatingTexts", root->transform());
  auto* layer = texts->AddComponent<eng::FloatingTextRoot>();
  layer->keepApart = true;
  // Names in the seats' colours read on any ground, their own colour's included.
  layer->textOutline = kNameOutline;
  ui::panel(*texts, 5);
  return root;
}

// ---- the HUD ----

void buildHud(eng::Transform& ui, GameController& gc, const HudOptions& o) {
  eng::GameObject* hud = ui::object("HUD", ui);
  ui::panel(*hud, 10);
  keepTextsClearOf(ui, *hud);

  // The clock: the scene's match length until "GO" writes its own text and switches the plate on.
  eng::GameObject* clock = ui::object("gameTimer", hud->transform(), {0, 318});
  const int length = std::max(0, gc.gameTime);
  const std::string seconds = std::to_string(length % 60);
  // Over the score plates and markers: at the end it becomes the banner that slides down past them.
  ui::label(*clock, std::to_string(length / 60) + ":" + (seconds.size() < 2 ? "0" : "") + seconds, 44, Color::white(), 19);
  eng::GameObject* plateObject = ui::object("Sprite", clock->transform());
  auto* plate = ui::sprite(*plateObject, "panel", {170, 62}, {0, 0, 0, 0.6f}, 18);
  plate->setEnabled(false);
  // Wide enough for what the clock becomes at the end ("TIME IS UP!").
  plateObject->AddComponent<eng::UIFitToText>()->minimum = {170, 62};
  if (!o.clock) clock->SetActive(false);

  // Score panels in each player's colour.
  if (auto* list = o.scoreLabels == game::match::ScoreLabels::Sumo     ? &gc.sumoScoreUIObects
                   : o.scoreLabels == game::match::ScoreLabels::Reflex ? &gc.reflexScoreUIObects
                   : o.scoreLabels == game::match::ScoreLabels::Racing ? &gc.racingScoreUIObects
                                                                       : nullptr) {
    const std::string_view caption = scoreCaption(gc);
    for (int seat = 1; seat <= 4; ++seat) {
      const std::string n = std::to_string(seat);
      eng::GameObject* p = ui::object("ScorePanel_" + n, hud->transform(), kCorners[seat - 1].score);
      if (seat > o.scorePanels) p->SetActive(false);
      ui::sprite(*p, "panel", {96, 64}, seatColor(seat), 11);
      ui::sprite(*ui::object("ScoreRim_" + n, p->transform()), "panel", {104, 72}, kBacking, 10);
      if (!caption.empty()) {
        eng::GameObject* under = ui::object("ScoreCaption_" + n, p->transform(), kCaptionAt);
        ui::sprite(*under, "panel", kCaptionPlate, kBacking, 12);
        ui::label(*under, std::string(caption), 17, Color::white(), 13);
      }
      eng::GameObject* l = ui::object("ScoreLabel_" + std::to_string(seat), p->transform());
      ui::label(*l, "0", 48, Color::white(), 13);
      l->transform().setLocalScale(Vector3::one() * 0.81414f);
      list->emplace_back(l);
    }
  }

  // Fail markers (sprites, then labels) and tutorial marks by each seat's control.
  std::vector<eng::Ref<eng::GameObject>> failLabels;
  for (int seat = 1; seat <= 4; ++seat) {
    const Vector2 at = kCorners[seat - 1].button;
    const std::string n = std::to_string(seat);
    eng::GameObject* mark = ui::object("failIndicator_" + n, hud->transform(), at);
    ui::sprite(*mark, "ring", {200, 200}, {1, 0.15f, 0.1f, 1}, 14)->setEnabled(false);
    gc.failIndicators.emplace_back(mark);
    // Beside the control on the side of the middle, clear of it and of the tick above it.
    const Vector2 inward{at.x < 0 ? 1.0f : -1.0f, at.y < 0 ? 1.0f : -1.0f};
    eng::GameObject* out = ui::object("failLabel_" + n, hud->transform(), at + Vector2{inward.x * 212, inward.y * 118});
    ui::label(*out, "OUT!", 46, {1, 0.2f, 0.15f, 1}, 15)->setEnabled(false);
    failLabels.emplace_back(out);
    const Vector2 above = at + Vector2{0, at.y < 0 ? 120.0f : -120.0f};
    eng::GameObject* arrow = hidden(ui::object("tutorialArrow_" + n, hud->transform(), above));
    ui::sprite(*arrow, at.y < 0 ? "arrowDown" : "arrowUp", {64, 64}, seatColor(seat), 14);
    eng::TweenScale* pulse = arrow->AddComponent<eng::TweenScale>();
    pulse->from = Vector3::one();
    pulse->to = Vector3::one() * 1.3f;
    pulse->duration = 0.45f;
    pulse->style = eng::UITweenStyle::PingPong;
    gc.tutorialArrowIcons.emplace_back(arrow);
    eng::GameObject* tick = hidden(ui::object("tutorialTick_" + n, hud->transform(), above));
    ui::label(*tick, "OK!", 40, {0.3f, 1, 0.3f, 1}, 14);
    gc.tutorialTickIcons.emplace_back(tick);
  }
  for (auto& l : failLabels) gc.failIndicators.push_back(l);

  // The scored banner comes in from the left and leaves to alternating sides.
  eng::GameObject* scored = ui::object("scoredInfoLabel", hud->transform(), {-1500, 70});
  ui::label(*scored, "", 64, Color::white(), 16)->width = 900;
  // A solid plate, so the name in its colour reads over any arena and the play under it hides.
  ui::sprite(*ui::object("scoredInfoPlate", scored->transform(), {0, -24}), "panel", {680, 150}, kBannerPlate, 15);
  ui::label(*ui::object("scoredInfoLabelScoredText", scored->transform(), {0, -58}), o.scoredText, 34,
            Color::white(), 16);
  // It slides in and out from beyond the screen's sides: shown only where it can be read whole.
  scored->AddComponent<eng::CanvasGroup>();
  scored->AddComponent<eng::UIShowInsideScreen>();
  gc.scoredInfoLabel = scored;

  // The tip fades in after the countdown, under the score panels and clear of the play area.
  eng::GameObject* tip = ui::object("infoGameTrick", hud->transform(), {0, kTipY});
  const eng::UIModule& uiModule = eng::Engine::current().module<eng::UIModule>();
  int tipSize = kTipSize;
  while (tipSize > kTipSmallest && uiModule.textInk(o.tip, tipSize).width > kTipWidth) --tipSize;
  ui::label(*tip, o.tip, tipSize, {1, 1, 1, 0}, 16)->width = kTipWidth;
  gc.gameTrickOpen = !o.tip.empty();

  // Gold counter and level bar at the top; the flying coins and stars start from the centre.
  eng::GameObject* counter = ui::object("GoldCounter", hud->transform(), {215, 318});
  eng::GameObject* coin = ui::object("goldCoin", counter->transform(), {-45, 0});
  ui::sprite(*coin, "gold1", {44, 44}, Color::white(), 12);
  coin->AddComponent<game::progression::GoldAnimation>();
  ui::label(*ui::object("goldLabel", counter->transform(), {30, 0}), "0", 34, {1, 0.85f, 0.2f, 1}, 12);
  gc.goldTextObjects.emplace_back(coin);
  buildLevelBar(*hud, gc);
  eng::GameObject* coinIcon = hidden(ui::object("coinPrefab1", ui));
  ui::sprite(*coinIcon, "gold1", {40, 40}, {1, 1, 1, 0}, 40);
  gc.coinPrefab1 = coinIcon;
  eng::GameObject* star = ui::object("xpPrefab1", ui, {0, -3000});
  ui::sprite(*star, "circle", {30, 30}, {0.5f, 0.85f, 1, 0}, 40);

  // The back button pauses; Escape and a controller's Start press it.
  eng::UIButton* back = ui::captionButton("backButton", hud->transform(), {0, -318}, "II", {76, 60},
                                          {0.15f, 0.15f, 0.2f, 0.85f}, &gc, "stopFunction");
  back->gameObject().AddComponent<eng::KeyBinding>()->kind = eng::ControlKind::Back;
  gc.backButtons.emplace_back(&back->gameObject());

  // The countdown, above everything else of the match.
  eng::GameObject* countdown = ui::object("Countdown", ui);
  ui::panel(*countdown, kCountdownDepth);
  eng::GameObject* shade = hidden(ui::object("StarterShadow", countdown->transform()));
  ui::sprite(*shade, "white", {1280, 720}, kShade, 0);
  gc.StarterShadow = shade;
  struct Number {
    const char* name;
    const char* text;
    Color color;
    eng::Ref<eng::GameObject> GameController::*field;
  };
  const Number numbers[] = {
      {"StarterTimer", "3", Color::white(), &GameController::StarterTimer},
      {"StarterTimer_", "2", Color::white(), &GameController::StarterTimer_},
      {"StarterTimer__", "1", Color::white(), &GameController::StarterTimer__},
      {"StarterTimerGO", "GO!", {1, 0.85f, 0.1f, 1}, &GameController::StarterTimerGO},
  };
  for (const Number& n : numbers) {
    eng::GameObject* g = ui::object(n.name, countdown->transform());
    ui::label(*g, n.text, 230, n.color, 5)->setAlpha(0);
    g->transform().setLocalScale(Vector3::zero());
    gc.*n.field = g;
  }
}

// ---- the players' controls ----

void standMarksOnControl(GameController& gc, int seat, eng::GameObject& control) {
  const size_t i = static_cast<size_t>(seat - 1);
  for (auto* marks : {&gc.tutorialArrowIcons, &gc.tutorialTickIcons})
    if (i < marks->size() && (*marks)[i]) (*marks)[i]->transform().SetParent(&control.transform(), true);
}

void buildOneButtonControls(eng::Transform& ui, GameController& gc, const std::array<eng::Behaviour*, 4>& pawns,
                            std::vector<eng::Ref<eng::GameObject>>& controls, std::string_view press,
                            std::string_view release) {
  eng::GameObject* panel = ui::object("playerControlButtons", ui);
  ui::panel(*panel, 8, 0);
  gc.playerControlButtonsPanel = panel;
  gc.controlButtons.emplace_back(panel);
  keepTextsClearOf(ui, *panel);
  for (int seat = 1; seat <= 4; ++seat) {
    const SeatCorner& c = kCorners[seat - 1];
    const std::string n = std::to_string(seat);
    eng::GameObject* frame = ui::object("ControlFrame_" + n, panel->transform(), c.button);
    ui::sprite(*frame, "button", kButtonSize + Vector2{22, 22}, seatColor(seat), 1);
    ui::sprite(*ui::object("ControlRim_" + n, frame->transform()), "button", kButtonSize + Vector2{34, 34}, kBacking, 0);
    ui::label(*ui::object("ControlKey_" + n, frame->transform(), {0, -8}), kKeyNames[seat - 1], 64,
              {0.1f, 0.1f, 0.15f, 1}, 6);
    eng::GameObject* button = ui::object("ControlButton_" + n, panel->transform(), c.button);
    eng::UIButton* b = ui::button(*button, "button", kButtonSize, Color::white(), nullptr, "", {}, 2);
    b->pressScale = {0.94f, 0.94f, 1};
    if (eng::Behaviour* pawn = pawns[static_cast<size_t>(seat - 1)]) {
      b->onPress.add(pawn, std::string(press));
      if (!release.empty()) b->onRelease.add(pawn, std::string(release));
    }
    auto* keys = button->AddComponent<eng::KeyBinding>();
    keys->player = seat;
    standMarksOnControl(gc, seat, *button);
    controls.emplace_back(button);
    controls.emplace_back(frame);
  }
}

void linkScorePanels(eng::Transform& ui, const std::array<eng::GameObject*, 4>& pawns) {
  for (size_t i = 0; i < pawns.size(); ++i)
    if (eng::Transform* panel = ui.Find("HUD/ScorePanel_" + std::to_string(i + 1)); panel && pawns[i])
      pawns[i]->AddComponent<eng::ActiveLink>()->linked.emplace_back(&panel->gameObject());
}

}  // namespace assets::match
