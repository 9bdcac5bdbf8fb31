// The soccer scene's online screens, wired to the main script's online pairs and to the
// server client on "Online Root".
#include <array>
#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/soccer_online_screens.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/cosmetics/character_rig.h"
#include "game/shop/customization.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/online/api_class.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::UILabel;
using eng::Vector2;
using game::soccer::ApiClass_;
using game::soccer::MainScript;
namespace w = assets::menu;

namespace {

// Depths: the lobby's screens above the menu's, the end panel above the match HUD, the
// modal panels above everything but the quit countdown's.
constexpr int EntryDepth = 30, LobbyDepth = 32, RoomsDepth = 33, BoardDepth = 34, SearchDepth = 35, EndDepth = 44,
              RematchDepth = 46, OnlineModalDepth = 66;
constexpr int kTopRows = 7, kBoardRows = 10;
constexpr Color kBlueTeam = Color::FromBytes(52, 164, 201), kRedTeam = Color::FromBytes(227, 56, 56);
constexpr Color kShade{0, 0, 0, 0.35f};
// Kits of the online candidates' keepers and strikers, one per slot.
constexpr int kCandidateSlots = 50;
// Where the matchmaking and end-panel figures wait, out of the cameras' view.
constexpr eng::Vector3 kFiguresAt{0, -60, 0};

UILabel* labelOf(GameObject* g) { return g->GetComponent<UILabel>(); }
UILabel* text(std::string name, GameObject* parent, Vector2 at, std::string_view t, int size, float width = 600,
              Color color = w::kInk) {
  return labelOf(w::label(std::move(name), parent, at, t, size, width, color, 3));
}
// A label and its twin (a dark copy just behind it that always shows the same text). The twin
// stays dark all through: the coloured "+ 25" of the points would otherwise show twice.
UILabel* twin(const std::string& name, GameObject* parent, Vector2 at, int size, float width) {
  labelOf(w::label(name + "S", parent, {at.x + 3, at.y - 3}, "", size, width, Color{0, 0, 0, 0.8f}, 3))->markupColors = false;
  return labelOf(w::label(name, parent, at, "", size, width, w::kInk, 4));
}

// ---- the menu's online button and the entry screens ----
void buildEntry(const CareerScene& s, ApiClass_& api) {
  if (GameObject* buttons = GameObject::Find("MenuButtons"))
    w::button("onlineButton", buttons, {0, 65}, {190, 166}, "ONLINE", w::kButtonBlue, &api, "startFake");

  GameObject* root = w::uiNode("OnlineRootPanel", &s.root);
  root->AddComponent<eng::UIPanel>()->depth = EntryDepth;
  api.OnlineRootPanel = root;

  // Each screen is a panel of its own, drawn at its own depth above the menu.
  auto screen = [&](const char* name, int depth) {
    GameObject* g = w::uiNode(name, root);
    auto* panel = g->AddComponent<eng::UIPanel>();
    panel->depth = depth;
    panel->setAlpha(0);
    return g;
  };
  // The connecting and logging-in screens stay active but clear after use: they fade as a
  // group, which takes every touch while they show and none once they are clear.
  auto clearingScreen = [&](const char* name, const char* back, int depth) {
    GameObject* g = screen(name, depth);
    g->GetComponent<eng::UIPanel>()->setAlpha(1);
    auto* group = g->AddComponent<eng::CanvasGroup>();
    group->setAlpha(0);
    group->blocksRaycasts = false;
    w::addTouchArea(w::sprite(back, g, {0, 0}, kScreenSize, kBackdrop, "white", 0), kScreenSize);
    return g;
  };
  GameObject* connecting = clearingScreen("ConnectingToserver", "ConnectingBack", EntryDepth);
  api.connectServerLabel = text("connectServerLabel", connecting, {0, 0}, "CONNECTING TO SERVER.  ", 44, 900, w::kGold);
  api.connecttedServerLabel = text("connecttedServerLabel", connecting, {0, -70}, "CONNECTED!", 44, 900, w::kButtonGreen);
  api.connecttedServerLabel->color.a = 0;
  api.ConnectingToserverPanel = connecting;

  // The register screen goes off once it has faded, so its backdrop may hold the touches.
  GameObject* reg = screen("RegisterScreen", EntryDepth + 1);
  w::addTouchArea(w::sprite("RegisterBack", reg, {0, 0}, kScreenSize, kBackdrop, "white", 0), kScreenSize);
  text("RegisterTitle", reg, {0, 250}, "CHOOSE YOUR NICKNAME", 48, 1000, w::kGold);
  text("statusregLabel_", reg, {0, 150}, "PLease Enter a Username For Register.", 30, 1000);
  GameObject* bar = w::sprite("nicknameBar", reg, {0, 40}, {520, 70}, Color::white(), "button", 2);
  GameObject* area = w::uiNode("nicknameInput", bar);
  w::addTouchArea(area, {520, 70});
  auto* input = area->AddComponent<eng::UIInput>();
  input->label = text("nicknameLabel", area, {0, 0}, "Enter a Nickname", 32, 500, w::kDarkInk);
  input->characterLimit = ApiClass_::kNicknameLimit;
  api.nicknameField = input->label;
  api.okButtonRed = w::button("okButtonRed", reg, {0, -80}, {300, 90}, "REGISTER", w::kButtonGrey, nullptr, "");
  api.okButtonGreen = w::button("okButtonGreen", reg, {0, -80}, {300, 90}, "REGISTER", w::kButtonGreen, &api,
                                "tryRegisterUsername");
  api.okButtonGreen->SetActive(false);
  // The checking bar fades in as a whole while the name is checked.
  GameObject* valid = w::uiNode("validBar", reg, {0, -200});
  auto* validPanel = valid->AddComponent<eng::UIPanel>();
  validPanel->depth = EntryDepth + 2;
  validPanel->setAlpha(0);
  w::sprite("validBarBack", valid, {0, 0}, {520, 60}, kDark, "button", 2);
  api.validBar = valid;
  api.validLabel = text("validLabel", valid, {0, 0}, "CHECKING.", 28, 500);
  w::button("registerBack", reg, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &s.main, "firstRegisterClose");
  api.RegisterScreenPanel = reg;
  s.main.firstRegisterScreenPanel = reg;
  reg->SetActive(false);

  GameObject* logging = clearingScreen("LoggingScreen", "LoggingBack", EntryDepth + 1);
  text("ldslds", logging, {0, 0}, "LOGGING IN.  ", 44, 900, w::kGold);
  api.LoggingScreenPanel = logging;
  logging->SetActive(false);
}

// ---- the lobby ----
void buildLobby(const CareerScene& s, ApiClass_& api) {
  ScreenPage lobby = screenPage("MultiplayerPanel", "MultiplayerPanel", &s.root, LobbyDepth, "ONLINE");
  s.main.MuliplayerMenuPanel = lobby.outer;
  GameObject* record = w::sprite("myRecord", lobby.page, {-330, 60}, {520, 380}, kDark, "panel", 1);
  api.myNick = text("myNick", record, {0, 140}, "", 40, 480, w::kGold);
  api.myinfoRanking = text("myinfoRanking", record, {0, 70}, "RANK: [ffcc00]-[-]", 32, 480);
  api.myinfoPoint = text("myinfoPoint", record, {0, 20}, "POINT: [ffcc00]-[-]", 32, 480);
  api.myWinCount = text("myWinCount", record, {0, -30}, "WIN: [ffcc00]-[-]", 32, 480);
  api.myLossCount = text("myLossCount", record, {0, -80}, "LOSS: [ffcc00]-[-]", 32, 480);
  api.whichSeason = text("whichSeason", record, {-80, -145}, "SEASON [ffcc00]-[-]", 28, 300);
  text("daysLeftCaption", record, {120, -145}, "DAYS LEFT", 22, 160);
  api.howManyDaysLeft = text("howManyDaysLeft", record, {215, -145}, "", 28, 60);

  GameObject* top = w::sprite("topSeven", lobby.page, {330, 60}, {520, 380}, kDark, "panel", 1);
  text("topSevenTitle", top, {0, 160}, "TOP PLAYERS", 30, 480, w::kGold);
  for (int i = 0; i < kTopRows; ++i) {
    float y = 110 - 42.0f * static_cast<float>(i);
    text("topRank" + std::to_string(i), top, {-220, y}, std::to_string(i + 1) + ".", 26, 50);
    api.nick_.emplace_back(text("nick_" + std::to_string(i), top, {-40, y}, "", 26, 300));
    api.puan_.emplace_back(text("puan_" + std::to_string(i), top, {190, y}, "", 26, 120, w::kGold));
  }
  w::button("playOnlineButton", lobby.page, {0, -230}, {320, 100}, "PLAY", w::kButtonGreen, &s.main, "openRoomsButtonIn");
  w::button("fullBoardButton", lobby.page, {360, -230}, {320, 90}, "LEADERBOARD", w::kButtonOrange, &s.main,
            "leaderBoardFullMenuIn");
  w::button("lobbyBack", lobby.page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &s.main, "MuliplayerMenuOut");
}

// ---- the three rooms ----
void buildRooms(const CareerScene& s, ApiClass_& api) {
  ScreenPage rooms = screenPage("joinRoomPanel", "joinRoomPanel", &s.root, RoomsDepth, "CHOOSE A ROOM");
  s.main.joinRoomPanelObj = rooms.outer;
  constexpr std::array<const char*, 3> kRoomNames = {"ROOKIE ROOM", "PRO ROOM", "LEGEND ROOM"};
  constexpr std::array<Color, 3> kRoomColors = {w::kButtonGreen, w::kButtonBlue, w::kButtonOrange};
  eng::Ref<UILabel> ApiClass_::*counts[] = {&ApiClass_::ONLINECOUNT_1, &ApiClass_::ONLINECOUNT_2,
                                            &ApiClass_::ONLINECOUNT_3};
  for (size_t r = 0; r < game::soccer::kRoomCount; ++r) {
    const game::soccer::OnlineRoom& room = game::soccer::onlineRooms()[r];
    Vector2 at{-380.0f + 380 * static_cast<float>(r), 20};
    GameObject* card = w::button(std::string("room") + room.id, rooms.page, at, {320, 380}, "", kRoomColors[r], &api,
                                 room.button);
    const Color ink = w::inkOn(kRoomColors[r]);
    text("roomName", card, {0, 130}, kRoomNames[r], 34, 300, ink);
    // The entry on a dark plate, in gold as every price of the game.
    w::sprite("roomEntryPlate", card, {0, 40}, {240, 50}, Color{0, 0, 0, 0.45f}, "button", 2);
    text("roomEntry", card, {0, 40}, "ENTRY " + std::to_string(room.entry), 30, 300, w::kGold);
    text("roomPrice", card, {0, -10}, "MATCH " + std::to_string(room.price) + " GOLD", 26, 300, ink);
    api.*counts[r] = text("ONLINECOUNT_" + std::to_string(r + 1), card, {0, -110}, "- Online", 28, 300, ink);
  }
  // What the player holds, and where more comes from, for when no room is open to them.
  GameObject* purse = w::uiNode("roomsGoldPurse", rooms.page, {470, 300});
  w::goldCounter(purse, 3);
  text("roomsGoldHint", rooms.page, {60, -280}, "Gold comes from matches, missions, tournaments and the DAILY reward.",
       22, 760, Color{1, 1, 1, 0.85f});
  w::button("roomsBack", rooms.page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &s.main, "openRoomsButtonOut");
}

// ---- the full board ----
void buildFullBoard(const CareerScene& s, ApiClass_& api) {
  ScreenPage board = screenPage("LeaderBoardFull", "LeaderBoardFull", &s.root, BoardDepth, "LEADERBOARD");
  s.main.leaderBoardFullPanel = board.outer;
  api.LPage = text("LPage", board.page, {0, 245}, "PAGE [FBC000FF]1.[-]", 30, 400);
  constexpr std::array<const char*, 5> kHeads = {"#", "NAME", "POINTS", "WIN", "LOSS"};
  constexpr std::array<float, 5> kColumnX = {-440, -170, 130, 300, 450};
  constexpr std::array<float, 5> kColumnWidth = {120, 400, 160, 140, 140};
  std::vector<Ref<UILabel>>* columns[] = {&api.Lobjs, &api.LNobjs, &api.LSobjs, &api.LWobjs, &api.LLobjs};
  constexpr std::array<const char*, 5> kColumnNames = {"Lobjs", "LNobjs", "LSobjs", "LWobjs", "LLobjs"};
  for (size_t c = 0; c < kHeads.size(); ++c) {
    text(std::string("head") + kColumnNames[c], board.page, {kColumnX[c], 195}, kHeads[c], 24, kColumnWidth[c], w::kGold);
    for (int i = 0; i < kBoardRows; ++i) {
      float y = 150 - 40.0f * static_cast<float>(i);
      columns[c]->emplace_back(text(kColumnNames[c] + std::to_string(i), board.page, {kColumnX[c], y}, "", 26,
                                    kColumnWidth[c]));
    }
  }
  w::button("boardPrev", board.page, {-120, -280}, {200, 80}, "<", kDark, &api, "LeaderBoardFullStartPrev");
  w::button("boardNext", board.page, {120, -280}, {200, 80}, ">", kDark, &api, "LeaderBoardFullStartNext");
  w::button("boardBack", board.page, {-525, -280}, {190, 80}, "BACK", w::kButtonRed, &s.main, "leaderBoardFullMenuOut");
}

// ---- the figures of the matchmaking and the end panel ----
// Two blue and two red characters in a row, switched off; their kit is on "Base_mesh".
std::array<GameObject*, 4> figureRow(GameObject* holder, const std::array<const char*, 4>& names) {
  std::array<GameObject*, 4> row{};
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject* character = buildCharacter(&holder->transform(), i < 2 ? 1 : 2);
    character->name = names[i];
    character->transform().setLocalPosition({-3.0f + 2.0f * static_cast<float>(i), 0, 0});
    if (eng::Transform* body = character->transform().Find(game::cosmetics::kBody)) body->gameObject().name = "Base_mesh";
    character->SetActive(false);
    row[i] = character;
  }
  return row;
}

// A panel that counts down: its status, counter and result texts and its back button.
struct CountdownPanel {
  GameObject* root;
  UILabel *status, *counter, *result;
  GameObject* back;
};
CountdownPanel countdownPanel(const std::string& name, GameObject* parent, int depth, const char* title,
                              const char* back, eng::Behaviour* target, const char* backMethod) {
  // Wide enough for the longest notice ("The opponent has declined your rematch request.")
  // with a margin on each side.
  w::Panel p = w::panel(name, parent, depth, {820, 380}, title);
  return {p.root, text(name + "Label", p.box, {0, 60}, "", 26, 720),
          text(name + "Counter", p.box, {0, -20}, "10.", 56, 300, w::kGold),
          text(name + "Result", p.box, {0, 30}, "", 24, 720),
          w::button(name + "BackButton", p.box, {0, -120}, {240, 80}, back, w::kButtonGreen, target, backMethod)};
}

// ---- the matchmaking panel ----
void buildSearch(const CareerScene& s, ApiClass_& api, GameObject* figures) {
  ScreenPage search = screenPage("startingMultiplayerMatch", "startingMultiplayerMatch", &s.root, SearchDepth, nullptr);
  s.main.startingMultiplayerMatchObj = search.outer;
  w::sprite("startingMultiplayerMatchBackground_", search.page, {0, 0}, kScreenSize, kRedTeam, "white", 1);
  w::sprite("searchShade", search.page, {0, -20}, {1180, 420}, kShade, "panel", 2);
  twin("searchingPlayer_mp", search.page, {0, 250}, 52, 1000);
  struct Column {
    const char* colour;
    float x;
    Color tint;
  };
  for (const Column& c : {Column{"Blue", -320, kBlueTeam}, Column{"Red", 320, kRedTeam}}) {
    std::string colour = c.colour;
    w::sprite(colour + "SearchCard", search.page, {c.x, -20}, {480, 360}, c.tint, "panel", 3);
    text(colour + "TeamCaption", search.page, {c.x, 120}, colour == "Blue" ? "BLUE" : "RED", 30, 400);
    twin(colour + "NickSearchingPlayer_mp", search.page, {c.x, 20}, 44, 460);
    twin(colour + "Rank_mp", search.page, {c.x, -70}, 34, 460);
  }
  text("searchVersus", search.page, {0, -20}, "VS", 64, 160, w::kGold);
  search.outer->SetActive(false);
  GameObject* mp = GameObject::Create("mpDummies", &figures->transform());
  for (GameObject* d : figureRow(mp, {"mpBluePlayer1Dummy", "mpBluePlayer2Dummy", "mpRedPlayer1Dummy", "mpRedPlayer2Dummy"}))
    api.dummiesForMP.emplace_back(d);
}

// ---- the end panel of an online match and its rematch request ----
// The plates on the end screen, dark whatever colour the result gives the screen behind them.
constexpr Color kEndPlate = Color::FromBytes(14, 18, 32, 235);

void buildEnd(const CareerScene& s, ApiClass_& api, GameObject* figures) {
  ScreenPage end = screenPage("MultiEndGamePanel", "MultiEndGamePanel", &s.root, EndDepth, nullptr);
  s.main.MultiEndGamePanel = end.outer;
  w::sprite("EndMultiplayerMatchBackground_", end.page, {0, 0}, kScreenSize, kDark, "white", 1);
  // Dark under the coloured "+ 25" and "- 25", clear of the buttons below.
  w::sprite("endShade", end.page, {0, 10}, {1180, 420}, kEndPlate, "panel", 2);
  // VICTORY and DEFEAT take the colour of the screen behind them: a dark plate keeps them readable.
  w::sprite("endStatusPlate", end.page, {0, 262}, {560, 110}, kEndPlate, "panel", 2);
  twin("MpEndStatusText_", end.page, {0, 262}, 72, 800);
  labelOf(w::label("LeftLastStatusEndMatch", end.page, {-120, 110}, "0", 80, 160, w::kInk, 4));
  labelOf(w::label("RightLastStatusEndMatch", end.page, {120, 110}, "0", 80, 160, w::kInk, 4));
  text("endDash", end.page, {0, 110}, "-", 80, 60);
  for (const char* side : {"Left", "Right"}) {
    float x = std::string_view(side) == "Left" ? -330.0f : 330.0f;
    twin(std::string("EndMulti") + side + "NickSearchingPlayer_mp", end.page, {x, 0}, 40, 460);
    twin(std::string("EndMulti") + side + "Rank_mp", end.page, {x, -70}, 32, 460);
  }
  // The buttons on a dark strip of their own: the screen behind turns bright green or red.
  w::sprite("endButtonsPlate", end.page, {0, -260}, {1180, 120}, kEndPlate, "panel", 2);
  w::button("nextMatchButton", end.page, {320, -260}, {300, 100}, "NEXT MATCH", w::kButtonGreen, &s.main, "MultiGoNextMatch", {}, 3);
  api.RematchRequestButton = w::button("RematchRequestButton", end.page, {0, -260}, {280, 100}, "REMATCH",
                                       Color::white(), &s.main, "RematchRequestMenuIn", {}, 3);
  if (eng::Transform* caption = api.RematchRequestButton->transform().Find("Caption"))
    labelOf(&caption->gameObject())->color = w::kDarkInk;
  w::button("exitOnlineButton", end.page, {-320, -260}, {280, 100}, "EXIT", w::kButtonRed, &s.main, "MultiEnds_OutFunction", {}, 3);

  GameObject* holder = GameObject::Create("endDummies", &figures->transform());
  holder->transform().setLocalPosition({0, 0, 6});
  Ref<GameObject> ApiClass_::*ends[] = {&ApiClass_::endDummyBlue1, &ApiClass_::endDummyBlue2, &ApiClass_::endDummyRed1,
                                        &ApiClass_::endDummyRed2};
  std::array<GameObject*, 4> row = figureRow(holder, {"endDummyBlue1", "endDummyBlue2", "endDummyRed1", "endDummyRed2"});
  for (size_t i = 0; i < row.size(); ++i) {
    api.*ends[i] = row[i];
    s.main.dummiesForMPEnd.emplace_back(row[i]);
  }

  CountdownPanel rematch = countdownPanel("RematchRequestPanel", &s.root, RematchDepth, "REMATCH", "OK", &api,
                                          "RematchRequestCanceledButton");
  s.main.MultiRematchRequestPanel = rematch.root;
  api.RematchRequestLabel = rematch.status;
  api.RematchRequestCounter = rematch.counter;
  api.RematchResultLabel = rematch.result;
  api.RematchRequestBackButton = rematch.back;
}

// ---- the modal panels: the errors, the lost network and leaving a running match ----
struct OnlineModal {
  Ref<GameObject> MainScript::*field;
  const char* name;
  const char* title;
  const char* body;
  std::array<std::pair<const char*, const char*>, 2> buttons;  // caption, main-script method
};
const OnlineModal kModals[] = {
    {&MainScript::networkErrorPanelObj, "networkErrorPanel", "NO CONNECTION",
     "The game server cannot be reached.\nThe soccer game starts again.", {{{"OK", "connectionErrorFirstOut"}}}},
    {&MainScript::firstnetworkErrorPanelObj, "firstnetworkErrorPanel", "OFFLINE",
     "Online play needs the game server.\nCheck the network and try again.", {{{"OK", "firstconnectionErrorFirstOut"}}}},
    {&MainScript::ServerErrorOccurredObj, "ServerErrorOccurred", "SERVER ERROR",
     "The game server did not answer properly.\nPlease try again later.", {{{"OK", "serverErrorOccurredFirstOut"}}}},
    {&MainScript::areyousureexitPanelObj, "areyousureexit", "LEAVE THE MATCH?",
     "Leaving counts as a 0 - 5 loss.", {{{"STAY", "areyousureexitButtonOut"}, {"LEAVE", "quitInMultiplayerGame"}}}},
};

void buildModals(const CareerScene& s, ApiClass_& api) {
  constexpr Vector2 kBox{760, 380};
  for (const OnlineModal& m : kModals) {
    w::Panel p = w::panel(m.name, &s.root, OnlineModalDepth, kBox, m.title);
    s.main.*m.field = p.root;
    text("Text", p.box, {0, 30}, m.body, 28, 700);
    const bool two = m.buttons[1].first != nullptr;
    for (size_t b = 0; b < (two ? 2u : 1u); ++b)
      w::button(std::string(m.name) + "Button" + std::to_string(b), p.box, {two ? (b == 0 ? -150.0f : 150.0f) : 0.0f, -120},
                {240, 80}, m.buttons[b].first, b == 0 ? w::kButtonGreen : w::kButtonRed, &s.main, m.buttons[b].second);
  }
  CountdownPanel net = countdownPanel("netProblemDetected", &s.root, OnlineModalDepth + 1, "NETWORK", "MENU", &api,
                                      "netProblemBackToMenu");
  s.main.netProblemDetectedPanel = net.root;
  api.netProblemDetectedLabel = net.status;
  api.netProblemDetectedCounter = net.counter;
  api.netProblemResultLabel = net.result;
  api.netProblemDetectedBackButton = net.back;
}

}  // namespace

void buildOnlineScreens(const CareerScene& s, ApiClass_& api) {
  buildEntry(s, api);
  buildLobby(s, api);
  buildRooms(s, api);
  buildFullBoard(s, api);
  GameObject* figures = GameObject::Create("OnlineFigures");
  figures->transform().setPosition(kFiguresAt);
  buildSearch(s, api, figures);
  buildEnd(s, api, figures);
  buildModals(s, api);
  if (auto* shop = s.main.GetComponent<game::shop::Customization>()) {
    api.c = shop;
    // The end panel's figures come home to these places after a gold panel parked them.
    for (size_t k = 0; k < s.main.dummiesForMPEnd.size() && 4 + k < shop->startDummyPositions.size(); ++k)
      shop->startDummyPositions[4 + k] = s.main.dummiesForMPEnd[k]->transform().position();
    // One keeper's and one striker's kit per candidate slot, spread over the kits.
    int kits = std::max(1, static_cast<int>(shop->Blue_formalar.size()));
    shop->oppFoundedForms1.resize(kCandidateSlots);
    shop->oppFoundedForms2.resize(kCandidateSlots);
    for (int i = 0; i < kCandidateSlots; ++i) {
      shop->oppFoundedForms1[static_cast<size_t>(i)] = (1 + 7 * i) % kits;
      shop->oppFoundedForms2[static_cast<size_t>(i)] = (4 + 11 * i) % kits;
    }
  }
}

}  // namespace assets::soccer
