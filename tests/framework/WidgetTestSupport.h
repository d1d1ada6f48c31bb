#pragma once
// Small stand-ins for the widget tests: a widget that writes down what reached it, and a font of
// fixed advances so text widths are easy to reason about.
#include <memory>
#include <string>
#include <vector>

#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/Widget.h"

namespace MossTest {

class RecordingWidget : public Moss::Widget {
 public:
  RecordingWidget(std::string name, std::vector<std::string>* log)
      : mName(std::move(name)), mLog(log) {}

  void Render(Moss::Graphics&) override {
    Note("draw");
    for (int p : overlays) QueueOverlay(p);
  }
  void RenderOverlay(Moss::Graphics&, int priority) override {
    Note("overlay" + std::to_string(priority));
  }
  void OnMouseDown(int x, int y, int clicks) override {
    Note("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clicks));
  }
  void OnMouseUp(int x, int y, int clicks) override {
    Note("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clicks));
  }
  void OnMouseMove(int x, int y) override {
    Note("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseDrag(int x, int y) override {
    Note("drag " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseEnter() override { Note("enter"); }
  void OnMouseLeave() override { Note("leave"); }
  void OnMouseCaptureLost() override { Note("capture lost"); }
  void OnKeyChar(int c) override { Note("char " + std::to_string(c)); }
  void OnKeyDown(int key) override { Note("key " + std::to_string(key)); }
  void OnFocusGained() override { Note("focus"); }
  void OnFocusLost() override { Note("unfocus"); }
  void Tick() override { Note("tick"); }

  std::vector<int> overlays;

 private:
  void Note(const std::string& what) {
    if (mLog) mLog->push_back(mName + ": " + what);
  }
  std::string mName;
  std::vector<std::string>* mLog;
};

// Every character is 10 pixels wide except 'W', which is 20.
class FixedFont : public Moss::Font {
 public:
  int Height() const override { return 12; }
  int Ascent() const override { return 10; }
  int MeasureText(std::string_view text) const override {
    int w = 0;
    for (char c : text) w += GlyphAdvance(c);
    return w;
  }
  int GlyphAdvance(char c) const override { return c == 'W' ? 20 : 10; }
  std::unique_ptr<Moss::Font> Duplicate() const override {
    return std::make_unique<FixedFont>(*this);
  }
  void DrawText(Moss::Graphics& g, int x, int y, std::string_view text) const override {
    // A filled box per glyph, so drawing tests can see where text went.
    int pen = x;
    for (char c : text) {
      g.PaintBox(pen, y - Ascent(), GlyphAdvance(c) - 1, Height());
      pen += GlyphAdvance(c);
    }
  }
};

}  // namespace MossTest
