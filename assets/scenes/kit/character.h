// The character every pawn and podium figure wears, the hat templates and the podium: shared
// pieces the match scenes call. Names follow game/cosmetics/character_rig.h.
#pragma once

#include <memory>
#include <vector>

#include "assets/scenes/kit/character_shapes.h"
#include "engine/core/eng.h"

namespace assets {

// ---- the character rig ----
// Root units: the figure stands on its origin, faces +z and is about 1.1 tall at scale 1.
inline constexpr float kCharacterHeight = 1.1f;
// The neck joint's scale in root units: the joint frame the hat poses are written in, with
// its -x axis up the head.
inline constexpr float kNeckJointScale = 0.32f;

// "SumoGuy" under parent at local scale `scale`: the body "SC_Character_WeightLifter" in the
// seat's team kit (seats 1-4; any other seat is left white) and the joint chain "Hips_jnt" ...
// "Neck_jnt" with the head on the neck. A pawn's character template is this object.
eng::GameObject* buildCharacter(eng::Transform* parent, int seat, float scale = 1.0f);

// ---- hat templates ----
// Twenty active objects tagged "Hats_" under a new "HatTemplates" object, entry k being the
// shop's hat k (entry 0 is an empty placeholder). Sized for characters at `characterScale`
// in the world; kept far below the play area.
eng::GameObject* buildHatTemplates(eng::Transform* parent, float characterScale);

// ---- the championship podium ----
// "championShipEndGame" with blocks and the figures "Player_1" to "Player_4", each holding a
// character at `figureScale`.
eng::GameObject* buildPodium(eng::Transform* parent, float figureScale = 1.0f);

// ---- jerseys ----
// Blue's forty: its team kit, then the thirty-nine designs every colour shares.
std::vector<std::shared_ptr<eng::Texture2D>> blueJerseys();
// The team kits and the shared designs on a component with the jersey fields: the match's
// jersey pass or the shop's jersey page (their other colours are rebuilt from blue's).
template <class Jerseys>
void setJerseyTextures(Jerseys& jerseys) {
  jerseys.Blue_formalar = blueJerseys();
  for (auto* other : {&jerseys.Red_formalar, &jerseys.Green_formalar, &jerseys.Yellow_formalar})
    other->assign(jerseys.Blue_formalar.size(), nullptr);
  jerseys.Red_forma1 = teamKit(2);
  jerseys.Green_forma1 = teamKit(3);
  jerseys.Yellow_forma1 = teamKit(4);
}

}  // namespace assets
