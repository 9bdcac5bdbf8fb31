/*
 * Works out the box an orthographic camera sees and, for an offline Run match with a controller,
 * also moves its two trigger anchors along with the camera's x.
 */
#include "game/minigames/common/camera_extensions.h"

#include "engine/core/eng.h"
#include "engine/media/camera.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::minigames {

CameraBox CameraExtensions::OrthographicBounds(const eng::Camera& camera, match::GameController* gc) {
  const bool online = eng::Prefs::GetInt(key::isMultiplayer_) != 0;
  const float height = 2 * camera.orthographicSize;
  const float screenH = static_cast<float>(eng::Screen::height());
  // A size of 5 at 1920 by 1080 gives height 10 and width about 17.8. A screen height of 0 counts
  // as aspect 1, which avoids the division.
  const float aspect = screenH > 0 ? static_cast<float>(eng::Screen::width()) / screenH : 1;
  CameraBox box{camera.transform().position(), {height * aspect, height, 0}};
  if (gc && !online && gc->type() == GameType::Run) {
    gc->deadTriggerAnchorPos = box.center.x + 74.25f;
    gc->winTriggerAnchorPos = box.center.x - 70;
  }
  return box;
}

}  // namespace game::minigames
