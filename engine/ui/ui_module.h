// The UI's engine module: routes pointer events from the window to touch areas (box
// colliders under a UI Root), tracks held pointers, the open popup list and the selected
// text input, and maps world points onto the UI for floating texts.
#pragma once

#include <functional>
#include <string_view>

#include <cstdint>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/letterbox.h"

namespace eng {

class UIRoot;
class UIPopupList;
class UIInput;

// ---- what controls get beyond OnPointerDown/OnPointerUp ----
// Behaviours that implement it get the moves of a pointer held on their object, and the
// first pointer's hover over it while no button is held.
class UIPointerHandler {
 public:
  virtual void onUIDrag(const PointerEventData&) {}
  virtual void onUIHover(bool) {}

 protected:
  ~UIPointerHandler() = default;
};

class UIModule : public EngineModule {
 public:
  explicit UIModule(Engine& engine);

  void onInput() override;

  // ---- roots (they register themselves while enabled) ----
  void addRoot(UIRoot& r);
  void removeRoot(UIRoot& r);
  // Enabled roots in the order they were enabled (fills out, reusing its storage).
  void roots(std::vector<UIRoot*>& out) const;

  // ---- hit testing ----
  // The object of the topmost enabled touch area under a point in UI units: highest panel
  // depth, then widget depth, then later in the hierarchy. Null when nothing is there or
  // the topmost area belongs to a disabled button (it blocks, but gets nothing).
  GameObject* hitTest(Vector2 ui);
  // Whether any touch area is topmost under the point, a disabled button's included: a
  // press there belongs to the UI even when it reaches nothing.
  bool covers(Vector2 ui);

  // ---- pointer routing (onInput feeds these from the frame's pointer events) ----
  void pointerDown(int id, Vector2 windowPixels);
  void pointerMove(int id, Vector2 windowPixels);
  void pointerUp(int id, Vector2 windowPixels);
  // The object a held pointer went down on, or null.
  GameObject* pressedObject(int id) const;
  // Last known position of a pointer in window pixels (top-left origin), if it was seen.
  std::optional<Vector2> pointerWindowPosition(int id) const;

  // ---- modal list and text entry ----
  UIPopupList* openPopup() const;
  void setOpenPopup(UIPopupList* p);
  UIInput* selectedInput() const;
  void setSelectedInput(UIInput* in);
  // Text typed on the platform's keyboard goes to the selected input.
  void typeText(std::string_view text);

  // ---- mapping ----
  Letterbox letterbox() const;
  // A world point through the main camera onto the UI, or nothing behind the camera or
  // without a camera.
  std::optional<Vector2> worldToUI(Vector3 world) const;
  // The UI rectangle around a world box's eight corners through the main camera, or nothing
  // when a corner lies behind the camera or there is no camera.
  std::optional<Rect> boundsToUI(const Bounds& world) const;
  // The UI rectangle around what the object and its children draw now (each renderer's box
  // on its own, so a flat disc and a tall figure stay two boxes), or nothing when none of
  // it draws or a box reaches behind the camera. `withLines` false leaves out line renderers
  // (an aim line is no part of a figure's size).
  std::optional<Rect> drawnRect(const GameObject& object, bool withLines = true) const;

  // ---- text sizes ----
  // The box of a text's ink around the centre of a centred line at that font size, in UI
  // units. The renderer sets the measure (its fonts); until then it is estimated.
  using TextMeasure = std::function<Rect(std::string_view text, int fontSize)>;
  void setTextMeasure(TextMeasure m) { textMeasure_ = std::move(m); }
  Rect textInk(std::string_view text, int fontSize) const;

  // ---- component classification (cached per dynamic type) ----
  enum : uint8_t { IsWidget = 1, IsPanel = 2, IsCanvasGroup = 4, IsBoxCollider = 8, IsButton = 16, IsCanvasRect = 32 };
  uint8_t classify(const Component& c);

 private:
  TextMeasure textMeasure_;
  struct HitResult {
    GameObject* object = nullptr;
    bool blocked = false;  // the topmost area is a disabled button's
  };
  HitResult topmost(Vector2 ui);

  struct PointerState {
    int id = 0;
    Ref<GameObject> pressed;
    Ref<GameObject> hovered;
    Vector2 window;
    bool swallowed = false;  // went down while a popup was open
  };
  PointerState& pointer(int id);
  const PointerState* findPointer(int id) const;
  PointerEventData eventData(const PointerState& p) const;
  void updateHover(PointerState& p);

  Engine& engine_;
  std::vector<Ref<UIRoot>> roots_;
  std::vector<PointerState> pointers_;
  Ref<UIPopupList> popup_;
  Ref<UIInput> input_;
  std::vector<std::pair<const std::type_info*, uint8_t>> kinds_;
};

}  // namespace eng
