/*
 * Assembles what the on-foot games share and wires their per-seat objects. buildFrame fills a
 * Frame step by step: controller and its rules first, then the four pawns, then the UI that is
 * bound to them. A scene keeps that Frame and passes it on: carryIcons hangs marks on its score
 * panels, and setControls lists its joysticks on the controller, so both need a finished frame.
 * Seats are numbered 1 to 4 in object names and 0 to 3 in arrays.
 */
#include "assets/scenes/kit/on_foot.h"

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/ui_build.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/carry_pawn.h"
#include "game/minigames/joystick/respawn_pawn.h"
#include "game/minigames/joystick/tovel_joystick.h"

namespace assets::onfoot {

using eng::Vector3;

namespace {
constexpr float kMarkerDiameter = 3.8f;  // the seat's colour, wide enough to read from the camera
constexpr float kTagLift = 2.6f;     // the name tag's shift towards the top of the screen

// The family's sound members, by the sound recipes that play them.
struct ClipSpec {
  // A pointer to member, so one loop can assign a different clip field of the pawn on each pass.
  std::shared_ptr<eng::AudioClip> game::joystick::RespawnPawn::*field;
  const char* recipe;
};
constexpr ClipSpec kClips[] = {
    {&game::joystick::RespawnPawn::scoreSoccerWistleSound, "scoreSoccerWistleSound"},
    {&game::joystick::RespawnPawn::scoreSoccerWistleEndSound, "scoreSoccerWistleEndSound"},
    {&game::joystick::RespawnPawn::scoreGoalNetSound, "scoreGoalNetSound"},
};

// Makes one seat's player. The game's own pawn type comes from spec.addPawn, which must be set,
// since calling an empty std::function throws; what follows works on the pawn it returns.
game::joystick::RespawnPawn* buildPlayer(const PlayerSpec& spec, int seat, game::match::GameController& gc) {
  const Seat& s = spec.seats[static_cast<size_t>(seat - 1)];
  const std::string name = spec.prefix + std::to_string(seat);
  eng::GameObject& object = *match::pawnObject(name, s.position, s.facing, {spec.mass, spec.drag, kBodySize, 0});
  game::joystick::RespawnPawn* pawn = spec.addPawn(object, gc, seat);
  match::wirePawn(*pawn, seat, gc, kCharacterScale);
  // Seen from above, the name goes up the screen, clear of the head.
  if (eng::Transform* tag = object.transform().Find("Floatag"))
    tag->gameObject().GetComponent<eng::FloatingTextFollower>()->worldOffset.z = kTagLift;
  pawn->soccerPlayerForceFactor = spec.force;
  for (const ClipSpec& c : kClips) pawn->*c.field = eng::AudioClip::named(c.recipe);
  // Order -1, one above the default ground order of -2, so the disc draws over the floor.
  match::addSeatMarks(*pawn, seat, {.discDiameter = kMarkerDiameter, .discOrder = kFloorOrder + 1, .puffSize = 0.4f});
  return pawn;
}

// One joystick a seat in its corner; a removed seat takes its keys' caption along.
void buildJoysticks(Frame& f) {
  // Copied one by one because an array of RespawnPawn pointers does not convert to an array of
  // JoystickPawn pointers.
  std::array<game::joystick::JoystickPawn*, 4> pawns{};
  for (size_t k = 0; k < 4; ++k) pawns[k] = f.pawns[k];
  f.joysticks = buildJoystickControls(f.ui->transform(), *f.gc, pawns);
  for (const JoystickSeat& j : f.joysticks) linkCaption(j);
}
}  // namespace

Frame buildFrame(const FrameSpec& spec) {
  Frame f;
  match::SceneObject scene = match::buildSceneObject();
  f.gc = scene.controller;
  game::match::GameController& gc = *f.gc;
  gc._321Mode = true;
  // Zero seconds means an untimed game: no time end here and no clock in the HUD below.
  gc.isThisGameContainsTimeEnd = spec.clockSeconds > 0;
  gc.gameTime = spec.clockSeconds;
  match::buildMatchCamera(gc, spec.camera);

  for (int seat = 1; seat <= 4; ++seat) f.pawns[static_cast<size_t>(seat - 1)] = buildPlayer(spec.players, seat, gc);
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium(spec.podium, spec.podiumFacing, kCharacterScale);

  f.ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = spec.scores;
  hud.tip = spec.tip;
  hud.scoredText = spec.scoredText;
  hud.clock = spec.clockSeconds > 0;
  match::buildHud(f.ui->transform(), gc, hud);
  // Runs after buildHud, as the panels are found by their path under the UI root. A seat whose
  // panel is not found keeps a null entry.
  if (spec.scores != game::match::ScoreLabels::None)
    for (int seat = 1; seat <= 4; ++seat)
      if (eng::Transform* panel = f.ui->transform().Find("HUD/ScorePanel_" + std::to_string(seat)))
        f.scorePanels[static_cast<size_t>(seat - 1)] = &panel->gameObject();
  // Reads the controller, pawns and UI root from the frame, so those three must be set by now.
  buildJoysticks(f);
  match::buildEndPanel(f.ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(f.ui->transform(), gc, *scene.rewarded);
  return f;
}

void setControls(Frame& frame, const std::array<eng::GameObject*, 4>& companions,
                 const std::vector<std::array<eng::GameObject*, 4>>& rows) {
  auto& controls = frame.gc->SumoObjects;
  // Starting from empty keeps the positions fixed: seat 2 (k = 2) has its joystick at 4 and its
  // companion at 5, and its entry in the first further row at 8 + 2 = 10.
  controls.clear();
  for (size_t k = 0; k < 4; ++k) {
    controls.emplace_back(frame.joysticks[k].joystick);
    controls.emplace_back(companions[k]);
  }
  for (const auto& row : rows)
    for (eng::GameObject* g : row) controls.emplace_back(g);
}

// ---- carrying games ----

std::array<eng::GameObject*, 4> carryIcons(const Frame& frame, const std::string& text) {
  std::array<eng::GameObject*, 4> out{};
  for (size_t k = 0; k < 4; ++k) {
    eng::GameObject* panel = frame.scorePanels[k];
    // Without a score panel the seat's icon stays null, but its place in the array is kept.
    if (!panel) continue;
    out[k] = match::scoreBadge(*panel, "CarryIcon_" + std::to_string(k + 1), text);
  }
  return out;
}

std::vector<eng::Ref<eng::GameObject>> wireCarry(game::joystick::CarryPawn& pawn, const CarrySeats& seats,
                                                 eng::GameObject& carried) {
  // Both tables list the colours in seat order, blue, red, green, yellow, so index k means the
  // same seat here as in CarrySeats. Reordering one alone would mix up the colours.
  eng::Ref<eng::GameObject>* points[] = {&pawn.blueScorePoint, &pawn.redScorePoint, &pawn.greenScorePoint,
                                         &pawn.yellowScorePoint};
  eng::Ref<eng::GameObject>* indicators[] = {&pawn.blueScoreIndicator, &pawn.redScoreIndicator,
                                             &pawn.greenScoreIndicator, &pawn.yellowScoreIndicator};
  std::vector<eng::Ref<eng::GameObject>> releases;
  for (size_t k = 0; k < 4; ++k) {
    *points[k] = seats.scorePoints[k];
    *indicators[k] = seats.indicators[k];
    pawn.releaseTemplates[k] = seats.templates[k];
    releases.emplace_back(seats.releasePoints[k]);
  }
  // The pawn starts empty-handed, so its carried object is hidden.
  carried.SetActive(false);
  pawn.thisMoneyBag = &carried;
  pawn.cashSound = eng::AudioClip::named("cashSound");
  pawn.coinSpending = eng::AudioClip::named("Coin_spending");
  return releases;
}

// ---- world pieces ----

eng::GameObject* ground(const std::string& name, Vector3 center, eng::Vector2 size, eng::Color color, int order) {
  constexpr float kDepth = 2;
  // The box is placed by its centre, so it is lowered by half its depth: with center.y at 0 the
  // slab spans y -2 to 0. size.y is the extent along z.
  return box(name, nullptr, center + Vector3{0, -kDepth / 2, 0}, {size.x, kDepth, size.y}, color, BoxKind::SeenSolid,
             order);
}

}  // namespace assets::onfoot
