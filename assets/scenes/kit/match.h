// The pieces every match scene shares: "_Scene" with the controller and its companions, the
// UI Root with the HUD, the players' one-button controls, the end panel, the pause panels,
// the podium placement and the characters' poses. Each builder wires the controller's fields
// it creates, so a mini-game scene calls them and adds its own world and pawns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "game/match/match_rules.h"

namespace eng {
class Camera;
class Rigidbody;
}
namespace game::minigames {
class PawnFrame;
}
namespace game::match {
class GameController;
}
namespace game::progression {
class AdManager_RewardedVideo;
}

namespace assets::match {

using game::match::GameController;

// ---- layout of the screen (UI units, origin at the centre) ----
// Each seat's control sits in its own corner: Blue bottom left, Red bottom right, Green top
// left, Yellow top right, so four people around one screen each reach theirs.
struct SeatCorner {
  eng::Vector2 button;  // centre of the control
  eng::Vector2 score;   // centre of the score panel
};
const SeatCorner& seatCorner(int seat);
// A player's colour as the controller holds it.
eng::Color seatColor(int seat);

// ---- "_Scene" ----
struct SceneObject {
  eng::GameObject* object = nullptr;
  GameController* controller = nullptr;
  game::progression::AdManager_RewardedVideo* rewarded = nullptr;
};
// The controller with the championship handler, the jersey pass, the four hat sets, the ad
// components, the analytics stub and the controller's sound source; clips and curves set.
SceneObject buildSceneObject();

// ---- the UI Root and the HUD ----
struct HudOptions {
  game::match::ScoreLabels scoreLabels = game::match::ScoreLabels::None;  // which list the score panels fill
  std::string tip;                 // the tip after the countdown ("" for none)
  std::string scoredText;          // the scored banner's second line
  bool clock = true;               // the scene has a match clock
  int scorePanels = 4;             // panels shown, from Blue on (two sides, a lone car); the rest stay built, hidden
};
// "UI Root" with its floating-text layer.
eng::GameObject* buildUIRoot();
// The countdown, the clock, the score panels, the fail markers, the tutorial marks, the
// scored banner, the gold counter, the level bar, the back (pause) button, the tip and the
// templates of the flying coins and stars.
void buildHud(eng::Transform& ui, GameController& gc, const HudOptions& options);
// Each seat's "HUD/ScorePanel_N" under `ui` shows and hides with that seat's pawn, so a seat
// the player count empties shows no score. Seats without a panel are skipped.
void linkScorePanels(eng::Transform& ui, const std::array<eng::GameObject*, 4>& pawns);
// A badge `name` over the caption of a seat's score panel ("CHICKEN!" while it carries one),
// opaque so the caption does not show through; hidden until the game shows it.
eng::GameObject* scoreBadge(eng::GameObject& panel, const std::string& name, const std::string& text);

// The names and taunts over the characters step aside from `g`'s widgets (the HUD, the
// controls), as from one another.
void keepTextsClearOf(eng::Transform& ui, eng::GameObject& g);

// ---- the players' controls ----
// Puts the seat's tutorial arrow and tick (built by the HUD) on its control, so a seat the
// player count hides shows no mark either.
void standMarksOnControl(GameController& gc, int seat, eng::GameObject& control);
// "playerControlButtons": for each seat a button (the control, entry 2k of the controller's
// one-button list) and its coloured frame with the key (entry 2k+1); pressing and releasing
// call `press` and `release` (none when empty) on the seat's pawn; keys A, L, V and Up press them.
void buildOneButtonControls(eng::Transform& ui, GameController& gc, const std::array<eng::Behaviour*, 4>& pawns,
                            std::vector<eng::Ref<eng::GameObject>>& controls, std::string_view press = "moveTank",
                            std::string_view release = "stopTank");

// ---- the end of the match ----
// "EndGamePanel" with the winner banners and their name labels, the menu, rematch and
// triple-gold buttons, the gold labels and the championship board's labels.
void buildEndPanel(eng::Transform& ui, GameController& gc, game::progression::AdManager_RewardedVideo& rewarded);
// The pause panel, the rematch-video panel and the tournament exit question.
void buildPausePanels(eng::Transform& ui, GameController& gc, game::progression::AdManager_RewardedVideo& rewarded);
// The podium figures "Player_1".."Player_4" (under "championShipEndGame") at `scale` times
// their size, kept out of sight until the championship end brings the podium to `spot`.
void placePodium(eng::Vector3 spot, float facingDegrees, float scale);

// ---- the world ----
struct CameraSpec {
  eng::Vector3 position;
  eng::Vector3 lookAt;
  float fieldOfView = 50;     // perspective cameras
  float orthographicSize = 0;  // above 0: an orthographic camera of that half height
  eng::Color background = eng::Color::FromBytes(24, 30, 48);
  eng::Vector3 sun{55, -25, 0};  // the light's angles
};
// "Main Camera" (tagged "MainCamera") and "Directional Light"; the controller shakes the camera.
eng::Camera* buildMatchCamera(GameController& gc, const CameraSpec& spec);
// Puts the camera on a rig ("CameraRig") that follows the middle of the pawns along `axes`
// (the controller's shake still moves the camera inside it).
void followPack(eng::Camera& camera, const std::array<eng::GameObject*, 4>& pawns, eng::Vector3 axes);
// Sets the camera's lens by how many of the seats' objects are still active (the set-up takes
// away the seats nobody plays after the scene is built): `lens[n]` degrees with n active.
void lensBySeats(eng::Camera& camera, const std::array<eng::GameObject*, 4>& seats, const std::array<float, 5>& lens);
// A one-shot burst in the seat's colour at a pawn's start, copied at "GO" (and each round).
eng::GameObject* buildStartIndicator(int seat, eng::Vector3 at);
// A primitive of `size` world units at `at` under parent (the scene's root when null), drawn
// in `sortingOrder`.
eng::GameObject* shape(const std::string& name, eng::Transform* parent, eng::PrimitiveType type, eng::Vector3 size,
                       eng::Vector3 at, eng::Color color, int sortingOrder = 0);
// Scenery round a play area, standing on the ground at `at`, `scale` times its size: a tree
// with a round crown ("Tree") and a low bush ("Bush").
eng::GameObject* tree(eng::Vector3 at, float scale);
eng::GameObject* bush(eng::Vector3 at, float scale);
// A box: seen, solid, a trigger, or seen and solid, under parent (the scene's root when null),
// drawn in `order`, turned `yaw` degrees about y.
enum class BoxKind { Seen, Solid, Trigger, SeenSolid };
eng::GameObject* box(const std::string& name, eng::Transform* parent, eng::Vector3 center, eng::Vector3 size,
                     eng::Color color, BoxKind kind, int order = 0, float yaw = 0);
// Lays one of the floor patterns ("floorStripes", "floorPlanks", "floorTiles") over a shape;
// its own colour tints it.
void pattern(eng::GameObject& shape, std::string_view texture);
// The same, repeated every `every` units over a shape `size` (x by z) across.
void pattern(eng::GameObject& shape, std::string_view texture, eng::Vector2 size, float every);
// A looping emitter's look: particles a second, their speed, life, size and colour.
struct Puff {
  float rate, speed, life, size;
  eng::Color color;
};
// `name` under `parent` at `at` with its emitter.
eng::GameObject* puff(const std::string& name, eng::Transform& parent, eng::Vector3 at, const Puff& look);
// The smoke a pawn gives off while it is down ("DeathParticle"), under parent, hidden until then.
eng::GameObject* deathPuff(eng::Transform& parent, eng::Color color, float size);
// Puts each seat's key frame on its button, so a seat hidden by the player count loses both.
void nestFramesInButtons(const std::vector<eng::Ref<eng::GameObject>>& controls);
// Also makes entry 2k+1 of the control list seat k+1's pawn object, so the seats a player
// count removes take their pawns out of the scene too.
void pairControlsWithPawns(std::vector<eng::Ref<eng::GameObject>>& controls,
                           const std::array<eng::GameObject*, 4>& pawns);

// ---- pawns ----
// What every one-button pawn of a scene is given: the controller, its seat name (its object's
// name) and colour, its body, a voice on its object and the frame's clips (bump, step, start
// cue, elimination).
void fillPawn(game::minigames::PawnFrame& pawn, int seat, GameController& gc, eng::Rigidbody* body);
struct PawnBody {
  float mass, drag;
  eng::Vector3 size;     // its box, standing on the object's origin
  float friction = 0.4f;
};
// The seat's object `name` at `at` facing `yaw` degrees about y, with its body (turned only
// by the pawn) and its box.
eng::GameObject* pawnObject(const std::string& name, eng::Vector3 at, float yaw, const PawnBody& body);
// The pawn on that object as fillPawn gives it, at `characterScale`, with its character
// template, the name tag `nameAbove` over its box and the seat's start burst.
void wirePawn(game::minigames::PawnFrame& pawn, int seat, GameController& gc, float characterScale,
              float nameAbove = 1.6f);
// The character template (`DummySumoObject`, kept inactive, at the pawn's `sumoGuyScale`),
// copied into "SumoGuy" at the start and at every round or respawn.
void addCharacterTemplate(game::minigames::PawnFrame& pawn, int seat);
// "Floatag" under a pawn: its player's name floats `height` above its feet, and `towardsTop`
// along +z, which the cameras looking along +z show higher, clear of a pawn seen from above.
void addNameTag(eng::Transform& pawn, float height, float towardsTop = 0);
// The seat's start burst (buildStartIndicator) under the pawn, so that it follows the pawn to
// where the set-up moves it.
eng::GameObject* startIndicator(int seat, eng::Transform& pawn);
// What a pawn on foot shows for its seat: a disc in the seat's colour under it while it plays
// (`arrowIndicatorObj`, drawn in `discOrder`) and its dust while it is out (`deathParticleFX`).
struct SeatMarks {
  float discDiameter;
  int discOrder;
  float puffSize;
};
void addSeatMarks(game::minigames::PawnFrame& pawn, int seat, const SeatMarks& marks);

// ---- characters ----
// The pose driver a character's animator plays: a lean while moving ("Speed_f"), lying down
// once out ("Death_b"), a hop on the podium ("Victory") and a winner's jump ("Jump_b"), a bow
// ("Defeated"), a squat ("Crouch_b") and a strike's forward swing ("Body_Vertical_f", 0 to -1).
// The poses move the character about where it sits when the animator is added. With
// `keepRoot` the character's own transform is left to the game (a runner's flips): the legs
// swing and the figure rises and squats inside it instead.
void addCharacterAnimator(eng::GameObject& character, bool keepRoot = false);

}  // namespace assets::match
