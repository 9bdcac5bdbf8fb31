// The visible box of an orthographic camera; in a Run match it also places the course's two
// camera-bound triggers on the match controller.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Camera;
}
namespace game::match {
class GameController;
}

namespace game::minigames {

struct CameraBox {
  eng::Vector3 center;
  eng::Vector3 size;
};

class CameraExtensions {
 public:
  // Centre = the camera's position, size = (2 × size × screen aspect, 2 × size, 0). With the
  // online flag off and the stored "gameType" "Run", writes the controller's trigger positions
  // (centre x + 74.25 behind, centre x − 70 ahead).
  static CameraBox OrthographicBounds(const eng::Camera& camera, match::GameController* gc);
};

}  // namespace game::minigames
