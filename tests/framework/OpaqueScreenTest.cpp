// The black under all widgets is left out only when an opaque widget covers the whole screen.
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

namespace {

// Claims to cover its box, and draws only its top-left pixel: what the manager left elsewhere
// shows whether it painted the black.
class CoveringWidget : public Moss::Widget {
 public:
  explicit CoveringWidget(bool opaque) : mOpaque(opaque) {}
  bool PaintsOpaque() const override { return mOpaque; }
  void Render(Moss::Graphics& g) override {
    g.UsePenColor(Moss::Color(1, 2, 3));
    g.PaintBox(0, 0, 1, 1);
  }

 private:
  bool mOpaque;
};

TEST(OpaqueScreen, TheBlackIsLeftOutOnlyUnderAWidgetCoveringAllOfIt) {
  struct Case {
    const char* name;
    bool opaque;
    int x, y, w, h;
    bool black;
  };
  const Case cases[] = {
      {"opaque and covering", true, 0, 0, 80, 60, false},
      {"opaque and larger", true, -5, -5, 100, 100, false},
      {"not opaque", false, 0, 0, 80, 60, true},
      {"opaque, one column short", true, 1, 0, 79, 60, true},
  };
  for (const Case& c : cases) {
    Moss::WidgetManager manager(80, 60);
    Moss::MemoryImage screen(80, 60);
    screen.Clear(0xff808080u);
    CoveringWidget widget(c.opaque);
    widget.Place(c.x, c.y, c.w, c.h);
    manager.AttachChild(&widget);
    manager.SetScreenImage(&screen);
    ASSERT_TRUE(manager.DrawScreen()) << c.name;
    EXPECT_EQ(screen.GetPixel(40, 30), c.black ? 0xff000000u : 0xff808080u) << c.name;
    manager.DetachChild(&widget);
  }
}

}  // namespace
