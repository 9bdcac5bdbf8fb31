// The championship's panels: the mode choice, the reveal panels of three random and five
// chosen games with their slots, the starting notice, and the pick-five controls' bindings.
#include <string>

#include "assets/scenes/kit/competition_screens.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/progression/championship_mode.h"

namespace assets::competition {

using namespace eng;
using namespace assets::menu;
using game::progression::ChampionshipMode;

namespace {

const Vector2 kModeBox{900, 560};
const Vector2 kRandomBox{900, 460};
const Vector2 kSelectableBox{1040, 460};
constexpr float kRandomSlotStep = 270;
constexpr float kSelectableSlotStep = 198;
// A revealed tile sits 24.5 units left of its slot's origin; the frame is drawn under it.
constexpr float kCopyOffsetX = -24.5f;
const Vector2 kSlotFrame{176, 166};
constexpr float kSlotY = 10;
constexpr int kSlotDepth = kPanelDepth + 1;

// The slots of one reveal panel, each its own panel so a revealed tile draws over the box.
std::vector<ObjRef> slots(GameObject* box, int count, float step, bool questionMarks) {
  std::vector<ObjRef> out;
  for (int i = 0; i < count; ++i) {
    float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step - kCopyOffsetX;
    GameObject* slot = uiNode("csGameSlot" + std::to_string(i + 1), box, {x, kSlotY});
    slot->AddComponent<UIPanel>()->depth = kSlotDepth;
    sprite("Frame", slot, {kCopyOffsetX, 0}, kSlotFrame, Color{1, 1, 1, 0.15f}, "panel", -80);
    label("Order", slot, {kCopyOffsetX, -kSlotFrame.y * 0.5f - 26}, std::to_string(i + 1) + ".", 26, 80, kGold, 1);
    if (questionMarks) label("csQuestionmarkText", slot, {kCopyOffsetX, 0}, "?", 90, 120, kInk, 1);
    out.emplace_back(slot);
  }
  return out;
}

}  // namespace

void buildChampionshipPanels(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  auto* cs = m.scene->AddComponent<ChampionshipMode>();
  cs->menuController = mc;

  // ---- the mode choice ----
  Panel mode = panel("championShipModePanel", m.ui, kPanelDepth, kModeBox, "CHAMPIONSHIP");
  mc->championShipModePanel = mode.root;
  label("Text", mode.box, {0, 170}, "Play a row of games; every win is worth 5 points, a draw 2.", 24, 800);
  GameObject* random =
      button("Cs_1_RandomButton", mode.box, {-210, 0}, {360, 170}, "3 RANDOM GAMES", kButtonOrange, nullptr, {});
  onClickCall(random, cs, "Cs_1_Random");
  GameObject* pick =
      button("Cs_2_SelectableButton", mode.box, {210, 0}, {360, 170}, "5 GAMES YOU PICK", kButtonBlue, nullptr, {});
  onClickCall(pick, cs, "Cs_2_Selectable");
  label("RandomHint", mode.box, {-210, -130}, "We draw them for you", 22, 360, kInk, 3);
  label("PickHint", mode.box, {210, -130}, "Tap five tiles in your order", 22, 360, kInk, 3);
  closeButton("CloseButton", mode, kModeBox, mc, "championShipClose2");

  // ---- the reveals ----
  Panel three = panel("championShipRandomGamesModePanel", m.ui, kPanelDepth, kRandomBox, "YOUR THREE GAMES");
  mc->championShipRandomGamesModePanel = three.root;
  cs->randomGameList = slots(three.box, game::progression::kRandomGames, kRandomSlotStep, true);
  Panel five = panel("championShipSelectableGamesModePanel", m.ui, kPanelDepth, kSelectableBox, "YOUR FIVE GAMES");
  mc->championShipSelectableGamesModePanel = five.root;
  cs->selectableGameList = slots(five.box, game::progression::kSelectableGames, kSelectableSlotStep, false);
  // One notice serves both reveals: it sits above every panel.
  GameObject* starting =
      label("championShipStartingObj", m.ui, {0, -175}, "GET READY: THE FIRST GAME STARTS!", 34, 900, kGold, 4);
  starting->AddComponent<UIPanel>()->depth = kPanelDepth + 2;
  starting->SetActive(false);
  cs->championShipStartingObj = starting;

  // ---- the entry button and the pick-five controls on the tile screen ----
  onClickCall(mc->championShipModeButton.get(), mc, "championShipPanelOpen");
  onClickCall(mc->championShipMode_ResetGamesButton.get(), mc, "resetSelectableCsMode");
  onClickCall(mc->championShipMode_SelectableCancelButton.get(), mc, "cancelSelectableCsMode");
}

}  // namespace assets::competition
