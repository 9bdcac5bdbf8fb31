// The cups screen: a panel with the page arrows, counter and slot markers; below the menu, a
// 3D podium with the thirty trophies and the camera that draws them over the panel; the
// detail view with the title, description, reward badges and claim; and `Achievements`.
#include <array>
#include <memory>
#include <string>

#include "assets/scenes/kit/competition_screens.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/progression/achievements.h"

namespace assets::competition {

using namespace eng;
using namespace assets::menu;
using game::progression::Achievements;
using game::progression::kCupCount;
using game::progression::kCupsPerPage;

namespace {

// ---- the cups: title, what it asks, gold and experience (hundredths of a level) ----
struct CupText {
  const char* title;
  const char* asks;
  int gold, xp;
};
constexpr std::array<CupText, kCupCount> kCups = {{
    {"RISING STAR", "Reach level 3.", 100, 10},
    {"WELCOME!", "Start the game for the first time.", 50, 5},
    {"ALL-ROUNDER",
     "Play Tanks, Combat, Sumos, Run Away, Knock Out, Soccer, Steal Money, Grab Chicken, Runner, Push, "
     "Reflex and Racing at least once each.",
     300, 25},
    {"REGULAR", "Claim two daily rewards.", 100, 10},
    {"TANK COMMANDER", "Buy a Tanks map.", 150, 15},
    {"DRESSED UP", "Buy five jerseys or hats.", 200, 20},
    {"SEASONED", "Reach level 7.", 300, 30},
    {"BATTLE PLANNER", "Buy a Combat map.", 150, 15},
    {"FASHION ICON", "Buy ten jerseys or hats.", 400, 40},
    {"GOAL MACHINE", "Score 150 goals in the soccer game.", 500, 40},
    {"ON A MISSION", "Complete soccer mission 15.", 500, 40},
    {"SECRET CUP", "Nobody knows how to win this one yet.", 500, 50},
    {"VETERAN", "Reach level 20.", 800, 50},
    {"WINNER", "Win 50 soccer matches.", 800, 50},
    {"CUP HUNTER", "Win 10 soccer tournaments.", 800, 60},
    {"GOAL KING", "Score 250 goals in the soccer game.", 1000, 60},
    {"AGENT", "Complete soccer mission 25.", 1000, 60},
    {"SECRET CUP", "Nobody knows how to win this one yet.", 1000, 70},
    {"MASTER", "Reach level 35.", 1500, 70},
    {"CHAMPION", "Win 100 soccer matches.", 1500, 70},
    {"CUP COLLECTOR", "Win 25 soccer tournaments.", 1500, 80},
    {"GOAL LEGEND", "Score 500 goals in the soccer game.", 2000, 80},
    {"SPECIAL AGENT", "Complete soccer mission 35.", 2000, 80},
    {"SECRET CUP", "Nobody knows how to win this one yet.", 2000, 90},
    {"GRAND MASTER", "Reach level 60.", 3000, 90},
    {"LEGEND", "Win 250 soccer matches.", 3000, 90},
    {"DYNASTY", "Win 50 soccer tournaments.", 3000, 100},
    {"GOAL GOD", "Score 1000 goals in the soccer game.", 5000, 100},
    {"MASTERMIND", "Complete soccer mission 50.", 5000, 100},
    {"THE BIG ONE", "Nobody knows how to win this one yet.", 5000, 100},
}};

// ---- looks: bronze, silver and gold by the page's group, a diamond shine for page 10 ----
constexpr std::array<Color, 4> kMetals = {Color::FromBytes(205, 127, 50), Color::FromBytes(200, 205, 215),
                                          Color::FromBytes(240, 195, 45), Color::FromBytes(120, 220, 255)};
constexpr Color kUnearned = Color::FromBytes(95, 98, 108);
constexpr int kTextureSide = 8;

// ---- the 3D stage, far below the menu and seen only by its own camera ----
constexpr int kCupsLayer = 10;
const Vector3 kStageAt{0, -3000, 0};
const Vector3 kCameraAt{0, 1.35f, -7.5f};
const Vector3 kCameraLooksAt{0, 0.95f, 0};
constexpr float kCameraFov = 30;
constexpr std::array<float, kCupsPerPage> kSlotX = {-1.7f, 0, 1.7f};
constexpr std::array<float, kCupsPerPage> kStepHeight = {0.55f, 0.8f, 0.4f};
// The trophies stand with their z axis up, so a turn about z turns them on the spot.
const Vector3 kUpright{-90, 0, 0};
constexpr float kSpinSeconds = 4;
constexpr float kPulse = 1.08f, kPulseSeconds = 0.6f;
// The detail view shows the cup large on the right of the text.
const Vector3 kDetailAt{1.5f, 0.3f, -1.3f};
const Vector3 kDetailScale{1.2f, 1.2f, 1.2f};
// Where that cup shows on the detail box (UI units), and the case around it.
const Vector2 kCupCaseAt{330, -25}, kCupCaseSize{300, 420};
constexpr Color kBadgeShade{0, 0, 0, 0.6f};

// ---- the panel (UI units) ----
const Vector2 kPanelBox{1100, 640};
const Vector2 kDetailBox{1040, 560};
constexpr std::array<float, kCupsPerPage> kMarkerX = {-392, 0, 392};
constexpr float kMarkerY = -232;

std::shared_ptr<Texture2D> look(Color c) {
  auto t = std::make_shared<Texture2D>(kTextureSide, kTextureSide);
  for (int y = 0; y < kTextureSide; ++y)
    for (int x = 0; x < kTextureSide; ++x) {
      // A lighter band across the middle reads as a shine.
      float shine = (y == kTextureSide / 2 || y == kTextureSide / 2 - 1) ? 1.25f : 1.0f - 0.05f * static_cast<float>(x);
      t->SetPixel(x, y,
                  Color{std::min(1.0f, c.r * shine), std::min(1.0f, c.g * shine), std::min(1.0f, c.b * shine), 1});
    }
  t->filterMode = FilterMode::Point;
  t->Apply();
  return t;
}

Color metalOf(int cupIndex) {
  int page = cupIndex / kCupsPerPage;  // 0-9
  return page == 9 ? kMetals[3] : kMetals[static_cast<size_t>(page / 3)];
}

void setLayer(GameObject& g, int layer) {
  g.layer = layer;
  for (Transform* child : g.transform().children()) setLayer(child->gameObject(), layer);
}

// A part of a trophy along its upright z axis; a cylinder's own axis is its y.
void part(GameObject* cup, const char* name, PrimitiveType kind, Vector3 at, Vector3 size) {
  GameObject* g = shape(name, cup, kind, at, size, Color::white());
  if (kind == PrimitiveType::Cylinder) g->transform().setLocalEulerAngles({90, 0, 0});
}

GameObject* trophy(GameObject* stage, int index) {
  int slot = index % kCupsPerPage;
  GameObject* cup = GameObject::Create(std::string(game::progression::cupObjectName(index)), &stage->transform());
  cup->transform().setLocalPosition({kSlotX[static_cast<size_t>(slot)], kStepHeight[static_cast<size_t>(slot)], 0});
  cup->transform().setLocalEulerAngles(kUpright);
  part(cup, "Base", PrimitiveType::Cylinder, {0, 0, 0.08f}, {0.7f, 0.16f, 0.7f});
  part(cup, "Stem", PrimitiveType::Cylinder, {0, 0, 0.34f}, {0.16f, 0.4f, 0.16f});
  part(cup, "Bowl", PrimitiveType::Sphere, {0, 0, 0.78f}, {0.72f, 0.72f, 0.62f});
  part(cup, "Rim", PrimitiveType::Cylinder, {0, 0, 1.04f}, {0.66f, 0.08f, 0.66f});
  part(cup, "HandleLeft", PrimitiveType::Sphere, {-0.42f, 0, 0.82f}, {0.16f, 0.16f, 0.36f});
  part(cup, "HandleRight", PrimitiveType::Sphere, {0.42f, 0, 0.82f}, {0.16f, 0.16f, 0.36f});
  auto* box = cup->AddComponent<BoxCollider>();
  box->size = {1.0f, 0.8f, 1.15f};
  box->center = {0, 0, 0.58f};
  auto* spin = cup->AddComponent<TweenRotation>();
  spin->from = kUpright;
  spin->to = kUpright + Vector3{0, 0, 360};
  spin->duration = kSpinSeconds;
  spin->style = UITweenStyle::Loop;
  spin->setEnabled(false);
  auto* pulse = cup->AddComponent<TweenScale>();
  pulse->from = Vector3::one();
  pulse->to = Vector3::one() * kPulse;
  pulse->duration = kPulseSeconds;
  pulse->style = UITweenStyle::PingPong;
  pulse->ease = Ease::InOutSine;
  pulse->setEnabled(false);
  return cup;
}

void buildStage(Achievements& a, GameObject* parent) {
  GameObject* stage = GameObject::Create("CupsStage", &parent->transform());
  stage->transform().setLocalPosition(kStageAt);
  GameObject* podium = GameObject::Create("Podium_Big", &stage->transform());
  for (size_t s = 0; s < kSlotX.size(); ++s) {
    float h = kStepHeight[s];
    shape("Step" + std::to_string(s + 1), podium, PrimitiveType::Cube, {kSlotX[s], h * 0.5f, 0}, {1.6f, h, 1.2f},
          Color::FromBytes(40, 70, 150));
  }
  a.Podium_Big = podium;
  for (int i = 0; i < kCupCount; ++i) {
    a.kupalarDizisi.emplace_back(trophy(stage, i));
    a.cupsEndPositions.push_back(kDetailAt);
    a.cupsEndScale.push_back(kDetailScale);
  }
  GameObject* cam = GameObject::Create("CupsCamera", &stage->transform());
  cam->transform().setLocalPosition(kCameraAt);
  cam->transform().LookAt(kStageAt + kCameraLooksAt);
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = kCameraFov;
  c->nearClipPlane = 0.5f;
  c->farClipPlane = 30;
  c->depth = 20;
  c->clearFlags = CameraClearFlags::Depth;
  c->cullingMask = 1 << kCupsLayer;
  c->drawOverUI = true;
  // Over the cups screen and its detail, under every window opened above them (the daily one).
  c->uiOverFromDepth = kTopPanelDepth + 1;
  a.uicam = c;
  setLayer(*stage, kCupsLayer);
}

void buildDetail(Achievements& a, GameObject* box) {
  // On the box, under everything built after it (the close control too).
  GameObject* bg =
      sprite("openClosedBgObj", box, {0, 0}, {kDetailBox.x - 24, kDetailBox.y - 24}, a.closedBGColor, "panel", 1);
  a.openClosedBgObj = bg;
  // The large cup stands in a dark case, so every metal shows on either backdrop colour (a
  // gold one on the earned cup's lime would melt into it).
  sprite("cupCase", box, kCupCaseAt, kCupCaseSize, Color::FromBytes(24, 30, 52), "panel", 2);
  a.cupsExplanationHeaderText = label("cupsExplanationHeaderText", box, {-200, 185}, "", 40, 560, kDarkInk, 4);
  GameObject* text = label("cupsExplanationText", box, {-200, 70}, "", 26, 560, kDarkInk, 4);
  text->GetComponent<UILabel>()->height = 170;
  a.cupsExplanationText = text;
  // The reward badges: gold and experience.
  // Dark badges: their gold and blue stay readable on the lime and the red backdrops.
  GameObject* gold = sprite("cupsGoldd", box, {-330, -70}, {200, 64}, kBadgeShade, "button", 3);
  sprite("Coin", gold, {-62, 0}, {46, 46}, Color::white(), "gold1", 4);
  a.cupsGoldText = label("cupsGoldText", gold, {22, 0}, "", 30, 120, kGold, 5);
  a.cupsGoldd = gold;
  GameObject* xp = sprite("cupsXpp", box, {-90, -70}, {200, 64}, kBadgeShade, "button", 3);
  label("Caption", xp, {-58, 0}, "XP", 26, 60, Color::FromBytes(90, 200, 255), 4);
  a.cupsXpText = label("cupsXpText", xp, {22, 0}, "", 30, 120, kInk, 5);
  a.cupsXpp = xp;
  GameObject* claim = button("claimReward", box, {-200, -190}, {300, 76}, "CLAIM", kButtonGreen, nullptr, {}, {}, 4);
  onClickCall(claim, &a, "claimRewardClick");
  a.claimReward = claim;
  a.claimReward2 = label("claimReward2", box, {-200, -190}, "CLAIMED", 36, 300, kDarkInk, 5);
  for (const auto* g : {&a.cupsGoldd, &a.cupsXpp, &a.claimReward, &a.claimReward2}) (*g)->SetActive(false);
}

// The arrows, the page counter and the slot markers.
void buildPage(Achievements& a, GameObject* box) {
  GameObject* next = button("nextbutton", box, {490, 20}, {80, 120}, ">", kButtonBlue, nullptr, {});
  onClickCall(next, &a, "nextPageMode");
  GameObject* prev = button("prevbutton", box, {-490, 20}, {80, 120}, "<", kButtonBlue, nullptr, {});
  onClickCall(prev, &a, "prevPageMode");
  prev->SetActive(false);
  a.nextbutton = next;
  a.prevbutton = prev;
  a.cupsConter = label("cupsConter", box, {0, -285}, "1 / 10", 30, 200, kInk, 3);
  const std::array<ObjRef Achievements::*, kCupsPerPage> locked = {&Achievements::locked_1, &Achievements::locked_2,
                                                                   &Achievements::locked_3};
  const std::array<ObjRef Achievements::*, kCupsPerPage> unlocked = {
      &Achievements::unlocked_1, &Achievements::unlocked_2, &Achievements::unlocked_3};
  for (size_t s = 0; s < kCupsPerPage; ++s) {
    Vector2 at{kMarkerX[s], kMarkerY};
    a.*locked[s] = label("locked_" + std::to_string(s + 1), box, at, "NOT CLAIMED", 22, 260, kButtonGrey, 3);
    a.*unlocked[s] = label("unlocked_" + std::to_string(s + 1), box, at, "CLAIMED", 22, 260, kButtonGreen, 3);
  }
}

}  // namespace

void buildCupsPieces(Achievements& a, const CupsScreenHolders& at) {
  buildPage(a, at.page);
  for (int i = 0; i < kCupCount; ++i) {
    const CupText& c = kCups[static_cast<size_t>(i)];
    a.cupsExplanationHeader.emplace_back(c.title);
    a.cupsExplanation.emplace_back(c.asks);
    a.cupsGold.push_back(c.gold);
    a.cupsXp.push_back(c.xp);
    a.textures.push_back(look(metalOf(i)));
  }
  a.textures.push_back(look(kUnearned));
  buildStage(a, at.stage);
  a.cupsInformationUpdated = at.detailPanel;
  buildDetail(a, at.detail);
}

void buildCupsScreen(menu::MenuScene& m) {
  MenuController* mc = m.mc;
  GameObject* holder = GameObject::Create("CupsScreen");
  auto* a = holder->AddComponent<Achievements>();
  a->menuController = mc;
  mc->achievements = a;

  Panel p = panel("achievementsPanelUpdated", m.ui, kPanelDepth, kPanelBox, "CUPS");
  mc->cupsPanelUpdated = p.root;
  Panel d = panel("cupsInformationUpdated", m.ui, kTopPanelDepth, kDetailBox, "");
  mc->cupsInformationUpdated = d.root;
  buildCupsPieces(*a, {p.box, p.root, d.box, d.root});
  label("Hint", p.box, {0, 245}, "Tap a cup to see what it asks.", 22, 600);
  GameObject* level = uiNode("LevelDisplay3", p.box, {-370, -285});
  mc->levelSystem->displays[3] = levelDisplay(level, "3");
  closeButton("CloseButton", p, kPanelBox, mc, "closeCupsModeScreen");
  closeButton("CloseButton", d, kDetailBox, mc, "closeCupsExplanationModeScreen");
}

}  // namespace assets::competition
