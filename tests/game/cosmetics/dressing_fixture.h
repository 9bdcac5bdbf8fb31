// A match scene in miniature, built from the real character, hat and podium parts: "_Scene"
// with a controller that runs a hat set when it is created and the jersey pass when it
// starts, and four pawns that show copies of their character templates when they start.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/scenes/kit/character.h"
#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "game/core/game_type.h"
#include "game/core/prefs_keys.h"
#include "game/cosmetics/hat_set.h"
#include "game/cosmetics/in_game_customization.h"

namespace fixtures {

namespace cos = game::cosmetics;

// The copying pawns' start: the template's copy "SumoGuy" beside it, the template hidden.
template <int Order>
class CopyingPawn : public eng::Behaviour {
  ENG_COMPONENT(CopyingPawn)
  static constexpr int executionOrder = Order;
  eng::Ref<eng::GameObject> DummySumoObject;
  eng::Ref<eng::GameObject> lastCreatedDummySumo;
  void Start() override {
    DummySumoObject->SetActive(true);
    eng::GameObject* copy = eng::Instantiate(*DummySumoObject, &transform());
    copy->name = std::string(cos::kCharacter);
    copy->transform().setLocalPosition({});
    copy->transform().setLocalRotation({});
    copy->transform().setLocalScale(DummySumoObject->transform().localScale());
    lastCreatedDummySumo = copy;
    DummySumoObject->SetActive(false);
  }
};

class DressingController;

class DressingHats : public eng::Behaviour {
  ENG_COMPONENT(DressingHats)
  eng::Ref<DressingController> GC;
  cos::HatTemplates hatsSource;
  void checkHats();
};

// Runs the hat set when created and the jersey pass when it starts, as the match controller does.
class DressingController : public eng::Behaviour {
  ENG_COMPONENT(DressingController)
  eng::Ref<eng::Behaviour> Pawn_1C, Pawn_2C, Pawn_3C, Pawn_4C;
  eng::Ref<cos::inGameCustomization> IGCustomization;
  // The game type as the match controller holds it, parsed from the store.
  std::optional<GameType> type() const { return gameTypeFromName(eng::Prefs::GetString(key::gameType)); }
  void Awake() override {
    IGCustomization = GetComponent<cos::inGameCustomization>();
    GetComponent<DressingHats>()->checkHats();
  }
  void Start() override {
    std::array<eng::GameObject*, 4> bodies{};
    const std::array pawns = {&Pawn_1C, &Pawn_2C, &Pawn_3C, &Pawn_4C};
    for (int i = 0; i < 4; ++i)
      if (*pawns[i])
        if (eng::Transform* b = (*pawns[i])->transform().Find(cos::kBodyPath)) bodies[i] = &b->gameObject();
    IGCustomization->checkForms(bodies[0], bodies[1], bodies[2], bodies[3]);
  }
};

inline constexpr GameType kStealFamily[] = {GameType::Steal, GameType::Street, GameType::Camping,
                                            GameType::WreckedShip, GameType::Seed};
inline constexpr GameType kSumos[] = {GameType::Sumos};
inline constexpr cos::HatBranch<DressingController> kDressingBranches[] = {
    {kStealFamily,
     cos::pawnsOf<&DressingController::Pawn_1C, &DressingController::Pawn_2C, &DressingController::Pawn_3C,
                  &DressingController::Pawn_4C>,
     cos::kCharacterOnEveryPawn},
    {kSumos,
     cos::pawnsOf<&DressingController::Pawn_1C, &DressingController::Pawn_2C, &DressingController::Pawn_3C,
                  &DressingController::Pawn_4C>,
     cos::kCharacterOnEveryPawn},
};
inline constexpr cos::HatSet<DressingController> kDressingSet = {"DressingHats", key::HeadCust_4_Player,
                                                                 kDressingBranches};
inline void DressingHats::checkHats() { cos::checkHats(kDressingSet, GC, hatsSource); }

// ---- the scene ----
inline constexpr float kPawnCharacterScale = 2.5f;

struct DressingScene {
  bool pawnsStartFirst = false;
  // Runs at the end of the builder, to break the scene on purpose.
  std::function<void()> edit;
};

inline void buildDressingScene(const DressingScene& spec) {
  using eng::GameObject;
  GameObject* sceneObject = GameObject::Create("_Scene");
  GameObject* panel = GameObject::Create("EndGamePanel");
  (void)panel;
  assets::buildHatTemplates(nullptr, kPawnCharacterScale);
  assets::buildPodium(nullptr, 1.0f);
  auto* controller = sceneObject->AddComponent<DressingController>();
  sceneObject->AddComponent<DressingHats>();
  assets::setJerseyTextures(*sceneObject->AddComponent<cos::inGameCustomization>());
  const std::array pawns = {&controller->Pawn_1C, &controller->Pawn_2C, &controller->Pawn_3C,
                            &controller->Pawn_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    GameObject* pawn = GameObject::Create("Pawn_" + std::to_string(seat));
    pawn->transform().setPosition({seat * 3.0f, 0, 0});
    GameObject* character = assets::buildCharacter(&pawn->transform(), seat, kPawnCharacterScale);
    eng::Behaviour* c;
    if (spec.pawnsStartFirst) {
      auto* p = pawn->AddComponent<CopyingPawn<-10>>();
      p->DummySumoObject = character;
      c = p;
    } else {
      auto* p = pawn->AddComponent<CopyingPawn<10>>();
      p->DummySumoObject = character;
      c = p;
    }
    *pawns[seat - 1] = c;
  }
  if (spec.edit) spec.edit();
}

// ---- where each game's pawns hold their characters, and each set's keys ----
namespace outfits {
using Paths = std::array<std::string_view, 4>;  // seats 1-4
using Keys = std::array<std::string_view, 3>;   // players 2-4
inline constexpr Paths kOnPawn = {"SumoGuy", "SumoGuy", "SumoGuy", "SumoGuy"};
inline constexpr Paths kInFighter = {"SumoGuy/SumoGuy", "SumoGuy/SumoGuy", "SumoGuy/SumoGuy", "SumoGuy/SumoGuy"};
inline constexpr Paths kOnBike = {"Moto_Blue/SumoMotoCrossPlayer", "Moto_Red/SumoMotoCrossPlayer",
                                  "Moto_Green/SumoMotoCrossPlayer", "Moto_Yellow/SumoMotoCrossPlayer"};
inline constexpr std::array<Keys, 4> kSetKeys = {key::HeadCust_1_Player, key::HeadCust_2_Player,
                                                 key::HeadCust_3_Player, key::HeadCust_4_Player};
// What a test writes to every set's keys first, to see which set wrote them.
inline constexpr int kUntouched = 77;
}  // namespace outfits

// ---- what a player sees ----
// From a character to its neck joint.
inline constexpr std::string_view kNeckInCharacter = cos::kJointsToNeck;
// What hatsOn reads where `hat` is worn: the hat, or nothing for a number that is no hat.
inline std::vector<int> wornHats(int hat) { return cos::wearsHat(hat) ? std::vector<int>{hat} : std::vector<int>{}; }
// The pawn's active character: the visible copy once the pawn has started.
inline eng::Transform* visibleCharacter(const eng::GameObject& pawn) {
  eng::Transform* shown = nullptr;
  for (eng::Transform* c : pawn.transform().children())
    if (c->gameObject().name == cos::kCharacter && c->gameObject().activeSelf()) shown = c;
  return shown;
}
// The hat numbers worn under a neck joint (copies are named after their template).
inline std::vector<int> hatsOn(const eng::Transform& neck) {
  std::vector<int> out;
  for (eng::Transform* c : neck.children())
    if (c->gameObject().tag == cos::kHatTag) out.push_back(std::stoi(c->gameObject().name.substr(4)));
  return out;
}
inline std::shared_ptr<eng::Texture2D> jerseyOn(const eng::Transform& character) {
  eng::Transform* body = character.Find(cos::kBody);
  auto* skin = body ? body->gameObject().GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  return skin && skin->sharedMaterial ? skin->sharedMaterial->mainTexture : nullptr;
}

}  // namespace fixtures
