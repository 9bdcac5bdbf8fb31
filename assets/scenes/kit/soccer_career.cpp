// The soccer career's screens: the modal panels of the main script, the missions screen with
// its skip panel, the mission end panels and the pause's mission card, the reward bags, and
// the cups screens.
#include <array>
#include <string>
#include <tuple>

#include "assets/scenes/kit/competition_screens.h"
#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/soccer_scene.h"
#include "engine/media/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/progression/achievements.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/career/open_box.h"
#include "game/soccer/match/main_script.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using game::soccer::MainScript;
using game::soccer::Missions;
namespace w = assets::menu;

namespace {

// ---- the modal panels: text, and their buttons (the first closes by the X too) ----
struct PanelButton {
  // A null caption marks a button as absent. A table row that lists one button leaves the second
  // value-initialised, and buildModalPanels tests this field to tell one button from two.
  const char* caption;
  // Name of a MainScript method, held as text, so the compiler does not notice when the method is
  // renamed. Change the table together with the method.
  const char* method;
  Color color;
};
// One row describes one window. The member pointer says which MainScript reference receives the
// finished panel, so another window of this shape needs a row and a matching field, with no change
// to the building loop.
struct ModalPanel {
  eng::Ref<GameObject> MainScript::*field;
  const char* name;
  const char* title;
  const char* text;
  std::array<PanelButton, 2> buttons;
};
// Rows are tied to MainScript by their own member pointers, not by index. The clickLevelPanel and
// clickGoldPanel rows must stay as long as buildModalPanels adds extra parts to those two after
// its loop.
const ModalPanel kModalPanels[] = {
    {&MainScript::insuffPanel, "insuffPanel", "NOT ENOUGH GOLD",
     "Win matches, missions and tournaments\nto earn more gold.", {{{"OK", "insuffGoldClose", w::kButtonGreen}}}},
    {&MainScript::youcantrestartPanel, "youcantrestartPanel", "NO REMATCH HERE",
     "A tournament match is played once:\nwin it or leave it.", {{{"OK", "youCantRestartClose", w::kButtonGreen}}}},
    {&MainScript::needAmateurPanel, "needAmateurPanel", "LOCKED",
     "Win the AMATEUR tournament once\nto open the SENIOR one.", {{{"OK", "amateurNeedClose", w::kButtonGreen}}}},
    {&MainScript::needSeniorPanel, "needSeniorPanel", "LOCKED",
     "Win the SENIOR tournament once\nto open the WORLD CLASS one.", {{{"OK", "seniorNeedClose", w::kButtonGreen}}}},
    {&MainScript::clickLevelPanel, "clickLevelPanel", "YOUR LEVEL",
     "Wins, missions and cups bring experience;\nevery new level pays its number x 100 gold.",
     {{{"OK", "clickLevelPanelClose", w::kButtonGreen}}}},
    {&MainScript::tournamentSurePanel, "tournamentSurePanel", "LEAVE THE MATCH?",
     "Leaving counts this tournament match as lost.",
     {{{"STAY", "tournamentSureQuitClose", w::kButtonGreen}, {"LEAVE", "tournamentSureQuitCloseLEAVEGAME", w::kButtonRed}}}},
    {&MainScript::missionSurePanel, "missionSurePanel", "LEAVE THE MISSION?",
     "Leaving ends this attempt without a result.",
     {{{"STAY", "missionSureQuitClose", w::kButtonGreen}, {"LEAVE", "missionSureQuitCloseLEAVEGAME", w::kButtonRed}}}},
    {&MainScript::clickGoldPanel, "clickGoldPanel", "YOUR GOLD",
     "Win matches, missions and tournaments,\nand claim the daily reward, for more.",
     {{{"OK", "inGoldPanelClose", w::kButtonGreen}}}},
    {&MainScript::insuffGoldinFormPanel, "insuffGoldinFormPanel", "NOT ENOUGH GOLD",
     "This jersey costs more gold than you have.", {{{"OK", "insuffGold_formClose", w::kButtonGreen}}}},
};

// Turns each row into a window under the scene root at ModalDepth, then adds parts to two of them.
// Those additions must follow the loop, because the loop is what fills s.main.clickLevelPanel and
// s.main.clickGoldPanel.
void buildModalPanels(const CareerScene& s) {
  constexpr Vector2 kBox{760, 380};
  for (const ModalPanel& p : kModalPanels) {
    w::Panel panel = w::panel(p.name, &s.root, ModalDepth, kBox, p.title);
    w::label("Text", panel.box, {0, 30}, p.text, 28, 700);
    const bool two = p.buttons[1].caption != nullptr;
    for (size_t b = 0; b < (two ? 2u : 1u); ++b) {
      const PanelButton& pb = p.buttons[b];
      // Two 240-wide buttons centred at -150 and 150 span -270 to -30 and 30 to 270, leaving a gap
      // of 60 inside the 760-wide box. A lone button sits in the middle.
      float x = two ? (b == 0 ? -150.0f : 150.0f) : 0.0f;
      // The index keeps the names of a pair apart: tournamentSurePanelButton0 is STAY and
      // tournamentSurePanelButton1 is LEAVE.
      w::button(std::string(p.name) + "Button" + std::to_string(b), panel.box, {x, -120}, {240, 76}, pb.caption,
                pb.color, &s.main, pb.method);
    }
    // The X runs the method of button 0, so the choice that changes nothing must come first in a
    // row. Swapping STAY and LEAVE in the table would make the X leave the match.
    w::closeButton(std::string(p.name) + "Close", panel, kBox, &s.main, p.buttons[0].method);
    // Stores the window through the row's member pointer: for the first row this amounts to
    // s.main.insuffPanel = panel.root.
    s.main.*p.field = panel.root;
  }
  // The level panel names a level a jersey needs; the gold panel shows the purse.
  if (eng::Transform* box = s.main.clickLevelPanel->transform().Find("Box"))
    w::label("levelNeededLabel", &box->gameObject(), {0, 105}, "", 30, 600, w::kButtonRed, 3);
  // The lookup goes by the child name Box. If no child has that name the purse is left out without
  // an error, so a renamed box shows up as a missing counter.
  if (eng::Transform* box = s.main.clickGoldPanel->transform().Find("Box"))
    w::goldCounter(w::uiNode("clickGoldPurse", &box->gameObject(), {0, 100}), 3);
}

// ---- the missions screen ----
struct SlotFields {
  // Pointers to the Missions references that one slot fills. They let buildMissionSlot serve three
  // differently named sets of fields with the same code.
  eng::Ref<GameObject> Missions::*frame, Missions::*slot, Missions::*lock, Missions::*lockText, Missions::*tick,
      Missions::*play, Missions::*skip, Missions::*completed, Missions::*explanation, Missions::*name,
      Missions::*name2, Missions::*gold, Missions::*xp;
  // Goes into the names of the slot's nodes: Left gives missionLeft, missionLeftCard and
  // kilitLeft. The ticks follow it too, so the field tick1 holds the node tickLeft.
  const char* word;
};
// The order here is the order on screen, because buildMissions derives a slot's x from its index.
// The entries share one pointer type, so two swapped fields in a row still compile and put a
// widget in the wrong reference.
const std::array<SlotFields, 3> kSlotFields = {{
    {&Missions::missionLeftColor, &Missions::missionLeft, &Missions::kilitLeft, &Missions::leftLockText,
     &Missions::tick1, &Missions::missionLeftPlayButton, &Missions::missionLeftSkipButton,
     &Missions::missionLeftComplated, &Missions::missionLeftExplanation, &Missions::missionLeftName,
     &Missions::missionLeftName2, &Missions::missionLeftGoldText, &Missions::missionLeftXpText, "Left"},
    {&Missions::missionMiddleColor, &Missions::missionMiddle, &Missions::kilitMiddle, &Missions::middleLockText,
     &Missions::tick2, &Missions::missionMiddlePlayButton, &Missions::missionMiddleSkipButton,
     &Missions::missionMiddleComplated, &Missions::missionMiddleExplanation, &Missions::missionMiddleName,
     &Missions::missionMiddleName2, &Missions::missionMiddleGoldText, &Missions::missionMiddleXpText, "Middle"},
    {&Missions::missionRightColor, &Missions::missionRight, &Missions::kilitRight, &Missions::rightLockText,
     &Missions::tick3, &Missions::missionRightPlayButton, &Missions::missionRightSkipButton,
     &Missions::missionRightComplated, &Missions::missionRightExplanation, &Missions::missionRightName,
     &Missions::missionRightName2, &Missions::missionRightGoldText, &Missions::missionRightXpText, "Right"},
}};

// Builds one mission card centred at x and stores its parts in m through the pointers of f. The
// slot node is the parent of them all, so moving, scaling or hiding it takes the whole card along.
// The frame takes m.redColor at build time, so that colour must be set beforehand.
void buildMissionSlot(Missions& m, const SlotFields& f, GameObject* page, float x) {
  const std::string word = f.word;
  GameObject* slot = w::uiNode("mission" + word, page, {x, 10});
  w::addTouchArea(slot, {340, 430});
  auto* pulse = slot->AddComponent<eng::TweenScale>();
  pulse->from = Vector3::one();
  // At full swing the 340-wide slot measures 357. Slots stand 400 apart, so the gap of 60 to a
  // resting neighbour shrinks to 51.5 and the cards do not touch.
  pulse->to = {1.05f, 1.05f, 1.05f};
  pulse->duration = 0.7f;
  pulse->style = eng::UITweenStyle::PingPong;
  pulse->ease = eng::Ease::InOutSine;
  // The tween is prepared but switched off, so the slot stays at its normal size until something
  // enables it.
  pulse->setEnabled(false);
  m.*f.slot = slot;
  GameObject* frame = w::sprite("mission" + word + "Color", slot, {0, 0}, {340, 430}, m.redColor, "panel", 1);
  frame->AddComponent<eng::UIButton>()->tweenTarget = frame;
  m.*f.frame = frame;
  // The card is 22 smaller than the frame in both directions, which leaves an 11-wide coloured
  // border visible around it. Resize the two together, and the lock cover with them, as it has the
  // card's size.
  w::sprite("mission" + word + "Card", slot, {0, 0}, {318, 408}, kDark, "panel", 2);
  // Shadow of the name: the same text, shifted 3 right and 3 down and one depth lower. It is a
  // separate label, so a new name has to be written to both.
  m.*f.name2 = w::label("mission" + word + "Name2", slot, {3, 167}, "Mission1", 36, 300, Color{0, 0, 0, 0.6f}, 3);
  m.*f.name = w::label("mission" + word + "Name", slot, {0, 170}, "Mission1", 36, 300, w::kGold, 4);
  m.*f.explanation = w::label("mission" + word + "Explanation", slot, {0, 60}, "", 22, 300, w::kInk, 4);
  w::sprite("GoldIcon", slot, {-110, -60}, {36, 36}, Color::white(), "gold1", 4);
  m.*f.gold = w::label("mission" + word + "GoldText", slot, {-45, -60}, "0", 28, 90, w::kGold, 4);
  w::label("XpCaption", slot, {40, -60}, "XP", 24, 50, w::kInk, 4);
  m.*f.xp = w::label("mission" + word + "XpText", slot, {105, -60}, "0", 28, 90, w::kInk, 4);
  m.*f.play = w::button("mission" + word + "PlayButton", slot, {-75, -165}, {140, 64}, "PLAY", w::kButtonGreen, &m,
                        "MissionStart", {}, 4);
  m.*f.skip = w::button("mission" + word + "SkipButton", slot, {75, -165}, {140, 64}, "SKIP", w::kButtonOrange, &m,
                        "missionSkip", {}, 4);
  // Sits at the same height as PLAY and SKIP, in the middle and across both, so a finished mission
  // should show this label in place of the two buttons.
  m.*f.completed = w::label("mission" + word + "Complated", slot, {0, -165}, "DONE", 34, 300, w::kButtonGreen, 5);
  m.*f.tick = w::label("tick" + word, slot, {120, 170}, "OK", 30, 60, w::kButtonGreen, 5);
  // Covers the card at depth 6, above the texts and buttons at 3 to 5. The lock text uses 7 to
  // stay readable on top of it.
  m.*f.lock = w::sprite("kilit" + word, slot, {0, 0}, {318, 408}, Color{0, 0, 0, 0.55f}, "panel", 6);
  // Between the name and the task, clear of both.
  m.*f.lockText = w::label(word + "LockText", slot, {0, 118}, "LOCKED", 34, 300, w::kInk, 7);
  // Hides the parts that mark a finished or locked mission, so a new slot starts out open with
  // PLAY and SKIP showing. This must come after the four references are assigned.
  for (auto g : {f.completed, f.tick, f.lock, f.lockText}) (m.*g)->SetActive(false);
}

// The mission data: one entry per mission, seventeen pages of three.
struct MissionRow {
  // Line breaks are part of the text and are placed by hand to suit the card's narrow explanation
  // label.
  const char* description;
  int gold;
  float xp;
  // Price in gold for skipping the mission, separate from the gold it pays: the first row pays 60
  // and costs 150 to skip.
  int skipGold;
};
// Three slots per page: 17 pages give 51 missions. The 3 must agree with the number of entries in
// kSlotFields.
constexpr int kMissionCount = 3 * game::soccer::kMissionPages;
// Row i belongs to mission i + 1. Raising kWatchedMissions without adding a row leaves an entry
// with a null description and zero amounts, while lowering it below the number of rows fails to
// compile.
const MissionRow kWatchedRows[game::soccer::kWatchedMissions] = {
    {"Win the match.", 60, 0.1f, 150},
    {"Win, letting in\ntwo goals at most.", 80, 0.15f, 200},
    {"Let the computer score\noff one of your players.", 100, 0.15f, 250},
    {"Score three goals\nin a row.", 120, 0.2f, 300},
    {"Hit the red goal box\nafter your touch.", 140, 0.2f, 350},
    {"Hit the red goal box,\nletting in one goal at most.", 160, 0.25f, 400},
    {"Touch the ball twice\nbefore the computer does.", 180, 0.25f, 450},
    {"Score the first goal\nbefore the ball lands.", 200, 0.3f, 500},
    {"Score ten goals before\nthe computer does.", 250, 0.35f, 600},
    {"Let the computer reach\nthirty goals first.", 300, 0.4f, 700},
};

// Fills four parallel lists in which mission n has index n - 1, so each branch must append to all
// four or later missions shift out of step. Nothing is cleared first: a second call would append a
// second set.
void fillMissionData(Missions& m) {
  for (int n = 1; n <= kMissionCount; ++n) {
    if (n <= game::soccer::kWatchedMissions) {
      const MissionRow& r = kWatchedRows[n - 1];
      m.missionDescriptions.emplace_back(r.description);
      m.missionGold.push_back(r.gold);
      m.missionXp.push_back(r.xp);
      m.missionSkipGold.push_back(r.skipGold);
    } else {
      // Later missions have no match result yet: they are played as plain matches or skipped.
      m.missionDescriptions.emplace_back("A plain match for now:\nskip it to move on.");
      m.missionGold.push_back(0);
      m.missionXp.push_back(0);
      // The skip price grows with the mission number: mission 11 costs 100 + 110 = 210 and mission
      // 51 costs 100 + 510 = 610.
      m.missionSkipGold.push_back(100 + 10 * n);
    }
  }
}

// Builds the missions screen, its data and the skip window. Slots, arrows and skip buttons report
// to Missions, while BACK reports to the menu script, which holds the reference to the screen.
void buildMissions(const CareerScene& s, game::soccer::MainMenuScript& menu) {
  Missions& m = s.missions;
  auto [outer, page] = screenPage("missionsPanel", "missionPanel", &s.root, ScreenDepth, "MISSIONS");
  m.missionsConter = w::label("missionsConter", page, {0, 250}, "1 / 17", 30, 300);
  // Index 0, 1 and 2 give x = -400, 0 and 400, so the middle slot is centred on the page.
  for (size_t k = 0; k < kSlotFields.size(); ++k) buildMissionSlot(m, kSlotFields[k], page, -400.0f + 400 * static_cast<float>(k));
  m.leftArrow = w::button("leftArrow", page, {-600, 10}, {64, 120}, "<", w::kButtonBlue, &m, "MissionLeftArrow");
  m.rightArrow = w::button("rightArrow", page, {600, 10}, {64, 120}, ">", w::kButtonBlue, &m, "MissionRightArrow");
  w::button("missionsBack", page, {-525, -300}, {190, 70}, "BACK", w::kButtonRed, &menu, "closeMissionModeScreen");
  // The menu receives the outer node, whereas the widgets above were added to the inner page.
  menu.missionsPanel = outer;
  fillMissionData(m);

  // Skipping: confirm or cancel.
  constexpr Vector2 kBox{700, 340};
  // The window hangs under the scene root, not under the missions page, and ScreenOverDepth lifts
  // it above that page. Being no child of the page, it is not hidden along with it.
  w::Panel skip = w::panel("missionSkipPanel", &s.root, ScreenOverDepth, kBox, "SKIP THIS MISSION?");
  w::label("Text", skip.box, {0, 50}, "It counts as done and pays no reward.", 28, 640);
  // Starts empty and is not stored in a field here, so code that fills in the price has to find
  // the label by its name. Keep the name in step with that code.
  w::label("missionSkipPrice", skip.box, {0, 0}, "", 30, 640, w::kGold, 3);
  w::button("missionSkipConfirm", skip.box, {-150, -100}, {240, 76}, "SKIP", w::kButtonOrange, &m, "missionSkipSkip");
  w::button("missionSkipCancel", skip.box, {150, -100}, {240, 76}, "CANCEL", w::kButtonGreen, &m, "missionCancel");
  m.missionSkipPanel = skip.root;
}

// ---- the end panels of a mission match ----
using MissionPart = eng::Ref<GameObject> Missions::*;
// Describes one result panel: the node names and texts, then the Missions and MainScript
// references that receive the nodes. Rows are filled by position, and neighbouring fields share a
// type, so a swapped pair compiles unnoticed.
struct EndPanel {
  const char* name;
  const char* header;
  const char* headerText;
  Color headerColor;
  const char* tab;
  const char* descBg;
  const char* menuName;
  // Both button methods are called on MainScript, although the references to the buttons are kept
  // in Missions.
  const char* menuMethod;
  const char* secondName;
  const char* secondCaption;
  const char* secondMethod;
  const char* gold;
  const char* xp;
  const char* desc;
  // Where the parts go: the panel, its two buttons, the reward tab, the description.
  MissionPart panel, menuButton, secondButton, tabPart, bgPart, goldPart, xpPart, descPart;
  // A second reference to the panel's root, held by MainScript. It names the same object as the
  // panel field in Missions, so hiding it through one script hides it for the other.
  eng::Ref<GameObject> MainScript::*returnMenu;
};
// The first row is the won mission, the second the lost one. They share layout and differ in
// names, texts, header colour and the second button: MISSIONS after a win, TRY AGAIN after a loss.
const EndPanel kEndPanels[2] = {
    {"EndMissionPanelSuccessful", "missionSucHeader", "MISSION COMPLETE!", w::kGold, "goldXpTab", "misDescBG",
     "endMissionSucMenuButton", "missionSuccessfullReturnMenuPanel", "endMissionSucMissionButton", "MISSIONS",
     "EndMissionPanelSuccessfulMissionMode", "missionGoldTextSuc", "missionXpTextSuc", "missionDescTextSuc",
     &Missions::EndMissionPanelSuccessful, &Missions::endMissionSucMenuButton, &Missions::endMissionSucMissionButton,
     &Missions::goldXpTabSuc, &Missions::misDescBGSuc, &Missions::missionGoldTextSuc, &Missions::missionXpTextSuc,
     &Missions::missionDescTextSuc, &MainScript::missionSuccessfullReturnMenu},
    {"EndMissionPanelUnsuccessful", "missionUnsucHeader", "MISSION FAILED", w::kButtonRed, "goldXpTabUnsuc",
     "misDescBGUnsuc", "endMissionUnsucMenuButton", "missionUnsuccessfullReturnMenuPanel",
     "endMissionUnsucRematchButton", "TRY AGAIN", "missionUnsuccesfulRematchButtonFunction_EndGame",
     "missionGoldTextUnsuc", "missionXpTextUnsuc", "missionDescTextUnsuc", &Missions::EndMissionPanelUnsuccessful,
     &Missions::endMissionUnsucMenuButton, &Missions::endMissionUnsucRematchButton, &Missions::goldXpTabUnsuc,
     &Missions::misDescBGUnsuc, &Missions::missionGoldTextUnsuc, &Missions::missionXpTextUnsuc,
     &Missions::missionDescTextUnsuc, &MainScript::missionUnsuccessfullReturnMenu},
};

// Builds both result panels from the table with the same layout and leaves them hidden. Header,
// buttons, reward tab and description stand 564 to 764 above the panel's centre, so shift them
// together to keep their arrangement.
void buildEndPanels(const CareerScene& s) {
  Missions& m = s.missions;
  for (const EndPanel& e : kEndPanels) {
    GameObject* root = w::uiNode(e.name, &s.root);
    root->AddComponent<eng::UIPanel>()->depth = MissionEndDepth;
    // The panel is hidden twice, by zero alpha here and by being inactive at the end of the loop.
    // Showing it takes both activation and a raised alpha.
    root->GetComponent<eng::UIPanel>()->setAlpha(0);
    // The shade carries a touch area of full screen size, so touches beside the buttons land on it
    // and not on what lies behind.
    w::addTouchArea(w::sprite("Shade", root, {0, 0}, kScreenSize, Color{0, 0, 0, 0.55f}, "white", 0), kScreenSize);
    w::label(e.header, root, {0, 667}, e.headerText, 72, 1000, e.headerColor, 3);
    m.*e.panel = root;
    s.main.*e.returnMenu = root;
    // The left column spans x -360 to -60 and the description box -44 to 396, which leaves 16
    // between them. The two buttons are 80 high and 100 apart, so 20 separates them.
    m.*e.menuButton = w::button(e.menuName, root, {-210, 764}, {300, 80}, "MENU", kDark, &s.main, e.menuMethod);
    m.*e.secondButton = w::button(e.secondName, root, {-210, 664}, {300, 80}, e.secondCaption, w::kButtonBlue, &s.main,
                                  e.secondMethod);
    // Icon, captions and amounts are children of the tab, so moving the tab moves the whole reward
    // line. The description text hangs on its own background in the same way.
    GameObject* tab = w::sprite(e.tab, root, {-267, 564}, {280, 70}, kDark, "panel", 1);
    m.*e.tabPart = tab;
    w::sprite("GoldIcon", tab, {-105, 0}, {40, 40}, Color::white(), "gold1", 3);
    m.*e.goldPart = w::label(e.gold, tab, {-40, 0}, "0", 30, 90, w::kGold, 3);
    w::label("XpCaption", tab, {35, 0}, "XP", 26, 50, w::kInk, 3);
    m.*e.xpPart = w::label(e.xp, tab, {95, 0}, "0", 30, 90, w::kInk, 3);
    GameObject* bg = w::sprite(e.descBg, root, {176, 662}, {440, 260}, kDark, "panel", 1);
    m.*e.bgPart = bg;
    m.*e.descPart = w::label(e.desc, bg, {0, 0}, "", 30, 400, w::kInk, 3);
    root->SetActive(false);
  }
}

// ---- the reward bags ----
// Cheers only: a bag pays nothing, so no text promises gold, experience or an item.
constexpr std::array<const char*, 30> kBagTexts = {
    "GOLDEN BOOT!",        "PLAYER OF THE MATCH!", "HAT-TRICK HERO!",     "WONDER GOAL!",       "LEGEND!",
    "CAPTAIN'S ARMBAND!",  "STANDING OVATION!",    "TOP OF THE LEAGUE!",  "DREAM TEAM!",        "HALL OF FAME!",
    "BALLON OF GLORY!",    "NICE TOUCH!",          "GREAT SAVE!",         "HIGH FIVE!",         "WHAT A PASS!",
    "CLEAN SHEET!",        "OFF THE POST!",        "TOP CORNER!",         "FANS LOVE YOU!",     "SUPER STRIKE!",
    "BICYCLE KICK!",       "HEADER KING!",         "SPEEDY WINGER!",      "IRON DEFENCE!",      "COOL PENALTY!",
    "NUTMEG!",             "SKILL MOVE!",          "LUCKY BOUNCE!",       "FAIR PLAY!",         "GOOD GAME!",
};

// Builds the bag screen and hands its animated parts to the openBox script. They start in
// different hidden states: the glow and the YOU GOT label have zero scale, while the smoke and the
// prize are inactive.
void buildBags(const CareerScene& s, game::soccer::MainMenuScript& menu) {
  game::soccer::openBox& b = s.bags;
  for (const char* t : kBagTexts) b.bags.emplace_back(t);
  GameObject* page = screenPage("bagOpenPanel", "bagOpenPanel", &s.root, ScreenDepth, "REWARD BAGS").page;
  b.backpicturelabel1 = w::label("backpicturelabel1", page, {2, 238}, "", 30, 800, Color{0, 0, 0, 0.6f}, 3);
  b.backpicturelabel1->GetComponent<eng::UILabel>()->markupColors = false;  // a shadow: the count's colour shows once
  b.backpicturelabel = w::label("backpicturelabel", page, {0, 240}, "", 30, 800, w::kInk, 4);
  w::sprite("BagShadow", page, {0, -95}, {220, 40}, Color{0, 0, 0, 0.45f}, "glow", 1);
  GameObject* bag = w::sprite("Bag", page, {0, 20}, {250, 250}, Color::white(), "rewardBag", 2);
  w::addWobble(bag, 8);
  b.Bag = bag;
  GameObject* effect = w::sprite("bagEffect", page, {0, 20}, {120, 120}, Color{1, 0.9f, 0.4f, 0.5f}, "glow", 3);
  // Zero scale hides the glow while its object stays active, so it appears by being scaled up, not
  // by SetActive.
  effect->transform().setLocalScale(Vector3::zero());
  b.bagEffect = effect;
  GameObject* smoke = w::sprite("duman", page, {0, 20}, {80, 80}, Color{1, 1, 1, 0.8f}, "glow", 4);
  smoke->SetActive(false);
  b.duman = smoke;
  GameObject* anim = w::label("animLabel", page, {0, 20}, "YOU GOT", 16, 300, w::kGold, 5);
  anim->transform().setLocalScale(Vector3::zero());
  b.animLabel = anim;
  // The prize is a small tree: the star and a text holder under odul, the line under the holder,
  // and the line's shadow under the line. Activating odul reveals the lot.
  GameObject* prize = w::uiNode("odul", page, {0, 0});
  w::sprite("PrizeStar", prize, {0, 30}, {80, 80}, Color::white(), "prizeStar", 5);
  GameObject* text = w::uiNode("outofbagpicture", prize, {0, -30});
  GameObject* line = w::label("outOfTheBag", text, {0, 0}, "", 16, 400, w::kInk, 7);
  // As a child of the line the shadow follows its movement and scale, but its text is its own and
  // must be set as well.
  w::label("outOfTheBag1", line, {1, -1}, "", 16, 400, Color{0, 0, 0, 0.6f}, 6);
  prize->SetActive(false);
  b.odul = prize;
  b.outofbagpicture = text;
  // Shares its place and size with buyButton, so the two belong in the same spot when either is
  // moved.
  b.bagOpenButton = w::button("bagOpenButton", page, {0, -200}, {260, 80}, "OPEN", w::kButtonGreen, &b, "bagOpeningFonk");
  // Shown until a count of one or more hides it: with no bag, the panel offers one.
  b.buyButton = w::button("buyButton", page, {0, -200}, {260, 80}, "GET A BAG", w::kButtonOrange, &b, "buyKutu");
  w::button("bagBack", page, {-525, -300}, {190, 70}, "BACK", w::kButtonRed, &menu, "closeBagOpenScreen");
  menu.bagOpenPanel = page;
}

// ---- the cups screens: the hub's pieces on the soccer menu's two pages ----
void buildCups(const CareerScene& s, game::soccer::MainMenuScript& menu) {
  auto page = [&](const char* name, const char* title, int depth) {
    return screenPage(name, name, &s.root, depth, title).page;
  };
  GameObject* cups = page("cupsPanelGuncel", "CUPS", ScreenDepth);
  // A null title leaves the heading out for the detail page. Its greater depth puts it over the
  // cups list, which can stay in place beneath it.
  GameObject* detail = page("cupsInformationGuncel", nullptr, ScreenOverDepth);
  menu.cupsPanelGuncel = cups;
  menu.cupsInformationGuncel = detail;
  // The first two pieces go on the list page and the last two on the detail page, so both pages
  // must exist by now. The uicam check that follows relies on this call having run.
  competition::buildCupsPieces(s.cups, {cups, cups, detail, detail});
  // The podium's camera draws over both cups screens, under the windows opened on them.
  if (s.cups.uicam) s.cups.uicam->uiOverFromDepth = ScreenOverDepth + 1;
  w::label("Hint", cups, {0, 245}, "Tap a cup to see what it asks.", 22, 600);
  // Low in the corner, clear of the detail's box (both pages alike, so the button stays put).
  for (auto [page, name, method] : {std::tuple{cups, "cupsPanelGuncelBack", "closeCupsModeScreen"},
                                    std::tuple{detail, "cupsInformationGuncelBack", "closeCupsExplanationModeScreen"}})
    w::button(name, page, {-525, -318}, {190, 64}, "BACK", w::kButtonRed, &menu, method);
  // The purse shows what a claim pays; a touch opens the gold panel over the podium.
  GameObject* purse = w::uiNode("cupsGoldPurse", cups, {470, 300});
  w::goldCounter(purse, 3);
  w::addTouchArea(purse, {220, 70});
  // The purse is a plain node, not a w::button, so its click is wired by hand. It needs the touch
  // area added just before to be hit, and the method name must match one on MainScript.
  purse->AddComponent<eng::UIButton>()->onClick.add(eng::Ref<eng::Behaviour>(&s.main), "cupsInGoldPanelOpen");
}

}  // namespace

// Builds the career screens onto scripts that already exist in the scene. MainMenuButtonsPanel
// must be present and carry a MainMenuScript, since the lookup result is used without a check.
void buildCareerScreens(const CareerScene& s) {
  auto* menu = eng::GameObject::Find("MainMenuButtonsPanel")->GetComponent<game::soccer::MainMenuScript>();
  buildModalPanels(s);
  buildMissions(s, *menu);
  buildEndPanels(s);
  buildBags(s, *menu);
  buildCups(s, *menu);
  s.missions.ms = &s.main;
  // The curves are taken over at this moment, so MainScript must have its own set before this
  // function is called.
  s.missions.easeCurveIn = s.main.easeCurveIn;
  s.missions.easeCurveOut = s.main.easeCurveOut;
}

}  // namespace assets::soccer
