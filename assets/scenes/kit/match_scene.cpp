// "_Scene" with the controller and its companions, the podium placement and the characters'
// pose driver.
#include <cmath>
#include <span>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "engine/physics/rigidbody.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_sets.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/championship_handler.h"
#include "game/match/game_controller.h"
#include "game/match/scene_behaviours.h"
#include "game/minigames/common/pawn.h"
#include "game/progression/ads.h"
#include "game/progression/level.h"

namespace assets::match {

using eng::Vector3;

namespace {
// The controller's clips, by the sound recipes that play them.
struct ClipSpec {
  // Pointer to a member of the controller, so one loop can fill differently named fields; a new
  // clip needs only a row in the table below.
  std::shared_ptr<eng::AudioClip> GameController::*field;
  const char* recipe;
};
constexpr ClipSpec kClips[] = {
    {&GameController::clickSound, "clickSound"},
    {&GameController::gameClickSound, "gameClickSound"},
    {&GameController::ballHitSound, "ballHitSound"},
    {&GameController::ballHitCollideSound, "ballHitCollideSound"},
    {&GameController::startTimerCd, "popSound"},
    {&GameController::endGameSound, "endGameSound"},
    {&GameController::endGameSoundBasketball, "BasketballerBasketSound"},
    {&GameController::bigWinGoldSound, "bigWinGoldSound"},
    {&GameController::bigWinGoldSound2, "cashSound"},
    {&GameController::levelBonusSound, "levelBonusSound"},
    {&GameController::levelUpSound, "levelUpSound"},
};

// Poses of the character in degrees and root units.
constexpr float kLeanWhileMoving = 16;
// Negative where the bow and the running lean are positive: the character tips onto its back
// instead of forward.
constexpr float kLyingDown = -82;
constexpr float kBow = 28;
// Peak height, not a speed: the driver multiplies it by an absolute sine, so the lift runs between
// 0 and this value.
constexpr float kHop = 0.25f;
constexpr float kJump = 0.5f;
// Stored as a positive depth; the driver negates it to lower the character.
constexpr float kSquat = 0.12f;
constexpr float kStrikeSwing = 55;  // degrees forward at the bottom of a strike
constexpr float kStride = 35;       // legs' swing while running, degrees
// Where the rig puts the hips and the body (kit/character.cpp).
constexpr float kHipsHeight = 0.42f;
// Both heights must match the rig, because the keepRoot branch writes absolute local positions
// built from them and would otherwise shift the joints on its first frame.
constexpr float kBodyHeight = 0.6f;
struct LegSwing {
  const char* name;
  // Multiplies the shared stride angle; the opposite signs put one leg forward while the other
  // goes back.
  float sense;
};
constexpr LegSwing kLegs[] = {{"Leg_L", 1}, {"Leg_R", -1}};
}  // namespace

// Hands back the controller and the rewarded-ad component along with the object, since the end and
// pause panels take both as targets for their buttons.
SceneObject buildSceneObject() {
  SceneObject out;
  out.object = eng::GameObject::Create("_Scene");
  auto* sound = out.object->AddComponent<eng::AudioSource>();
  // The source belongs to the controller's own sounds, so nothing may start by itself when the
  // scene loads.
  sound->playOnAwake = false;
  out.controller = out.object->AddComponent<GameController>();
  auto* championship = out.object->AddComponent<game::match::ChampionshipInGameHandler>();
  auto* jerseys = out.object->AddComponent<game::cosmetics::inGameCustomization>();
  setJerseyTextures(*jerseys);
  // One hat set per group of game types; the controller calls the one its game type names.
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_2>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_3>();
  out.object->AddComponent<game::cosmetics::inGameCustomizationHats_4>();
  out.object->AddComponent<game::progression::Level>();
  out.object->AddComponent<game::progression::AdManager_Video>();
  out.rewarded = out.object->AddComponent<game::progression::AdManager_RewardedVideo>();
  out.object->AddComponent<game::progression::H_Analytic>();

  GameController& gc = *out.controller;
  gc.s = sound;
  // Resolves the member pointer against this controller; the recipe name need not match the field,
  // as with startTimerCd and "popSound".
  for (const ClipSpec& c : kClips) gc.*c.field = eng::AudioClip::named(c.recipe);
  gc.easeCurveIn = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  gc.easeCurveOut = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Has to follow the assignment of gc.easeCurveIn, or the championship handler would receive the
  // curve the controller started with.
  championship->easeCurveIn = gc.easeCurveIn;
  return out;
}

eng::Camera* buildMatchCamera(GameController& gc, const CameraSpec& spec) {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = spec.fieldOfView;
  // The size doubles as the switch: above zero gives an orthographic camera, zero or less a
  // perspective one that uses fieldOfView.
  camera->orthographic = spec.orthographicSize > 0;
  if (camera->orthographic) camera->orthographicSize = spec.orthographicSize;
  camera->backgroundColor = spec.background;
  camera->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->transform().setPosition(spec.position);
  // Comes after the position is set, because the direction is worked out from where the camera
  // stands.
  cam->transform().LookAt(spec.lookAt);
  gc.MainCam = cam;

  eng::GameObject* sun = eng::GameObject::Create("Directional Light");
  sun->AddComponent<eng::Light>();
  sun->transform().setEulerAngles(spec.sun);
  return camera;
}

namespace {
// Picks the camera's field of view by how many seats are in play. It reads the camera from its own
// object, so it must sit on the camera itself, as lensBySeats arranges.
class LensBySeats : public eng::Behaviour {
  ENG_COMPONENT(LensBySeats)
 public:
  std::array<eng::Ref<eng::GameObject>, 4> seats;
  // Indexed by the number of active seats, 0 to 4, hence one entry more than there are seats.
  std::array<float, 5> lens{};
  // Runs after the frame's Update calls, so a seat switched off during them already counts as out.
  // The value is rewritten each frame, which overrides a field of view set elsewhere.
  void LateUpdate() override {
    size_t active = 0;
    // An empty or destroyed reference adds nothing, and neither does a seat whose parent is
    // switched off. With two of four seats active the lens is lens[2].
    for (const auto& s : seats) active += s && s->activeInHierarchy() ? 1 : 0;
    GetComponent<eng::Camera>()->fieldOfView = lens[active];
  }
};
}  // namespace

// Null seats are allowed: they stay in their slot and are never counted.
void lensBySeats(eng::Camera& camera, const std::array<eng::GameObject*, 4>& seats, const std::array<float, 5>& lens) {
  auto* l = camera.gameObject().AddComponent<LensBySeats>();
  for (size_t i = 0; i < seats.size(); ++i) l->seats[i] = seats[i];
  l->lens = lens;
}

// Puts the camera under a rig that carries the PackCamera, so the rig can be moved while the
// camera keeps its own aim.
void followPack(eng::Camera& camera, const std::array<eng::GameObject*, 4>& pawns, Vector3 axes) {
  eng::GameObject* rig = eng::GameObject::Create("CameraRig");
  // The rig goes to the camera's position before the parenting, so the camera ends up with no
  // offset from it; the true below keeps the camera's world pose.
  rig->transform().setPosition(camera.transform().position());
  camera.transform().SetParent(&rig->transform(), true);
  auto* pack = rig->AddComponent<game::match::PackCamera>();
  pack->axes = axes;
  // Empty seats are dropped here, so an index in pack->pawns is not a seat number.
  for (eng::GameObject* p : pawns)
    if (p) pack->pawns.emplace_back(p);
}

eng::GameObject* buildStartIndicator(int seat, Vector3 at) {
  eng::GameObject* g = eng::GameObject::Create("StartIndicator_" + std::to_string(seat));
  g->transform().setPosition(at + Vector3{0, 0.3f, 0});
  auto* burst = g->AddComponent<eng::ParticleSystem>();
  burst->looping = false;
  burst->duration = 1;
  // No steady stream: the 40 particles of the single burst are all that appears.
  burst->emissionRate = 0;
  burst->burstCount = 40;
  burst->startSpeed = 6;
  burst->startLifetime = 0.7f;
  burst->startSize = 0.5f;
  burst->startColor = seatColor(seat);
  burst->shapeRadius = 1;
  g->AddComponent<game::match::DestroyParticles>();
  // Left inactive so the burst does not play while the scene is being built; it waits until
  // something activates the object.
  g->SetActive(false);
  return g;
}

eng::GameObject* shape(const std::string& name, eng::Transform* parent, eng::PrimitiveType type, Vector3 size,
                       Vector3 at, eng::Color color, int sortingOrder) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().setLocalPosition(at);
  auto* r = g->AddComponent<eng::MeshRenderer>();
  r->shape = type;
  // The size goes to the renderer and the transform keeps its scale of one, so children and
  // colliders on the same object are not stretched by it.
  r->size = size;
  r->material().color = color;
  r->sortingOrder = sortingOrder;
  return g;
}

namespace {
struct Blob {
  const char* name;
  eng::PrimitiveType type;
  Vector3 size, at;
  eng::Color color;
};
// The scale sits on the root, so it enlarges the parts and their offsets together: at scale 2, a
// crown placed at height 5 sits 10 above the root.
eng::GameObject* scenery(const char* name, Vector3 at, float scale, std::span<const Blob> parts) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->transform().setPosition(at);
  g->transform().setLocalScale(Vector3::one() * scale);
  for (const Blob& b : parts) shape(b.name, &g->transform(), b.type, b.size, b.at, b.color);
  return g;
}
}  // namespace

eng::GameObject* tree(Vector3 at, float scale) {
  static constexpr Blob kParts[] = {
      {"Trunk", eng::PrimitiveType::Cylinder, {0.9f, 1.6f, 0.9f}, {0, 1.6f, 0}, eng::Color::FromBytes(112, 78, 50)},
      {"Crown", eng::PrimitiveType::Sphere, {5, 4.4f, 5}, {0, 5, 0}, eng::Color::FromBytes(58, 122, 56)},
      {"Crown", eng::PrimitiveType::Sphere, {3.4f, 3, 3.4f}, {0.8f, 6.8f, -0.6f}, eng::Color::FromBytes(74, 142, 64)}};
  return scenery("Tree", at, scale, kParts);
}

eng::GameObject* bush(Vector3 at, float scale) {
  static constexpr Blob kParts[] = {
      {"Leaves", eng::PrimitiveType::Sphere, {3, 1.8f, 2.4f}, {0, 0.7f, 0}, eng::Color::FromBytes(70, 134, 60)},
      {"Leaves", eng::PrimitiveType::Sphere, {1.8f, 1.4f, 1.6f}, {1.1f, 0.9f, 0.4f}, eng::Color::FromBytes(86, 152, 70)}};
  return scenery("Bush", at, scale, kParts);
}

// Seen is drawn without a collider, SeenSolid is drawn and blocks, Trigger is undrawn and only
// detects, and a remaining kind is an undrawn solid.
eng::GameObject* box(const std::string& name, eng::Transform* parent, Vector3 center, Vector3 size, eng::Color color,
                     BoxKind kind, int order, float yaw) {
  eng::GameObject* g = kind == BoxKind::Seen || kind == BoxKind::SeenSolid
                           ? shape(name, parent, eng::PrimitiveType::Cube, size, center, color, order)
                           : eng::GameObject::Create(name, parent);
  // Needed for the undrawn kinds, which come from a bare Create; shape() has already placed the
  // drawn ones.
  g->transform().setLocalPosition(center);
  g->transform().setLocalEulerAngles({0, yaw, 0});
  if (kind != BoxKind::Seen) {
    auto* c = g->AddComponent<eng::BoxCollider>();
    // Equals the drawn size because shape() leaves the transform unscaled, so what is seen and
    // what blocks coincide.
    c->size = size;
    c->isTrigger = kind == BoxKind::Trigger;
  }
  return g;
}

// Does nothing on an object without a renderer, such as an undrawn box.
void pattern(eng::GameObject& shape, std::string_view texture) {
  if (auto* r = shape.GetComponent<eng::MeshRenderer>()) r->material().mainTexture = eng::Texture2D::named(texture);
}

// "every" is the length one repeat of the texture covers, in the units of size: a 20 by 10 floor
// with every 5 gets 4 by 2 repeats. It must not be zero, as it is the divisor.
void pattern(eng::GameObject& shape, std::string_view texture, eng::Vector2 size, float every) {
  pattern(shape, texture);
  if (auto* r = shape.GetComponent<eng::MeshRenderer>()) r->material().mainTextureScale = {size.x / every, size.y / every};
}

eng::GameObject* puff(const std::string& name, eng::Transform& parent, Vector3 at, const Puff& look) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  g->transform().setLocalPosition(at);
  auto* p = g->AddComponent<eng::ParticleSystem>();
  p->emissionRate = look.rate;
  p->startSpeed = look.speed;
  p->startLifetime = look.life;
  p->startSize = look.size;
  p->startColor = look.color;
  return g;
}

// Built inactive, so it gives off nothing until the object is switched on.
eng::GameObject* deathPuff(eng::Transform& parent, eng::Color color, float size) {
  eng::GameObject* g = puff("DeathParticle", parent, {}, {18, 2, 0.9f, size, color});
  g->SetActive(false);
  return g;
}

// The list alternates button, frame, button, frame. Each complete pair is joined with the frame
// keeping its place on screen; a pair with a null is skipped, as is a last button without a frame.
void nestFramesInButtons(const std::vector<eng::Ref<eng::GameObject>>& controls) {
  // Written as i + 1 < size so that an empty list ends at once; size() - 1 would wrap round to a
  // huge unsigned number.
  for (size_t i = 0; i + 1 < controls.size(); i += 2)
    if (controls[i] && controls[i + 1]) controls[i + 1]->transform().SetParent(&controls[i]->transform(), true);
}

void pairControlsWithPawns(std::vector<eng::Ref<eng::GameObject>>& controls,
                           const std::array<eng::GameObject*, 4>& pawns) {
  // Must come first: the loop below overwrites the frame slots, and afterwards the frames are no
  // longer reachable through this list.
  nestFramesInButtons(controls);
  // Array index 2 writes slot 5, and a list of four entries takes the first two pawns only. A null
  // pawn is written too and clears its slot.
  for (size_t seat = 0; seat < pawns.size() && 2 * seat + 1 < controls.size(); ++seat) controls[2 * seat + 1] = pawns[seat];
}

// Seats count from 1 while PlayerColor counts from 0, hence the seat - 1. The object must already
// have its final name, because tankName is taken from it here.
void fillPawn(game::minigames::PawnFrame& pawn, int seat, GameController& gc, eng::Rigidbody* body) {
  auto* voice = pawn.gameObject().AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  pawn.GM = &gc;
  pawn.tankName = pawn.gameObject().name;
  pawn.thisPlayerColor = std::string(colorName(static_cast<PlayerColor>(seat - 1)));
  pawn.m_Rigidbody = body;
  pawn.st = voice;
  pawn.sumoHitSumo = eng::AudioClip::named("punchSound1");
  pawn.sumoWalkSound = eng::AudioClip::named("sumoWalkSound");
  pawn.scoreSumoSound = eng::AudioClip::named("scoreSumoSound");
  pawn.hitHurtSound = eng::AudioClip::named("hitHurtSound");
}

// The given point is where the pawn's feet stand, not its middle.
eng::GameObject* pawnObject(const std::string& name, Vector3 at, float yaw, const PawnBody& b) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->transform().setPosition(at);
  g->transform().setEulerAngles({0, yaw, 0});
  auto* body = g->AddComponent<eng::Rigidbody>();
  body->setMass(b.mass);
  body->setDrag(b.drag);
  // Physics may push the pawn but not tip or spin it; turning is left to code.
  body->setFreezeRotation(true);
  // Sweeps the movement between physics steps, so a fast pawn does not pass through a thin wall.
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = b.size;
  // Lifts the box by half its height so that it starts at the origin: a height of 1.8 gives a
  // centre at 0.9 and a span from 0 to 1.8.
  box->center = {0, b.size.y / 2, 0};
  box->material().dynamicFriction = b.friction;
  return g;
}

// Expects an object that already has a BoxCollider, such as one from pawnObject; its height is
// read without a check. Indicators are appended, so the order in which pawns are wired is their
// order in gc.startIndicators.
void wirePawn(game::minigames::PawnFrame& p, int seat, GameController& gc, float characterScale, float nameAbove) {
  eng::GameObject& pawn = p.gameObject();
  fillPawn(p, seat, gc, pawn.GetComponent<eng::Rigidbody>());
  // Set before addCharacterTemplate, which reads the scale back from this field.
  p.sumoGuyScale = Vector3::one() * characterScale;
  addCharacterTemplate(p, seat);
  addNameTag(pawn.transform(), pawn.GetComponent<eng::BoxCollider>()->size.y + nameAbove);
  gc.startIndicators.emplace_back(startIndicator(seat, pawn.transform()));
}

// The finished character stays switched off under the pawn as DummySumoObject. Only the x of
// sumoGuyScale is used, so the scale is taken to be uniform.
void addCharacterTemplate(game::minigames::PawnFrame& pawn, int seat) {
  eng::GameObject* character = buildCharacter(&pawn.transform(), seat, pawn.sumoGuyScale.x);
  addCharacterAnimator(*character);
  character->SetActive(false);
  pawn.DummySumoObject = character;
}

// The height raises the tag along y; towardsTop shifts it along z.
void addNameTag(eng::Transform& pawn, float height, float towardsTop) {
  eng::GameObject::Create("Floatag", &pawn)->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, height,
                                                                                                       towardsTop};
}

eng::GameObject* startIndicator(int seat, eng::Transform& pawn) {
  eng::GameObject* g = buildStartIndicator(seat, pawn.position());
  // Parented after being placed in the world and keeping that place, so the 0.3 lift is not
  // altered by the pawn's scale or rotation.
  g->transform().SetParent(&pawn, true);
  return g;
}

// The disc takes the seat's colour, while the puff is the same half-clear grey for all seats.
void addSeatMarks(game::minigames::PawnFrame& pawn, int seat, const SeatMarks& marks) {
  eng::Transform& at = pawn.transform();
  pawn.arrowIndicatorObj = shape("ArrowIndicator", &at, eng::PrimitiveType::Cylinder,
                                 {marks.discDiameter, 0.08f, marks.discDiameter}, {0, 0.05f, 0}, seatColor(seat),
                                 marks.discOrder);
  pawn.deathParticleFX = deathPuff(at, eng::Color::FromBytes(200, 200, 200, 160), marks.puffSize);
}

void placePodium(Vector3 spot, float facingDegrees, float scale) {
  // The championship end brings the podium down to (0, -116, 0) of this anchor: the spot.
  eng::GameObject* anchor = eng::GameObject::Create("PodiumPlace");
  // The offset is multiplied by the scale because the anchor scales its children: at 0.02 the
  // anchor stands 2.32 above the spot, and a local drop of 116 is also 2.32, which lands exactly
  // on it. The yaw turns about the vertical and does not disturb this.
  anchor->transform().setPosition(spot + Vector3{0, 116 * scale, 0});
  anchor->transform().setEulerAngles({0, facingDegrees, 0});
  anchor->transform().setLocalScale(Vector3::one() * scale);
  eng::GameObject* podium = buildPodium(&anchor->transform(), 1);
  // A figure or character that is not found is skipped, and the rest still get their animators.
  for (std::string_view figure : game::cosmetics::kPodiumFigures)
    if (eng::Transform* f = podium->transform().Find(figure))
      if (eng::Transform* guy = f->Find(game::cosmetics::kCharacter)) addCharacterAnimator(guy->gameObject());
}

// Without keepRoot the driver tilts and lifts the whole character; with it the root is left alone
// and only the hips, legs and body move. Place the character before calling, since its present
// local pose becomes the rest pose.
void addCharacterAnimator(eng::GameObject& character, bool keepRoot) {
  auto* a = character.AddComponent<eng::Animator>();
  // The pose is an offset from where the scene placed the character (a driver in its cabin);
  // a character taken off its holder (a fallen fighter) keeps the place it has in the world.
  struct Rest {
    // Kept only to notice a change of parent; it is compared and never followed, so the old parent
    // may be gone by then.
    const eng::Transform* parent = nullptr;
    Vector3 position;
    eng::Quaternion rotation;
    float lift = 0, pitch = 0;  // the offset last applied
  };
  Rest rest{character.transform().parent(), character.transform().localPosition(),
            character.transform().localRotation()};
  // The lambda owns its copy of rest and is mutable so that the last offset and a new parent are
  // remembered between frames.
  a->poseDriver = [keepRoot, rest](eng::Animator& anim, float) mutable {
    eng::Transform& body = anim.transform();
    const float t = eng::Time::time();
    // A Speed_f of 0.6 counts as a full run: 0.3 gives 0.5 and a lean of 8 degrees. It is not
    // clamped, so faster values lean and swing further.
    const float moving = anim.GetFloat("Speed_f") / 0.6f;
    float pitch = 0, lift = 0, stride = 0;
    // The first flag that is set wins, so a dead character lies down even if it was jumping, and
    // running and striking show only when no flag is set.
    if (anim.GetBool("Death_b")) {
      pitch = kLyingDown;
    } else if (anim.GetBool("Jump_b")) {
      // The absolute sine makes bounces that touch the ground, one about every 0.7 seconds; the
      // quicker victory hop below takes about 0.45.
      lift = kJump * std::fabs(std::sin(t * 4.5f));
    } else if (anim.GetBool("Victory")) {
      lift = kHop * std::fabs(std::sin(t * 7));
    } else if (anim.GetBool("Defeated")) {
      pitch = kBow;
    } else if (anim.GetBool("Crouch_b")) {
      lift = -kSquat;
    } else {
      // Body_Vertical_f is negative on a downward strike: at -1 during a full run the pitch is 16
      // + 55 = 71 degrees forward.
      pitch = kLeanWhileMoving * moving - kStrikeSwing * anim.GetFloat("Body_Vertical_f");
      lift = 0.06f * moving * std::fabs(std::sin(t * 14));
      // Shares its phase with the lift above but keeps its sign, so the body rises once per step
      // while the legs trade places. It has an effect only with keepRoot.
      stride = kStride * moving * std::sin(t * 14);
    }
    if (!keepRoot) {
      // The local pose read here still contains the last offset, so that is taken out first: a
      // height of 1.25 with a lift of 0.25 gives a rest height of 1. Otherwise the old tilt and
      // lift would become part of the new rest pose.
      if (body.parent() != rest.parent) {
        rest.parent = body.parent();
        rest.position = body.localPosition() - Vector3{0, rest.lift, 0};
        rest.rotation = body.localRotation() * eng::Quaternion::Euler(-rest.pitch, 0, 0);
      }
      // Built from the rest pose every frame, so offsets do not add up. Multiplying on the right
      // tilts about the character's own side axis, whichever way it faces.
      body.setLocalRotation(rest.rotation * eng::Quaternion::Euler(pitch, 0, 0));
      body.setLocalPosition(rest.position + Vector3{0, lift, 0});
      // Remembered so that a later change of parent can take exactly this offset out again.
      rest.lift = lift;
      rest.pitch = pitch;
      return;
    }
    // The root is the game's: the hips and the body rise or squat, the legs swing.
    if (eng::Transform* hips = body.Find(game::cosmetics::kJointChain[0])) {
      // An absolute height, not an increment: a squat puts the hips at 0.42 - 0.12 = 0.30.
      hips->setLocalPosition({0, kHipsHeight + lift, 0});
      for (const LegSwing& leg : kLegs)
        if (eng::Transform* l = hips->Find(leg.name)) l->setLocalEulerAngles({leg.sense * stride, 0, 0});
    }
    // Gets the same lift as the hips, so the two stay together; a squat brings it from 0.6 to
    // 0.48.
    if (eng::Transform* shirt = body.Find(game::cosmetics::kBody)) shirt->setLocalPosition({0, kBodyHeight + lift, 0});
  };
}

}  // namespace assets::match
