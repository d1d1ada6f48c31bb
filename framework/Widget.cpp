/*
 * Stores a widget's state and ties changes to repainting. Changes that can uncover or reorder
 * other widgets go to the manager as a full repaint, while a change of colour or disabled state
 * marks just this widget. A widget without a manager keeps its values and skips the manager calls.
 */
#include "framework/Widget.h"

#include "framework/Graphics.h"
#include "framework/WidgetManager.h"

namespace Moss {

Widget::~Widget() {
  if (mManager) mManager->ForgetWidget(this);
}

void Widget::Place(int x, int y, int width, int height) {
  mX = x;
  mY = y;
  mWidth = width;
  mHeight = height;
  // Whatever was beneath the old place shows now, so the whole screen is due.
  if (mManager) mManager->RepaintEverything();
}

void Widget::SetVisible(bool visible) {
  // Setting the same value again returns early, which spares a full repaint.
  if (mVisible == visible) return;
  mVisible = visible;
  if (mManager) mManager->RepaintEverything();
}

void Widget::SetDisabled(bool disabled) {
  if (mDisabled == disabled) return;
  mDisabled = disabled;
  RequestRepaint();
}

void Widget::SetDrawPriority(int priority) {
  if (mPriority == priority) return;
  mPriority = priority;
  if (mManager) mManager->RepaintEverything();
}

void Widget::SetColor(int index, const Color& color) {
  if (index < 0) return;
  // The palette grows to reach the index, and the gap is filled with white so unset entries read
  // as before: setting 3 first makes 0 to 2 white.
  if (static_cast<size_t>(index) >= mColors.size())
    mColors.resize(static_cast<size_t>(index) + 1, Color::White());
  mColors[static_cast<size_t>(index)] = color;
  RequestRepaint();
}

Color Widget::GetColor(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return Color::White();
  return mColors[static_cast<size_t>(index)];
}

void Widget::QueueOverlay(int priority) {
  if (mManager) mManager->QueueOverlay(this, priority);
}

int Widget::PrintAligned(Graphics& g, std::string_view text, int x, int y, int width,
                         int justification) {
  return g.PrintAligned(text, x, y, width, justification);
}

}  // namespace Moss
