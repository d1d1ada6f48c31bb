#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/DrawRegion.h"
#include "framework/VirtualKeys.h"
#include "framework/Widget.h"

namespace Moss {

class Graphics;
class Image;

// The top of the widget tree: the attached widgets in attach order (the newest draws on top and is
// hit first), the keyboard focus, the modal stack, the mouse capture and the held keys and buttons.
// The application turns window events into the Dispatch calls; the frame clock calls the update
// walks and the draw walk. Main thread only, except RequestRepaint.
//
// Modal stack: while a modal widget is attached, the mouse reaches only it and the widgets attached
// after it (its buttons, and dialogs opened from it). The keyboard follows the focus alone.
//
// Overlays: a widget's Render may queue an overlay of priority p; it is drawn just before the first
// widget, in drawing order after the queueing, whose priority is higher than p, otherwise after all
// widgets.
class WidgetManager : public WidgetContainer {
 public:
  WidgetManager(int width = 800, int height = 600);
  ~WidgetManager() override;
  WidgetManager(const WidgetManager&) = delete;
  WidgetManager& operator=(const WidgetManager&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // Adds the widget on top (a widget already attached stays where it is).
  void AttachChild(Widget* widget);
  void DetachChild(Widget* widget);
  bool HasChild(const Widget* widget) const;
  const std::vector<Widget*>& Children() const { return mChildren; }
  void RepaintEverything() override;

  void GiveFocus(Widget* widget);
  Widget* FocusWidget() const { return mFocus; }

  void PushModal(Widget* widget);
  // Takes the widget off the modal stack, wherever it stands in it.
  void PopModal(Widget* widget);
  // The modal widget in force: the newest one on the stack that is attached; null when none.
  Widget* ModalWidget() const;
  int ModalDepth() const { return static_cast<int>(mModalStack.size()); }

  // The mouse. Held-button mask: 1 left, 2 right, 4 middle.
  void DispatchMouseMove(int x, int y);
  void DispatchMouseDown(int x, int y, int clicks);
  void DispatchMouseUp(int x, int y, int clicks);
  // The pointer left the window at (x, y).
  void DispatchMouseExit(int x, int y);
  void DispatchMouseWheel(int delta);
  // Ends a capture without its button coming up (see Widget::OnMouseCaptureLost).
  void ReleaseMouseCapture();
  Widget* CapturedWidget() const { return mCaptured; }
  Widget* WidgetUnderMouse() const { return mOver; }
  int HeldButtons() const { return mHeldButtons; }
  int LastMouseX() const { return mLastMouseX; }
  int LastMouseY() const { return mLastMouseY; }
  // The widget the mouse would reach at a screen point, with the modal stack respected.
  Widget* FindWidgetAt(int x, int y) const;

  // The keyboard: held flags for key codes 0 .. 254, then the focused widget.
  void DispatchKeyDown(int key);
  void DispatchKeyUp(int key);
  void DispatchKeyChar(int character);
  bool IsKeyDown(int key) const;
  void SetKeyDown(int key, bool down);
  // The key's latest key-down came while it was already held: the keyboard's repeat, not a press.
  bool IsKeyRepeating(int key) const;

  void OnWindowFocusGained();
  void OnWindowFocusLost();
  bool WindowHasFocus() const { return mWindowFocus; }

  // One update of every widget, and one fractional update.
  void TickAll();
  void TickAllFraction(float factor);

  // The draw walk into the screen image: paints every visible widget when any repaint was asked
  // for since the last walk; says whether it painted. Without a screen image it paints nothing.
  // When every widget that asked can tell where it changed (Widget::ChangedParts), only those
  // places are painted, and what else was written on the screen image since the last walk.
  void SetScreenImage(Image* screen);
  Image* ScreenImage() const { return mScreen; }
  bool DrawScreen();
  // The share of the screen the last walk painted (1 for a whole one).
  double PaintedShare() const { return mPaintedShare; }
  // The walk itself, unconditionally, into any graphics.
  void DrawAll(Graphics& g);
  void QueueOverlay(Widget* widget, int priority);

  // Services the application lends to the controls: the clipboard, the cursor kind, and one step
  // of the message pump for a dialog that waits for its answer (false once the program is ending).
  void SetClipboardHandlers(std::function<void(const std::string&)> put,
                            std::function<std::string()> read);
  void PutClipboardText(const std::string& text);
  std::string ReadClipboardText();
  void SetCursorHandler(std::function<void(int kind)> handler) {
    mCursorHandler = std::move(handler);
  }
  void SetModalPump(std::function<bool()> pump) { mModalPump = std::move(pump); }
  bool PumpOnce();

 private:
  friend class Widget;

  // Called by a widget's destructor: every reference to it goes, no handler is called.
  void ForgetWidget(Widget* widget);
  void UpdateMouseOver(int x, int y);
  void SetMouseOver(Widget* widget);
  // The widgets as they stand now, for walks whose handlers may attach, detach or delete.
  std::vector<Widget*> Snapshot() const { return mChildren; }
  void DrawOverlaysBelow(Graphics& g, int priority, bool all);

  struct QueuedOverlay {
    Widget* widget;
    int priority;
  };

  int mWidth;
  int mHeight;
  std::vector<Widget*> mChildren;
  std::vector<Widget*> mModalStack;
  std::vector<QueuedOverlay> mOverlays;
  // What a walk of changed places paints, and the screen as the last walk left it.
  DrawRegion mRegion;
  std::vector<Rect> mChangedParts, mWrittenSince;
  uint64_t mWalkedIdentity = 0, mWalkedSerial = 0;
  double mPaintedShare = 1;
  Widget* mFocus = nullptr;
  Widget* mCaptured = nullptr;
  Widget* mOver = nullptr;
  Image* mScreen = nullptr;
  int mHeldButtons = 0;
  int mLastMouseX = 0;
  int mLastMouseY = 0;
  int mShownCursor =
      0;  // the arrow, until the pointer comes over a widget with a cursor of its own
  bool mWindowFocus = true;
  std::array<bool, kKeyCodeCount> mKeysDown{};
  std::array<bool, kKeyCodeCount> mKeysRepeating{};
  std::function<void(const std::string&)> mPutClipboard;
  std::function<std::string()> mReadClipboard;
  std::function<void(int)> mCursorHandler;
  std::function<bool()> mModalPump;
};

}  // namespace Moss
