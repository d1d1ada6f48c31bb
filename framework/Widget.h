#pragma once
#include <atomic>
#include <string_view>
#include <vector>

#include "framework/Color.h"
#include "framework/Rect.h"

namespace Moss {

class Graphics;
class WidgetManager;

// The repaint state shared by widgets and the widget manager. A repaint request may come from any
// thread (the loading thread moves the loading bar); it is picked up by the next draw walk.
class WidgetContainer {
 public:
  virtual ~WidgetContainer() = default;

  void RequestRepaint() { mRepaintRequested.store(true, std::memory_order_relaxed); }
  virtual void RepaintEverything() { RequestRepaint(); }
  bool RepaintRequested() const { return mRepaintRequested.load(std::memory_order_relaxed); }
  bool TakeRepaintRequest() { return mRepaintRequested.exchange(false, std::memory_order_relaxed); }

 private:
  std::atomic<bool> mRepaintRequested{true};
};

// A rectangle of the screen that draws itself and takes input. Widgets are attached to the widget
// manager, which owns none of them. Positions are screen coordinates; every handler receives
// positions relative to the widget's top-left corner, and Render draws relative to it too.
//
// A widget may be deleted at any time, also from inside one of its own handlers (as long as the
// handler touches nothing of the widget afterwards): its destructor takes it out of its manager.
class Widget : public WidgetContainer {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  ~Widget() override;

  virtual void Place(int x, int y, int width, int height);
  int X() const { return mX; }
  int Y() const { return mY; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  Rect Bounds() const { return Rect(mX, mY, mWidth, mHeight); }
  // Whether a point relative to the widget belongs to it; the rectangle by default.
  virtual bool HitTest(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

  void SetVisible(bool visible);
  bool IsVisible() const { return mVisible; }
  // A disabled widget is drawn but takes no mouse input; the mouse goes to what lies beneath.
  void SetDisabled(bool disabled);
  bool IsDisabled() const { return mDisabled; }
  // Draw priority: only decides where queued overlays go between widgets (see WidgetManager).
  void SetDrawPriority(int priority);
  int DrawPriority() const { return mPriority; }
  // A widget that wants the focus takes the keyboard focus when it is clicked.
  void SetWantsFocus(bool wants) { mWantsFocus = wants; }
  bool WantsFocus() const { return mWantsFocus; }
  // The cursor kind shown while the pointer is over the widget (0 the arrow).
  void SetCursorKind(int kind) { mCursorKind = kind; }
  int CursorKind() const { return mCursorKind; }

  // The widget's palette: numbered colours whose meaning each control gives (a button's label
  // colours, an edit field's text and selection). An entry never set reads as opaque white.
  void SetColor(int index, const Color& color);
  Color GetColor(int index) const;

  bool HasFocus() const { return mHasFocus; }
  bool IsMouseOver() const { return mMouseOver; }
  WidgetManager* Manager() const { return mManager; }

  // One update of 10 ms, and the fractional update standing for factor updates.
  virtual void Tick() {}
  virtual void TickFraction(float /*factor*/) {}
  virtual void Render(Graphics& /*g*/) {}
  // True when Render covers the whole box with opaque pixels, so nothing below needs drawing.
  virtual bool PaintsOpaque() const { return false; }
  // Asked in each draw walk of a widget that asked for a repaint, before anything is drawn: adds
  // to parts (screen coordinates) every place where what it draws now, its overlays included,
  // may differ from what it drew in the last walk, and says true; false when it cannot tell, and
  // the whole screen is drawn again. Only those places are drawn then, every widget within them.
  virtual bool ChangedParts(std::vector<Rect>& /*parts*/) { return false; }
  // Asks for RenderOverlay(priority) to be called in this draw walk, between the widgets whose
  // priorities enclose it. Only meaningful from inside Render.
  void QueueOverlay(int priority);
  virtual void RenderOverlay(Graphics& /*g*/, int /*priority*/) {}

  // The manager has taken the widget in / let it go (Manager() is set during both).
  virtual void OnAttached(WidgetManager* /*manager*/) {}
  virtual void OnDetached(WidgetManager* /*manager*/) {}

  // clicks: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
  virtual void OnMouseDown(int /*x*/, int /*y*/, int /*clicks*/) {}
  virtual void OnMouseUp(int /*x*/, int /*y*/, int /*clicks*/) {}
  virtual void OnMouseMove(int /*x*/, int /*y*/) {}
  // The pointer moved while this widget holds the mouse capture (a button held since it was pressed
  // on this widget), wherever the pointer is.
  virtual void OnMouseDrag(int /*x*/, int /*y*/) {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  virtual void OnMouseWheel(int /*delta*/) {}
  // The capture was taken away before the buttons came up (focus lost, a system box): drop any
  // press or drag in progress without acting on it.
  virtual void OnMouseCaptureLost() {}

  // Typed characters are 8-bit values 0 .. 255 (27 Escape, 13 Return, 8 Backspace).
  virtual void OnKeyChar(int /*character*/) {}
  virtual void OnKeyDown(int /*key*/) {}
  virtual void OnKeyUp(int /*key*/) {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}

  // Writes text in the graphics' current font at baseline y, aligned in width by justification
  // (-1 left, 0 centred, 1 right); returns the x where it started.
  static int PrintAligned(Graphics& g, std::string_view text, int x, int y, int width,
                          int justification);

 private:
  friend class WidgetManager;

  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mPriority = 0;
  int mCursorKind = 0;
  bool mVisible = true;
  bool mDisabled = false;
  bool mWantsFocus = false;
  bool mHasFocus = false;
  bool mMouseOver = false;
  WidgetManager* mManager = nullptr;
  std::vector<Color> mColors;
};

}  // namespace Moss
