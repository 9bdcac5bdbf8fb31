// The tournament's screens: the tier panel with its markers, the cancel control and hint on
// the tile screen, the country pick with a button per country code, and the bracket with its
// four moving flags, start buttons, claim and prize labels.
#include <array>
#include <string>

#include "assets/scenes/kit/competition_screens.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/progression/tournament_mode.h"
#include "game/progression/tournament_state.h"

namespace assets::competition {

using namespace eng;
using namespace assets::menu;
using game::progression::TournamentMode;

namespace {

// Box sizes and positions here are UI units with the origin at the box's centre and y upwards, so
// a box 580 high runs from -290 to 290.
const Vector2 kTierBox{1000, 580};
const Vector2 kPickBox{1000, 600};
const Vector2 kBracketBox{1120, 640};
const Vector2 kTierButton{270, 250};
// Distance between the centres of neighbouring cups. With buttons 270 wide it leaves gaps of 30,
// and the row of three spans 870 of the box's 1000.
constexpr float kTierStep = 300;

// The tiers' captions show the amounts the first run stores.
struct TierCaption {
  // Text only: the levels and amounts are written out here and not read from the tournament's
  // state, so a change to the rules has to be repeated in this table.
  const char* title;
  const char* needs;
  const char* money;
};
constexpr std::array<TierCaption, 3> kTierCaptions = {{
    {"BRONZE CUP", "LEVEL 1+", "ENTRY 250  WIN 400"},
    {"SILVER CUP", "LEVEL 4+", "ENTRY 500  WIN 800"},
    {"GOLD CUP", "LEVEL 8+", "ENTRY 1000  WIN 2000"},
}};
constexpr std::array<Color, 3> kTierColors = {Color::FromBytes(205, 127, 50), Color::FromBytes(150, 160, 175),
                                              Color::FromBytes(230, 180, 30)};

// ---- the bracket: flag slots in bracket units, drawn three times as large ----
constexpr float kBracketScale = 3;
const Vector2 kBracketAt{0, -185};
// The order matters: slots 0 and 1 form the left semi-final, 2 and 3 the right one, and the flag
// list is filled in the same order.
constexpr std::array<float, 4> kSlotX = {-127, -70, 70, 128};  // the player, opponents 1-3
const Vector2 kFlagSize{34, 23};
constexpr float kUpY = 36, kFinalY = 60, kChampionY = 80;
// The semi-final winners meet in the middle of their pair.
constexpr std::array<float, 2> kPairMiddleX = {-99.25f, 98.25f};
constexpr float kLine = 1.2f;
const Color kLineColor{1, 1, 1, 0.55f};

// Draws a horizontal or vertical line as a stretched white sprite; a slanted one would come out as
// a filled rectangle. The thickness is added to the length too, so lines that meet at a corner
// overlap by half a thickness each. From (-127, 1) to (-127, 36) the centre is (-127, 18.5) and
// the size 1.2 by 36.2, before the bracket's scale.
void line(GameObject* parent, const std::string& name, Vector2 from, Vector2 to) {
  Vector2 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
  Vector2 size{std::max(kLine, std::fabs(to.x - from.x) + kLine), std::max(kLine, std::fabs(to.y - from.y) + kLine)};
  sprite(name, parent, mid, size, kLineColor, "white", 1);
}

// Builds the cup choice. The cups call the TournamentMode component, while the close button calls
// the menu controller.
void buildTierPanel(menu::MenuScene& m, TournamentMode* tm) {
  MenuController* mc = m.mc;
  Panel p = panel("tournamentModePanel", m.ui, kPanelDepth, kTierBox, "");
  mc->tournamentModePanel = p.root;
  GameObject* name = label("tournamentModeCurrentGameName", p.box, {0, 240}, "", 38, 600, kGold, 4);
  // The shadow is a child of the name, so it moves and hides with it. It starts empty as well, and
  // whoever sets the name has to set both texts.
  label("tournamentheaderLeftPartShad", name, {3, -3}, "", 38, 600, Color{0, 0, 0, 0.6f}, 3);
  mc->tournamentModeCurrentGameName = name;
  label("Hint", p.box, {0, 185}, "Pick a cup: pay the entry, win the semi-final and the final against bots.", 22, 900);
  for (size_t tier = 0; tier < kTierCaptions.size(); ++tier) {
    const TierCaption& c = kTierCaptions[tier];
    // Tiers 0, 1 and 2 land at x -300, 0 and 300. The button is made without a target because its
    // click goes to tm, wired next.
    GameObject* b =
        button("Tournament_" + std::to_string(tier + 1), p.box, {kTierStep * (static_cast<float>(tier) - 1), 10},
               kTierButton, "", kTierColors[tier], nullptr, {});
    // The method is found by name, so the string must match a TournamentMode method: the first cup
    // calls Tournament_1, counting from one.
    onClickCall(b, tm, "Tournament_" + std::to_string(tier + 1));
    label("Title", b, {0, 70}, c.title, 30, 250, kInk, 4);
    label("Needs", b, {0, 15}, c.needs, 24, 250, kInk, 4);
    label("Money", b, {0, -40}, c.money, 20, 250, kInk, 4);
    GameObject* marker = label("inProgress", b, {0, -95}, "IN PROGRESS", 22, 250, kDarkInk, 5);
    marker->SetActive(false);
    // The list is read by position: entries 0 to 2 are the cups' markers in tier order, and the
    // general notice follows as entry 3.
    mc->inProgressTournament.push_back(marker);
  }
  GameObject* running =
      label("inProgressAny", p.box, {0, -170}, "A TOURNAMENT IS RUNNING: TAP ITS CUP", 24, 700, kGold, 4);
  running->SetActive(false);
  mc->inProgressTournament.push_back(running);
  GameObject* level = uiNode("LevelDisplay4", p.box, {-330, -240});
  // The level system must already be set on the controller, since this writes straight through it.
  mc->levelSystem->displays[4] = levelDisplay(level, "4");
  closeButton("CloseButton", p, kTierBox, mc, "tournamentModePanelOut2");
}

// Lays the codes out in rows of four. The controller's countriesIOC list gets them in the same
// order as the buttons, and each button's object is named after its code.
void buildCountryPick(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  Panel p = panel("countrypickPanel", m.ui, kPanelDepth + 1, kPickBox, "PICK YOUR COUNTRY");
  mc->countrypickPanel = p.root;
  constexpr int kColumns = 4;
  for (size_t i = 0; i < kCountryCodes.size(); ++i) {
    std::string code(kCountryCodes[i]);
    mc->countriesIOC.push_back(code);
    // The remainder gives the column and the whole division the row. Button 5 is in column 1, row
    // 1, at (-110, 50). Steps of 220 and 110 leave gaps of 20 and 14 round buttons of 200 by 96.
    Vector2 at{-330.0f + 220.0f * static_cast<float>(i % kColumns), 160.0f - 110.0f * static_cast<float>(i / kColumns)};
    GameObject* b = selfButton(code, p.box, at, {200, 96}, "", kButtonGrey, mc, "pickCountry");
    GameObject* flag = sprite("Flag", b, {-45, 0}, {84, 56}, Color::white(), code, 3);
    // The sprite's name is a country code, which belongs to the flag atlas, so the atlas has to be
    // switched for the flag to be found.
    flag->GetComponent<UISprite>()->atlas = kFlagAtlas;
    label("Code", b, {50, 0}, code, 28, 100, kInk, 3);
  }
}

// Builds the bracket from bottom to top: flags, semi-final lines, final line, champion's place.
// Lines and flags live under the scaled node in bracket units, whereas captions, buttons and
// result panels sit directly on the box in its own units.
void buildBracket(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  Panel p = panel("fixturPanel", m.ui, kPanelDepth + 1, kBracketBox, "TOURNAMENT");
  mc->fixturPanel = p.root;
  label("gameType_TournamentLabel", p.box, {0, 235}, "", 30, 600, kInk, 4);
  label("ChampCaption", p.box, {-380, 190}, "WINNER", 20, 200, kInk, 3);
  mc->tounamentChampLabel = label("tounamentChampLabel", p.box, {-380, 160}, "", 30, 200, kGold, 3);
  label("RunnerupCaption", p.box, {380, 190}, "RUNNER-UP", 20, 200, kInk, 3);
  mc->tounamentRunnerupLabel = label("tounamentRunnerupLabel", p.box, {380, 160}, "", 30, 200, kGold, 3);

  GameObject* bracket = uiNode("Bracket", p.box, kBracketAt);
  bracket->transform().setLocalScale({kBracketScale, kBracketScale, 1});
  for (size_t i = 0; i < kSlotX.size(); ++i)
    line(bracket, "Leg" + std::to_string(i + 1), {kSlotX[i], 1}, {kSlotX[i], kUpY});
  // Pair 0 joins slots 0 and 1, pair 1 joins slots 2 and 3. The bar across each pair meets the
  // tops of its legs, and a riser leads from it to the final's height.
  for (size_t pair = 0; pair < kPairMiddleX.size(); ++pair) {
    line(bracket, "Pair" + std::to_string(pair + 1), {kSlotX[2 * pair], kUpY}, {kSlotX[2 * pair + 1], kUpY});
    line(bracket, "Semi" + std::to_string(pair + 1), {kPairMiddleX[pair], kUpY}, {kPairMiddleX[pair], kFinalY});
  }
  line(bracket, "Final", {kPairMiddleX[0], kFinalY}, {kPairMiddleX[1], kFinalY});
  line(bracket, "Title", {0, kFinalY}, {0, kChampionY});
  sprite("ChampionPlace", bracket, {0, kChampionY}, {kFlagSize.x + 8, kFlagSize.y + 8}, kGold, "panel", 1);
  for (size_t i = 0; i < kSlotX.size(); ++i) {
    // Each flag hangs under its own slot node, so its local position counts from that slot and (0,
    // 1) is its starting place in all four.
    GameObject* slot = uiNode("FlagSlot" + std::to_string(i + 1), bracket, {kSlotX[i], 0});
    // The first four country codes are only starting pictures, which means the code list needs at
    // least four entries. Depth 3 puts the flag over the lower end of its leg, drawn at depth 1.
    GameObject* flag =
        sprite("cflag_row" + std::to_string(i + 1), slot, {0, 1}, kFlagSize, Color::white(), kCountryCodes[i], 3);
    flag->GetComponent<UISprite>()->atlas = kFlagAtlas;
    mc->cflag_rows.emplace_back(flag);
  }
  // Captions sit on the box, at their bracket places, so their text stays sharp.
  auto onBox = [](Vector2 b) {
    // Repeats the bracket node's offset and scale by hand. The final's caption at (0, 52) lands at
    // (0, -29), since -185 + 52 * 3 = -29. Moving or scaling the bracket through its constants
    // keeps the captions in step.
    return Vector2{kBracketAt.x + b.x * kBracketScale, kBracketAt.y + b.y * kBracketScale};
  };
  label("SemiCaption1", p.box, onBox({kPairMiddleX[0], 18}), "SEMI-FINAL", 20, 180, kInk, 2);
  label("SemiCaption2", p.box, onBox({kPairMiddleX[1], 18}), "SEMI-FINAL", 20, 180, kInk, 2);
  label("FinalCaption", p.box, onBox({0, kFinalY - 8}), "FINAL", 20, 180, kInk, 2);
  label("YouCaption", p.box, onBox({kSlotX[0], -13}), "YOU", 22, 120, kGold, 2);

  mc->fiksturStartbuttonMatch1 = button("fiksturStartbuttonMatch1", p.box, {-250, -270}, {300, 70}, "PLAY SEMI-FINAL",
                                        kButtonGreen, mc, "startTournament2");
  mc->fiksturStartbuttonMatch2 = button("fiksturStartbuttonMatch2", p.box, {250, -270}, {300, 70}, "PLAY FINAL",
                                        kButtonGreen, mc, "startTournament3");
  // No click call is attached to the claim button here, unlike the two start buttons.
  mc->getRewardButton = button("getRewardButton", p.box, {0, -270}, {300, 70}, "", kButtonOrange, nullptr, {});
  label("Caption", mc->getRewardButton.get(), {-50, 0}, "CLAIM", 30, 150, kInk, 4);
  mc->getRewardText = label("getRewardText", mc->getRewardButton.get(), {60, 0}, "", 30, 120, kGold, 4);
  // All three start hidden. The claim button spans x -150 to 150 and the start buttons begin 100
  // from the middle, so it would overlap either of them if shown together.
  for (const ObjRef* g : {&mc->fiksturStartbuttonMatch1, &mc->fiksturStartbuttonMatch2, &mc->getRewardButton})
    (*g)->SetActive(false);

  // Result panels the hub only hides, with their prize labels.
  struct Result {
    const char* panel;
    const char* text;
    // Which controller field receives the prize label; null for a result that pays nothing yet, as
    // after a won semi-final.
    ObjRef MenuController::*prize;
  };
  const std::array<Result, 4> results = {{
      {"startSecondMatchAfterFirstWininTournament", "ON TO THE FINAL!", nullptr},
      {"getRewardAfterFirstLoseinTournament", "OUT IN THE SEMI-FINAL",
       &MenuController::getRewardText_afterEndTournamentFirstLoss},
      {"getRewardAfterSecondWininTournament", "CHAMPION!", &MenuController::getRewardText_afterEndTournament},
      {"getRewardAfterSecondLoseinTournament", "RUNNER-UP", &MenuController::getRewardText_afterEndTournamentSecLoss},
  }};
  // Parallel to the results above by index: entry i here is the field that holds panel i, so both
  // arrays must be reordered together.
  std::array<ObjRef MenuController::*, 4> panels = {
      &MenuController::startSecondMatchAfterFirstWininTournament, &MenuController::getRewardAfterFirstLoseinTournament,
      &MenuController::getRewardAfterSecondWininTournament, &MenuController::getRewardAfterSecondLoseinTournament};
  for (size_t i = 0; i < results.size(); ++i) {
    // The four panels share one place and depth, so they are readable only one at a time.
    GameObject* r = sprite(results[i].panel, p.box, {0, 80}, {500, 120}, kPanelFill, "panel", 5);
    label("Text", r, {0, 20}, results[i].text, 28, 480, kGold, 6);
    // The prize text starts empty, and the label is stored through the member pointer so that the
    // controller can fill it.
    if (results[i].prize) mc->*results[i].prize = label("Prize", r, {0, -30}, "", 26, 300, kInk, 6);
    r->SetActive(false);
    mc->*panels[i] = r;
  }
  closeButton("CloseButton", p, kBracketBox, mc, "FixturClose");
}

}  // namespace

// Entry point, called once the menu's tile wrapper, tournament button and level system exist. The
// TournamentMode component comes first because the cups' clicks are bound to it.
void buildTournamentScreens(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  auto* tm = m.scene->AddComponent<TournamentMode>();
  buildTierPanel(m, tm);
  buildCountryPick(m);
  buildBracket(m);

  // While the game is picked: a cancel control and a hint over the tiles.
  GameObject* wrapper = mc->Scroll_UIRoot_Wrapper.get();
  mc->tournamentMode_SelectAGamesText = label("tournamentMode_SelectAGamesText", wrapper, {0, kPickControlsY},
                                              "PICK THE TOURNAMENT'S GAME", 26, 600, kGold, 6);
  mc->tournamentMode_CancelButton = button("tournamentMode_CancelButton", wrapper, {380, kPickControlsY}, {170, 44},
                                           "CANCEL", kButtonRed, mc, "cancelTournamentMode");
  mc->tournamentMode_SelectAGamesText->SetActive(false);
  mc->tournamentMode_CancelButton->SetActive(false);
  // Opening the tournament goes through the menu controller, not through the TournamentMode
  // component that handles the cups.
  onClickCall(mc->tournamentModeButton.get(), mc, "startTournament");
}

}  // namespace assets::competition
