// The media module: keeps the live cameras, renderers, lights, particle systems and
// animators for the draw pass, drives animators and particles once a frame (scaled time),
// and owns the texture library.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/texture.h"

namespace eng {

class Animator;
class Camera;
class Light;
class ParticleSystem;
class Renderer;

// Live components of one kind, in the order they were enabled.
template <class T>
class MediaRegistry {
 public:
  void add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) items_.erase(it);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

class MediaModule final : public EngineModule {
 public:
  explicit MediaModule(Engine& engine);
  ~MediaModule() override;

  // ---- what the draw pass reads ----
  MediaRegistry<Camera> cameras;
  MediaRegistry<Renderer> renderers;
  MediaRegistry<Light> lights;
  MediaRegistry<ParticleSystem> particleSystems;
  MediaRegistry<Animator> animators;

  // ---- textures by name (recipes in assets/textures) ----
  std::shared_ptr<Texture2D> texture(std::string_view name);
  std::vector<std::string> textureNames();
  // ---- pictures: PNG or JPEG files under assets/, decoded once per engine ----
  // Null (logged once per file) when the file cannot be read or decoded.
  std::shared_ptr<Texture2D> picture(std::string_view relativePath);

  void onUpdate() override;

 private:
  void loadRecipes();
  Engine& engine_;
  std::vector<Animator*> animatorSnapshot_;
  std::vector<ParticleSystem*> particleSnapshot_;
  bool recipesLoaded_ = false;
  struct Recipe;
  std::vector<std::unique_ptr<Recipe>> recipes_;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures_;
  std::unordered_set<std::string> missing_;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> pictures_;  // null: tried and failed
};

// The media module of the current engine (null without one); with create false, only
// when it exists already (components leaving use that).
MediaModule* currentMedia(bool create = true);

// ---- joining and leaving a list (from engineEnable / engineDisable) ----
// The engine disables a component before it destroys it, so leaving on disable is enough.
template <class T>
void joinMedia(MediaRegistry<T> MediaModule::*list, T* c) {
  if (MediaModule* m = currentMedia()) (m->*list).add(c);
}
template <class T>
void leaveMedia(MediaRegistry<T> MediaModule::*list, T* c) {
  if (MediaModule* m = currentMedia(false)) (m->*list).remove(c);
}

}  // namespace eng
