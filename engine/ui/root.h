// The UI Root: 1280x720 virtual units with the origin at the centre. Widgets, touch areas
// and canvas rects under it are laid out in its units; the renderer asks it for the
// visible widgets in draw order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/letterbox.h"

namespace eng {

class UIWidget;

class UIRoot : public Behaviour {
  ENG_COMPONENT(UIRoot)

  static constexpr float width = UIRootWidth;
  static constexpr float height = UIRootHeight;

  // An object whose origin lies farther than this from the root's plane (along z, in root
  // units) is out of view: neither it nor anything under it is drawn or touched.
  float depthRange = 1000;

  // ---- drawing ----
  struct DrawItem {
    UIWidget* widget = nullptr;
    float alpha = 1;                    // resolved through panels and canvas groups
    std::array<Vector2, 4> corners{};   // UI units: bottom left, top left, top right, bottom right
    int panelDepth = 0;
    int depth = 0;                      // the widget's
    int order = 0;                      // position in the hierarchy walk
  };
  // Enabled widgets on active objects that have something to show with a resolved alpha
  // above 0, back to front: by
  // panel depth, then widget depth, then hierarchy order. Reuses out's storage.
  void collectVisible(std::vector<DrawItem>& out) const;

  // ---- finding ----
  // The nearest root on this object or above it.
  static UIRoot* of(const Transform& t);

  // ---- by name ----
  // "typeText": types into the selected text field as a keyboard would (scripts and tests).
  static void registerMethods(MethodTable& t);
  void typeText(std::string text);

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;
};

}  // namespace eng
