// The panels on the way to a match: the player count with its figures, the per-player
// settings pages of Tanks, Sumos and Combat, their maps, and the two information panels.
#include <array>
#include <cmath>
#include <string>

#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/menu/match_settings.h"
#include "game/menu/menu_controller.h"

namespace assets::menu {

using namespace eng;

namespace {

// Goes into the caption of the buy button and nowhere else here. The press sends the page number,
// not the price, so changing this changes what the player reads and not what the buy method
// receives.
constexpr int kPageBuyPrice = 200;

// Keeps a slider's "Label" child showing its value in percent.
class SliderPercent : public Behaviour {
  // Found by name: the slider's change event calls "refresh" as a string, so the method has to
  // stay registered under exactly that name.
  ENG_COMPONENT(SliderPercent)
  static void registerMethods(MethodTable& m) { m.method("refresh", &SliderPercent::refresh); }
  // The component is added before the "Label" child exists, so the first caption is written here,
  // from the value the slider holds by then.
  void Start() override { refresh(); }
  // Looks up the slider and its label on each call and keeps no pointers; if either is missing,
  // nothing is written. The value is rounded to the nearest whole percent, so 0.254 reads "25%".
  void refresh() {
    auto* bar = GetComponent<UISlider>();
    Transform* t = transform().Find("Label");
    auto* l = t ? t->gameObject().GetComponent<UILabel>() : nullptr;
    if (bar && l) l->setText(std::to_string(std::lround(bar->value() * 100)) + "%");
  }
};

// The figure families as the panel draws them: a caption and the pawn's sprite.
struct FamilyLook {
  // Picks the slot in playerCountFigures that this row's figures go to.
  game::menu::FigureFamily family;
  // Also becomes part of the object name. Soccer and Basketball share "PLAYERS" and so both get
  // "Figures_PLAYERS"; tell them apart by their slot, not by name.
  const char* caption;
  const char* sprite;
};
using F = game::menu::FigureFamily;
// Rows may stand in any order, since the family field picks the slot. There must be one for every
// family, though: a row left out would be zero-filled, and its null caption would then be appended
// to a std::string.
constexpr std::array<FamilyLook, game::menu::kFigureFamilyCount> kFamilies = {{
    {F::Tank, "TANKS", "square"},         {F::Sumo, "SUMOS", "circle"},          {F::Combat, "FIGHTERS", "circle"},
    {F::PushCar, "CARS", "square"},       {F::Run, "RUNNERS", "circle"},         {F::Reflex, "ANGLERS", "circle"},
    {F::Racing, "RACERS", "square"},      {F::Soccer, "PLAYERS", "circle"},      {F::Steal, "THIEVES", "circle"},
    {F::Chicken, "FARMERS", "circle"},    {F::KnockOut, "BOXERS", "circle"},     {F::WarShips, "SHIPS", "arrowUp"},
    {F::MotoCross, "RIDERS", "square"},   {F::Basketball, "PLAYERS", "circle"},  {F::MonsterTrucks, "TRUCKS", "square"},
    {F::WreckedShip, "RESCUERS", "circle"},
}};

// Builds one player's slider inside that player's row, with its fill, thumb, three band captions
// and percent label.
GameObject* slider(MenuController* mc, GameObject* holder, const game::menu::SettingsPage& page) {
  GameObject* s = sprite(std::string(page.slider), holder, {20, 0}, {520, 24}, Color{0.1f, 0.1f, 0.15f, 1}, "button", 3);
  addTouchArea(s, {540, 50});
  GameObject* fill = sprite("Fill", s, {-260, 0}, {520, 24}, Color::FromBytes(90, 200, 255), "white", 4);
  auto* fs = fill->GetComponent<UISprite>();
  // The pivot on the left edge, with the sprite placed at -260 (half the 520 width), makes the
  // fill start at the bar's left end.
  fs->pivot = {0, 0.5f};
  fs->type = SpriteType::Filled;
  GameObject* thumb = sprite("Thumb", s, {0, 0}, {34, 44}, Color::white(), "button", 5);
  auto* bar = s->AddComponent<UISlider>();
  bar->foreground = fs;
  bar->thumb = &thumb->transform();
  // Set before any listener is attached, so building the menu does not report 0.5 to the save
  // method as if a player had moved the slider.
  bar->setValue(0.5f, false);
  // All the players' sliders on a page call the same save method; the slider object passed along
  // tells it which one moved.
  bar->onChange.add(Ref<Behaviour>(mc), std::string(page.saveName), Arg(s));
  bar->onChange.add(Ref<Behaviour>(s->AddComponent<SliderPercent>()), "refresh");
  const std::array<std::pair<const char*, float>, 3> bands = {{{"slowText", -200}, {"normalText", 0}, {"fastText", 200}}};
  // The comparison with a std::string checks the text rather than the pointer. Of the other two
  // bands, the one at x 0 is NORMAL and the remaining one FAST.
  for (auto [name, x] : bands) {
    GameObject* l = label(name, s, {x, 32}, name == std::string("slowText") ? "SLOW" : x == 0 ? "NORMAL" : "FAST", 20,
                          140, Color{0.627451f, 0.627451f, 0.627451f, 1}, 6);
    addWobble(l, 4);
  }
  // SliderPercent finds this child by the name "Label". It sits at 320, clear of the bar's right
  // end at 260, and its first text matches the starting value 0.5.
  label("Label", s, {320, 0}, "50%", 22, 90, kInk, 6);
  return s;
}

// Builds the panel of one game from its table row, which names the controller fields to fill. The
// pages lie on top of each other: player 1's slider is at the same place on each. The stored tabs,
// holders and locks are what tell the pages apart afterwards.
void settingsPanel(MenuScene& m, const game::menu::SettingsGame& game) {
  MenuController* mc = m.mc;
  const Vector2 box{1000, 620};
  std::string lower(game.stem);
  // Only the first letter changes, so a stem "Tank" gives "tankMatchSettingsPanel". The stem must
  // not be empty.
  lower[0] = static_cast<char>(std::tolower(lower[0]));
  std::string title(game.gameType);
  for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  Panel p = panel(lower + "MatchSettingsPanel", m.ui, kPanelDepth, box, title + " MATCH SETTINGS");
  mc->*game.panel = p.root;
  // Matched to the pages by position, so a game's pages must run in this order and number at most
  // four.
  static constexpr std::array<const char*, 4> kTabCaptions = {"SPEED", "TURN", "SIZE", "RELOAD"};
  // Centres the row of tabs, which stand 220 apart: four tabs start at -330 and end at 330.
  float tabX0 = -110.0f * static_cast<float>(game.pages.size() - 1);
  ObjList locks;
  for (size_t k = 0; k < game.pages.size(); ++k) {
    const game::menu::SettingsPage& page = game.pages[k];
    std::string n = std::to_string(k + 1);
    // The menu shows the tabs at 2.75, the chosen one at 3.
    std::string quantity(page.quantity == "ReloadTime" ? "Reload" : page.quantity);
    GameObject* tab = scaledButton("set" + std::string(game.stem) + quantity + "Button", p.box,
                                   {tabX0 + 220.0f * static_cast<float>(k), 190}, {190, 56}, 2.75f, kTabCaptions[k],
                                   kButtonBlue, mc, "Update" + std::string(game.stem) + "MatchSettings", Arg(n));
    addWobble(tab);
    mc->*page.tab = tab;
    for (int player = 1; player <= kSeatCount; ++player) {
      // The rows go down by 80 per player: 95, 15, -65, -145.
      GameObject* holder = uiNode(game::menu::holderName(game, page, player), p.box,
                                  {0, 95.0f - 80.0f * static_cast<float>(player - 1)});
      label("Player", holder, {-380, 0}, "P" + std::to_string(player), 26, 60, kPlayerColors[player - 1], 3);
      slider(mc, holder, page);
      mc->*page.holders[static_cast<size_t>(player - 1)] = holder;
    }
    // Spans y 140 to -190, which covers the four slider rows but leaves the tabs at 190 free, so a
    // locked page can still be left. Depth 8 puts it over the slider parts, which reach 6. The
    // first page gets a lock too.
    GameObject* lock = sprite(lower + "SettingsLock" + n, p.box, {0, -25}, {900, 330}, Color{0.05f, 0.05f, 0.1f, 0.92f},
                              "panel", 8);
    addTouchArea(lock, {900, 330});
    label("LockedText", lock, {0, 60}, "LOCKED", 36, 400, kGold, 9);
    button("BuyButton", lock, {0, -40}, {280, 64}, "BUY FOR " + std::to_string(kPageBuyPrice), kButtonGreen, mc,
           "buy" + std::string(game.stem) + "GameSettings", Arg(n), 9);
    locks.push_back(lock);
  }
  // In page order, so entry 0 is the lock of page "1".
  mc->*game.lockObjects = locks;
  if (game.id == game::menu::SettingsGameId::Tanks)
    button("ResetButton", p.box, {-380, -255}, {180, 54}, "RESET", kButtonGrey, mc, "resetTankGameSettings");
  button("InfoButton", p.box, {380, -255}, {60, 54}, "?", kButtonBlue, mc, "infoMatchSettingsPanelOpen");
  closeButton("CloseButton", p, box, mc, std::string(game.stem) + "MatchSettingsPanelClose");
}

// What differs between the two map panels: object names, the controller methods called by name,
// and the controller fields that receive the result.
struct MapPanelSpec {
  const char* panelName;
  const char* stem;      // "tank": buttons "tankMap1", locks "tankMapLock2"
  const char* select;    // SelectTankMap
  const char* buy;       // buyTankGameMaps
  const char* close;     // tankMapPanelClose
  ObjRef MenuController::*panel;
  ObjList MenuController::*buttons;
  ObjList MenuController::*locks;
};
const std::array<MapPanelSpec, 2> kMapPanels = {{
    {"tankMapSelectPanel", "tank", "SelectTankMap", "buyTankGameMaps", "tankMapPanelClose",
     &MenuController::tankMapSelectPanel, &MenuController::tankMapButtons, &MenuController::tankMapLockButtons},
    {"combatMapSelectPanel", "combat", "SelectCombatMap", "buyCombatGameMaps", "combatMapPanelClose",
     &MenuController::combatMapSelectPanel, &MenuController::combatMapButtons, &MenuController::combatMapLockButtons},
}};

// Lays out six maps in three columns and two rows. It sits one depth above the settings panels.
void mapPanel(MenuScene& m, const MapPanelSpec& spec) {
  MenuController* mc = m.mc;
  const Vector2 box{1000, 600};
  Panel p = panel(spec.panelName, m.ui, kPanelDepth + 1, box, "CHOOSE A MAP");
  mc->*spec.panel = p.root;
  ObjList buttons, locks;
  // The tint is computed from the map number: map 6 gets red 210 and blue 80. An eighth map would
  // push red to 260, past a byte.
  for (int map = 1; map <= 6; ++map) {
    // Integer division gives the row and the remainder the column: map 5 lands in column 1, row 1,
    // at (0, -105).
    Vector2 at{-305.0f + 305.0f * static_cast<float>((map - 1) % 3), 95.0f - 200.0f * static_cast<float>((map - 1) / 3)};
    std::string n = std::to_string(map);
    // The menu shows the maps at 3, the chosen one at 3.18.
    GameObject* b = scaledButton(std::string(spec.stem) + "Map" + n, p.box, at, {285, 165}, 3.0f, "MAP " + n,
                                 Color::FromBytes(60 + 25 * map, 120, 200 - 20 * map), mc, spec.select, Arg(n));
    addWobble(b, 4);
    GameObject* mark = sprite("selectedSprite", b, {0, 0}, {16, 16}, kGold, "circle", 4);
    // The first vector is the place on the button, the second an offset that parks the mark far
    // out of view. It stays active, so no map looks chosen at first.
    mark->transform().setLocalPosition(Vector3{42.3f, -20, -58} + Vector3{5000, 5000, 5000});
    buttons.push_back(b);
    // Map 1 has no lock, so the lock list is one shorter than the button list and shifted:
    // locks[0] belongs to map 2.
    if (map == 1) continue;
    // Read once, while the panel is built, and from the same list for both games. A map beyond the
    // end of the list shows a price of 0.
    int price = static_cast<size_t>(map - 1) < mc->tankMapGoldList.size() ? mc->tankMapGoldList[map - 1] : 0;
    GameObject* lock = button(std::string(spec.stem) + "MapLock" + n, p.box, at, {285, 165},
                              "BUY " + std::to_string(price), Color{0.05f, 0.05f, 0.1f, 0.9f}, mc, spec.buy, Arg(n), 6);
    locks.push_back(lock);
  }
  mc->*spec.buttons = buttons;
  mc->*spec.locks = locks;
  closeButton("CloseButton", p, box, mc, spec.close);
}

}  // namespace

// Run once per controller: the count buttons and figure sets are appended to, so a second run
// would double them. The controller's map prices and the scene's topGoldCoin must be set
// beforehand, as both are read here.
void buildMenuMatchPanels(MenuScene& m) {
  MenuController* mc = m.mc;

  // ---- the player count ----
  const Vector2 box{1000, 560};
  Panel count = panel("PlayerCountPanel", m.ui, kPanelDepth, box, "HOW MANY PLAYERS?");
  mc->PlayerCountPanel = count.root;
  for (int n = 1; n <= kSeatCount; ++n) {
    // The menu shows the counts at 3, the chosen one at 3.35.
    GameObject* b = scaledButton("selectPlayer_" + std::to_string(n), count.box,
                                 {-330.0f + 220.0f * static_cast<float>(n - 1), 110}, {170, 120}, 3.0f,
                                 std::to_string(n), kPlayerColors[n - 1], mc, "SelectPlayerCount", Arg(std::to_string(n)));
    addWobble(b);
    mc->PlayerCountButtons.push_back(b);
  }
  mc->selectPlayer_1Button = mc->PlayerCountButtons[0];
  // Sized in the button's own units: at the button's scale of 3, 57 by 40 becomes 171 by 120 and
  // covers it.
  GameObject* coming = sprite("selectPlayer_1Coming", mc->PlayerCountButtons[0].get(), {0, 0}, {57, 40},
                              Color{0, 0, 0, 0.6f}, "button", 5);
  coming->SetActive(false);
  mc->selectPlayer_1Coming = coming;
  for (size_t f = 0; f < kFamilies.size(); ++f) {
    ObjList& set = mc->playerCountFigures[static_cast<size_t>(kFamilies[f].family)];
    GameObject* caption = label(std::string("Figures_") + kFamilies[f].caption, count.box, {0, -20}, kFamilies[f].caption,
                                24, 300, kInk, 3);
    // The caption goes in first, so entry 0 is the caption and entry n the figure of seat n. The
    // figures are its children and stay active themselves; switching the caption shows or hides
    // the whole family.
    set.push_back(caption);
    for (size_t i = 0; i < kPlayerColors.size(); ++i)
      set.push_back(sprite("Figure", caption, {-330.0f + 220.0f * static_cast<float>(i), -55}, {64, 64},
                           kPlayerColors[i], kFamilies[f].sprite, 3));
    caption->SetActive(false);
  }
  // The bot difficulty in short: set 2 of the markers, and the solo hint (9 and 10).
  GameObject* bots = button("botDifficultyButton", count.box, {-300, -190}, {200, 54}, "BOTS", kButtonGrey, mc,
                            "botDiffucultyText_C_1");
  for (int i = 0; i < 3; ++i) {
    static constexpr std::array<const char*, 3> kLevels = {"EASY", "NORMAL", "HARD"};
    // The three captions share one spot beside the button, so they are readable only one at a
    // time. They fill slots 3 to 5: easy, normal, hard.
    GameObject* tick = label(std::string("botTick_") + kLevels[static_cast<size_t>(i)], bots, {170, 0}, kLevels[static_cast<size_t>(i)], 24, 140, kGold, 4);
    mc->botStatusTicks[static_cast<size_t>(3 + i)] = tick;
  }
  mc->botStatusTicks[9] = label("botSoloHint", count.box, {150, -175}, "ONE PLAYER: BOTS TAKE", 20, 380, kInk, 3);
  mc->botStatusTicks[10] = label("botSoloHint2", count.box, {150, -205}, "THE OTHER SEATS", 20, 380, kInk, 3);
  for (size_t i : {size_t{9}, size_t{10}}) mc->botStatusTicks[i]->SetActive(false);  // the shop shows them
  GameObject* goldHolder = uiNode("PlayerCountGold", count.box, {-360, 225});
  GameObject* coin = goldCounter(goldHolder, 3);
  // Replaces the whole list, with this panel's coin first and the top bar's second.
  mc->goldTextObjects = {coin, m.topGoldCoin};
  closeButton("CloseButton", count, box, mc, "PlayerCountPanelClose");

  // ---- per-player settings and maps ----
  for (const game::menu::SettingsGame& g : game::menu::settingsGames()) settingsPanel(m, g);
  for (const MapPanelSpec& spec : kMapPanels) mapPanel(m, spec);

  // ---- information panels ----
  Panel infoSettings = panel("infoMatchSettingsPanel", m.ui, kTopPanelDepth, {760, 380}, "MATCH SETTINGS");
  label("Text", infoSettings.box, {0, 0}, "Each player gets a speed, a turn rate, a size and a reload time.", 22, 660);
  label("Text2", infoSettings.box, {0, -40}, "Buy a page once to use it in every match.", 22, 660);
  // The size is passed separately from the panel, so it has to change together with the one given
  // to panel().
  closeButton("CloseButton", infoSettings, {760, 380}, mc, "infoMatchSettingsPanelClose");
  // The "?" of a settings panel opens this one, hence the top depth: it has to lie over the panel
  // it was opened from.
  mc->infoMatchSettingsPanel = infoSettings.root;
  Panel infoGame = panel("infoAboutGamePanel", m.ui, kTopPanelDepth, {760, 380}, "HOW TO PLAY");
  label("Text", infoGame.box, {0, 0}, "One button or one joystick per player.", 22, 660);
  label("Text2", infoGame.box, {0, -40}, "With one player, bots take the other seats.", 22, 660);
  closeButton("CloseButton", infoGame, {760, 380}, mc, "infoAboutGamePanelClose");
  mc->infoAboutGamePanel = infoGame.root;
}

}  // namespace assets::menu
