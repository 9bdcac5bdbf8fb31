// The loading screen: loads a scene in the background and shows the progress as "% " and
// the raw fraction, letting the scene in once it is ready.
#pragma once

#include <memory>

#include "engine/core/eng.h"

namespace game::menu {

class loadingScene : public eng::Behaviour {
  ENG_COMPONENT(loadingScene)

  static void registerMethods(eng::MethodTable& m);

  eng::Ref<eng::GameObject> loadingText;  // carries the label
  // Build index 1 by default; the loading scene itself is build index 1, so it names the
  // scene it leads to (the menu) rather than loading itself again and again.
  int sceneBuildIndex = 1;
  std::shared_ptr<eng::AsyncOperation> async;
  bool asyncflag = false;

  void Start() override;
  void yukleamkq();
  void yuklendimiamkq();
  eng::Routine loadRoutine();
  eng::Routine progressRoutine();
};

}  // namespace game::menu
