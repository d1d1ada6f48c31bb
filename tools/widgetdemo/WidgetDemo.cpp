// Shows the framework's display, input and widgets working together: a backdrop, a draggable
// dialog with a button, a check box, a slider and an edit field, and the dialog's own OK / Cancel.
// Everything drawn here is made in code, so the demo needs no data files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/Clock.h"
#include "framework/Dialog.h"
#include "framework/Display.h"
#include "framework/EditWidget.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Slider.h"
#include "framework/SysFont.h"
#include "framework/WidgetManager.h"

namespace {

using namespace Moss;

// Makes the demo's plain pictures: one colour with an edge one pixel wide.
MemoryImage FilledImage(int w, int h, Color fill, Color edge) {
  MemoryImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      image.SetColor(x, y, border ? edge : fill);
    }
  }
  return image;
}

// Two cels side by side: an empty box, then a ticked one.
MemoryImage CheckboxPicture() {
  MemoryImage image = FilledImage(40, 20, Color(40, 40, 60), Color(220, 220, 220));
  // Here x counts rows: the loop draws column 20 from top to bottom, the left edge of the second
  // cel.
  for (int x = 0; x < 20; ++x) image.SetColor(20, x, Color(220, 220, 220));
  for (int x = 19; x < 21; ++x) image.SetColor(x, 0, Color(220, 220, 220));
  // Two diagonals form the mark. They run over columns 24 to 35 and rows 4 to 15, which leaves 4
  // pixels free on each side of the 20-pixel cel that starts at column 20.
  for (int i = 0; i < 12; ++i) {
    image.SetColor(24 + i, 4 + i, Color(120, 255, 120));
    image.SetColor(35 - i, 4 + i, Color(120, 255, 120));
  }
  return image;
}

// Fills the window behind the dialog and shows the status line through which the other controls
// report. It also holds the quit flag that the main loop checks on each pass.
class Backdrop : public Widget {
 public:
  explicit Backdrop(const Font* font) : mFont(font) {}
  void SetStatus(std::string status) {
    mStatus = std::move(status);
    RequestRepaint();
  }
  void Render(Graphics& g) override {
    // Paints the gradient in bands 4 pixels high. At a height of 600 the last band starts at y =
    // 596 and has green 114 and blue 159. Blue would pass 255 from y = 1176 on, so a much taller
    // backdrop needs other divisors.
    for (int y = 0; y < Height(); y += 4) {
      g.UsePenColor(Color(20, 40 + y / 8, 60 + y / 6));
      g.PaintBox(0, y, Width(), 4);
    }
    g.UseFont(mFont);
    g.UsePenColor(Color(255, 240, 200));
    g.PrintText("Drag the dialog by its frame. Esc quits.", 16, 24);
    g.PrintText(mStatus, 16, Height() - 16);
  }
  void OnKeyChar(int c) override {
    if (c == 27) quit = true;
  }
  bool quit = false;

 private:
  const Font* mFont;
  std::string mStatus = "Ready.";
};

// The dialog owns its four controls as members and is the listener for all of them, and for itself
// too. Each control has its own id from 10 to 13, and the handlers turn their events into text on
// the backdrop. Images, font and backdrop are only pointed to, so they must outlive the dialog.
class DemoDialog : public Dialog,
                   public CheckboxListener,
                   public SliderListener,
                   public EditListener,
                   public DialogListener {
 public:
  DemoDialog(const Image* frame, const Image* button, const Image* boxPicture, const Image* track,
             const Image* thumb, const Font* font, Backdrop* backdrop)
      : Dialog(frame, button, 1, true, "Widget demo", "A dialog with one of each control.", "",
               kOkCancel),
        mBackdrop(backdrop),
        mPress(10, this),
        mBox(boxPicture, boxPicture, 11, this),
        mSlider(track, thumb, 12, this),
        mEdit(13, this) {
    // Makes the dialog its own listener, so that OK and Cancel arrive in OnDialogButtonClicked
    // below.
    SetDialogListener(this);
    SetContentInsets(20, 16, 20, 16);
    UseTitleFont(font);
    UseBodyFont(font);
    UseButtonFont(font);
    mPress.SetImages(button, nullptr, nullptr);
    mPress.SetLabel("Press me");
    mPress.SetLabelFont(font);
    mPress.SetColor(ButtonWidget::kLabelColor, Color(230, 210, 180));
    mPress.SetColor(ButtonWidget::kLabelOverColor, Color(255, 230, 150));
    mPress.SetColor(ButtonWidget::kLabelPressedColor, Color(200, 190, 170));
    // Both states come from one picture: the left 20 pixels for unticked, the right 20 for ticked.
    // The rectangles have to match the layout CheckboxPicture draws.
    mBox.SetCels(Rect(0, 0, 20, 20), Rect(20, 0, 20, 20));
    mSlider.SetValue(0.4);
    mEdit.SetFont(font);
    // Kept below the 160 pixels of width that Place gives the field.
    mEdit.SetPixelLimit(150);
    mEdit.SetText("Player");
    mFont = font;
  }

  // The controls are placed in the same coordinates as the dialog, not relative to it, so they
  // have to be placed again whenever it moves. With the dialog at 250, 150 the button goes to 270,
  // 210.
  void Place(int x, int y, int w, int h) override {
    Dialog::Place(x, y, w, h);
    mPress.Place(x + 20, y + 60, 120, 28);
    mBox.Place(x + 20, y + 100, 20, 20);
    mSlider.Place(x + 20, y + 134, 200, 16);
    mEdit.Place(x + 20, y + 164, 160, 20);
  }
  // The controls are attached to the manager itself, not nested in the dialog. Attaching them
  // after the base class has done its part puts them behind the dialog in the manager's order of
  // arrival. The casts give the list one common element type.
  void OnAttached(WidgetManager* manager) override {
    Dialog::OnAttached(manager);
    for (Widget* w : {static_cast<Widget*>(&mPress), static_cast<Widget*>(&mBox),
                      static_cast<Widget*>(&mSlider), static_cast<Widget*>(&mEdit)}) {
      manager->AttachChild(w);
    }
  }
  // Mirrors OnAttached. The controls are members and die with the dialog, so the manager must let
  // go of them when the dialog leaves.
  void OnDetached(WidgetManager* manager) override {
    Dialog::OnDetached(manager);
    for (Widget* w : {static_cast<Widget*>(&mPress), static_cast<Widget*>(&mBox),
                      static_cast<Widget*>(&mSlider), static_cast<Widget*>(&mEdit)}) {
      manager->DetachChild(w);
    }
  }
  void Render(Graphics& g) override {
    Dialog::Render(g);
    g.UseFont(mFont);
    g.UsePenColor(Color(200, 180, 150));
    // Positions here are fixed numbers relative to the dialog, unlike those in Place, so the text
    // follows a drag. The box ends at 40 and its label starts at 50; the slider ends at 220 and
    // its value starts at 230.
    g.PrintText(mBox.IsTicked() ? "Ticked" : "Not ticked", 50, 114);
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", mSlider.Value());
    g.PrintText(value, 230, 146);
  }
  // The dialog's own buttons report here as well. Only id 10 is handled; the others must go on to
  // the base class, or OK and Cancel would do nothing.
  void OnButtonClicked(int id) override {
    if (id == 10) {
      ++mPresses;
      mBackdrop->SetStatus("Button clicked " + std::to_string(mPresses) + " times.");
      return;
    }
    Dialog::OnButtonClicked(id);
  }
  void OnDialogButtonClicked(int, int button) override {
    // The OK button of a kOkCancel dialog is reported as kYesButton.
    mBackdrop->SetStatus(button == kYesButton ? "OK: name \"" + mEdit.Text() + "\"" : "Cancel.");
  }
  void OnCheckboxToggled(int, bool ticked) override {
    mBackdrop->SetStatus(ticked ? "Box ticked." : "Box unticked.");
    // SetStatus repaints only the backdrop. The dialog draws the "Ticked" text itself and so needs
    // its own repaint; the slider handler does the same for its value.
    RequestRepaint();
  }
  void OnSliderMoved(int, double value) override {
    char text[48];
    std::snprintf(text, sizeof text, "Slider at %.2f", value);
    mBackdrop->SetStatus(text);
    RequestRepaint();
  }
  void OnEditKeyTyped(int, int c) override {
    if (c == 13) mBackdrop->SetStatus("Enter typed: \"" + mEdit.Text() + "\"");
    // Keys typed while the edit field has the focus come here, so Esc has to be handled in this
    // place as well as in Backdrop::OnKeyChar.
    if (c == 27) mBackdrop->quit = true;
  }

 private:
  Backdrop* mBackdrop;
  ButtonWidget mPress;
  Checkbox mBox;
  Slider mSlider;
  EditWidget mEdit;
  const Font* mFont = nullptr;
  int mPresses = 0;
};

// Translates the manager's cursor numbers into system cursors; a number without a case of its own
// gets the arrow.
SystemCursor CursorFor(int kind) {
  switch (kind) {
    case 1: return SystemCursor::Hand;
    case 3: return SystemCursor::IBeam;
    default: return SystemCursor::Arrow;
  }
}

void Dispatch(const InputEvent& e, WidgetManager& manager, Display& display, bool& quit) {
  switch (e.kind) {
    case InputEventKind::MouseMove: manager.DispatchMouseMove(e.x, e.y); break;
    case InputEventKind::MouseDown:
      // Capturing the mouse before the press is passed on keeps a drag going when the pointer
      // leaves the window.
      display.SetMouseCapture(true);
      manager.DispatchMouseDown(e.x, e.y, e.clicks);
      break;
    case InputEventKind::MouseUp:
      manager.DispatchMouseUp(e.x, e.y, e.clicks);
      // Asked after the manager has handled the release, so the count is up to date. If two
      // buttons are down and one is let go, the capture stays until the second is released.
      if (manager.HeldButtons() == 0) display.SetMouseCapture(false);
      break;
    case InputEventKind::MouseLeave: manager.DispatchMouseExit(e.x, e.y); break;
    // The wheel reports 120 for one notch, so a delta of 240 is passed on as 2.
    case InputEventKind::MouseWheel: manager.DispatchMouseWheel(e.wheelDelta / 120); break;
    case InputEventKind::KeyDown: manager.DispatchKeyDown(e.key); break;
    case InputEventKind::KeyUp: manager.DispatchKeyUp(e.key); break;
    case InputEventKind::KeyChar: manager.DispatchKeyChar(e.character); break;
    case InputEventKind::FocusGained: manager.OnWindowFocusGained(); break;
    case InputEventKind::FocusLost:
      manager.OnWindowFocusLost();
      // The release of a held button may go to another window after the focus is lost, so a drag
      // must be ended here.
      manager.ReleaseMouseCapture();
      break;
    case InputEventKind::Restored: manager.RepaintEverything(); break;
    case InputEventKind::CloseRequest: quit = true; break;
    default: break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool fullscreen = false;
  long frameLimit = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
    // ++i also steps over the number. Text that is not a number reads as 0, which ends the loop
    // before its first pass, while a negative value means no limit.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frameLimit = std::atol(argv[++i]);
  }

  std::unique_ptr<Display> display = CreateSdlDisplay();
  DisplayOptions options;
  options.windowed = !fullscreen;
  options.caption = "Brindlemoss widget demo";
  if (display->Open(options) != DisplayResult::Ok) {
    std::fprintf(stderr, "widgetdemo: %s\n", display->ErrorText().c_str());
    return 1;
  }

  // Font and pictures are declared before the widgets that point to them, so they are destroyed
  // after them.
  SysFont font;
  MemoryImage frame = FilledImage(30, 30, Color(60, 50, 40, 235), Color(230, 200, 140));
  MemoryImage button = FilledImage(120, 28, Color(90, 70, 50), Color(230, 200, 140));
  MemoryImage track = FilledImage(200, 6, Color(30, 30, 30), Color(160, 160, 160));
  MemoryImage thumb = FilledImage(12, 16, Color(230, 200, 140), Color(255, 255, 255));
  MemoryImage box = CheckboxPicture();

  WidgetManager manager(800, 600);
  manager.SetScreenImage(display->ScreenImage());
  manager.SetClipboardHandlers([&](const std::string& text) { display->SetClipboardText(text); },
                               [&] { return display->ClipboardText(); });
  manager.SetCursorHandler([&](int kind) { display->UseSystemCursor(CursorFor(kind)); });

  Backdrop backdrop(&font);
  backdrop.Place(0, 0, 800, 600);
  manager.AttachChild(&backdrop);
  // Gives the backdrop the keyboard at the start, so that Esc reaches its OnKeyChar.
  manager.GiveFocus(&backdrop);
  DemoDialog dialog(&frame, &button, &box, &track, &thumb, &font, &backdrop);
  // Placing the dialog places its controls too, and attaching it attaches them, so all five are
  // ready when it becomes modal.
  dialog.Place(250, 150, 300, 260);
  manager.AttachChild(&dialog);
  manager.PushModal(&dialog);

  uint32_t last = TimeGetTime();
  long frames = 0;
  bool quit = false;
  while (!quit && !backdrop.quit && (frameLimit < 0 || frames < frameLimit)) {
    InputEvent e;
    while (display->PollEvent(e)) Dispatch(e, manager, *display, quit);
    const uint32_t now = TimeGetTime();
    // Logic runs in fixed steps of 10 ms however long a frame takes. After 37 ms there are 3 ticks
    // and 7 ms are carried over; after 500 ms there are 20 ticks and the rest is dropped below.
    // The unsigned subtraction stays right when the millisecond counter wraps.
    for (int updates = 0; now - last >= 10 && updates < 20; ++updates) {
      manager.TickAll();
      last += 10;
    }
    if (now - last >= 10) last = now;  // too far behind: drop the owed time
    // A frame is presented only when something was redrawn, apart from the first, which is shown
    // in any case.
    if (manager.DrawScreen() || frames == 0) {
      display->PresentScreen();
      ++frames;
    } else {
      SleepMs(5);
      // With a limit set, idle passes count as well; otherwise a still screen would never reach it
      // and --frames would not end the demo.
      if (frameLimit >= 0) ++frames;
    }
  }
  // The manager was declared before the widgets and outlives them, so they are taken out while
  // they still exist. Detaching the dialog removes its controls too.
  manager.DetachChild(&dialog);
  manager.DetachChild(&backdrop);
  return 0;
}
