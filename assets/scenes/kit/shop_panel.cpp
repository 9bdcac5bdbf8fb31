// The shop's pages and dummies in the menu scene. The pages fill the screen: a coloured column
// on the left with the page title, the four type buttons and the open slot's name input; the
// dummy's view on the right with its arrows, counter, level badge and BUY button; the slot
// tabs and the start button along the bottom. The dummy's camera draws over the page.
#include "assets/scenes/kit/shop_panel.h"

#include <array>
#include <string>
#include <vector>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_fitting.h"
#include "game/menu/menu_controller.h"
#include "game/shop/customization.h"
#include "game/shop/hat_shop.h"

namespace assets {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using game::menu::MenuController;
using game::shop::ObjRef;
using game::shop::ShopPage;
namespace cos = game::cosmetics;
namespace shop = game::shop;
namespace w = assets::menu;

// ---- editor values ----
constexpr int kPageDepth = 15;  // over the menu's screens and panels, under its gates
constexpr int kShopLayer = 9;   // the dummies, seen only by their own cameras
constexpr Vector3 kStagePosition{0, -500, 0};
constexpr float kSecondModelScale = 0.5f;
// The camera looks along -z, so the second model at -x stands right of the shop model.
constexpr Vector3 kShopModelAt{0, 0, 0};
constexpr Vector3 kSecondModelAt{-0.9f, 0, 0.5f};
constexpr Vector3 kCameraAt{-0.15f, 0.72f, 4.2f};
constexpr Vector3 kCameraLooksAt{-0.15f, 0.58f, 0};
constexpr float kCameraFov = 26;
// The dummy's view: the screen right of the left column and above the bottom bar.
constexpr float kColumnRight = -260, kBarTop = -200;
constexpr eng::Rect kViewRect{(kColumnRight + 640) / 1280, (kBarTop + 360) / 720, (640 - kColumnRight) / 1280,
                              (360 - kBarTop) / 720};
constexpr float kViewCentreX = (kColumnRight + 640) / 2;
constexpr Vector2 kTabSize{120, 90};
constexpr float kFrameScale = 3;  // the frames' resting scale; the open tab's grows

// Prices and level needs: item 0 is free and open; later items cost more and need more.
constexpr int jerseyPrice(int i) { return i == 0 ? 0 : 100 + 20 * (i - 1); }
constexpr int jerseyLevel(int i) { return 1 + i / 4; }
constexpr int hatPrice(int k) { return k == 0 ? 0 : 150 + 50 * (k - 1); }
constexpr int hatLevel(int k) { return 1 + k / 3; }

// ---- colours ----
constexpr Color kBackdrop = Color::FromBytes(22, 28, 48);
constexpr Color kBar = Color::FromBytes(14, 18, 32);
constexpr Color kFrame = Color::FromBytes(255, 255, 255, 200);
constexpr std::array<Color, 4> kSlotColors = {Color::FromBytes(40, 110, 230), Color::FromBytes(225, 55, 45),
                                              Color::FromBytes(50, 170, 70), Color::FromBytes(235, 190, 30)};
constexpr std::array<Color, 4> kColumnColors = {Color::FromBytes(30, 70, 150), Color::FromBytes(140, 40, 40),
                                                Color::FromBytes(35, 110, 50), Color::FromBytes(150, 120, 20)};
constexpr Color kBadgeRed = Color::FromBytes(255, 0, 0);

constexpr std::array<const char*, 4> kTypeCaptions = {"JERSEYS", "HATS", "CLASSIC", "RETRO"};
constexpr std::array<const char*, 4> kTypeOpeners = {"spcToCustNumExecute_1", "spcToCustNumExecute_2",
                                                     "spcToCustNumExecute_3", "spcToCustNumExecute_4"};
constexpr std::array<const char*, 4> kTabCaptions = {"P1", "P2", "P3", "P4"};
// The name fields carry the names of the settings' fields, so the menu saves and shows both.
constexpr std::array<const char*, 4> kPlayerNames = {"Player1_Username", "Player2_Username", "Player3_Username",
                                                     "Player4_Username"};
constexpr std::array<const char*, 4> kPlayerCaptions = {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"};
constexpr std::array<const char*, 3> kBotNames = {"Bot2_Username", "Bot3_Username", "Bot4_Username"};
constexpr std::array<const char*, 3> kBotCaptions = {"BOT 2", "BOT 3", "BOT 4"};

std::string word(int slot) { return std::string(shopSlotName(static_cast<ShopSlot>(slot))); }

void setLayer(GameObject& g, int layer) {
  g.layer = layer;
  for (eng::Transform* child : g.transform().children()) setLayer(child->gameObject(), layer);
}

// A click calls the component's method by name.
void onClick(GameObject* button, eng::Behaviour* target, const std::string& method) {
  if (target) button->GetComponent<eng::UIButton>()->onClick.add(eng::Ref<eng::Behaviour>(target), method);
}

eng::UILabel* labelOn(GameObject* g) { return g->GetComponent<eng::UILabel>(); }

// ---- the dummies: the same four characters serve both pages ----
struct Dummy {
  GameObject* preview = nullptr;  // dummy<slot>
  GameObject* shopModel = nullptr;
  GameObject* secondModel = nullptr;
  std::vector<ObjRef> hatPreview, hatCommitted;
  eng::Camera* camera = nullptr;  // frames the dummy over its page
};

// The dummies stand on their page: dialogs opened over the page (gold, level) cover them.
void underDialogs(std::array<Dummy, 4>& dummies, int pageDepth) {
  for (Dummy& d : dummies)
    if (d.camera) d.camera->uiOverFromDepth = pageDepth + 1;
}

GameObject* model(GameObject* holder, int slot, float scale, const std::string& name, Vector3 at) {
  GameObject* character = buildCharacter(&holder->transform(), slot + 1, scale);
  character->name = name;
  character->transform().setLocalPosition(at);
  if (eng::Transform* body = character->transform().Find(cos::kBody)) body->gameObject().name = "Base_mesh";
  return character;
}

eng::Transform& neckOf(GameObject* character) {
  // The rig's neck path starts at the character's holder.
  std::string_view path = cos::kNeckPath.substr(cos::kCharacter.size() + 1);
  return *character->transform().Find(path);
}

// Without hat templates (a scene with the jersey page alone) the dummies wear no hats.
Dummy buildDummy(GameObject* stage, int slot, const cos::HatTemplates* hats) {
  Dummy d;
  d.preview = GameObject::Create("dummy" + word(slot), &stage->transform());
  d.shopModel = model(d.preview, slot, 1.0f, "dummy" + word(slot) + "_", kShopModelAt);
  d.secondModel = model(d.preview, slot, kSecondModelScale, "dummy" + word(slot) + "_2", kSecondModelAt);

  // Hat k of the preview set sits on the shop model, its twin of the committed set on the
  // second model; hat 0 is no hat.
  eng::Transform& previewNeck = neckOf(d.shopModel);
  eng::Transform& committedNeck = neckOf(d.secondModel);
  d.hatPreview.push_back(GameObject::Create("Hat_0", &previewNeck));
  d.hatCommitted.push_back(GameObject::Create("Hat_0", &committedNeck));
  for (int k = cos::kFirstHat; hats && k <= cos::kLastHat; ++k) {
    if (!cos::fitHat(k, *hats, previewNeck, committedNeck, "shop dummy")) continue;
    d.hatPreview.push_back(&previewNeck.children().back()->gameObject());
    d.hatCommitted.push_back(&committedNeck.children().back()->gameObject());
  }
  for (auto* set : {&d.hatPreview, &d.hatCommitted})
    for (ObjRef& hat : *set) hat->SetActive(false);

  GameObject* cam = GameObject::Create("ShopCamera", &d.preview->transform());
  cam->transform().setLocalPosition(kCameraAt);
  cam->transform().LookAt(kStagePosition + kCameraLooksAt);
  auto* c = cam->AddComponent<eng::Camera>();
  c->fieldOfView = kCameraFov;
  c->nearClipPlane = 0.1f;
  c->farClipPlane = 20;
  c->rect = kViewRect;
  c->depth = 10;
  c->clearFlags = eng::CameraClearFlags::Depth;
  c->cullingMask = 1 << kShopLayer;
  c->drawOverUI = true;
  d.camera = c;

  setLayer(*d.preview, kShopLayer);
  d.preview->SetActive(false);
  return d;
}

// ---- one page ----
// What a page's controls call: in the hub the menu (type buttons, name fields, its gold
// counters, start and close); elsewhere the given targets, and a page without those.
struct PageHooks {
  MenuController* mc = nullptr;
  eng::Behaviour* start = nullptr;
  const char* startMethod = nullptr;
  eng::Behaviour* close = nullptr;
  const char* closeMethod = nullptr;
  int depth = kPageDepth;
};

struct Page {
  GameObject* root = nullptr;  // customizeMainPanelObj
  GameObject* column = nullptr;  // the left column, under its title
  eng::UISprite* background = nullptr;
  std::array<GameObject*, 4> buy{}, arrows{}, tabs{}, frames{}, names{};
  std::array<eng::UILabel*, 4> price{}, counter{};
  std::array<GameObject*, 3> bots{};
  GameObject* start = nullptr;
  eng::UILabel* badge = nullptr;
  std::array<GameObject*, 4> captions{};  // normal, championship, tournament, done
  GameObject* goldLabel = nullptr;
};

// The caption sits beside the button, not under it, so the button's scale leaves it sharp.
GameObject* typeButton(std::string_view name, GameObject* parent, Vector2 pos, int type, MenuController* mc) {
  GameObject* b = w::uiNode(std::string(name), parent, pos);
  constexpr Vector2 kSize{80, 22};
  w::addTouchArea(b, kSize);
  auto* button = b->AddComponent<eng::UIButton>();
  // The shop paints it green or grey; hovered and pressed darken that, under a white caption.
  button->shadesItsColour = true;
  button->hover = {0.85f, 0.85f, 0.85f, 1};
  button->pressed = {0.7f, 0.7f, 0.7f, 1};
  GameObject* sprite = w::sprite("Sprite", b, {0, 0}, kSize, Color::white(), "button", 2);
  w::addWobble(sprite, 3);
  button->tweenTarget = sprite;
  if (mc) button->onClick.add(eng::Ref<eng::Behaviour>(mc), kTypeOpeners[static_cast<size_t>(type)]);
  // The shade under the caption keeps it readable on the grey, green or white the shop paints.
  GameObject* caption =
      w::label(std::string(name) + "Caption", parent, pos, kTypeCaptions[static_cast<size_t>(type)], 32, 300, w::kInk, 4);
  w::label(std::string(name) + "CaptionShad", caption, {2, -2}, kTypeCaptions[static_cast<size_t>(type)], 32, 300,
           Color{0, 0, 0, 0.6f}, 3);
  return b;
}

// The menu's name field, its caption above the bar to fit the column.
GameObject* nameInput(const char* name, const char* caption, GameObject* column, MenuController* mc) {
  GameObject* holder = w::nameField(mc, column, name, caption, {-60, -265});
  if (eng::Transform* c = holder->transform().Find("Caption")) c->setLocalPosition({60, 45, 0});
  holder->SetActive(false);
  return holder;
}

Page buildPage(const std::string& name, const char* title, ShopPage& owner, GameObject& uiRoot, const PageHooks& hooks) {
  MenuController* mc = hooks.mc;
  Page p;
  p.root = w::uiNode(name, &uiRoot);
  auto* panel = p.root->AddComponent<eng::UIPanel>();
  panel->depth = hooks.depth;
  panel->setAlpha(0);
  GameObject* backdrop = w::sprite("Backdrop", p.root, {0, 0}, {eng::UIRoot::width, eng::UIRoot::height}, kBackdrop,
                                   "white", 0);
  w::addTouchArea(backdrop, {eng::UIRoot::width, eng::UIRoot::height});

  // ---- the left column ----
  const float columnX = (-640 + kColumnRight) / 2;
  GameObject* column =
      w::sprite("BackgroundBlue", p.root, {columnX, 0}, {kColumnRight + 640 - 16, 704}, kColumnColors[0], "panel", 1);
  p.background = column->GetComponent<eng::UISprite>();
  p.column = column;
  w::label("Title", column, {0, 300}, title, 44, 340, w::kGold, 3);
  if (mc) {
    for (int t = 0; t < 4; ++t)
      typeButton(owner.rules().typeButtons[static_cast<size_t>(t)], column, {0, 180.0f - 100 * t}, t, mc);
    for (size_t s = 0; s < 4; ++s) p.names[s] = nameInput(kPlayerNames[s], kPlayerCaptions[s], column, mc);
    for (size_t b = 0; b < 3; ++b) p.bots[b] = nameInput(kBotNames[b], kBotCaptions[b], column, mc);
  }

  // ---- the dummy's view, with the purse the menu refreshes ----
  GameObject* purse = w::uiNode("ShopGold", p.root, {kColumnRight + 140, 325});
  GameObject* coin = w::goldCounter(purse, 4);
  if (mc) mc->goldTextObjects.emplace_back(coin);
  if (eng::Transform* gold = purse->transform().Find("goldLabel")) p.goldLabel = &gold->gameObject();
  p.badge = labelOn(w::label("levelLockObj", p.root, {kViewCentreX, 285}, "LEVEL 1", 30, 300, kBadgeRed, 4));
  p.badge->gameObject().SetActive(false);
  for (int s = 0; s < 4; ++s) {
    std::string slot = word(s);
    GameObject* counter = w::label(slot + "_Counterform", p.root, {kViewCentreX, 330}, "1 / 40", 32, 240, w::kInk, 4);
    p.counter[s] = labelOn(counter);
    counter->SetActive(false);

    p.arrows[s] = w::uiNode(slot + "ChangeArrows", p.root, {kViewCentreX, 60});
    GameObject* left = w::button("Left", p.arrows[s], {-390, 0}, {90, 130}, "<", w::kButtonBlue, nullptr, {});
    GameObject* right = w::button("Right", p.arrows[s], {390, 0}, {90, 130}, ">", w::kButtonBlue, nullptr, {});
    onClick(left, &owner, slot + "Left");
    onClick(right, &owner, slot + "Right");
    p.arrows[s]->SetActive(false);

    p.buy[s] = w::button("BUYCURRENTFORM" + slot, p.root, {kViewCentreX, -145}, {260, 84}, "", w::kButtonOrange,
                         nullptr, {});
    onClick(p.buy[s], &owner, "BuyForm" + slot);
    w::label("Buy", p.buy[s], {-60, 0}, "BUY", 30, 110, w::kInk, 3);
    w::sprite("Coin", p.buy[s], {20, 0}, {34, 34}, Color::white(), "gold1", 3);
    p.price[s] = labelOn(w::label("priceBUYCURRENTFORM" + slot, p.buy[s], {80, 0}, "0", 30, 100, w::kGold, 3));
    p.buy[s]->SetActive(false);
  }

  // ---- the bottom bar: tabs in their player frames, the start button ----
  w::sprite("BottomBar", p.root, {kViewCentreX, (-360 + kBarTop) / 2}, {640 - kColumnRight, 360 + kBarTop}, kBar,
            "white", 0);
  for (int s = 0; s < 4; ++s) {
    const Vector2 at{-170.0f + 160 * s, -280};
    // The frame behind a player's tab: the tab's shape and size at its resting scale, so it
    // shows round the open tab only, when the page enlarges that one.
    p.frames[s] = w::sprite("playerLocalCustObj" + std::to_string(s + 1), p.root, at, kTabSize / kFrameScale, kFrame,
                            "button", 1);
    p.frames[s]->transform().setLocalScale(Vector3::one() * kFrameScale);
    p.tabs[s] = w::button(word(s) + "Tab", p.root, at, kTabSize, kTabCaptions[static_cast<size_t>(s)],
                          kSlotColors[static_cast<size_t>(s)], nullptr, {});
    p.tabs[s]->GetComponent<eng::UISprite>()->depth = 2;
    onClick(p.tabs[s], &owner, word(s));
    p.tabs[s]->SetActive(false);
  }
  if (hooks.start) {
    p.start = w::button("_1playerStartButton", p.root, {525, -280}, {190, 104}, "", w::kButtonGreen, hooks.start,
                        hooks.startMethod);
    constexpr std::array<const char*, 4> kCaptionNames = {"startNormalLabel", "startChampionshipLabel",
                                                          "startTournamentLabel", "custLabel_DoneCust"};
    constexpr std::array<const char*, 4> kCaptionTexts = {"START", "CHAMPION", "TOURNEY", "DONE"};
    for (size_t c = 0; c < 4; ++c) {
      p.captions[c] = w::label(kCaptionNames[c], p.start, {0, 0}, kCaptionTexts[c], 30, 180, w::kInk, 3);
      p.captions[c]->SetActive(c == 0);
    }
  }
  w::closeButton("ShopClose", {p.root, backdrop}, {eng::UIRoot::width, eng::UIRoot::height}, hooks.close,
                 hooks.closeMethod);
  p.root->SetActive(false);
  return p;
}

// Every field a page's objects fill, the same on each page component that shows them.
void assignPage(ShopPage& shop, const Page& p, const std::array<Dummy, 4>& dummies) {
  for (int s = 0; s < 4; ++s) {
    shop::SlotControls c = shop.slotControls(s);
    c.buyButton = p.buy[s];
    c.priceLabel = p.price[s];
    c.counter = p.counter[s];
    c.arrows = p.arrows[s];
    c.tab = p.tabs[s];
    c.preview = dummies[s].preview;
    shop.playerLocalCustObjs.emplace_back(p.frames[s]);
    if (p.names[s]) shop.playerNamesInputObj.emplace_back(p.names[s]);
  }
  for (GameObject* bot : p.bots)
    if (bot) shop.playerBotNamesInputObj.emplace_back(bot);
  shop.customizeMainPanelObj = p.root;
  shop.BackgroundBlue = p.background;
  shop.custBgColors.assign(kColumnColors.begin(), kColumnColors.end());
  shop._1playerStartButton = p.start;
  shop.levelLockObj = p.badge;
  shop.startNormalLabel = p.captions[0];
  shop.startChampionshipLabel = p.captions[1];
  shop.startTournamentLabel = p.captions[2];
  shop.custLabel_DoneCust = p.captions[3];
  shop.easeCurveIn = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  shop.easeCurveOut = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

template <class Price, class Level>
void priceItems(ShopPage& shop, int count, Price price, Level level) {
  for (int i = 0; i < count; ++i) {
    shop.formaFiyatListesiGoldint.push_back(price(i));
    shop.formaFiyatListesiGold.push_back(std::to_string(price(i)));
    shop.levelLockList.push_back(level(i));
  }
}

// The first start shows these tables as they are: item 0 open, every other locked.
std::vector<bool> firstRunLocks(int count) {
  std::vector<bool> locks(static_cast<size_t>(count), true);
  locks[0] = false;
  return locks;
}

void fillJerseys(shop::Customization& jerseys, const std::array<Dummy, 4>& dummies) {
  setJerseyTextures(jerseys);
  priceItems(jerseys, shop::kJerseyCount, jerseyPrice, jerseyLevel);
  for (auto* locks : {&jerseys.formalarLockStatusBluePivot, &jerseys.formalarLockStatusBlueGuard,
                      &jerseys.formalarLockStatusRedPivot, &jerseys.formalarLockStatusRedGuard})
    *locks = firstRunLocks(shop::kJerseyCount);
  const std::array<ObjRef*, 4> shopModels = {&jerseys.dummybluepivot_, &jerseys.dummyblueguard_,
                                             &jerseys.dummyredpivot_, &jerseys.dummyredguard_};
  const std::array<ObjRef*, 4> secondModels = {&jerseys.dummybluepivot_2, &jerseys.dummyblueguard_2,
                                               &jerseys.dummyredpivot_2, &jerseys.dummyredguard_2};
  for (size_t s = 0; s < 4; ++s) {
    *shopModels[s] = dummies[s].shopModel;
    *secondModels[s] = dummies[s].secondModel;
  }
}

// The hat page's sets, cut to `count` hats for the 13-hat pages.
void fillHats(shop::HatShopPage& hats, const std::array<Dummy, 4>& dummies, int count) {
  const std::array<std::vector<ObjRef>*, 4> previews = {&hats.Blue_formalar, &hats.Red_formalar, &hats.Green_formalar,
                                                        &hats.Yellow_formalar};
  const std::array<std::vector<ObjRef>*, 4> committed = {&hats.Blue_formalar_1, &hats.Red_formalar_1,
                                                         &hats.Green_formalar_1, &hats.Yellow_formalar_1};
  for (size_t s = 0; s < 4; ++s) {
    previews[s]->assign(dummies[s].hatPreview.begin(), dummies[s].hatPreview.begin() + count);
    committed[s]->assign(dummies[s].hatCommitted.begin(), dummies[s].hatCommitted.begin() + count);
  }
  for (auto* locks : {&hats.sapkalarLockStatusBluePivot, &hats.sapkalarLockStatusBlueGuard,
                      &hats.sapkalarLockStatusRedPivot, &hats.sapkalarLockStatusRedGuard})
    *locks = firstRunLocks(count);
  priceItems(hats, count, hatPrice, hatLevel);
}

}  // namespace

namespace {
GameObject* shopStage() {
  GameObject* stage = GameObject::Create("ShopStage");
  stage->transform().setPosition(kStagePosition);
  return stage;
}
}  // namespace

void buildShopPanel(GameObject& menuObject, GameObject& uiRoot) {
  auto* mc = menuObject.GetComponent<MenuController>();
  if (!mc) eng::Log::error("shop panel: \"" + menuObject.name + "\" carries no MenuController; the pages stay unbound");
  auto* jerseys = menuObject.AddComponent<shop::Customization>();
  auto* hats = menuObject.AddComponent<shop::Customization_2>();
  std::array<shop::HatShopPage*, 2> olderHats = {menuObject.AddComponent<shop::Customization_3>(),
                                                 menuObject.AddComponent<shop::Customization_4>()};

  GameObject* stage = shopStage();
  GameObject* shelf = buildHatTemplates(&stage->transform(), 1.0f);
  cos::HatTemplates templates;
  for (eng::Transform* t : shelf->transform().children()) templates.emplace_back(&t->gameObject());
  std::array<Dummy, 4> dummies;
  for (int s = 0; s < 4; ++s) dummies[static_cast<size_t>(s)] = buildDummy(stage, s, &templates);
  shelf->SetActive(false);

  PageHooks hooks{mc, mc, "startGameFULL2", mc, "closeOpenShopPage"};
  underDialogs(dummies, hooks.depth);
  Page jerseyPage = buildPage("ShopJerseyPage", "JERSEYS", *jerseys, uiRoot, hooks);
  assignPage(*jerseys, jerseyPage, dummies);
  fillJerseys(*jerseys, dummies);

  hooks.startMethod = "startGameFULL3";
  Page hatPage = buildPage("ShopHatPage", "HATS", *hats, uiRoot, hooks);
  assignPage(*hats, hatPage, dummies);
  fillHats(*hats, dummies, shop::kHatCount);
  for (shop::HatShopPage* older : olderHats) {
    assignPage(*older, hatPage, dummies);
    fillHats(*older, dummies, shop::kOlderHatCount);
  }
}

JerseyShop buildJerseyShop(GameObject& hostObject, GameObject& uiRoot, const char* name, int depth) {
  auto* jerseys = hostObject.AddComponent<shop::Customization>();
  GameObject* stage = shopStage();
  std::array<Dummy, 4> dummies;
  for (int s = 0; s < 4; ++s) dummies[static_cast<size_t>(s)] = buildDummy(stage, s, nullptr);
  PageHooks hooks;
  hooks.close = jerseys;
  hooks.closeMethod = "closeCustomize";
  hooks.depth = depth;
  underDialogs(dummies, depth);
  Page page = buildPage(name, "JERSEYS", *jerseys, uiRoot, hooks);
  assignPage(*jerseys, page, dummies);
  fillJerseys(*jerseys, dummies);
  return {jerseys, page.root, page.goldLabel, page.column};
}

}  // namespace assets
