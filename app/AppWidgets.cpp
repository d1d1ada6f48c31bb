// The widget manager's side of the frame: creating it, its update and draw walks, and handing it the
// input of the queued window messages.
#include "app/MossAppBase.h"

namespace Moss {

void MossAppBase::CreateWidgetManager() {}
void MossAppBase::DestroyWidgetManager() {}
void MossAppBase::SetWidgetManagerSize() {}
void MossAppBase::UpdateWidgets() {}
void MossAppBase::UpdateWidgetsFraction(float) {}
bool MossAppBase::PaintWidgets() { return false; }
void MossAppBase::DetachScreenImage() {}
void MossAppBase::AttachScreenImage() {}
void MossAppBase::RepaintEverything() {}
void MossAppBase::ReleaseMouseCapture() {}
void MossAppBase::ReleaseWidgetKeys() {}
bool MossAppBase::WidgetsCtrlAltDown() const { return CtrlDown && AltDown; }
int MossAppBase::WidgetsHeldButtons() const { return 0; }
void MossAppBase::WidgetsMouseMove(int, int) {}
void MossAppBase::WidgetsMouseDown(int, int, int) {}
void MossAppBase::WidgetsMouseUp(int, int, int) {}
void MossAppBase::WidgetsMouseExit(int, int) {}
void MossAppBase::WidgetsMouseWheel(int) {}
void MossAppBase::WidgetsKeyDown(int) {}
void MossAppBase::WidgetsKeyUp(int) {}
void MossAppBase::WidgetsKeyChar(int) {}
void MossAppBase::WidgetsFocusGained() {}
void MossAppBase::WidgetsFocusLost() {}
void MossAppBase::DeleteWidget(Widget*) {}
void MossAppBase::PollPlatformEvents() {}
std::unique_ptr<AppDisplay> MossAppBase::CreateDisplay() { return nullptr; }

}  // namespace Moss
