// The soccer menu's screens: the menu buttons, the jersey shop with its ready buttons, the
// ball and match-settings screens on the way to a kick-off, the daily-reward overlay, and
// the tournament's tier screen, country pick and bracket.
#include <array>
#include <string>

#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/progression_rewards.h"
#include "assets/scenes/kit/shop_panel.h"
#include "assets/scenes/kit/soccer_scene.h"
#include "engine/services/reward_windows.h"
#include "engine/services/rewards.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/progression/reward_hooks.h"
#include "game/shop/customization.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/match_settings_screen.h"
#include "game/soccer/career/open_box.h"
#include "game/soccer/career/soccer_menu_host.h"
#include "game/soccer/career/tournament_rules.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using game::soccer::MainMenuScript;
using game::soccer::MainScript;
namespace w = assets::menu;

namespace {

// ---- editor values ----
constexpr Color kBlue = Color::FromBytes(40, 100, 230), kRed = Color::FromBytes(225, 55, 45);
constexpr Vector2 kReadyAt{525, -280};
constexpr float kTopBandHeight = 84;  // down to just under the match's score board
// The bracket's units to UI units, wider up than across; a flag's frame in bracket units.
constexpr Vector2 kBracketScale{2.4f, 3.6f}, kFlagFrame{50, 35};
// The tier cards' cup backing and the veil over a card that cannot be entered now.
constexpr Color kTrophyBack = Color::FromBytes(24, 30, 52), kVeil{0.04f, 0.05f, 0.1f, 0.62f};

// ---- the menu buttons ----
struct MenuButton {
  const char* name;
  const char* caption;
  Vector2 at;
  Color color;
  const char* method;
  bool onMain;  // the main script's method, else the menu's
};
const MenuButton kMenuButtons[] = {
    {"onePlayerButton", "1 PLAYER", {-300, 110}, kBlue, "onePlayerStart", false},
    {"twoPlayersButton", "2 PLAYERS", {-300, 20}, kRed, "twoPlayerStart", false},
    {"cpuVsCpuButton", "CPU vs CPU", {-300, -70}, kDark, "cpuvscpuPlayerStart", false},
    {"penaltyButton", "PENALTY", {-300, -160}, kDark, "penaltyMode", false},
    {"tournamentButton", "TOURNAMENT", {300, 110}, w::kButtonOrange, "playerTournamentMode", false},
    {"missionsButton", "MISSIONS", {300, 20}, w::kButtonGreen, "playerMissionMode", false},
    {"cupsButton", "CUPS", {300, -70}, w::kButtonGrey, "playerCupsMode", false},
    {"bagbutton", "BAGS", {300, -160}, w::kButtonGrey, "bagOpen", false},
    {"dailyButton", "DAILY", {-300, -260}, w::kButtonOrange, "dailyRewPanelOpen", true},
    {"settingsButton", "SETTINGS", {0, -260}, kDark, "settingsMenuIn", true},
};

GameObject* buildMenuButtons(const CareerScene& s, MainMenuScript& menu, GameObject* panel) {
  GameObject* buttons = w::uiNode("MenuButtons", panel);
  // The shade keeps the match's buttons below it from taking touches in the menu.
  w::addTouchArea(w::sprite("MenuShade", buttons, {0, 0}, kScreenSize, Color{0.05f, 0.08f, 0.16f, 0.55f}, "white", 0),
                  kScreenSize);
  // The top band covers the match's score and buttons, which stay in place under the menu.
  w::sprite("MenuTopBand", buttons, {0, kScreenSize.y / 2 - kTopBandHeight / 2}, {kScreenSize.x, kTopBandHeight},
            kBackdrop, "white", 1);
  w::label("MenuTitle", buttons, {0, 230}, "[ffd700]RAGDOLL[-] SOCCER", 72, 1000, w::kInk, 3);
  for (float x : {-400.0f, 400.0f})
    menu.goldSpriteObjList.emplace_back(w::sprite("MenuCoin", buttons, {x, 236}, {56, 56}, Color::white(), "gold1", 3));
  GameObject* bag = nullptr;
  for (const MenuButton& b : kMenuButtons) {
    eng::Behaviour* target = b.onMain ? static_cast<eng::Behaviour*>(&s.main) : &menu;
    const bool bottomRow = b.at.y < -200;
    GameObject* g = w::button(b.name, buttons, b.at, {bottomRow ? 280.0f : 380.0f, 76}, b.caption, b.color, target,
                              b.method);
    if (std::string_view(b.name) == "bagbutton") bag = g;
  }
  // The bag button shows the count and wobbles while bags wait.
  w::addWobble(bag, 2);  // a small turn, clear of the buttons above and beside it
  s.bags.bagbutton = bag;
  s.bags.bagsayac = w::label("bagsayac", bag, {165, 30}, "0", 24, 46, w::kInk, 5);
  w::sprite("bagCount", s.bags.bagsayac.get(), {0, 0}, {46, 46}, w::kButtonRed, "circle", 4);
  s.main.mainMenuReplayButton = w::button("replayButtonMenu", buttons, {300, -260}, {280, 76}, "REPLAYS", w::kGold,
                                          &s.main, "watchGoal");
  s.main.mainMenuReplayButton->SetActive(false);
  w::label("MenuHint", buttons, {0, -330}, "Blue kicks on A / S, red on L / K.  Escape: pause or back.", 24, 1100);
  return buttons;
}

// ---- the shop, its ready buttons and the ball screen ----
// The shop's column says whom each tab dresses and how the page is used; the tabs take the
// colours of their players' teams.
void buildShopLegend(game::shop::Customization& shop, GameObject* column) {
  for (size_t i = 0; i < game::soccer::Players.size(); ++i) {
    const game::soccer::PlayerInfo& p = game::soccer::Players[i];
    const Color team = p.blue ? kBlue : kRed;
    w::setButtonColour(shop.slotControls(static_cast<int>(i)).tab.get(), team);
    const std::string tab = "P" + std::to_string(i + 1);
    const float y = 190 - 80 * static_cast<float>(i);
    GameObject* chip = w::sprite("Legend" + tab, column, {-120, y}, {70, 52}, team, "button", 2);
    w::label("Caption", chip, {0, 0}, tab, 26, 64, w::kInk, 3);
    const std::string who = std::string(p.blue ? "BLUE " : "RED ") + (p.keeper ? "KEEPER" : "STRIKER");
    w::label("LegendWho" + tab, column, {50, y}, who, 26, 220, w::kInk, 3);
  }
  constexpr std::array<const char*, 4> kHints = {"Pick a player below,", "browse the jerseys with < >",
                                                 "and buy them with gold.", "READY: on to the match."};
  for (size_t i = 0; i < kHints.size(); ++i)
    w::label("LegendHint" + std::to_string(i + 1), column, {0, -150 - 40 * static_cast<float>(i)}, kHints[i], 22, 340,
             Color{1, 1, 1, 0.8f}, 3);
}

void buildShop(const CareerScene& s, MainMenuScript& menu) {
  JerseyShop js = buildJerseyShop(s.main.gameObject(), s.root, "blueCustPanel", ShopDepth);
  menu.blueCustPanel = js.page;
  buildShopLegend(*js.shop, js.column);
  if (js.goldLabel) js.shop->goldBarLabels.emplace_back(js.goldLabel);
  // Two blue and two red players: each wears its own team's kit as jersey 0.
  js.shop->slotKitSet = {0, 0, 1, 1};
  // The match players wear the committed jerseys, slot by slot in the players' table order.
  const std::array<std::vector<game::shop::ObjRef>*, 4> wearers = {&js.shop->blueMenuPlayers, &js.shop->redMenuPlayers,
                                                       &js.shop->greenMenuPlayers, &js.shop->yellowMenuPlayers};
  for (size_t i = 0; i < game::soccer::Players.size() && i < wearers.size(); ++i)
    if (GameObject* player = GameObject::Find(game::soccer::Players[i].name))
      if (eng::Transform* kit = player->transform().Find("Base_mesh")) wearers[i]->emplace_back(&kit->gameObject());
  w::button("ballButton", js.page, {525, -175}, {190, 64}, "BALL", w::kButtonBlue, &menu, "custSelectBallBlue");

  GameObject* bar = w::uiNode("ShopStartBar", &s.root);
  bar->AddComponent<eng::UIPanel>()->depth = ShopBarDepth;
  menu._1playerStartButton = w::button("_1playerStartButton", bar, kReadyAt, {190, 104}, "READY", w::kButtonGreen,
                                       &menu, "readyToGoMatchSettingsScreen");
  menu._2playersStartButton = w::button("_2playersStartButton", bar, kReadyAt, {190, 104}, "READY", w::kButtonGreen,
                                        &menu, "readyToGoMatchSettingsScreen");
  menu._1playerStartButton->SetActive(false);
  menu._2playersStartButton->SetActive(false);
  // The shop hides its start button while a locked jersey is shown.
  js.shop->_1playerStartButton = menu._1playerStartButton;

  ScreenPage ball = screenPage("BallCustPanel", "BallCustPanel", &s.root, ShopDepth, "THE BALL");
  menu.BallCustPanel = ball.outer;
  w::sprite("ballShadow", ball.page, {0, -90}, {200, 40}, Color{0, 0, 0, 0.45f}, "glow", 1);
  w::sprite("ballPicture", ball.page, {0, 30}, {230, 230}, Color::white(), "matchBall", 2);
  menu.BallblueCustPanel = w::label("BallblueCustPanel", ball.page, {0, -140}, "YOUR MATCH BALL", 30, 900, kBlue, 3);
  menu.BallredCustPanel = w::label("BallredCustPanel", ball.page, {0, -140}, "THE MATCH BALL", 30, 900, kRed, 3);
  w::button("uniformButton", ball.page, {-525, -280}, {190, 80}, "JERSEYS", w::kButtonBlue, &menu, "custSelectUniform");
}

void buildMatchSettings(const CareerScene& s, MainMenuScript& menu) {
  ScreenPage ms = screenPage("matchSettingsPanel", "matchSettingsPanel", &s.root, MatchSettingsDepth, "MATCH SETTINGS");
  menu.matchSettingsPanel = ms.outer;
  auto* settings = ms.page->AddComponent<game::soccer::MatchSettingsScreen>();
  GameObject* power = w::button("powerUpsButton", ms.page, {0, 100}, {460, 84}, "", kDark, settings, "switchPowerUps");
  settings->powerUpsLabel = w::label("powerUpsLabel", power, {0, 0}, "POWER-UPS: ON", 32, 440, w::kInk, 3);
  GameObject* weather = w::button("weatherButton", ms.page, {0, -10}, {460, 84}, "", kDark, settings, "nextWeather");
  settings->weatherLabel = w::label("weatherLabel", weather, {0, 0}, "WEATHER: CLEAR", 32, 440, w::kInk, 3);
  w::button("startMatchButton", ms.page, kReadyAt, {190, 104}, "START", w::kButtonGreen, &menu, "StartAfterMatchSettings");
  w::button("matchSettingsBack", ms.page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &s.main,
            "backButtonforMatchStartPanel");
}

// ---- the daily-reward overlay: the calendar's window inside the main script's panel ----
void buildDaily(const CareerScene& s, MainMenuScript& menu, game::soccer::SoccerMenuHost& host) {
  GameObject* panel = w::uiNode("dailyRewPanel", &s.root);
  panel->AddComponent<eng::UIPanel>()->depth = DailyDepth;
  panel->GetComponent<eng::UIPanel>()->setAlpha(0);
  w::sprite("DailyDim", panel, {0, 0}, kScreenSize, w::kDim, "white", 0);
  GameObject* canvas = w::uiNode("dailyRewPanelCanvas", panel);
  auto* group = canvas->AddComponent<eng::CanvasGroup>();
  group->setAlpha(0);
  group->interactable = false;
  s.main.dailyRewPanel = panel;
  s.main.dailyRewPanelCanvas = canvas;
  menu.Canvas = canvas;

  GameObject* holder = GameObject::Create("DailyRewards", &panel->transform());
  auto* calendar = holder->AddComponent<eng::DailyRewards>();
  for (int gold : progression::kDailyGold) calendar->rewards.push_back({"coins", gold, "gold1"});
  calendar->keepOpen = true;  // opened from the menu, it shows the days even when none waits
  menu.dailyCalendar = calendar;
  eng::DailyRewardsInterface* window = buildDailyRewardsWindow(*canvas, *calendar);
  for (auto* p : window->gameObject().GetComponentsInChildren<eng::UIPanel>(true)) p->depth += DailyDepth;
  auto* hooks = window->gameObject().AddComponent<game::progression::DailyRewardHooks>();
  hooks->menuController = &host;
  for (const auto* b : {&window->buttonClose, &window->buttonCloseWindow})
    if (*b) (*b)->onClick.add(eng::Ref<eng::Behaviour>(&menu), "closeDailyFull");
  if (eng::Transform* video = window->panelReward ? window->panelReward->transform().Find("button2xVideo") : nullptr)
    video->gameObject().SetActive(false);  // no video doubling in the soccer game

  // The claim's message stays in view while the window fades for it.
  GameObject* message = w::uiNode("dailyRewMessage", panel);
  message->AddComponent<eng::UIPanel>()->depth = DailyDepth + 10;
  menu.dailyrewLabelAmounthtext2 = w::label("dailyrewLabelAmounthtext2", message, {3, -3}, "", 44, 900, Color{0, 0, 0, 0.6f}, 3);
  menu.dailyrewLabelAmounthtext1 = w::label("dailyrewLabelAmounthtext1", message, {0, 0}, "", 44, 900, w::kGold, 4);
  panel->SetActive(false);
  canvas->SetActive(false);
}

// ---- the tournament: tiers, country pick, bracket ----
struct Country {
  const char* code;
  const char* name;
};
// The bracket's countries; each code is a flag sprite of the soccer atlas.
constexpr std::array<Country, 16> kCountries = {{
    {"BRA", "Brazil"}, {"ARG", "Argentina"}, {"GER", "Germany"}, {"FRA", "France"}, {"ITA", "Italy"},
    {"ESP", "Spain"}, {"ENG", "England"}, {"NED", "Netherlands"}, {"POR", "Portugal"}, {"BEL", "Belgium"},
    {"URU", "Uruguay"}, {"CRO", "Croatia"}, {"MEX", "Mexico"}, {"JPN", "Japan"}, {"TUR", "Turkey"},
    {"USA", "USA"},
}};

GameObject* flag(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const char* code, int depth) {
  GameObject* g = w::sprite(name, parent, at, size, Color::white(), code, depth);
  g->GetComponent<eng::UISprite>()->atlas = "soccer";
  g->GetComponent<eng::UISprite>()->type = eng::SpriteType::Simple;
  return g;
}

void buildTournament(const CareerScene& s, MainMenuScript& menu) {
  MainScript& m = s.main;
  for (const Country& c : kCountries) {
    m.countriesIOC.emplace_back(c.code);
    m.countries.emplace_back(c.name);
  }

  // The tiers, their fees and badges.
  ScreenPage tiers = screenPage("TournamentScreen", "chooseTournamentPanel", &s.root, ScreenDepth, "TOURNAMENT");
  menu.tournamentPanel = tiers.outer;
  constexpr std::array<const char*, 3> kTierNames = {"AMATEUR", "SENIOR", "WORLD CLASS"};
  eng::Ref<GameObject>* cups[] = {&m.cup1, &m.cup2, &m.cup3};
  for (int t = 1; t <= 3; ++t) {
    const game::soccer::SoccerTier& tier = *game::soccer::soccerTier(t);
    Vector2 at{-360.0f + 360 * static_cast<float>(t - 1), 40};
    GameObject* cup = w::button("cup" + std::to_string(t), tiers.page, at, {300, 330}, "", tier.buttonColor, &m,
                                "tournament_" + std::to_string(t));
    *cups[t - 1] = cup;
    w::label("TierName", cup, {0, 125}, kTierNames[static_cast<size_t>(t - 1)], 30, 290, w::kDarkInk, 4);
    // Each cup on a dark disc: the gold one would melt into the yellow card.
    w::sprite("TrophyDisc", cup, {0, 40}, {130, 130}, kTrophyBack, "circle", 2);
    w::sprite("Trophy", cup, {0, 40}, {104, 104}, tier.cupTint, "trophy", 3);
    w::label("Fee", cup, {0, -85}, "FEE " + std::to_string(tier.fee), 28, 290, w::kDarkInk, 4);
    w::label("Prize", cup, {0, -127}, std::string("WIN ") + tier.championLabel, 28, 290, w::kDarkInk, 4);
    // Shown by the tournament screen: the veil over a dimmed or locked card, the lock and what
    // opens it on a locked one.
    w::sprite("Veil", cup, {0, 0}, {300, 330}, kVeil, "button", 5)->SetActive(false);
    if (t > 1) {
      GameObject* lock = w::uiNode("Locked", cup);
      w::sprite("Padlock", lock, {0, 40}, {76, 76}, w::kInk, "padlock", 6);
      w::label("LockedHint", lock, {0, -45}, std::string("WIN ") + kTierNames[static_cast<size_t>(t - 2)] + " FIRST", 22,
               290, w::kInk, 6);
      lock->SetActive(false);
    }
    GameObject* badge = w::label("inProgress" + std::to_string(t), tiers.page, at + Vector2{0, 195}, "IN PROGRESS", 26, 300, w::kGold, 4);
    badge->SetActive(false);
    m.inProgressTournament[static_cast<size_t>(t - 1)] = badge;
  }
  GameObject* running = w::label("inProgressTournament", tiers.page, {0, -220}, "A TOURNAMENT IS UNDER WAY", 30, 900, w::kGold, 4);
  running->SetActive(false);
  m.inProgressTournament[3] = running;
  w::label("TierHint", tiers.page, {0, -175}, "Win a tier once to open the next.", 24, 900);
  w::button("tournamentBack", tiers.page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &menu, "closeTournamentModeScreen");

  // The country pick: one button a country, named by its code, passing itself.
  ScreenPage pick = screenPage("countrypickPanel", "countrypickPanel", &s.root, ScreenOverDepth, "PICK YOUR COUNTRY");
  m.countrypickPanel = pick.outer;
  for (size_t i = 0; i < kCountries.size(); ++i) {
    Vector2 at{-450.0f + 300 * static_cast<float>(i % 4), 190.0f - 110 * static_cast<float>(i / 4)};
    GameObject* b = w::selfButton(kCountries[i].code, pick.page, at, {270, 100}, "", kDark, &m, "pickCountry");
    // The flag and the name side by side, the longest name ("Netherlands") clear of the flag.
    flag("Flag", b, {-86, 0}, {84, 56}, kCountries[i].code, 3);
    w::label("Name", b, {48, 0}, kCountries[i].name, 23, 170, w::kInk, 3);
  }
  w::button("countryPickBack", pick.page, {-525, -290}, {190, 80}, "BACK", w::kButtonRed, &m, "chooseCountryClose");

  // The bracket: rows 0 and 1 play the first semi-final, rows 2 and 3 the other.
  ScreenPage bracket = screenPage("fixturPanel", "fixturPanel", &s.root, BracketDepth, "THE BRACKET");
  m.fixturPanel = bracket.outer;
  // The flags climb by bracket units (rows at 0, semi-finals at 36, the final at 60, the cup
  // at 100); the picture stretches them upwards so every stop has room for a framed flag.
  GameObject* field = w::uiNode("Bracket", bracket.page, {0, -150});
  field->transform().setLocalScale({kBracketScale.x, kBracketScale.y, 1});
  const Vector3 upright{1, kBracketScale.x / kBracketScale.y, 1};  // flags keep their shape
  const Color line{1, 1, 1, 0.45f}, frame = Color::FromBytes(46, 56, 86), finalFrame = Color::FromBytes(92, 78, 40);
  auto bar = [&](const char* name, Vector2 from, Vector2 to) {
    const bool flat = from.y == to.y;
    const Vector2 size = flat ? Vector2{std::abs(to.x - from.x), 2} : Vector2{2.5f, std::abs(to.y - from.y)};
    w::sprite(name, field, (from + to) * 0.5f, size, line, "white", 0);
  };
  auto box = [&](const std::string& name, Vector2 at, Color c) {
    w::sprite(name, field, at, {kFlagFrame.x, kFlagFrame.y * upright.y}, c, "white", 1);
  };
  // Left to right: each row's flag reaches the cup at 0 by its own x (127, 70, -70, -128).
  constexpr float slots[] = {-127, -70, 70, 128};
  constexpr float semiWinnerX[] = {-99.25f, 98.5f};
  for (size_t r = 0; r < 4; ++r) {
    GameObject* holder = w::uiNode("Slot" + std::to_string(r), field, {slots[r], 0});
    w::sprite("SlotFrame", holder, {0, 1}, {kFlagFrame.x, kFlagFrame.y * upright.y}, frame, "white", 1);
    box("SemiFrame" + std::to_string(r), {slots[r], 36}, frame);
    bar("RowLine", {slots[r], 1}, {slots[r], 36});
    GameObject* f = flag("cflag_row" + std::to_string(r), holder, {0, 1}, {44, 30}, "BRA", 3);
    f->transform().setLocalScale(upright);
    m.cflag_rows[r] = f;
  }
  // The semi-finals meet at 36, their winners rise to the final at 60, the champion to the cup.
  w::sprite("SemiLineLeft", field, {-98.5f, 36}, {60, 2}, line, "white", 0);
  w::sprite("SemiLineRight", field, {99, 36}, {60, 2}, line, "white", 0);
  for (size_t side = 0; side < 2; ++side) {
    box(side == 0 ? "FinalFrameLeft" : "FinalFrameRight", {semiWinnerX[side], 60}, finalFrame);
    bar("SemiWinnerLine", {semiWinnerX[side], 36}, {semiWinnerX[side], 60});
  }
  w::sprite("FinalLine", field, {0, 60}, {200, 2}, line, "white", 0);
  bar("CupLine", {0, 60}, {0, 100});
  // The cup's place: dark inside a gold rim, so every tier's tint stands out on it.
  w::sprite("ChampionRim", field, {0, 100}, {kFlagFrame.x + 10, (kFlagFrame.y + 10) * upright.y}, finalFrame, "white", 0);
  w::sprite("ChampionFrame", field, {0, 100}, {kFlagFrame.x + 8, (kFlagFrame.y + 8) * upright.y}, kTrophyBack, "white", 1);
  auto* cupSprite = w::sprite("fixCupSprite", field, {0, 103}, {40, 40}, Color::white(), "trophy", 2);
  cupSprite->transform().setLocalScale(upright);
  m.fixCupSprite = cupSprite->GetComponent<eng::UISprite>();
  // The prizes beside the picture, clear of the rows' flags.
  w::label("ChampCaption", bracket.page, {-530, 40}, "CHAMPION", 26, 200, w::kGold, 3);
  m.champLabel = w::label("champLabel", bracket.page, {-530, 0}, "250", 34, 200, w::kInk, 3)->GetComponent<eng::UILabel>();
  w::label("RunnerUpCaption", bracket.page, {530, 40}, "RUNNER-UP", 26, 200, w::kGold, 3);
  m.runnerupLabel = w::label("runnerupLabel", bracket.page, {530, 0}, "100", 34, 200, w::kInk, 3)->GetComponent<eng::UILabel>();
  // The purse: the claims pay into it, in sight.
  GameObject* purse = w::uiNode("bracketPurse", bracket.page, {-505, 300});
  w::sprite("PurseBack", purse, {0, 0}, {220, 54}, Color{0, 0, 0, 0.45f}, "button", 2);
  GameObject* coin = w::sprite("bracketCoin", purse, {-82, 0}, {48, 48}, Color::white(), "gold8", 3);
  coin->tag = "goldSprite";
  GameObject* gold = w::label("bracketGold", purse, {20, 0}, "0", 28, 150, w::kGold, 3);
  if (auto* shop = m.gameObject().GetComponent<game::shop::Customization>()) shop->goldBarLabels.emplace_back(gold);

  m.fiksturStartbuttonMatch1 = w::button("fiksturStartbuttonMatch1", bracket.page, {470, -280}, {300, 90},
                                         "PLAY SEMI-FINAL", w::kButtonGreen, &m, "fiksturstartmatch1");
  m.fiksturStartbuttonMatch2 = w::button("fiksturStartbuttonMatch2", bracket.page, {470, -280}, {300, 90}, "PLAY FINAL",
                                         w::kButtonGreen, &m, "fiksturstartmatch2");
  // The back button is white; the bracket shows and hides it by its tint.
  m.fiksturbackButton = w::button("fiksturbackButton", bracket.page, {-525, -280}, {190, 80}, "", Color::white(), &m,
                                  "fixturBack");
  w::label("Caption", m.fiksturbackButton.get(), {0, 0}, "BACK", 30, 180, w::kButtonRed, 3);
  m.getRewardButton = w::button("getRewardButton", bracket.page, {0, -280}, {300, 90}, "", w::kButtonOrange, &m,
                                "getRewardClaimTournament");
  w::label("getRewardCaption", m.getRewardButton.get(), {-50, 0}, "CLAIM", 30, 150, w::kInk, 3);
  m.getRewardText = w::label("getRewardText", m.getRewardButton.get(), {80, 0}, "0", 30, 120, w::kGold, 3)->GetComponent<eng::UILabel>();
  // What the finished tournament paid out, by outcome.
  m.getRewardText_afterEndTournament = w::label("getRewardText_afterEndTournament", bracket.page, {0, -200}, "", 30, 400, w::kGold, 3)->GetComponent<eng::UILabel>();
  m.getRewardText_afterEndTournamentSecLoss = w::label("getRewardText_afterEndTournamentSecLoss", bracket.page, {0, -200}, "", 30, 400, w::kGold, 3)->GetComponent<eng::UILabel>();
  m.getRewardText_afterEndTournamentFirstLoss = w::label("getRewardText_afterEndTournamentFirstLoss", bracket.page, {0, -200}, "", 30, 400, w::kGold, 3)->GetComponent<eng::UILabel>();

  // After a match: go on to the final, leave for the menu, or claim.
  m.startSecondMatchAfterFirstWininTournament = w::button("startSecondMatchAfterFirstWininTournament", bracket.page,
                                                          {150, -280}, {260, 90}, "ON TO THE FINAL", w::kButtonGreen,
                                                          &m, "startSecondMatchAfterFirstWin");
  m.backMenuButtonAfterWin = w::button("backMenuButtonAfterWin", bracket.page, {-300, -280}, {260, 90}, "MENU",
                                       w::kButtonRed, &m, "backMenuafterWinGameButtonFunc");
  struct AfterClaim {
    const char* name;
    const char* method;
    eng::Ref<GameObject> MainScript::*button;
    eng::Ref<eng::UILabel> MainScript::*amount;
  };
  const AfterClaim claims[] = {
      {"getRewardAfterFirstLoseinTournament", "getRewardAfterFirstLose", &MainScript::getRewardAfterFirstLoseinTournament,
       &MainScript::afterrewCount1},
      {"getRewardAfterSecondWininTournament", "getRewardAfterSecondWin", &MainScript::getRewardAfterSecondWininTournament,
       &MainScript::afterrewCount2},
      {"getRewardAfterSecondLoseinTournament", "getRewardAfterSecondLose", &MainScript::getRewardAfterSecondLoseinTournament,
       &MainScript::afterrewCount3},
  };
  for (size_t i = 0; i < 3; ++i) {
    const AfterClaim& c = claims[i];
    GameObject* b = w::button(c.name, bracket.page, {0, -280}, {300, 90}, "", w::kButtonOrange, &m, c.method);
    w::label("Caption", b, {-50, 0}, "CLAIM", 30, 150, w::kInk, 3);
    m.*c.amount = w::label("afterrewCount" + std::to_string(i + 1), b, {80, 0}, "0", 30, 120, w::kGold, 3)->GetComponent<eng::UILabel>();
    m.*c.button = b;
    b->SetActive(false);
  }
  for (auto* g : {&m.fiksturStartbuttonMatch1, &m.fiksturStartbuttonMatch2, &m.getRewardButton,
                  &m.startSecondMatchAfterFirstWininTournament, &m.backMenuButtonAfterWin})
    (*g)->SetActive(false);
}

}  // namespace

ScreenPage screenPage(const std::string& outer, const std::string& page, GameObject* parent, int depth,
                      const char* title) {
  GameObject* o = w::uiNode(outer, parent);
  GameObject* p = outer == page ? o : w::uiNode(page, o);
  auto* panel = p->AddComponent<eng::UIPanel>();
  panel->depth = depth;
  panel->setAlpha(0);
  GameObject* back = w::sprite("Backdrop", p, {0, 0}, kScreenSize, kBackdrop, "white", 0);
  w::addTouchArea(back, kScreenSize);
  if (title) w::label("Title", p, {0, 300}, title, 48, 900, w::kGold, 3);
  o->SetActive(false);
  return {o, p};
}

MainMenuScript& buildSoccerMenu(const CareerScene& s) {
  GameObject* panel = w::uiNode("MainMenuButtonsPanel", &s.root);
  panel->AddComponent<eng::UIPanel>()->depth = 20;
  auto* menu = panel->AddComponent<MainMenuScript>();
  menu->m = &s.main;
  // The buttons step aside during a match while the menu's object (and its routines) stays.
  s.main.MainMenuButtonsPanel_ = buildMenuButtons(s, *menu, panel);
  auto* host = s.main.gameObject().GetComponent<game::soccer::SoccerMenuHost>();
  buildShop(s, *menu);
  buildMatchSettings(s, *menu);
  buildDaily(s, *menu, *host);
  buildTournament(s, *menu);
  return *menu;
}

}  // namespace assets::soccer
