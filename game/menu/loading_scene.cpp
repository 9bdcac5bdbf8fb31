/*
 * Runs two coroutines side by side: one starts the background load and holds back its activation,
 * the other polls the progress, writes it to the label and releases the scene at the held value.
 * They share the async operation, so the load is started first.
 */
#include "game/menu/loading_scene.h"

#include <string>

#include "game/menu/menu_ui.h"

namespace game::menu {

namespace {
constexpr float kProgressPoll = 0.02f;
constexpr float kHeldProgress = 0.9f;  // what a held background load reports when ready
}  // namespace

void loadingScene::registerMethods(eng::MethodTable& m) {
  m.method("yukleamkq", &loadingScene::yukleamkq);
  m.method("yuklendimiamkq", &loadingScene::yuklendimiamkq);
  m.routine("loadRoutine", &loadingScene::loadRoutine);
  m.routine("progressRoutine", &loadingScene::progressRoutine);
}

void loadingScene::Start() {
  StartCoroutine("loadRoutine");
  StartCoroutine("progressRoutine");
}

void loadingScene::yukleamkq() { StartCoroutine("loadRoutine"); }

void loadingScene::yuklendimiamkq() {
  if (async && async->progress() == kHeldProgress) async->allowSceneActivation = true;
}

eng::Routine loadingScene::loadRoutine() {
  async = eng::SceneManager::LoadSceneAsync(sceneBuildIndex);
  if (async) async->allowSceneActivation = false;
  asyncflag = true;
  co_await eng::WaitDone(async);
}

eng::Routine loadingScene::progressRoutine() {
  // One routine polls until the load may go in.
  for (;;) {
    co_await eng::Wait(kProgressPoll);
    // Until there is an operation the progress counts as 0.
    float progress = async ? async->progress() : 0.0f;
    std::string text = std::to_string(progress);
    // Trims the fixed six decimals: "0.900000" becomes "0.9", while "0.000000" becomes "0." and
    // then loses its point below, leaving "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    setLabel(loadingText, "% " + text);
    if (progress == kHeldProgress) {
      yuklendimiamkq();
      co_return;
    }
  }
}

}  // namespace game::menu
