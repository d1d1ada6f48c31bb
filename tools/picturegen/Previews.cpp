// Mock-ups of the game's screens put together from the generated files with the game's own
// renderer and fonts, at the places the screens draw them: the quickest way to see whether the
// pictures fit together.
#include "tools/picturegen/Previews.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"
#include "tools/picturegen/Manifest.h"

namespace PictureGen {

namespace {

using Moss::Color;
using Moss::Graphics;
using Moss::MemoryImage;
using Moss::Rect;

// Loads pictures and fonts on first request and keeps them until the Kit is destroyed. One Kit
// serves all the screens of a WritePreviews run, so a picture used by several screens is decoded
// once. It owns what it hands out; callers hold plain pointers.
class Kit {
 public:
  explicit Kit(std::string gameDir) : mGameDir(std::move(gameDir)) {}

  // The name serves as cache key, as path below the game folder and as the manifest name. The
  // result is not null even if the file can't be decoded: an image without pixels is cached then,
  // and the file isn't tried again.
  const MemoryImage* Pic(const std::string& name) {
    auto it = mPics.find(name);
    if (it != mPics.end()) return it->second.get();
    auto image = std::make_unique<MemoryImage>();
    auto decoded = Moss::ImageLib::ReadPicture(mGameDir + "/" + name);
    if (decoded) image->SetPixels(std::move(*decoded));
    // The sheet's columns and rows come from the manifest, not from the picture file. Without this
    // step the calls that draw one cel, and the cel sizes read in Sprites, would lack the grid.
    for (const PictureEntry& e : kPictures)
      if (e.name == name) image->SetCelGrid(e.columns, e.rows);
    // The map holds pointers to the images, so adding further pictures doesn't move the ones
    // already handed out.
    return (mPics[name] = std::move(image)).get();
  }
  const Moss::ImageFont* Font(const std::string& name) {
    auto it = mFonts.find(name);
    if (it != mFonts.end()) return it->second.get();
    auto font = std::make_unique<Moss::ImageFont>(mGameDir + "/data/fonts/" + name + ".txt");
    return (mFonts[name] = std::move(font)).get();
  }

 private:
  std::string mGameDir;
  std::map<std::string, std::unique_ptr<MemoryImage>> mPics;
  std::map<std::string, std::unique_ptr<Moss::ImageFont>> mFonts;
};

// Sets font and pen for one string, then puts the pen back to white; the font stays selected.
// Callers pass justify 0 where x is a middle, such as x + w / 2 - 8 in Dialogs, and 1 where x is a
// right edge.
void Text(Graphics& g, const Moss::ImageFont* f, Color pen, const char* text, int x, int y,
          int width = -1, int justify = -1) {
  g.UseFont(f);
  g.UsePenColor(pen);
  g.PrintAligned(text, x, y, width, justify);
  g.UsePenColor(Color::White());
}

// Draws a glow tinted by pen. Blend mode, tinting and pen are reset to fixed values rather than to
// what the caller had, so call it only from normal blending with a white pen. A negative cel draws
// the picture whole, any other value one cel.
void Additive(Graphics& g, const MemoryImage* img, int x, int y, Color pen = Color::White(),
              int cel = -1) {
  g.UseBlendMode(Moss::kBlendAdditive);
  g.TintImagesWithPen(true);
  g.UsePenColor(pen);
  if (cel < 0)
    g.BlitAt(img, x, y);
  else
    g.BlitFrameByIndex(img, x, y, cel);
  g.TintImagesWithPen(false);
  g.UseBlendMode(Moss::kBlendNormal);
  g.UsePenColor(Color::White());
}

// The body is drawn between two glows, so the first shines from behind it and the second, dimmer
// one lies over it. x and y are a common anchor: the body starts 16 left and 20 above it, the
// glows 24 and 30.
void DrawFairy(Graphics& g, Kit& k, int x, int y, bool right) {
  Additive(g, k.Pic(right ? "data/fairyright_glow1" : "data/fairyleft_glow1"), x - 24, y - 30,
           Color(200, 200, 100));
  g.BlitFrame(k.Pic("data/fairy"), x - 16, y - 20, 0, right ? 2 : 0);
  Additive(g, k.Pic(right ? "data/fairyright_glow0" : "data/fairyleft_glow0"), x - 24, y - 30,
           Color(90, 90, 90));
}

void TextButton(Graphics& g, Kit& k, const char* face, const char* label, int x, int y) {
  const MemoryImage* img = k.Pic(face);
  g.BlitAt(img, x, y);
  const Moss::ImageFont* f = k.Font("Button");
  const int w = f->MeasureText(label);
  // The label is centred by its measured width; the -7 and +7 cancel. Vertically the baseline ends
  // 2 above the exact middle: a face 40 high with an ascent of 16 gives (40 + 16) / 2 - 2 = 26
  // below the top.
  Text(g, f, Color(230, 210, 180), label, x + (img->Width() - w) / 2 - 7 + 7,
       y + (img->Height() + f->Ascent()) / 2 - 8 + 6);
}

// Paints backdrop, side panel, playing field and the last frame pieces in that order, since later
// pictures cover earlier ones. The area picks the background file and indexes the eight area names
// unchecked, so it must lie in 0 to 7.
void Board(Graphics& g, Kit& k, int area) {
  g.UsePenColor(Color::Black());
  g.PaintBox(0, 0, 800, 600);
  g.UsePenColor(Color::White());
  g.BlitAt(k.Pic("data/bg" + std::to_string(area)), 8, 0);
  // Only the upper 539 rows of the side strips are drawn here. The remaining 61 rows, which reach
  // the bottom at 600, follow after the field.
  g.BlitPartAt(k.Pic("data/gb_left"), 0, 0, Rect(0, 0, 16, 539));
  g.BlitPartAt(k.Pic("data/gb_right"), 656, 0, Rect(0, 0, 144, 539));
  // The lower part of the right strip is split by column: 8 to 143 now, 0 to 7 after the field.
  g.BlitPartAt(k.Pic("data/gb_right"), 664, 539, Rect(8, 539, 136, 61));
  g.BlitAt(k.Pic("data/gb_top"), 16, 0);
  // Panel.
  const auto* label = k.Font("Label");
  const auto* score = k.Font("Score");
  Text(g, label, Color::White(), "SCORE", 708, 55);
  Text(g, label, Color::White(), "HISCORE #3", 686, 126);
  Text(g, score, Color::White(), "0,012,340", 682, 81);
  Text(g, score, Color::White(), "0,250,000", 682, 152);
  Text(g, score, Color::White(), "03", 734, 234);
  Text(g, score, Color::White(), "42", 734, 262);
  // The height shown for 42 percent of a 60 pixel picture, matching the "42" printed above: 42 *
  // 60 / 100 = 25. The bottom 25 rows are cut from row 35 and drawn at y 248, so the lower edge
  // stays at 273 whatever the percentage.
  const int h = 42 * 60 / 100;
  g.BlitPartAt(k.Pic("data/goldenwing"), 755, 273 - h, Rect(0, 60 - h, 31, h));
  g.BlitFrameByIndex(k.Pic("data/strongball"), 722, 318, 0);
  const char* pieces[5] = {"data/bh_topright", "data/bh_left", "data/bh_right", "data/bh_topleft",
                           "data/bh_bottom"};
  // Rest position x and y of each piece, then the direction in degrees in which it is pushed
  // outwards. The rows run parallel to pieces, so both must keep the same order.
  const int rest[5][3] = {
      {731, 289, 306}, {693, 315, 162}, {735, 315, 18}, {694, 289, 234}, {708, 332, 90}};
  for (int i = 0; i < 5; ++i) {
    // The first two pieces are pushed out 8 pixels, the others 2. Piece 0 at (731, 289) with 306
    // degrees moves by about (4.7, -6.5) and lands, with fractions cut off, on (735, 282).
    const float a = rest[i][2] * 3.14159265f / 180, t = i < 2 ? 8.0f : 2.0f;
    const int x = int(rest[i][0] + std::cos(a) * t), y = int(rest[i][1] + std::sin(a) * t);
    if (i >= 2) {
      g.BlitFrameByIndex(k.Pic(pieces[i]), x, y, 0);
    } else {
      // The two pushed-out pieces use cel 1 and get cel 2 added on the same spot as a glow; the
      // rest show plain cel 0.
      g.BlitFrameByIndex(k.Pic(pieces[i]), x, y, 1);
      Additive(g, k.Pic(pieces[i]), x, y, Color(120, 120, 120), 2);
    }
  }
  g.BlitAt(k.Pic("data/scrollbg0"), 688, 446);
  // Visible width of each of seven strips, 12 rows high. Source and target rows advance together,
  // so a strip keeps its place on the scroll and only its right end is cut; zero widths are
  // skipped.
  const int lengths[7] = {48, 48, 30, 2, 2, 0, 0};
  for (int i = 0; i < 7; ++i)
    if (lengths[i] > 0)
      g.BlitPartAt(k.Pic("data/scroll0"), 688, 446 + 12 * i, Rect(0, 12 * i, lengths[i], 12));
  // Field: a few holders, a frog, a witch, a fairy, balls and the bat.
  g.ClipToBox(16, 16, 640, 600);
  g.BlitFrame(k.Pic("data/pot0"), 122, 220, 1, 0);
  g.BlitFrame(k.Pic("data/hpot"), 200, 150, 6, 2);
  g.BlitFrame(k.Pic("data/chainlamp"), 300, 150, 4, 0);
  g.BlitAt(k.Pic("data/fairybubble0"), 380, 200);
  g.BlitAt(k.Pic("data/mush0"), 450, 206);
  g.BlitFrame(k.Pic("data/fire"), 500, 200, 2, 0);
  g.BlitAt(k.Pic("data/bluebottle"), 560, 204);
  g.BlitAt(k.Pic("data/yellow_frog"), 150, 300);
  g.BlitFrame(k.Pic("data/witch"), 420, 280, 4, 1);
  DrawFairy(g, k, 280, 330, true);
  g.BlitFrameByIndex(k.Pic("data/bonus3"), 240, 420, 0);
  g.BlitAt(k.Pic("data/bonus5"), 400, 440);
  g.BlitFrameByIndex(k.Pic("data/ball"), 320, 400, 3);
  g.BlitFrameByIndex(k.Pic("data/strongball"), 360, 470, 5);
  for (int i = 0; i < 12; ++i)
    g.BlitFrameByIndex(k.Pic("data/water1"), 64 * i - 112 + 40, 568, (i * 3) % 9);
  // Both bats are drawn after the water1 row and before the water0 row, so they sit between the
  // two layers of water.
  g.BlitFrame(k.Pic("data/bat"), 336 - 64, 532 - 8, 0, 6);
  g.BlitFrame(k.Pic("data/extrabat"), 200 - 24, 532 - 6, 6, 0);
  Text(g, k.Font("Gold"), Color(255, 220, 60), "EXTRA LIFE", 380, 430);
  // The front row starts 30 pixels left of the back row and steps through the cels by 5 instead of
  // 3, so the two rows don't line up: 0, 5, 1, 6 here against 0, 3, 6, 0 there.
  for (int i = 0; i < 12; ++i)
    g.BlitFrameByIndex(k.Pic("data/water0"), 64 * i - 112 + 10, 568, (i * 5) % 9);
  Text(g, k.Font("DialogHead"), Color::White(), "Level Complete!", 336, 400, -1, 0);
  g.ClipToTarget();
  // From here on the field's clip no longer applies, which the frame pieces at x 0 and the title
  // scroll at the top need. Drawn last, they cover what the field left beneath them.
  g.BlitAt(k.Pic("data/gb_topscroll"), 228, 16);
  g.BlitPartAt(k.Pic("data/gb_left"), 0, 539, Rect(0, 539, 16, 61));
  g.BlitPartAt(k.Pic("data/gb_right"), 656, 539, Rect(0, 539, 8, 61));
  const char* areas[8] = {"Castle",       "Fairy Lake",  "Misty Forest", "Old Tree",
                          "Rocky Forest", "Troll Stone", "Cave River",   "Zevir's Cave"};
  // The joined string is a temporary that lives until the end of this statement, long enough for
  // Text to use its characters.
  Text(g, label, Color(170, 150, 130), (std::string(areas[area]) + " - 3/15").c_str(), 256, 13, 158,
       0);
}

// Also serves as the backdrop of Dialogs and HelpScreen, so a change here shows in those previews
// too. The first fairy is drawn before the trees and can be hidden by them; the second comes last
// and stays in front.
void Menu(Graphics& g, Kit& k) {
  g.BlitAt(k.Pic("data/mainmenu"), 0, 0);
  DrawFairy(g, k, 120, 330, true);
  g.BlitAt(k.Pic("data/tree_mid"), 263, 0);
  g.BlitAt(k.Pic("data/tree_left"), 151, 0);
  g.BlitAt(k.Pic("data/tree_right"), 538, 0);
  g.BlitAt(k.Pic("data/tree_topleft"), 0, 0);
  g.BlitAt(k.Pic("data/tree_topright"), 659, 0);
  Text(g, k.Font("Button"), Color(200, 180, 150), "Welcome Rowan!", 396, 234, -1, 0);
  const auto* label = k.Font("Label");
  // Centred by hand on the 800 pixel screen: a text 200 wide starts at 300.
  const int w = label->MeasureText("Click here to change player...");
  Text(g, label, Color(240, 245, 245), "Click here to change player...", (800 - w) / 2, 254);
  struct B {
    const char* name;
    int y;
  };
  const B buttons[4] = {{"data/playgamebutton", 261},
                        {"data/hiscorebuttono", 334},
                        {"data/optionsbutton", 390},
                        {"data/helpbutton", 444}};
  // Each button is centred on x 400 by its own width, so a picture 151 wide starts at 400 - 75 =
  // 325. The second Pic call is answered from the cache.
  for (const B& b : buttons) g.BlitAt(k.Pic(b.name), 400 - k.Pic(b.name)->Width() / 2, b.y);
  g.BlitAt(k.Pic("data/creditsbutton"), 197, 510);
  g.BlitAt(k.Pic("data/quitbutton"), 509, 518);
  DrawFairy(g, k, 640, 420, false);
}

// The heading is printed before the overlay, which therefore lies over the letters; HiscoreScreen
// and Story keep the same order.
void MapScreen(Graphics& g, Kit& k) {
  g.BlitAt(k.Pic("data/map"), 0, 0);
  g.BlitAt(k.Pic("data/mapc"), 26, 74);
  Text(g, k.Font("Map"), Color::White(), "Drummelvale - Misty Forest", 392, 32, -1, 0);
  g.BlitAt(k.Pic("data/mapoverlay"), 182, 0);
  const int pieces[3][2] = {{31, 423}, {164, 303}, {104, 160}};
  for (int i = 0; i < 3; ++i)
    g.BlitAt(k.Pic("data/waterpiece" + std::to_string(i)), pieces[i][0], pieces[i][1]);
  // Common anchor (174, 265) of the owl and its two lights. As with the fairy, one light goes
  // behind the body and one in front.
  const int b = 174, c = 256 + 9;
  Additive(g, k.Pic("data/mapowllight0"), b - 32, c - 32, Color::White(), 2);
  g.BlitAt(k.Pic("data/mapowl"), b - 18, c - 11);
  Additive(g, k.Pic("data/mapowllight1"), b - 24, c - 24, Color::White(), 2);
  DrawFairy(g, k, 300, 240, true);
  const auto* f = k.Font("Button");
  const char* labels[3] = {"Score", "Level", "Lives"};
  const char* values[3] = {"12,340", "22", "3"};
  // Captions stand 45 pixels apart with the value 20 below each: 374 and 394, then 419 and 439,
  // then 464 and 484.
  for (int i = 0; i < 3; ++i) {
    Text(g, f, Color(180, 160, 130), labels[i], 672, 374 + 45 * i, -1, 0);
    Text(g, f, Color(208, 196, 188), values[i], 672, 394 + 45 * i, -1, 0);
  }
  TextButton(g, k, "data/button", "Main Menu", 32, 528);
  TextButton(g, k, "data/button", "Replay Level", 220, 528);
  TextButton(g, k, "data/button", "New Game", 432, 528);
  TextButton(g, k, "data/button", "Continue", 620, 528);
}

void HiscoreScreen(Graphics& g, Kit& k) {
  g.BlitAt(k.Pic("data/hiscore"), 0, 0);
  const auto* f = k.Font("Button");
  Text(g, f, Color(180, 160, 140), "Player", 134, 116);
  Text(g, f, Color(180, 160, 140), "Difficulty", 328, 116, -1, 0);
  Text(g, f, Color(180, 160, 140), "Level", 454, 116, -1, 0);
  Text(g, f, Color(180, 160, 140), "Score", 654, 116, -1, 1);
  // Counts down so that the highest sample score, 9 * 41230 + 1000 = 372070, stands at the top at
  // y 160 and row 0 with 1000 at the bottom at y 448.
  for (int row = 9; row >= 0; --row) {
    const int y = 160 + (9 - row) * 32, d = 9 - row;
    // Each line is darker than the one above, from (220, 210, 170) down to (175, 138, 80) at d =
    // 9. More lines would push blue towards zero, which it reaches at d = 17.
    const Color col(220 - 5 * d, 210 - 8 * d, 170 - 10 * d);
    Text(g, f, col, row == 9 ? "Wilhelmina Moonwhistle" : "Rowan", 134, y);
    Text(g, f, col, "Normal", 324, y, -1, 0);
    Text(g, f, col, std::to_string(row * 12 + 1).c_str(), 454, y, -1, 0);
    Text(g, f, col, std::to_string(row * 41230 + 1000).c_str(), 654, y, -1, 1);
  }
  Text(g, k.Font("Map"), Color::White(), "Brindlemoss", 390, 32, -1, 0);
  Text(g, k.Font("Map"), Color::White(), "Hiscore", 392, 64, -1, 0);
  g.BlitAt(k.Pic("data/mapoverlay"), 182, 0);
  for (int side = 0; side < 2; ++side) {
    Additive(g, k.Pic("data/lamplight0"), side ? 732 : 18, 186, Color(200, 200, 200));
    // The flame goes over its light, and 2 + side gives the two lamps different frames.
    g.BlitFrame(k.Pic("data/fire"), side ? 740 : 26, 186, 2 + side, 0);
  }
  TextButton(g, k, "data/button", "Main Menu", 572, 520);
  TextButton(g, k, "data/button", "Clear", 80, 520);
}

void Dialogs(Graphics& g, Kit& k) {
  Menu(g, k);
  // A black pen with alpha 48, about a fifth, darkens the finished menu without hiding it. The pen
  // must return to white before the dialog is drawn.
  g.UsePenColor(Color(0, 0, 0, 48));
  g.PaintBox(0, 0, 800, 600);
  g.UsePenColor(Color::White());
  // Options dialog at (223, 104).
  const int x = 223, y = 104, w = 354;
  // Everything in this dialog is placed relative to x and y, so the two can be changed together.
  // With a width of 354 its middle is 223 + 177 = 400, the middle of the screen.
  g.BlitAt(k.Pic("data/dialog"), x, y);
  Text(g, k.Font("DialogHead"), Color::White(), "Options", x + w / 2 - 8, y + 24, -1, 0);
  const auto* f = k.Font("Button");
  g.BlitAt(k.Pic("data/slider"), x + 48, y + 104);
  g.BlitAt(k.Pic("data/sliderthumb"), x + 48 + 150, y + 100);
  g.BlitAt(k.Pic("data/slider"), x + 48, y + 164);
  g.BlitAt(k.Pic("data/sliderthumb"), x + 48 + 200, y + 160);
  Text(g, f, Color(200, 180, 150), "Music Volume", x + w / 2 - 7, y + 92, -1, 0);
  Text(g, f, Color(200, 180, 150), "Sound Volume", x + w / 2 - 7, y + 152, -1, 0);
  // Frame 1 and frame 0 show the box in its two states. Each caption's y lies 22 below the top of
  // its box.
  g.BlitFrame(k.Pic("data/checkbox"), x + 68, y + 206, 1, 0);
  g.BlitFrame(k.Pic("data/checkbox"), x + 68, y + 244, 0, 0);
  Text(g, f, Color(200, 180, 150), "3D Acceleration", x + 68 + 40, y + 228);
  Text(g, f, Color(200, 180, 150), "Full Screen", x + 68 + 40, y + 266);
  TextButton(g, k, "data/small_button", "OK", x + 48, y + 294);
  // Counts back from the right edge with a button width of 120 and a margin of 52: 223 + 354 - 172
  // = 405. A small_button of another width would need this number changed.
  TextButton(g, k, "data/small_button", "Cancel", x + w - 52 - 120, y + 294);
  // A tip dialog at (150, 203) beside it, overlapping, as during play.
  const int tx = 20, ty = 380;
  // Placed from tx and ty, with 372 by 193 taken as the size of the dialog in the sums below.
  g.BlitAt(k.Pic("data/ighelpdialog"), tx, ty);
  const auto* head = k.Font("DialogHead");
  Text(g, head, Color::White(), "Help", tx + (372 - head->MeasureText("Help")) / 2 - 7,
       ty + 14 + 20);
  g.BlitAt(k.Pic("data/ighelp0"), tx + 20, ty + 49);
  // A button 90 wide is centred at 20 + 141 = 161, with its top at 519. The caption is printed
  // separately at the dialog's middle, 21 pixels lower, because TextButton would use the larger
  // "Button" font placement.
  g.BlitAt(k.Pic("data/tiny_button"), tx + (372 - 90) / 2, ty + 193 - 8 - 30 - 16);
  Text(g, k.Font("Label"), Color::White(), "Close", tx + 186, ty + 193 - 8 - 26 - 16 + 17, -1, 0);
}

void HelpScreen(Graphics& g, Kit& k) {
  Menu(g, k);
  // Centres a dialog of 532 by 540 on the screen: 134 + 266 = 400 and 30 + 270 = 300.
  const int x = 134, y = 30;
  g.BlitAt(k.Pic("data/huge_dialog"), x, y);
  g.BlitAt(k.Pic("data/help0"), x + 38, y + 84);
  g.BlitFrameByIndex(k.Pic("data/help_bat"), x + 305, y + 128, 2);
  g.BlitFrameByIndex(k.Pic("data/help_brick"), x + 403, y + 313, 1);
  Text(g, k.Font("DialogHead"), Color::White(), "Brindlemoss Help", x + 532 / 2 - 8, y + 24, -1, 0);
  // Its right edge, 134 + 480 = 614, matches that of the "Next" button, which starts at 494 and is
  // 120 wide.
  Text(g, k.Font("Button"), Color(200, 180, 150), "Page 1 of 5", x + 480, y + 84, -1, 1);
  TextButton(g, k, "data/small_button", "Back", x + 48, y + 540 - 20 - 40 - 16);
  TextButton(g, k, "data/small_button", "Close", x + (532 - 120) / 2, y + 540 - 20 - 40 - 16);
  TextButton(g, k, "data/small_button", "Next", x + 532 - 52 - 120, y + 540 - 20 - 40 - 16);
}

void Loading(Graphics& g, Kit& k) {
  g.BlitAt(k.Pic("data/loading"), 0, 0);
  const MemoryImage* logo = k.Pic("data/load");
  g.BlitAt(logo, 400 - logo->Width() / 2, 275 - logo->Height() / 2);
  const MemoryImage* bar = k.Pic("data/bar");
  // Shows the bar six tenths full by cutting the source. Multiplying before dividing matters with
  // whole numbers, as 6 / 10 alone would be 0.
  g.BlitPartAt(bar, 267, 275, Rect(0, 0, bar->Width() * 6 / 10, bar->Height()));
  // A copy, because the zoom would otherwise change the cached font that Board also prints with.
  Moss::ImageFont gold(*k.Font("Gold"));
  gold.SetZoom(0.75f);
  Text(g, &gold, Color::White(), "Version 1.02", 670, 24);
}

void Story(Graphics& g, Kit& k) {
  g.BlitAt(k.Pic("data/map"), 0, 0);
  Text(g, k.Font("Map"), Color::White(), "The Brindlemoss Legend", 392, 32, -1, 0);
  g.BlitAt(k.Pic("data/mapoverlay"), 182, 0);
  const char* lines[] = {"Long ago, when the moss still sang in Drummelvale,",
                         "the fairies of the lake kept a golden chain ball",
                         "in the castle of the vale. One dark night Zevir",
                         "the sorcerer stole it away to his cave beyond the",
                         "Troll Stone, and the vale fell silent."};
  // The bound must match the number of lines above. They stand 21 pixels apart, from y 128 to 212.
  for (int i = 0; i < 5; ++i)
    Text(g, k.Font("Button"), Color(255, 240, 186), lines[i], 26 + 36, 74 + 54 + 21 * i);
  g.BlitAt(k.Pic("data/map_castle"), 599, 364);
  TextButton(g, k, "data/button", "Main Menu", 32, 528);
  TextButton(g, k, "data/button", "Continue", 620, 528);
}

// Small sprites three times enlarged, to judge their pixels.
void Sprites(Graphics& g, Kit& k) {
  // Fills rows from left to right with the first cel of each picture. Quick stretching is on only
  // for the enlarged sprites and is switched off again at the end.
  g.UsePenColor(Color(60, 60, 70));
  g.PaintBox(0, 0, 800, 600);
  g.UsePenColor(Color::White());
  g.UseQuickStretch(true);
  const char* names[] = {
      "data/ball",     "data/strongball",  "data/wackyball", "data/chainball", "data/bonus0",
      "data/bonus1",   "data/bonus2",      "data/bonus3",    "data/bonus5",    "data/bonus6",
      "data/bonus7",   "data/bonus8",      "data/bonus11",   "data/bonus12",   "data/bonus13",
      "data/bonus14",  "data/bonus18",     "data/bonus20",   "data/bonus21",   "data/bonus22",
      "data/bonus23",  "data/bonus24",     "data/bonus7_2",  "data/pot0",      "data/mush0",
      "data/bombmush", "data/poisonmush0", "data/redbottle", "data/bucket",    "data/fairybubble0",
      "data/frog",     "data/red_frog",    "data/mapowl",    "data/dot",       "data/explosives",
      "data/checkbox", "data/sliderthumb", "data/cpoint",    "data/copenhand"};
  int x = 8, y = 8, rowH = 0;
  for (const char* n : names) {
    const MemoryImage* img = k.Pic(n);
    const int w = img->CelWidth() * 3, h = img->CelHeight() * 3;
    // Starts a new row when the sprite would pass the right margin at 792. Cels 32 wide take 96
    // pixels plus a gap of 8, so seven fit; an eighth would begin at 736 and end at 832.
    if (x + w > 792) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    g.BlitFrameScaled(img, Rect(x, y, w, h), 0, 0);
    x += w + 8;
    // The tallest sprite so far sets how far down the next row begins.
    rowH = std::max(rowH, h);
  }
  g.UseQuickStretch(false);
}

}  // namespace

// Draws each screen and stores it as preview_<name>.png in folder. The result tells only whether
// the files were stored; a picture that couldn't be read doesn't make it false.
bool WritePreviews(const std::string& gameDir, const std::string& folder) {
  Kit kit(gameDir);
  struct Screen {
    const char* file;
    std::function<void(Graphics&, Kit&)> draw;
  };
  const Screen screens[] = {{"board0", [](Graphics& g, Kit& k) { Board(g, k, 0); }},
                            {"board3", [](Graphics& g, Kit& k) { Board(g, k, 3); }},
                            {"board6", [](Graphics& g, Kit& k) { Board(g, k, 6); }},
                            {"menu", Menu},
                            {"map", MapScreen},
                            {"hiscore", HiscoreScreen},
                            {"dialogs", Dialogs},
                            {"help", HelpScreen},
                            {"sprites", Sprites},
                            {"loading", Loading},
                            {"story", Story}};
  bool ok = true;
  for (const Screen& s : screens) {
    // A new frame and Graphics per screen, so no clip, pen or font carries over from the one
    // before. Only the Kit is shared.
    MemoryImage frame(800, 600);
    frame.Clear(0xff000000u);
    Graphics g(frame);
    s.draw(g, kit);
    // The store call stands before "&& ok" so that it still runs after an earlier failure; the
    // other way round, one failed file would skip the rest.
    ok = Moss::ImageLib::StorePngFile(folder + "/preview_" + s.file + ".png", frame) && ok;
  }
  return ok;
}

}  // namespace PictureGen
