// The shared dialog look: where each small dialog opens, where its buttons stand and that they
// follow a dragged dialog, the text buttons' pictures, the dim veil, and the two title forms and
// the body lines, checked by their pixels.
#include <functional>

#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/ImageFont.h"
#include "frontend/dialogs/Confirmations.h"
#include "frontend/dialogs/GameDialog.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

using Moss::DialogId;

struct SmallDialogCase {
  const char* name;
  std::function<Moss::Dialog*(Moss::GameApp&)> open;
  DialogId id;
  int x, y, priority;
  bool focus;
  // The buttons' top-left corners, in order; each is 120 x 40.
  std::vector<std::pair<int, int>> buttons;
  // Title and body lines as the player reads them.
  const char* title;
  bool titleInBand;  // centred within 336 pixels from x 2, else centred on w/2 - 8
  std::vector<std::pair<const char*, int>> lines;
};

// Yes / OK sit 40 in from the left, No 42 in from the right, OK centred, all 38 above the bottom.
const SmallDialogCase kSmallDialogs[] = {
    {"new game",
     &Moss::OpenDialogOf<Moss::NewGameDialog>,
     DialogId::NewGame,
     223,
     179,
     5,
     true,
     {{263, 375}, {412, 375}},
     "New Game",
     true,
     {{"Your progress will be lost.", 101},
      {"Would You really like to", 124},
      {"start a new game?", 147}}},
    {"clear hiscore",
     &Moss::OpenDialogOf<Moss::ClearHiscoreDialog>,
     DialogId::ClearHiscore,
     223,
     179,
     5,
     true,
     {{263, 375}, {412, 375}},
     "Clear",
     false,
     {{"All entries will be lost.", 101},
      {"Would You really like to", 124},
      {"clear the hiscores?", 147}}},
    {"3-D not recommended",
     &Moss::OpenDialogOf<Moss::NotRecommended3DDialog>,
     DialogId::Warning,
     169,
     179,
     4,
     false,
     {{284, 375}},
     "Warning",
     true,
     {{"Your video card may not", 117}, {"fully support this feature!", 140}}},
    {"no window possible",
     &Moss::OpenDialogOf<Moss::NotPossibleWindowDialog>,
     DialogId::Warning,
     169,
     179,
     4,
     false,
     {{284, 375}},
     "Warning",
     true,
     {{"Window mode is not available", 117}, {"with your desktop settings!", 140}}},
};

TEST_F(DialogTest, EachSmallDialogOpensInItsPlaceWithItsButtonsWhichFollowADrag) {
  for (const SmallDialogCase& c : kSmallDialogs) {
    SCOPED_TRACE(c.name);
    StandInScreen* screen = ShowScreen(Moss::ScreenKind::Hiscore, "Screen");
    Moss::Dialog* dialog = c.open(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(game.FindDialog(c.id), dialog);
    EXPECT_EQ(dialog->Bounds(), Moss::Rect(c.x, c.y, 351, 274));
    EXPECT_EQ(dialog->DrawPriority(), c.priority);
    EXPECT_EQ(Widgets().ModalWidget(), dialog);
    EXPECT_EQ(Widgets().FocusWidget(), c.focus ? static_cast<Moss::Widget*>(dialog) : screen);

    auto buttonsAt = [&](int dx, int dy) {
      for (size_t i = 0; i < c.buttons.size(); ++i) {
        const Moss::Widget* button = After(dialog, static_cast<int>(i) + 1);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Bounds(),
                  Moss::Rect(c.buttons[i].first + dx, c.buttons[i].second + dy, 120, 40))
            << "button " << i;
      }
    };
    buttonsAt(0, 0);
    // Grabbed by the title and dragged; the buttons keep their places on the frame.
    Widgets().DispatchMouseMove(c.x + 60, c.y + 20);
    Widgets().DispatchMouseDown(c.x + 60, c.y + 20, 1);
    Widgets().DispatchMouseMove(c.x + 90, c.y + 5);
    Widgets().DispatchMouseUp(c.x + 90, c.y + 5, 1);
    EXPECT_EQ(dialog->X(), c.x + 30);
    EXPECT_EQ(dialog->Y(), c.y - 15);
    buttonsAt(30, -15);
    game.CloseDialog(c.id);
  }
}

TEST_F(DialogTest, TextButtonsAreTheSizeOfTheirPictures) {
  struct Case {
    Moss::ButtonPictures pictures;
    int w, h;
  } cases[] = {{Moss::ButtonPictures::Small, 120, 40},
               {Moss::ButtonPictures::Plain, 170, 48},
               {Moss::ButtonPictures::Big, 240, 56}};
  Moss::ButtonListener listener;
  for (const Case& c : cases) {
    auto button = Moss::MakeTextButton(game, 0, "OK", listener, c.pictures);
    EXPECT_EQ(button->Width(), c.w);
    EXPECT_EQ(button->Height(), c.h);
  }
}

// The box shows the left cel unticked and the right one ticked, one cel in size.
TEST_F(DialogTest, ACheckBoxShowsTheHalfOfItsPictureForItsState) {
  Moss::CheckboxListener listener;
  auto box = Moss::MakeCheckbox(game, 3, listener);
  const Moss::Image* picture = game.Assets().DialogImages.Checkbox;
  const int cel = picture->Width() / 2;
  EXPECT_EQ(box->Bounds(), Moss::Rect(0, 0, cel, picture->Height()));
  for (const bool ticked : {false, true}) {
    box->SetTicked(ticked, false);
    Moss::MemoryImage drawn(cel, picture->Height());
    box->Render(*drawn.OpenPainter());
    int differences = 0;
    for (int y = 0; y < picture->Height(); ++y) {
      for (int x = 0; x < cel; ++x) {
        const uint32_t source = picture->Bits()[y * picture->Width() + x + (ticked ? cel : 0)];
        if ((source >> 24) == 255 && drawn.Bits()[y * cel + x] != source) ++differences;
      }
    }
    EXPECT_EQ(differences, 0) << (ticked ? "ticked" : "unticked");
  }
}

// A dialog that draws the veil under its frame.
class VeiledDialog : public Moss::GameDialog {
 public:
  explicit VeiledDialog(Moss::GameApp& app)
      : GameDialog(app, Moss::DialogAssetsOf(app).Look.SmallDialog, DialogId::DeletePlayer) {}
  void Render(Moss::Graphics& g) override {
    DrawVeil(g);
    Dialog::Render(g);
  }
};

uint32_t Rgb(const Moss::MemoryImage& image, int x, int y) {
  return image.Bits()[y * 800 + x] & 0xFFFFFFu;
}

TEST_F(DialogTest, TheVeilDimsTheWholeScreenWhereverTheDialogStands) {
  constexpr uint32_t kDimmedWhite = 0xCFCFCF;  // white under black at alpha 48
  ShowScreen(Moss::ScreenKind::Hiscore, "Screen");
  const std::pair<int, int> places[] = {{223, 179}, {-8, -8}, {457, 334}};
  for (auto [x, y] : places) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    Moss::OpenDialog(game, std::make_unique<VeiledDialog>(game), {{x, y, 351, 274}, 5, true});
    const auto screen = Draw();
    for (auto [px, py] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 100}}) {
      if (Moss::Rect(x, y, 351, 274).Contains(px, py)) continue;  // the frame covers it
      EXPECT_EQ(Rgb(*screen, px, py), kDimmedWhite) << px << "," << py;
    }
  }
  game.CloseDialog(DialogId::DeletePlayer);
  Moss::OpenDialogOf<Moss::NewGameDialog>(game);
  EXPECT_EQ(Rgb(*Draw(), 0, 0), 0xFFFFFFu) << "the questions leave the dimming to their screens";
}

// The title in DialogHeadFont, white, at baseline 24; the body lines in ButtonFont, (200, 180,
// 150), centred on w/2 - 7: the dialog's top part matches the frame with the texts written where
// the look puts them.
TEST_F(DialogTest, TitlesAndBodyLinesStandWhereTheLookPutsThem) {
  for (const SmallDialogCase& c : kSmallDialogs) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.open(game), nullptr);
    const auto drawn = Draw();

    Moss::MemoryImage expected(800, 600);
    Moss::Graphics g(expected);
    g.UsePenColor(Moss::Color::Black());
    g.PaintBox(0, 0, 800, 600);
    g.SetTranslation(c.x, c.y);
    g.ClipToBox(0, 0, 351, 274);
    Moss::Dialog frame(game.Assets().DialogImages.SmallDialog, nullptr, 0, false, "", "", "",
                       Moss::Dialog::kNoButtons);
    frame.Place(c.x, c.y, 351, 274);
    frame.Render(g);
    const Moss::Font* title = game.Assets().Fonts.DialogHeadFont;
    const Moss::Font* text = game.Assets().Fonts.ButtonFont;
    const int titleWidth = title->MeasureText(c.title);
    const int titleX =
        c.titleInBand ? 2 + (336 - titleWidth) / 2 : 351 / 2 - 8 + (0 - titleWidth) / 2;
    g.UseFont(title);
    g.UsePenColor(Moss::Color::White());
    g.PrintText(c.title, titleX, 24);
    g.UseFont(text);
    g.UsePenColor(Moss::Color(200, 180, 150));
    for (auto [line, baseline] : c.lines) {
      g.PrintText(line, 351 / 2 - 7 + (-1 - text->MeasureText(line)) / 2, baseline);
    }

    int mismatches = 0;
    for (int y = c.y; y < c.y + 170; ++y) {
      for (int x = c.x; x < c.x + 351; ++x) {
        if (Rgb(*drawn, x, y) != Rgb(expected, x, y) && mismatches++ == 0) {
          ADD_FAILURE() << "first difference at " << x - c.x << "," << y - c.y;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    game.CloseDialog(c.id);
  }
}

}  // namespace
}  // namespace MossTest
