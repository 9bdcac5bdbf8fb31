// The loading scene (build index 1): a camera, the progress label and the loader, which
// leads on to the menu.
#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/camera.h"
#include "engine/ui/root.h"
#include "game/menu/loading_scene.h"

namespace assets {

void buildLoading(eng::Scene&) {
  using namespace eng;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::FromBytes(20, 24, 40);

  GameObject* ui = GameObject::Create("UI Root");
  ui->layer = eng::UILayer;
  ui->AddComponent<UIRoot>();
  menu::label("LoadingTitle", ui, {0, 60}, "LOADING", 48, 600, menu::kGold);
  GameObject* text = menu::label("loadingText", ui, {0, -20}, "% 0", 36, 400);

  GameObject* loader = GameObject::Create("Loader");
  auto* l = loader->AddComponent<game::menu::loadingScene>();
  l->loadingText = text;
  l->sceneBuildIndex = 0;
}

}  // namespace assets
