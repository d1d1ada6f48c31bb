// The help pages, the first page's bat and brick animation, and the in-game tip pictures.
#include "tools/picturegen/Motifs.h"
#include "tools/picturegen/Registry.h"
#include "tools/picturegen/Text.h"

namespace PictureGen {

namespace {

// Top and bottom colours differ, so the letters shade from pale yellow down to a deeper gold,
// where Body() sets both to one colour and stays flat.
TextStyle Heading() {
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = 24;
  t.top = Col(255, 236, 160);
  t.bottom = Col(220, 160, 60);
  t.shadowX = t.shadowY = 1;
  t.shadowColour = Col(0, 0, 0, 0.8f);
  return t;
}

// The style comes back by value, so a caller may alter its copy, as LegendRow does to turn a row's
// title gold, without touching other text.
TextStyle Body(int size = 16) {
  TextStyle t;
  t.font = FontFiles::StoryBold();
  t.size = size;
  t.top = t.bottom = Col(232, 214, 178);
  t.shadowX = t.shadowY = 1;
  t.shadowColour = Col(0, 0, 0, 0.7f);
  return t;
}

// One row of a legend: a small picture at the left, its words beside it.
void LegendRow(Canvas& c, float y, const std::function<void(Canvas&)>& icon, std::string_view title,
               std::string_view text) {
  // The icon gets its own 32 by 32 canvas, so its painter works in coordinates from 0 to 32
  // whatever row it lands in. An empty function here would throw std::bad_function_call.
  Canvas pic(32, 32);
  icon(pic);
  // The icon covers x 8 to 40 and y - 24 to y + 8, which leaves 8 pixels before the words at 48.
  // For y = 128 it spans 104 to 136, with the title placed at 122 and the text at 138.
  DrawAt(c, pic, 8, int(y) - 24);
  TextStyle gold = Body(16);
  gold.top = gold.bottom = Col(255, 220, 120);
  DrawText(c, gold, 48, y - 6, title);
  DrawText(c, Body(14), 48, y + 10, text);
}

// Pages call this before drawing anything else, because the translucent panel would tint whatever
// was already there. Boxes are given by centre and half size: 220 ± 219 by 185 ± 184 leaves a one
// pixel margin on a page of 440 by 370, and the rule under the heading runs from x 70 to 370.
void PageFrame(Canvas& c, std::string_view heading) {
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 220, 185, 219, 184, 12); }, Col(0, 0, 0, 0.18f));
  DrawText(c, Heading(), 220, 30, heading, 0);
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 220, 40, 150, 0.7f, 0); },
      Col(220, 170, 80, 0.6f));
}

void Page0(Canvas& c, const PictureEntry&) {
  PageFrame(c, "How to Play");
  // The right side is the stage for the mouse (at 267, 44) and the brick (at 365, 229).
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 345, 160, 88, 118, 10); },
      Col(20, 30, 60, 0.55f));
  // Below the brick, the bat on the water whose ball strikes it: the game as the player sees it,
  // steered by the mouse above.
  Fill(
      c, [](float x, float y) { return SdBox(x, y, 345, 272, 86, 5, 3); },
      VerticalGradient(267, Col(90, 170, 220, 0.9f), 277, Col(20, 50, 110, 0.9f)));
  // The bat's x is 397 because the brick's cel starts at 365 and HelpBrick puts the ball at x 32
  // in it until the brick breaks: 365 + 32 = 397. Move one and the other has to follow, or the
  // ball no longer rises from the middle of the bat.
  Bat(c, 397, 268, 60, 12, 0, 2);
  DrawParagraph(
      c, Body(16), 14, 70, 236, 21,
      "Move the mouse to steer your bat along the water.\n\nClick to send off the ball.\n\n"
      "Bounce the ball into the bricks: a level is won when every brick that can break is gone.\n\n"
      "Do not let the ball fall into the water!");
  DrawParagraph(
      c, Body(14), 14, 310, 420, 19,
      "Press Escape during play to open the menu, where you can save your game and leave.");
}

void Page1(Canvas& c, const PictureEntry&) {
  PageFrame(c, "Bonus Holders");
  DrawParagraph(
      c, Body(15), 12, 66, 416, 19,
      "Pots, mushrooms, bottles and lamps stand on the bricks. Hit them to see what they hold.");
  // Later rows pass y += 46, which moves y on and hands over the new value, so the rows stand at
  // 128, 174, 220, 266 and 312. Their order in the code is their order on the page, and a row put
  // in between pushes down those after it.
  float y = 128;
  LegendRow(
      c, y, [](Canvas& p) { Pot(p, 16, 31, 24, 28, Col(196, 104, 56), 1); }, "Pots",
      "break into bonuses to catch");
  LegendRow(
      c, y += 46, [](Canvas& p) { Coin(p, 16, 16, 10, 1); }, "Chain pots",
      "spill a shower of coins");
  LegendRow(
      c, y += 46,
      [](Canvas& p) { Mushroom(p, 16, 31, 28, Col(90, 80, 100), Col(255, 170, 60), true); },
      "Bomb mushrooms", "blow up the bricks around them");
  LegendRow(
      c, y += 46, [](Canvas& p) { Bottle(p, 16, 31, 16, 28, Col(60, 110, 240)); }, "Bottles",
      "hold magic for your balls");
  LegendRow(
      c, y += 46,
      [](Canvas& p) {
        // The bubble goes down before the fairy, so its pale film lies behind her and leaves her
        // colours clear at this small size.
        Fill(
            p, [](float x, float yy) { return SdCircle(x, yy, 16, 16, 14); },
            Col(170, 220, 255, 0.4f));
        Fairy(p, 16, 17, 24, true, 1);
      },
      "Fairy bubbles", "set a fairy free to help you");
}

void Page2(Canvas& c, const PictureEntry&) {
  PageFrame(c, "Catch the Bonuses");
  // The titles and texts are bare pointers to string literals, which live as long as the program;
  // the icons are std::function so that differing lambdas fit one array.
  struct Row {
    std::function<void(Canvas&)> icon;
    const char* title;
    const char* text;
  };
  const Row left[] = {
      {[](Canvas& p) { Owl(p, 16, 17, 28, Col(200, 150, 90)); }, "Owl", "an extra life"},
      {[](Canvas& p) { Coin(p, 16, 16, 10, 1); }, "Coin", "100 make a life"},
      {[](Canvas& p) { Bat(p, 16, 16, 26, 9, 0, 5); }, "Extra bat", "a helper bat"},
      {[](Canvas& p) { Sphere(p, 16, 16, 10, Col(240, 190, 70)); }, "Strong balls",
       "smash hard bricks"},
      {[](Canvas& p) { Sphere(p, 16, 16, 10, Col(255, 120, 50)); }, "Fire balls", "burn through"},
  };
  const Row right[] = {
      {[](Canvas& p) {
         Fill(
             p, [](float x, float y) { return SdCircle(x, y, 16, 16, 10); }, Col(200, 110, 250));
       },
       "Sticky", "the ball sticks"},
      {[](Canvas& p) { Sphere(p, 16, 16, 10, Col(255, 100, 110)); }, "Wacky", "balls go astray"},
      {[](Canvas& p) { Sphere(p, 16, 16, 10, Col(90, 150, 255)); }, "Magnetic", "bat pulls balls"},
      {[](Canvas& p) {
         Sphere(p, 16, 18, 9, Col(60, 60, 72));
         Twinkle(p, 24, 8, 5, Col(255, 220, 100));
       },
       "Explosives", "charges that burst"},
      {[](Canvas& p) {
         Fill(
             p, [](float x, float y) { return SdCircle(x, y, 16, 18, 9); }, Col(220, 30, 30));
       },
       "Devil drop", "steals coins!"},
  };
  // LegendRow has fixed x positions, so the right column is drawn on a canvas of its own and then
  // laid at x 220, which puts its icons at 228 and its words at 268. Words in this column are cut
  // off where the half page ends, 172 pixels after they start.
  Canvas half(220, 370);
  // Both loops count to 5 by hand and must match the lengths of left and right: a sixth entry
  // would not be drawn, and a missing one would be read past the end. The rows stand at 90, 144,
  // 198, 252 and 306.
  for (int i = 0; i < 5; ++i)
    LegendRow(c, 90.0f + i * 54, left[i].icon, left[i].title, left[i].text);
  for (int i = 0; i < 5; ++i)
    LegendRow(half, 90.0f + i * 54, right[i].icon, right[i].title, right[i].text);
  DrawAt(c, half, 220, 0);
}

void Page3(Canvas& c, const PictureEntry&) {
  PageFrame(c, "Friends and Foes");
  // Four rows 70 apart stand at 100, 170, 240 and 310, spaced wider than on Page1 because there
  // are fewer of them.
  float y = 100;
  LegendRow(
      c, y, [](Canvas& p) { Fairy(p, 16, 17, 30, true, 0); }, "Fairies",
      "fly to the bricks and strike them for you");
  LegendRow(
      c, y += 70, [](Canvas& p) { Frog(p, 16, 30, 30, Col(230, 200, 60), true); }, "Frogs",
      "catch your ball and spit it out again");
  LegendRow(
      c, y += 70, [](Canvas& p) { Witch(p, 16, 32, 30, Col(40, 110, 60), 0.5f); }, "Green witches",
      "bring broken bricks back");
  LegendRow(
      c, y += 70, [](Canvas& p) { Witch(p, 16, 32, 30, Col(120, 50, 150), 0.5f); },
      "Purple witches", "send sparks that make balls weak");
}

void Page4(Canvas& c, const PictureEntry&) {
  PageFrame(c, "Scroll and Chain Ball");
  DrawParagraph(
      c, Body(16), 14, 72, 410, 21,
      "Collect the eight parts of the scroll: when the scroll is whole, a bonus level follows. "
      "There the burning scroll is your clock!\n\n"
      "Five golden key pieces unlock the chain ball. It rides above your bat: click to fire it up "
      "through the bricks.\n\n"
      "Every 100 coins give you an extra life.");
  Canvas key(32, 32);
  Coin(key, 16, 16, 12, 1);
  DrawAt(c, key, 200, 318);
}

// The first page's animation: at the top of its stage the mouse the player steers with, below it
// a brick the ball breaks.
void HelpBat(Canvas& sheet, const PictureEntry& e) {
  // The row picks the pose and the column is ignored, so cels in the same row come out alike.
  PaintCels(sheet, e, [&](Canvas& c, int, int row) {
    // 0 at rest; 1-3 sliding left; 4-6 sliding right; 7-9 the left button clicked.
    float dx = 0, lean = 0;
    // The slide grows by 12 pixels a row: rows 1 to 3 put the mouse's middle at 52, 40 and 28, and
    // rows 4 to 6 at 76, 88 and 100. Any other row leaves dx and lean at zero, which also switches
    // off the speed streaks below.
    if (row >= 1 && row <= 3) {
      dx = -12.0f * row;
      lean = -0.5f;
    }
    if (row >= 4 && row <= 6) {
      dx = 12.0f * (row - 3);
      lean = 0.5f;
    }
    const float mx = 64 + dx, my = 17;
    Fill(
        c, [=](float x, float y) { return SdEllipse(x, y, mx, my, 10, 13); },
        VerticalGradient(4, Col(236, 232, 224), 30, Col(150, 144, 140)));
    Fill(
        c, [=](float x, float y) { return SdSegment(x, y, mx, 4, mx, 14, 0.6f); }, Col(60, 56, 60));
    Fill(
        c, [=](float x, float y) { return SdSegment(x, y, mx - 10, 14, mx + 10, 14, 0.6f); },
        Col(60, 56, 60));
    // The outline comes after the body and its button lines but before the click rings and
    // streaks, so that those light effects get no dark edge.
    Outline(c, 1, Col(30, 26, 30));
    if (row >= 7) {  // the left button pressed, rings going out from it
      Fill(
          c,
          [=](float x, float y) {
            // Intersecting with max(x - mx, y - 13) keeps just the part of the ellipse left of the
            // middle and above y 13. The ellipse is one pixel smaller than the body, so a rim of
            // the body still shows around the pressed button.
            return SdIntersect(SdEllipse(x, y, mx, my, 9, 12), std::max(x - mx, y - 13));
          },
          Col(230, 160, 60));
      const float r = 5.0f + (row - 7) * 4;
      Fill(
          c,
          [=](float x, float y) {
            const float d = SdCircle(x, y, mx - 5, 7, r);
            // A distance is negative inside a shape, so max(d, -d - 1) is negative just for d
            // between -1 and 0: a ring one pixel thick inside the circle. Rows 7, 8 and 9 give
            // radii 5, 9 and 13 while the opacity falls from 0.8 to 0.6 to 0.4.
            return std::max(d, -d - 1.0f);
          },
          Col(255, 230, 150, 0.8f - (row - 7) * 0.2f));
    }
    if (lean != 0)
      for (int k = 0; k < 3; ++k)
        Fill(
            c,
            [=](float x, float y) {
              // The streaks trail behind the movement. In row 4 the mouse is at 76 and lean is
              // 0.5, so they run from x 60 back to 53; when it slides left both signs flip and
              // they lie on its right.
              const float ax = mx - (lean > 0 ? 16 : -16);
              return SdSegment(x, y, ax, 12.0f + k * 5, ax - lean * 14, 12.0f + k * 5, 0.8f);
            },
            Col(220, 230, 255, 0.6f));
  });
}

void HelpBrick(Canvas& sheet, const PictureEntry& e) {
  // 0 standing; 1-3 the ball strikes it from below and it cracks; 4 broken, the ball bouncing
  // away down.
  PaintCels(sheet, e, [&](Canvas& c, int col, int) {
    if (col < 4) {
      StoneBoard(c, 4, 2, 56, 18, 4, 9);
      for (int k = 0; k < col; ++k) {
        // Each crack has its own seed, so crack k looks the same in later cels and the damage adds
        // up: column 2 shows cracks 30 and 31, and column 3 keeps both and adds 32. One generator
        // seeded by column would make the cracks jump about.
        Dice d(30 + k);
        const float x0 = d.Range(14, 50), x1 = x0 + d.Range(-8, 8);
        Fill(
            c, [=](float x, float y) { return SdSegment(x, y, x0, 3, x1, 19, 0.6f); },
            Col(20, 16, 20));
      }
      if (col > 0) {
        Sphere(c, 32, 25, 4, Col(200, 214, 236));
        Twinkle(c, 32, 20, 4, Col(255, 240, 180));
      }
    } else {
      Dice d(7);
      for (int k = 0; k < 8; ++k) {
        // Declarations separated by commas run from left to right, so x, y and r take their draws
        // in a fixed order and the rubble comes out the same on each run.
        const float x = d.Range(8, 56), y = d.Range(6, 22), r = d.Range(1.5f, 3);
        Fill(
            c, [=](float px, float py) { return SdCircle(px, py, x, y, r); }, Col(120, 116, 130));
      }
      Sphere(c, 40, 27, 4, Col(200, 214, 236));
    }
  });
}

// The returned painter keeps its own copy of the icon function but just the pointer to the text,
// so the text must outlive the painter; the string literals passed below do. The 64 pixel icon
// ends at x 68, ten pixels before the words.
Painter Tip(std::function<void(Canvas&)> icon, const char* text) {
  return [=](Canvas& c, const PictureEntry&) {
    Canvas pic(64, 64);
    icon(pic);
    DrawAt(c, pic, 4, 12);
    DrawParagraph(c, Body(16), 78, 22, 248, 20, text);
  };
}

}  // namespace

// Assigning through [] replaces a painter already stored under the same name without a warning, so
// names must be unique across whatever fills this map. The two animation sheets are entries apart
// from the first page, which merely leaves room for them.
void AddHelpPainters(PainterMap& m) {
  m["data/help0"] = Page0;
  m["data/help1"] = Page1;
  m["data/help2"] = Page2;
  m["data/help3"] = Page3;
  m["data/help4"] = Page4;
  m["data/help_bat"] = HelpBat;
  m["data/help_brick"] = HelpBrick;
  m["data/ighelp0"] =
      Tip([](Canvas& p) { Coin(p, 32, 32, 22, 1); },
          "Coins! Catch them with your bat: every 100 coins give you an extra life.");
  m["data/ighelp1"] = Tip(
      [](Canvas& p) {
        Fill(
            p, [](float x, float y) { return SdBox(x, y, 32, 32, 16, 20, 2); }, ParchmentShader(2));
        // The rolls sit at y 12 and 52, exactly the top and bottom edges of the sheet, and reach 4
        // pixels past its sides. They are painted after it to hide its cut ends.
        for (float ry : {12.0f, 52.0f})
          Fill(
              p, [ry](float x, float y) { return SdBox(x, y, 32, ry, 20, 5, 5); },
              Col(220, 190, 140));
        Fill(
            p, [](float x, float y) { return SdCircle(x, y, 42, 42, 6); }, Col(200, 30, 40));
      },
      "A scroll part! Collect all eight parts of the scroll to reach a bonus level.");
  m["data/ighelp2"] = Tip(
      [](Canvas& p) {
        Fill(
            p,
            [](float x, float y) {
              const float r = std::hypot(x - 32, y - 32);
              // Negative just between radii 12 and 26, which makes a ring: r = 20 gives -6,
              // inside, while r = 10 gives 2, outside. The sphere of radius 8 then sits in the
              // hole with a gap of 4.
              return std::max(r - 26.0f, 12.0f - r);
            },
            Col(255, 214, 90));
        Sphere(p, 32, 32, 8, Col(80, 150, 255));
      },
      "A key piece! Five pieces make the chain ball. Then click to fire it.");
  m["data/ighelp3"] = Tip(
      [](Canvas& p) {
        Fill(
            p,
            [](float x, float y) {
              float d = SdCircle(x, y, 32, 40, 16);
              // The smooth union melts the pointed top into the round body without a crease. The
              // two horns are joined with the plain union so that they stay sharp.
              d = SdSmoothUnion(d, SdPolygon(x, y, {22, 30, 42, 30, 32, 8}), 4);
              d = SdUnion(d, SdPolygon(x, y, {19, 28, 14, 14, 25, 24}));
              return SdUnion(d, SdPolygon(x, y, {45, 28, 50, 14, 39, 24}));
            },
            VerticalGradient(8, Col(255, 90, 70), 56, Col(140, 10, 20)));
      },
      "Beware the devil drop! If it hits your bat it steals your coins.");
  m["data/ighelp4"] = Tip(
      [](Canvas& p) {
        // The flame is painted first so that the star stands in front of it.
        Flame(p, 32, 58, 30, 40, 0.3f);
        Star(p, 32, 30, 16, 5, 0.45f, Col(255, 236, 140));
      },
      "A bonus level! Break every brick and pot before the scroll has burnt away.");
}

}  // namespace PictureGen
