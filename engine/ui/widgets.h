// UI widgets (label, sprite, texture) and the groups whose alpha multiplies through their
// children (panels, canvas groups). Widgets keep only state; the renderer reads it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/markup.h"

namespace eng {

class Texture2D;
class UIRoot;

// ---- the widget base ----------------------------------------------------------------------------
enum class UIWidgetKind { Label, Sprite, Texture, FloatingText };

class UIWidget : public Behaviour {
 public:
  Color color = Color::white();
  int depth = 0;               // higher draws on top within a panel
  float width = 100, height = 100;
  Vector2 pivot{0.5f, 0.5f};   // 0,0 bottom left; 1,1 top right

  virtual UIWidgetKind kind() const = 0;

  // Alpha is the colour's alpha. A NaN or infinite value is refused with a logged error.
  float alpha() const { return color.a; }
  void setAlpha(float a);

  // ---- what the renderer reads ----
  // Own alpha times that of every enabled panel and canvas group on this object and above.
  float resolvedAlpha() const;
  Color resolvedColor() const;
  // Local rectangle around the pivot; a canvas rect on the object gives its own.
  Rect localRect() const;
  // Corners in UI Root units: bottom left, top left, top right, bottom right.
  std::array<Vector2, 4> uiCorners() const;
  Rect uiRect() const;  // bounds of the corners
  UIRoot* root() const;
  int panelDepth() const;  // depth of the nearest panel above, 0 without one
  // False while the widget has nothing to draw (the draw list skips it).
  virtual bool showsAnything() const { return true; }

  bool wantsFrameCalls() const override { return false; }
};

// ---- label ---------------------------------------------------------------------------------------
enum class TextAlignment { Left, Center, Right };

class UILabel : public UIWidget {
  ENG_COMPONENT(UILabel)

  int fontSize = 20;
  TextAlignment alignment = TextAlignment::Center;
  bool supportEncoding = true;  // false: brackets are plain text
  // false: the markup is read but every run takes the label's colour (a shadow behind a
  // coloured text stays a shadow instead of showing the colours a second time).
  bool markupColors = true;

  UIWidgetKind kind() const override { return UIWidgetKind::Label; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Text runs after markup, coloured from this label's colour.
  const std::vector<TextRun>& runs() const;
  std::string printedText() const;

  // For text from players or the network: it shows exactly as given.
  static std::string escape(std::string_view text) { return escapeMarkup(text); }

 private:
  std::string text_;
  mutable std::vector<TextRun> runs_;
  mutable Color parsedColor_;
  mutable bool parsedEncoding_ = true;
  mutable bool parsedMarkupColors_ = true;
  mutable bool parsed_ = false;
};

// ---- sprite (also the fill image) -------------------------------------------------------------------
enum class SpriteType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UISprite : public UIWidget {
  ENG_COMPONENT(UISprite)

  std::string atlas;       // atlas of generated shapes; empty: the default one
  std::string spriteName;
  SpriteType type = SpriteType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool invertFill = false;  // fill from the other end

  UIWidgetKind kind() const override { return UIWidgetKind::Sprite; }

  // How much of a filled sprite shows, 0..1 (clamped; NaN is refused).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);

 private:
  float fillAmount_ = 1;
};

// ---- texture ---------------------------------------------------------------------------------------
class UITexture : public UIWidget {
  ENG_COMPONENT(UITexture)

  std::shared_ptr<Texture2D> mainTexture;
  Rect uvRect{0, 0, 1, 1};

  UIWidgetKind kind() const override { return UIWidgetKind::Texture; }
  Texture2D* texture() const { return mainTexture.get(); }
};

// ---- a plate sized to its text ----------------------------------------------------------------------
// On a sprite under a label: every frame the sprite takes the size of the label's text (its
// ink, measured as drawn) plus the padding, never under its minimum, so a plate grows with
// what it carries ("1:30" to "TIME IS UP!").
class UIFitToText : public Behaviour {
  ENG_COMPONENT(UIFitToText)
 public:
  Vector2 padding{32, 20};
  Vector2 minimum{0, 0};
  bool hideWhenEmpty = false;  // true: no text, no plate (the sprite is switched off)
  void LateUpdate() override;
  bool wantsFrameCalls() const override { return true; }
};

// ---- a group shown only wholly on the screen ---------------------------------------------------------
// Every frame the object's canvas group (added when missing) takes an alpha from how far inside
// the screen the widgets it holds lie: none while any of them is cut by the screen's edge, full
// once all are `fadeDistance` clear of it. A banner sliding across shows only where it reads.
class UIShowInsideScreen : public Behaviour {
  ENG_COMPONENT(UIShowInsideScreen)
 public:
  float fadeDistance = 60;  // UI units
  void LateUpdate() override;
  bool wantsFrameCalls() const override { return true; }

 private:
  void measure(const Transform& t, float& margin) const;
};

// ---- groups whose alpha multiplies their children's --------------------------------------------------
class UIPanel : public Behaviour {
  ENG_COMPONENT(UIPanel)

  int depth = 0;  // panels draw in depth order, their widgets by widget depth inside
  // While shown, it covers the whole screen below its depth: a touch that reaches none of its
  // own areas goes nowhere, so a dialog over other screens takes every touch until it closes.
  bool modal = false;

  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool wantsFrameCalls() const override { return false; }

 private:
  float alpha_ = 1;
};

class CanvasGroup : public Behaviour {
  ENG_COMPONENT(CanvasGroup)

  // False: the touch areas below still cover what lies behind them but get nothing, and
  // key bindings below press nothing (as with a disabled button).
  bool interactable = true;
  // False: this object and everything below it are not there for touches (they neither get
  // nor cover any), as a faded-out panel that stays active.
  bool blocksRaycasts = true;
  // Whether any enabled group on this object or above is not interactable.
  static bool blocksBelow(const GameObject& g);

  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool wantsFrameCalls() const override { return false; }

 private:
  float alpha_ = 1;
};

}  // namespace eng
