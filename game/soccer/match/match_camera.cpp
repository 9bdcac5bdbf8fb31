/*
 * Picks a target pose each frame from the main script's attack flags and from camId, eases the
 * camera towards it and then puts the sound sources where the camera is. Start repeats the lookup
 * of the main script if Awake found none; while it is missing the camera holds its pose, but the
 * sound sources still follow. The shakes work on the same transform that Update moves.
 */
#include "game/soccer/match/match_camera.h"

#include "engine/tween/tween.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using eng::Vector3;

void FPSDisplay::registerMethods(eng::MethodTable& t) {
  t.method("ShakeCam", &FPSDisplay::ShakeCam).method("ShakeCamDirek", &FPSDisplay::ShakeCamDirek);
}

void FPSDisplay::Awake() { m = findMain(); }
void FPSDisplay::Start() {
  if (!m) m = findMain();
}

void FPSDisplay::Update() {
  if (m) {
    enum class Attack { Blue, Red, None };
    // Blue is asked first and would win if both flags were set.
    Attack a = m->blueAttacking ? Attack::Blue : m->redttacking ? Attack::Red : Attack::None;
    float k = a == Attack::None ? 5.5f : 1.5f;
    Vector3 pos;
    Vector3 euler;
    bool moves = true;
    if (camId == "ChaseCam1") {
      float h = soccerBall && soccerBall->transform().position().y >= 7 ? 13.5f : 12.7f;
      bool red = a == Attack::Red;
      pos = {14.4f, h, red ? 13.12f : -13.12f};
      euler = {36, red ? -128.0f : -52.0f, 0};
    } else if (camId == "inGameCam1") {
      const eng::Ref<eng::GameObject>& ref = a == Attack::Red ? red1 : blue1;
      float z = ref ? ref->transform().position().z : 0;
      pos = a == Attack::Blue ? Vector3{3.5f, 4.587f, z - 2} : a == Attack::Red ? Vector3{3.5f, 4.587f, z + 2}
                                                                              : Vector3{2.84f, 4.587f, z - 2};
      euler = {22, a == Attack::Red ? -168.0f : -18.0f, 0};
    } else {
      moves = false;
    }
    if (moves) {
      // The share of the remaining way covered this frame: at 0.02 seconds, 0.03 with k 1.5 and
      // 0.11 with 5.5. The cap matters on long frames, where 0.2 seconds times 5.5 gives 1.1 and
      // would overshoot.
      float f = std::min(1.0f, eng::Time::deltaTime() * k);
      transform().setPosition(Vector3::Lerp(transform().position(), pos, f));
      transform().setRotation(eng::Quaternion::Slerp(transform().rotation(), eng::Quaternion::Euler(euler), f));
    }
  }
  if (soundSources_) soundSources_->transform().setPosition(transform().position());
}

void FPSDisplay::ShakeCam() { eng::Tween::shakePosition(transform(), 1.35f, {1, 1, 1}, 12, 10, false); }
void FPSDisplay::ShakeCamDirek() { eng::Tween::shakePosition(transform(), 0.2f, {0.5f, 0.5f, 0.5f}, 6, 10, false); }

}  // namespace game::soccer
