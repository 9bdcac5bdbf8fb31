// The soccer scene's match screens under "UI Root": the ten control widgets with their kick
// buttons (and keys), scores and names, the goal and out banners, the end panel, the level
// bars, the pause menu with its mission card, the settings panel, the quit countdown and the
// replay button.
#include <array>
#include <string>

#include "assets/scenes/kit/soccer_scene.h"
#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/progression/gold_animation.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector3;
using game::soccer::MainScript;
using game::soccer::PlayerButtonControls;

namespace {

constexpr int UILayer = 5;
constexpr int IconDepth = 80;  // the award icons fly over every screen
const Color Blue = Color::FromBytes(40, 100, 230), Red = Color::FromBytes(225, 55, 45),
            Dark = Color::FromBytes(20, 26, 44, 220), Panel = Color::FromBytes(24, 31, 54), Gold = Color::FromBytes(255, 205, 60), White = Color::white(),
            GoGreen = Color::FromBytes(60, 165, 50), LeaveRed = Color::FromBytes(205, 60, 60);

GameObject* node(const std::string& name, GameObject* parent, Vector3 pos = {}) {
  GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  g->layer = UILayer;
  g->transform().setLocalPosition(pos);
  return g;
}

eng::UIPanel* panel(GameObject* g, float alpha, int depth) {
  auto* p = g->AddComponent<eng::UIPanel>();
  p->setAlpha(alpha);
  p->depth = depth;
  return p;
}

eng::UILabel* label(const std::string& name, GameObject* parent, Vector3 pos, const std::string& text, int size,
                    Color color = White, float width = 600) {
  auto* l = node(name, parent, pos)->AddComponent<eng::UILabel>();
  l->setText(text);
  l->fontSize = size;
  l->color = color;
  l->width = width;
  l->height = static_cast<float>(size) * 1.4f;
  l->depth = 2;
  return l;
}

eng::UISprite* sprite(const std::string& name, GameObject* parent, Vector3 pos, float w, float h, const char* spriteName,
                      Color color, int depth = 0) {
  auto* s = node(name, parent, pos)->AddComponent<eng::UISprite>();
  s->spriteName = spriteName;
  // Rounded boxes keep their corners at any size, as the menus' do.
  const std::string_view n(spriteName);
  if (n == "button" || n == "panel") s->type = eng::SpriteType::Sliced;
  s->width = w;
  s->height = h;
  s->color = color;
  s->depth = depth;
  return s;
}

// A button: a rounded sprite with its caption, its touch area and its event list.
eng::UIButton* button(const std::string& name, GameObject* parent, Vector3 pos, float w, float h,
                      const std::string& caption, Color color) {
  eng::UISprite* s = sprite(name, parent, pos, w, h, "button", color, 1);
  GameObject& g = s->gameObject();
  g.AddComponent<eng::BoxCollider>()->size = {w, h, 1};
  label(name + "Caption", &g, {0, 0, 0}, caption, h > 90 ? 30 : 24, White, w);
  auto* b = g.AddComponent<eng::UIButton>();
  // The states keep the button's own colour, lighter or darker.
  b->hover = Color::Lerp(color, White, 0.2f);
  b->pressed = color * 0.75f;
  b->disabledColor = color * 0.5f;
  b->hover.a = b->pressed.a = b->disabledColor.a = 1;
  return b;
}

void onClick(eng::UIButton* b, eng::Behaviour& target, const char* method) { b->onClick.add(&target, method); }

// ---- the kick buttons: their handlers and keys ----
struct KickButton {
  const char* caption;
  int pair;          // index in PlayerButtonControls::Pairs
  Vector3 pos;
  bool blue;
  int player;        // whose keys and controller
  eng::KeyCode key;
};
struct Widget {
  const char* name;  // the widget's object (its index is its place here)
  std::array<KickButton, 4> buttons;
  int count;
};
using K = eng::KeyCode;
constexpr float Low = -270;
// Blue's buttons on A (striker) and S (keeper), red's on L (striker) and K (keeper); online the
// player's own side is on A and S, whichever it is.
const Widget Widgets[10] = {
    {"onePlayer_oneButtonMode", {{{"KICK", 6, {-470, Low, 0}, true, 1, K::A}}}, 1},
    {"twoPlayers_oneButtonMode", {{{"KICK", 9, {-470, Low, 0}, true, 1, K::A}, {"KICK", 10, {470, Low, 0}, false, 2, K::L}}}, 2},
    {"onePlayer_twoButtonsMode",
     {{{"STRIKER", 7, {-470, Low, 0}, true, 1, K::A}, {"KEEPER", 8, {-250, Low, 0}, true, 1, K::S}}}, 2},
    {"twoPlayers_TwoButtonsMode",
     {{{"STRIKER", 11, {-470, Low, 0}, true, 1, K::A}, {"KEEPER", 12, {-250, Low, 0}, true, 1, K::S},
       {"STRIKER", 13, {470, Low, 0}, false, 2, K::L}, {"KEEPER", 14, {250, Low, 0}, false, 2, K::K}}},
     4},
    {"penaltyMode_oneButtonMode", {{{"KICK", 6, {-470, Low, 0}, true, 1, K::A}}}, 1},
    {"multiplayer_RedoneButtonMode", {{{"KICK", 3, {470, Low, 0}, false, 1, K::A}}}, 1},
    {"multiplayer_RedtwoButtonsMode",
     {{{"STRIKER", 4, {470, Low, 0}, false, 1, K::A}, {"KEEPER", 5, {250, Low, 0}, false, 1, K::S}}}, 2},
    {"multiplayer_BlueoneButtonMode", {{{"KICK", 0, {-470, Low, 0}, true, 1, K::A}}}, 1},
    {"multiplayer_BluetwoButtonsMode",
     {{{"STRIKER", 1, {-470, Low, 0}, true, 1, K::A}, {"KEEPER", 2, {-250, Low, 0}, true, 1, K::S}}}, 2},
    {"cpuvscpuModeButtons", {}, 0},
};

void buildControlWidgets(MainScript& main, PlayerButtonControls& controls, GameObject* parent) {
  for (size_t i = 0; i < 10; ++i) {
    const Widget& w = Widgets[i];
    GameObject* g = node(w.name, parent);
    panel(g, 0, 10);
    g->AddComponent<game::soccer::ControlWidgetGate>();
    for (int b = 0; b < w.count; ++b) {
      const KickButton& k = w.buttons[static_cast<size_t>(b)];
      std::string caption = std::string(k.caption) + " [" + eng::keyCodeName(k.key) + "]";
      eng::UIButton* btn = button(std::string(w.name) + "_" + std::to_string(b), g, k.pos, 190, 120, caption,
                                  k.blue ? Blue : Red);
      const auto& pair = PlayerButtonControls::Pairs[k.pair];
      btn->onPress.add(&controls, pair.hold);
      btn->onRelease.add(&controls, pair.release);
      btn->pressScale = {1.1f, 1.1f, 1.1f};
      auto* key = btn->gameObject().AddComponent<eng::KeyBinding>();
      key->player = k.player;
      key->key = k.key;
    }
    if (i == 9) label("cpuvscpuCaption", g, {0, Low, 0}, "CPU  vs  CPU", 34, Gold);
    g->SetActive(false);
    main.controlButtons[i] = g;
  }
}

// A panel object that the code switches on and off, with the fading group inside it.
GameObject* switchedPanel(const std::string& outer, const std::string& inner, GameObject* parent, int depth,
                          GameObject** fading) {
  GameObject* o = node(outer, parent);
  GameObject* in = node(inner, o);
  panel(in, 0, depth);
  *fading = in;
  return o;
}

// A dialog over the other screens: modal while it shows, and faded as a group, so one faded out
// but left active takes no touches.
GameObject* dialog(const std::string& outer, const std::string& inner, GameObject* parent, int depth,
                   GameObject** fading) {
  GameObject* o = switchedPanel(outer, inner, parent, depth, fading);
  auto* panel = (*fading)->GetComponent<eng::UIPanel>();
  panel->setAlpha(1);
  panel->modal = true;
  auto* group = (*fading)->AddComponent<eng::CanvasGroup>();
  group->setAlpha(0);
  group->blocksRaycasts = false;
  return o;
}

}  // namespace

GameObject* buildScreens(MainScript& main, PlayerButtonControls& controls) {
  GameObject* root = node("UI Root", nullptr);
  root->AddComponent<eng::UIRoot>();

  // ---- the match screen ----
  GameObject* hud = node("MatchHud", root);
  panel(hud, 1, 5);
  sprite("ScoreBoard", hud, {0, 318, 0}, 300, 76, "panel", Dark);
  main.blueScoreStatusLabel.emplace_back(label("blueScoreLabel", hud, {-70, 318, 0}, "0", 50, Blue, 100));
  main.redScoreStatusLabel.emplace_back(label("redScoreLabel", hud, {70, 318, 0}, "0", 50, Red, 100));
  label("ScoreDash", hud, {0, 318, 0}, "-", 44, White, 40);
  // The names on plates of their own, readable over the sky or a goal, clear of the level. A
  // plate goes with its name: it fades with it (the pause fades the names) and shows only while
  // there is one (a two-player match has none), so no empty box is left on the screen.
  struct NameLabel {
    const char* name;
    float x;
    Color color;
  };
  for (const NameLabel& n : {NameLabel{"playerinfo_Blue", -250, Color::FromBytes(110, 160, 255)},
                             NameLabel{"playerinfo_Red", 250, Color::FromBytes(255, 110, 100)}}) {
    eng::UILabel* l = label(n.name, hud, {n.x, 318, 0}, "", 26, n.color, 190);
    l->gameObject().AddComponent<eng::CanvasGroup>();
    auto* fit = sprite("NamePlate", &l->gameObject(), {}, 200, 44, "panel", Dark)->gameObject().AddComponent<eng::UIFitToText>();
    fit->minimum = {200, 44};
    fit->hideWhenEmpty = true;
  }
  eng::UIButton* pause = button("pauseButton", hud, {-585, 315, 0}, 90, 70, "II", Dark);
  onClick(pause, main, "stopFunction");
  eng::UIButton* cam = button("camButton", hud, {-485, 315, 0}, 90, 70, "CAM", Dark);
  onClick(cam, main, "ChangeCam");
  main.backButtons = {&pause->gameObject(), &cam->gameObject()};
  // Hiding and showing a back button fades its plate and caption together.
  for (eng::UIButton* b : {pause, cam}) b->gameObject().AddComponent<eng::CanvasGroup>();

  GameObject* controlsObj = &controls.gameObject();
  controlsObj->layer = UILayer;
  controlsObj->transform().SetParent(&root->transform(), false);
  buildControlWidgets(main, controls, controlsObj);

  // ---- goal and out banners: their sprites pop up from nothing ----
  // A banner grows to its popped scale (the goal's is taller than wide); its sprite and text
  // are sized so that, at that scale, the plate is width x height and the text unstretched.
  struct Banner {
    eng::Ref<GameObject> MainScript::*panel;
    const char *outer, *inner, *sprite, *spriteName, *textName, *text;
    float width, height;
    int fontSize;
    Vector3 popped;
  };
  const Banner kBanners[] = {
      {&MainScript::GoalPanelObj, "GoalPanelObj", "GoalPanel", "goalSprite", "blueGoal", "goalText", "GOAL!", 420, 120,
       64, game::soccer::GoalBannerScale},
      {&MainScript::AutPanelObj, "AutPanelObj", "AutPanel", "autSprite", "blueAut", "autText", "OUT", 360, 100, 56,
       Vector3::one()}};
  GameObject* fading = nullptr;
  for (const Banner& b : kBanners) {
    eng::Ref<GameObject>& panelObj = main.*b.panel;
    panelObj = switchedPanel(b.outer, b.inner, root, 30, &fading);
    eng::UISprite* s = sprite(b.sprite, fading, {0, 40, 0}, b.width / b.popped.x, b.height / b.popped.y, b.spriteName,
                              White, 1);
    s->atlas = "soccer";
    s->transform().setLocalScale(Vector3::zero());
    eng::UILabel* text = label(b.textName, &s->gameObject(), {}, b.text, b.fontSize, White, b.width);
    text->transform().setLocalScale({1 / b.popped.x, 1 / b.popped.y, 1});
    panelObj->SetActive(false);
  }

  // ---- replay ----
  main.replayPanel = node("ReplayPanel", root);
  panel(main.replayPanel.get(), 1, 25);
  eng::UIButton* replay = button("replayButton", main.replayPanel.get(), {1200, -250, 0}, 200, 70, "REPLAY", Gold);
  onClick(replay, main, "watchGoal");
  main.replayPanel->SetActive(false);

  // ---- end panel ----
  main.endgamePanel = dialog("EndGamePanelObj", "EndGamePanel", root, 40, &fading);
  sprite("EndGameShade", fading, {}, 1280, 720, "white", Color{0, 0, 0, 0.55f});
  label("BlueWins", fading, {0, 700, 0}, "BLUE WINS!", 80, Blue, 900);
  label("RedWins", fading, {0, 700, 0}, "RED WINS!", 80, Red, 900);
  // The buttons stand out of the shade in the menu's colours: go on blue or green, leave red.
  onClick(button("menuButtonEndGame", fading, {0, 764, 0}, 300, 80, "MENU", LeaveRed), main, "whoWins_OutFunction");
  onClick(button("rematchButtonEndGame", fading, {0, 664, 0}, 300, 80, "REMATCH", Blue), main,
          "rematchButtonFunction_EndGame");
  GameObject* goldXp = node("goldXpEndGame", fading, {-57, 564, 0});
  sprite("goldIconEndGame", goldXp, {-40, 0, 0}, 48, 48, "gold1", White, 2);
  main.golTextEndGame = label("golTextEndGame", goldXp, {30, 0, 0}, "0", 36, Gold, 120);
  label("xpCaptionEndGame", goldXp, {140, 0, 0}, "XP", 30, White, 60);
  main.xpTextEndGame = label("xpTextEndGame", goldXp, {200, 0, 0}, "0", 36, White, 120);
  main.endgamePanel->SetActive(false);

  // ---- level bars (the level component draws into them); the menu's opens the level and
  //      gold panels, and only while it shows ----
  // Top right, where the award coins land (500, 290).
  GameObject* level = node("levelPanel", root, {480, 322, 0});
  panel(level, 1, 21);
  level->AddComponent<game::soccer::ControlWidgetGate>();
  eng::UISprite* levelBar = sprite("levelBar", level, {}, 260, 44, "panel", Dark);
  levelBar->gameObject().AddComponent<eng::BoxCollider>()->size = {260, 44, 1};
  onClick(levelBar->gameObject().AddComponent<eng::UIButton>(), main, "clickLevelPanelOpen");
  label("levelText", level, {-70, 0, 0}, "LEVEL", 22, Gold, 100);
  label("levelNumber", level, {-10, 0, 0}, "1", 26, White, 50);
  label("levelXp", level, {70, 0, 0}, "", 20, White, 100);
  // The purse, under the level.
  GameObject* purse = node("goldCounter", level, {20, -54, 0});
  purse->AddComponent<eng::BoxCollider>()->size = {200, 44, 1};
  onClick(purse->AddComponent<eng::UIButton>(), main, "inGoldPanelOpen");
  sprite("goldCoin", purse, {-40, 0, 0}, 40, 40, "gold1", White, 2)->gameObject().AddComponent<game::progression::GoldAnimation>();
  label("goldLabel", purse, {30, 0, 0}, "0", 26, Gold, 120);
  GameObject* level2 = node("levelPanel2", root, {0, -300, 0});
  panel(level2, 0, 45);
  // The end panels' level: the caption, the level and the experience bar (set 0 of the level
  // component draws into them as into the top one).
  sprite("levelBar2", level2, {}, 440, 52, "panel", Panel);
  label("levelText2", level2, {-160, 0, 0}, "LEVEL", 26, Gold, 100);
  sprite("levelBadge2", level2, {-88, 0, 0}, 44, 44, "circle", Gold, 1);
  label("levelNumber2", level2, {-88, 0, 0}, "1", 26, Color::FromBytes(30, 30, 40), 44);
  eng::UISprite* track = sprite("levelXpBar2", level2, {70, 0, 0}, 230, 26, "button", Color::FromBytes(10, 14, 26), 1);
  eng::UISprite* fill = sprite("Fill", &track->gameObject(), {-115, 0, 0}, 230, 26, "button", Color::FromBytes(90, 200, 255), 2);
  fill->pivot = {0, 0.5f};
  fill->type = eng::SpriteType::Filled;
  auto* progress = track->gameObject().AddComponent<eng::UIProgressBar>();
  progress->foreground = fill;
  progress->setValue(0.25f, false);
  label("levelXp2", level2, {70, 0, 0}, "25/100", 20, White, 220);

  // ---- award icons and their ends ----
  main.goldBarAnimsBaslangic = {node("goldBarAnimStart", root, {0, 0, 0})};
  main.goldBarAnimsBitis = {node("goldBarAnimEnd", root, {500, 290, 0})};
  eng::UISprite* coin = sprite("coinIcon", root, {}, 44, 44, "gold1", White, 50);
  panel(&coin->gameObject(), 0, IconDepth);
  coin->gameObject().SetActive(false);
  main.coinIcon = &coin->gameObject();
  eng::UISprite* star = sprite("starIcon", root, {}, 40, 40, "star", White, 50);
  star->atlas = "soccer";
  panel(&star->gameObject(), 0, IconDepth);
  star->gameObject().SetActive(false);
  main.starIcon = &star->gameObject();

  // ---- pause menu ----
  main.ingamePanel = dialog("InGamePanelObj", "InGamePanel", root, 50, &fading);
  sprite("InGameShade", fading, {}, 1280, 720, "white", Color{0, 0, 0, 0.5f});
  onClick(button("resumeButton", fading, {0, 537, 0}, 320, 80, "RESUME", GoGreen), main, "contiuneFunction");
  onClick(button("rematchButton", fading, {0, 638, 0}, 320, 80, "REMATCH", Blue), main, "rematchButtonFunction_InGame");
  onClick(button("menuButton", fading, {0, 740, 0}, 320, 80, "MENU", LeaveRed), main, "returnMenuinGame");
  // The mission card waits above its place beside the buttons; a mission's pause slides it down.
  GameObject* cardHolder = node("missionCardHolder", fading, {400, 230, 0});
  main.missionEx = node("missionEx", cardHolder, {0, 250, 0});
  sprite("missionCard", main.missionEx.get(), {}, 380, 200, "panel", Dark, 1);
  label("missionCardTitle", main.missionEx.get(), {0, 60, 0}, "MISSION", 30, Gold, 340);
  main.missionExLabel = label("missionExLabel", main.missionEx.get(), {0, -10, 0}, "", 26, White, 340);
  main.ingamePanel->SetActive(false);

  // ---- settings (active but unseen at load so the toggles can be found; the start-up closes it) ----
  main.settingsPanel = dialog("SettingsPanelObj", "SettingsPanel", root, 60, &fading);
  // Opaque over a shade: nothing of the menu shows through the panel.
  sprite("SettingsShade", fading, {}, 1280, 720, "white", Color{0, 0, 0, 0.55f}, -1);
  sprite("SettingsBack", fading, {}, 620, 600, "panel", Panel);
  label("SettingsTitle", fading, {0, 250, 0}, "SETTINGS", 44, Gold);
  struct ToggleButton {
    const char* name;
    const char* caption;
    const char* sprite;
    const char* method;
  };
  const ToggleButton toggles[] = {
      {"musicToggle", "MUSIC", "musicToggleSprite", "musicToggleFunction"},
      {"effectsToggle", "SOUND EFFECTS", "effectsToggleSprite", "effectToggleFunction"},
      {"replaysToggle", "REPLAYS", "replaysToggleSprite", "replaysToggleFunction"},
      {"twoButtonsToggle", "TWO BUTTONS A TEAM", "twoButtonsToggleSprite", "twoButtonsToggleFunction"},
      {"endlessToggle", "ENDLESS", "endlessToggleSprite", "endlessToggleFunction"},
  };
  // Each switch shows its off look (a grey pill, knob left) under the on look (gold, knob
  // right), which the toggles fade out and in.
  float y = 160;
  for (const ToggleButton& t : toggles) {
    eng::UIButton* b = button(t.name, fading, {-60, y, 0}, 380, 64, t.caption, Color::FromBytes(50, 60, 90));
    onClick(b, main, t.method);
    // The switch takes the tap as its row does.
    GameObject& track = sprite(std::string(t.sprite) + "Off", fading, {190, y, 0}, 104, 52, "switchOff", White, 2)->gameObject();
    track.AddComponent<eng::BoxCollider>()->size = {104, 52, 1};
    auto* tap = track.AddComponent<eng::UIButton>();
    tap->hover = tap->pressed = tap->disabledColor = White;
    onClick(tap, main, t.method);
    sprite(t.sprite, fading, {190, y, 0}, 104, 52, "switchOn", White, 3);
    y -= 80;
  }
  onClick(button("settingsCloseButton", fading, {0, -250, 0}, 240, 60, "CLOSE", Blue), main, "settingsMenuOut");

  // ---- quit countdown ----
  main.quitPanelObj = dialog("QuitPanelObj", "quitPanel", root, 70, &fading);
  // An opaque box over a shade, as the settings: the menu does not show through its text.
  sprite("QuitShade", fading, {}, 1280, 720, "white", Color{0, 0, 0, 0.55f}, -1);
  sprite("QuitBack", fading, {}, 560, 260, "panel", Panel);
  label("QuitText", fading, {0, 60, 0}, "Press back again to quit", 32, White);
  label("quittimercounter", fading, {0, -10, 0}, "3", 60, Gold, 120);
  onClick(button("quitCancelButton", fading, {0, -85, 0}, 220, 60, "CANCEL", Blue), main, "quitBackFunction");
  main.quitPanelObj->SetActive(false);

  // ---- the place the online screens fill ----
  main.OnlinePanel = node("OnlinePanel", root);
  return root;
}

}  // namespace assets::soccer
