// The settings panel (bots, vibration, sound effects, names), the first-start panels
// (language, birth date, privacy), rate-us, remove-ads, the quit prompt and the two gates.
#include <array>
#include <string>

#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/language_selection.h"
#include "game/menu/menu_controller.h"

namespace assets::menu {

using namespace eng;

namespace {


// A choice button whose sprite the menu paints white or green; the caption stays dark.
GameObject* choice(std::string name, GameObject* parent, Vector2 at, std::string_view caption, MenuController* mc,
                   std::string_view method) {
  // The button hands itself to the method as its argument, so several choices can share one
  // handler, which tells them apart by the object it receives.
  GameObject* b = selfButton(std::move(name), parent, at, {190, 56}, caption, Color::white(), mc, method);
  if (Transform* c = b->transform().Find("Caption")) c->gameObject().GetComponent<UILabel>()->color = kDarkInk;
  return b;
}
// The tick has no touch area of its own, so a tap on it goes to the button beneath. Centred at 80
// and 26 wide, it ends at 93, just inside the right edge of the 190-wide choice button (95).
GameObject* tick(std::string name, GameObject* parent) {
  return sprite(std::move(name), parent, {80, 18}, {26, 26}, kButtonGreen, "circle", 4);
}

// A number the player steps up and down, with the label the frame refreshes.
GameObject* stepper(MenuController* mc, GameObject* parent, float x, const char* caption, const char* field,
                    const char* up, const char* down) {
  // The caption's object name comes from its text, such as "MONTHCaption", while the value label
  // is named by the field argument.
  label(std::string(caption) + "Caption", parent, {x, 110}, caption, 24, 200, kGold, 3);
  // The buttons stand well clear of the widest value, a four-digit year.
  constexpr float kButtonsApart = 125;
  // The value label reaches 80 to each side of x, and the 56-wide buttons begin at 125 - 28 = 97,
  // which leaves 17 units between them. The "0" is only a starting text; the caller keeps the
  // returned label so that the menu can write the real value.
  GameObject* value = label(field, parent, {x, 20}, "0", 44, 160, kInk, 3);
  button(std::string(field) + "Increase", parent, {x + kButtonsApart, 20}, {56, 56}, "+", kButtonGreen, mc, up);
  button(std::string(field) + "Decrease", parent, {x - kButtonsApart, 20}, {56, 56}, "-", kButtonRed, mc, down);
  return value;
}

}  // namespace

// Needs m.mc and m.ui to be set. Each panel() call returns an inactive root, so building these
// panels shows nothing, and the roots go into the controller's fields so that it can switch them
// on later.
void buildMenuSettingsPanels(MenuScene& m) {
  MenuController* mc = m.mc;

  // ---- settings ----
  const Vector2 box{1100, 640};
  // Depth 12 puts the settings above the ordinary panels at 10 but below those at kTopPanelDepth,
  // so the language and privacy panels can be drawn over it.
  Panel settings = panel("SettingsPanel", m.ui, kPanelDepth + 2, box, "SETTINGS");
  mc->settingsPanel = settings.root;
  label("BotsCaption", settings.box, {-430, 200}, "BOTS", 26, 160, kGold, 3);
  static constexpr std::array<std::pair<const char*, const char*>, 3> kBots = {
      {{"easyText", "EASY"}, {"normalText", "NORMAL"}, {"hardText", "HARD"}}};
  // The index places the button as well as picking its name: x runs -220, 0, 220, which leaves 30
  // units between buttons 190 wide.
  for (size_t i = 0; i < kBots.size(); ++i) {
    GameObject* b = choice(kBots[i].first, settings.box, {-220.0f + 220.0f * static_cast<float>(i), 200},
                           kBots[i].second, mc, "changeBotModeStatus");
    // The tick's slot is the button's index: 0 is easy, 1 normal, 2 hard. Reordering kBots
    // therefore changes which mode each slot stands for.
    mc->botStatusTicks[i] = tick("botTick", b);
  }
  label("VibrationCaption", settings.box, {-430, 120}, "VIBRATION", 26, 160, kGold, 3);
  GameObject* on = choice("onText", settings.box, {-220, 120}, "ON", mc, "changeHapticModeStatus");
  GameObject* off = choice("offText", settings.box, {0, 120}, "OFF", mc, "changeHapticModeStatus");
  // ON comes first and OFF second. Both ticks have the same object name, so their place in this
  // list, or their parent button, is what tells them apart.
  mc->hapticStatusTicks = {tick("hapticTick", on), tick("hapticTick", off)};
  label("SoundCaption", settings.box, {-430, 40}, "SOUND", 26, 160, kGold, 3);
  // With an empty caption, button() creates no "Caption" child, and the sprite added below serves
  // as the button's face.
  GameObject* sound = button("effectToggleButton", settings.box, {-220, 40}, {190, 56}, "", Color::white(), mc,
                             "effectToggleFunction");
  sprite("effectsToggleSprite", sound, {0, 0}, {40, 40}, kButtonGreen, "circle", 4);
  button("LanguageButton", settings.box, {250, 40}, {220, 56}, "LANGUAGE", kButtonBlue, mc, "inFirstLanguageOpen");
  button("PrivacyButton", settings.box, {250, 120}, {220, 56}, "PRIVACY", kButtonGrey, mc, "clickPrivacyPolicyPage");
  label("NamesCaption", settings.box, {0, -30}, "NAMES", 26, 300, kGold, 3);
  static constexpr std::array<std::pair<const char*, const char*>, 7> kNames = {{{"Player1_Username", "PLAYER 1"},
                                                                                {"Player2_Username", "PLAYER 2"},
                                                                                {"Player3_Username", "PLAYER 3"},
                                                                                {"Player4_Username", "PLAYER 4"},
                                                                                {"Bot2_Username", "BOT 2"},
                                                                                {"Bot3_Username", "BOT 3"},
                                                                                {"Bot4_Username", "BOT 4"}}};
  // The first four entries are players and fill the left column; the rest are bots and fill the
  // right one. An entry moved across index 4 also changes column.
  for (size_t i = 0; i < kNames.size(); ++i) {
    bool bot = i >= 4;
    // Each column counts its rows from zero: index 3 lands at -85 - 165 = -250, and index 4 starts
    // again at -85 on the right. A step of 55 leaves 11 units between fields 44 high.
    float y = -85.0f - 55.0f * static_cast<float>(bot ? i - 4 : i);
    nameField(mc, settings.box, kNames[i].first, kNames[i].second, {bot ? 250.0f : -270.0f, y});
  }
  // The position is worked out from the size given here, so it has to be the size the panel was
  // built with. For 1100 x 640 the cross is centred at (510, 280).
  closeButton("CloseButton", settings, box, mc, "SettingsMenuOut");

  // ---- the first start: language, birth date, privacy ----
  const Vector2 small{760, 460};
  // The title over one row: the closed list and OK beside it. The opened list (rows of three,
  // each as wide as the popup) drops below that row, past the box, and leaves OK in view.
  constexpr Vector2 kLanguageBox{600, 240};
  Panel language = panel("inFirstLanguagePanel", m.ui, kTopPanelDepth, kLanguageBox, "LANGUAGE");
  mc->inFirstLanguagePanel = language.root;
  constexpr Vector2 kPopupSize{200, 56};
  GameObject* popup = sprite("LanguagePopup", language.box, {-100, -25}, kPopupSize, Color::white(), "button", 3);
  // sprite() only draws; without this touch area the popup could not be tapped.
  addTouchArea(popup, kPopupSize);
  GameObject* popupText = label("Text", popup, {0, 0}, "", 26, kPopupSize.x - 20, kDarkInk, 4);
  auto* list = popup->AddComponent<UIPopupList>();
  // The popup list writes to an existing label, so the text object is made first and its component
  // handed over here.
  list->label = popupText->GetComponent<UILabel>();
  list->columns = 3;
  list->itemHeight = 46;
  popup->AddComponent<game::menu::LanguageSelection>();
  button("OkButton", language.box, {150, -25}, {160, 64}, "OK", kButtonGreen, mc, "inFirstLanguageClose");

  // The three steppers far enough apart that each pair of buttons reads as its own.
  constexpr float kStepperStep = 370;
  // With steppers 370 apart, the month's plus button ends at -370 + 153 = -217 and the day's minus
  // button begins at -153, a gap of 64. The outermost buttons reach 523, inside the box's half
  // width of 560.
  Panel age = panel("selectAgeSetPanel", m.ui, kTopPanelDepth, {1120, 480}, "YOUR BIRTH DATE");
  mc->selectAgeSetPanel = age.root;
  mc->monthTextGameobject =
      stepper(mc, age.box, -kStepperStep, "MONTH", "monthText", "monthIncrease", "monthDecrease");
  mc->dayTextGameobject = stepper(mc, age.box, 0, "DAY", "dayText", "dayIncrease", "dayDecrease");
  mc->yearTextGameobject = stepper(mc, age.box, kStepperStep, "YEAR", "yearText", "yearIncrease", "yearDecrease");
  mc->AgeSettingsConfirmButton =
      button("AgeSettingsConfirmButton", age.box, {150, -160}, {240, 66}, "CONFIRM", kButtonGreen, mc, "selectAgeSetClose");
  // The wobble is attached switched off, so the button stays still until its tween is enabled.
  addWobble(mc->AgeSettingsConfirmButton.get(), 3);
  button("AgeBackButton", age.box, {-150, -160}, {200, 66}, "BACK", kButtonGrey, mc, "selectAgeBack");

  Panel privacy = panel("setPrivacyPolicyPanel", m.ui, kTopPanelDepth, {900, 480}, "PRIVACY");
  mc->setPrivacyPolicyPanel = privacy.root;
  label("Text", privacy.box, {0, 90}, "The game keeps your settings and progress on this device.", 22, 800);
  // This uses the same handler as the PRIVACY button in the settings, so a change to that method
  // affects both places.
  button("ReadPolicyButton", privacy.box, {0, 30}, {300, 54}, "READ THE POLICY", kButtonBlue, mc, "clickPrivacyPolicyPage");
  GameObject* box2 = sprite("privacyPolicyCheckbox", privacy.box, {-150, -50}, {54, 54}, Color::white(), "button", 3);
  // Only the box takes taps. The words beside it are a plain label with no touch area.
  addTouchArea(box2, {54, 54});
  GameObject* check = sprite("Check", box2, {0, 0}, {34, 34}, kButtonGreen, "circle", 4);
  auto* toggle = box2->AddComponent<UIToggle>();
  // The toggle shows its state through the check sprite, so the white box stays visible whether or
  // not it is ticked.
  toggle->activeSprite = check->GetComponent<UISprite>();
  label("CheckText", privacy.box, {40, -50}, "I ACCEPT THE POLICY", 24, 300, kInk, 3);
  // The field holds the box object, not the toggle, so code that wants the state has to get the
  // UIToggle component from it.
  mc->privacyPolicyCheckbox = box2;
  mc->privacyPolicyConfirmButton = button("privacyPolicyConfirmButton", privacy.box, {150, -160}, {240, 66}, "CONFIRM",
                                          kButtonGreen, mc, "setPrivacyPolicyPanelClose");
  addWobble(mc->privacyPolicyConfirmButton.get(), 3);
  button("PrivacyBackButton", privacy.box, {-150, -160}, {200, 66}, "BACK", kButtonGrey, mc, "selectPrivacyBack");

  // ---- rate-us and remove-ads ----
  Panel rate = panel("rateUsPanel", m.ui, kTopPanelDepth, small, "ENJOYING THE GAME?");
  // This panel has no closing cross, so the three buttons below are its only controls besides the
  // full-screen backdrop that takes stray touches.
  mc->rateUsPanel = rate.root;
  button("RateButton", rate.box, {0, 40}, {300, 64}, "RATE US", kButtonGreen, mc, "rateUsPanelRate");
  button("LaterButton", rate.box, {-170, -110}, {240, 60}, "LATER", kButtonGrey, mc, "rateUsPanelOutLater");
  button("NeverButton", rate.box, {170, -110}, {240, 60}, "NEVER", kButtonRed, mc, "rateUsPanelOutNever");

  Panel ads = panel("removeAdsPanel", m.ui, kTopPanelDepth, small, "REMOVE ADS");
  mc->removeAdsPanel = ads.root;
  // The price is plain text, and buyNoAds is given no amount. If the price changes, this sentence
  // has to be changed along with the code that charges it.
  label("Text", ads.box, {0, 60}, "No more ads, for good: 35000 gold.", 24, 660);
  button("BuyButton", ads.box, {0, -80}, {300, 70}, "BUY", kButtonGreen, mc, "buyNoAds");
  closeButton("CloseButton", ads, small, mc, "removeAdsPanelOut");

  // ---- quit prompt ----
  Panel quit = panel("quitPanel", m.ui, kQuitDepth, {700, 360}, "PRESS BACK AGAIN TO QUIT");
  mc->quitPanelObj = quit.root;
  // It fades as a group: a cancelled prompt stays active but transparent, and lets touches through.
  quit.root->GetComponent<UIPanel>()->setAlpha(1);
  // panel() leaves the UIPanel at alpha 0, so it is raised to 1 first and the group's alpha alone
  // then decides how visible the prompt is. The root is still inactive as well, so showing the
  // prompt takes both activation and a raised group alpha.
  quit.root->AddComponent<CanvasGroup>()->setAlpha(0);
  label("quittimercounter", quit.box, {0, 10}, "3", 72, 200, kGold, 4);
  button("QuitCancelButton", quit.box, {0, -110}, {240, 60}, "CANCEL", kButtonGrey, mc, "quitBackFunction");

  // ---- gates ----
  Panel gold = panel("clickInsuffGoldPanel", m.ui, kGateDepth, {700, 360}, "NOT ENOUGH GOLD");
  // The gates sit at depth 25, above the top panels at 20, so a refusal can appear over any of
  // them, yet below the quit prompt at 30.
  mc->clickInsuffGoldPanel = gold.root;
  label("Text", gold.box, {0, 20}, "Play matches to earn more gold.", 24, 600);
  button("OkButton", gold.box, {0, -110}, {200, 60}, "OK", kButtonGreen, mc, "inInsuffGoldPanelClose");
  Panel level = panel("clickInsuffLevelPanel", m.ui, kGateDepth, {700, 360}, "LEVEL TOO LOW");
  mc->clickInsuffLevelPanel = level.root;
  label("Text", level.box, {0, 50}, "You need", 24, 600);
  // The shadow is a separate label, 3 units right of and below the bright one and one depth behind
  // it. Both start with a sample level, and a new level has to be written to both or the old text
  // shows through.
  mc->LevelLevelAmounthShad = label("LevelLevelAmounthShad", level.box, {3, -13}, "LEVEL 8", 44, 400, Color{0, 0, 0, 0.6f}, 3);
  mc->LevelLevelAmounth = label("LevelLevelAmounth", level.box, {0, -10}, "LEVEL 8", 44, 400, kGold, 4);
  button("OkButton", level.box, {0, -120}, {200, 60}, "OK", kButtonGreen, mc, "inInsuffLevelPanelClose");
}

}  // namespace assets::menu
