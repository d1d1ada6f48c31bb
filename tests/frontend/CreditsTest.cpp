// The credits: how the text becomes lines (headings, heights, the file's limits), the shipped
// file fitting its window, and the dialog's scroll and its way back.
#include <fstream>

#include "framework/ImageFont.h"
#include "frontend/dialogs/CreditsDialog.h"
#include "tests/TestPaths.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

using Moss::CreditsText;
using Moss::ParseCredits;
using Strings = std::vector<std::string>;

// The defaulted comparison lets a whole list of lines be checked at once, and a failing case then
// covers text, heading and height together.
struct ShownLine {
  std::string text;
  bool heading;
  int height;
  bool operator==(const ShownLine&) const = default;
};

// Copies the parsed lines into the comparable form, in their order.
std::vector<ShownLine> Shown(const CreditsText& credits) {
  std::vector<ShownLine> lines;
  for (const Moss::CreditLine& l : credits.Lines) lines.push_back({l.Text, l.Heading, l.Height});
  return lines;
}

// A line's height is its advance to the next one: 20 for text and 28 for a heading, but 48
// whenever a heading follows, whatever the line itself is. So "x" then "[H" take 48 + 28 = 76
// pixels. The opening bracket marks the heading and is dropped wherever it stands in the line.
TEST(CreditsTextTest, LinesHeadingsAndHeights) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ShownLine> lines;
  } cases[] = {
      {"a word in brackets is a heading that shows its closing bracket",
       "[Fonts]\n",
       {{"Fonts]", true, 28}}},
      {"a [ in the middle makes a heading too", "a[b\nc\n", {{"ab", true, 28}, {"c", false, 20}}},
      {"the line before a heading stands 48 above it",
       "x\n[H\n",
       {{"x", false, 48}, {"H", true, 28}}},
      {"two headings in a row: the first 48, the second 28",
       "[A\n[B\n",
       {{"A", true, 48}, {"B", true, 28}}},
      {"an empty line advances 20, or 48 before a heading",
       "\n\n[H\n",
       {{"", false, 20}, {"", false, 48}, {"H", true, 28}}},
      {"text after the last line feed is not shown", "a\ntail", {{"a", false, 20}}},
      {"carriage returns are dropped", "a\r\nb\r\n", {{"a", false, 20}, {"b", false, 20}}},
      {"an empty text has no lines", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CreditsText credits = ParseCredits(c.text);
    EXPECT_EQ(Shown(credits), c.lines);
    // The total is summed from the expected heights, so it must include the 48 before a heading;
    // for the empty text it stays 0.
    int total = 0;
    for (const ShownLine& l : c.lines) total += l.height;
    EXPECT_EQ(credits.TotalHeight, total);
  }
}

// Both limits are passed at once: 300 lines become 255, and 200 characters become 127.
TEST(CreditsTextTest, ALongFileIsCutToItsLimits) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(200, 'w') + "\n";
  const CreditsText credits = ParseCredits(text);
  ASSERT_EQ(credits.Lines.size(), 255u);
  EXPECT_EQ(credits.Lines.back().Text, std::string(127, 'w'));
  // Lines beyond the limit add no height, or the scroll would run on over empty space: 255 x 20 =
  // 5100.
  EXPECT_EQ(credits.TotalHeight, 255 * 20);

  // Exactly 255 lines lose nothing.
  std::string full;
  // Numbered from 0, the 255th line reads "254"; losing even one line at the limit would leave
  // "253" last.
  for (int i = 0; i < 255; ++i) full += "[" + std::to_string(i) + "\n";
  EXPECT_EQ(ParseCredits(full).Lines.back().Text, "254");
}

// The reader reports the file's line feeds to the debugger output four times as it goes.
TEST(CreditsTextTest, TheReaderReportsItsLineCountFourTimes) {
  // The count is of line feeds, not of pieces of text: "a\ntail" reports 1 although text follows
  // the line feed.
  struct Case {
    std::string text;
    int count;
  } cases[] = {{"[A\nb\n", 2}, {"a\ntail", 1}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Strings lines;
    // Each view is copied into a string during the call, so the list does not depend on how long
    // the reader keeps its buffer.
    ParseCredits(c.text, [&lines](std::string_view line) { lines.emplace_back(line); });
    Strings expected;
    // The four reports differ only in their leading number, and each ends with its own line feed,
    // as in "1 Line count: 2\n". An empty text still gives all four, with 0.
    for (int stage = 1; stage <= 4; ++stage)
      expected.push_back(std::to_string(stage) + " Line count: " + std::to_string(c.count) + "\n");
    EXPECT_EQ(lines, expected);
  }
}

// A file that cannot be opened gives an empty text instead of an error, which the dialog relies on
// to open without one.
TEST(CreditsTextTest, AMissingFileGivesNoLines) {
  const CreditsText credits = Moss::LoadCredits((ScratchDir() / "no-such-credits.txt").string());
  EXPECT_TRUE(credits.Lines.empty());
  EXPECT_EQ(credits.TotalHeight, 0);
}

// The shipped credits: every line fits the text window (274 pixels) with room to spare, and the
// file names the fonts, their licences and every library the game is built on.
TEST_F(DialogTest, TheShippedCreditsFitTheirWindow) {
  // Read as binary, so that no platform turns carriage returns into plain line feeds before the
  // check for them.
  std::ifstream in(SourceDir() / "data/credits.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.back(), '\n') << "the last line would not be shown";
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const CreditsText credits = ParseCredits(text);
  // The parsed lines are measured, without their opening brackets, and 270 leaves 4 of the 274
  // pixels free.
  for (const Moss::CreditLine& line : credits.Lines) {
    EXPECT_LE(game.Assets().Fonts.ButtonFont->MeasureText(line.Text), 270) << line.Text;
  }
  for (const char* name :
       {"ZANTIK", "DejaVu", "EB Garamond", "SIL Open Font License 1.1", "SDL2", "libpng", "zlib",
        "libjpeg", "giflib", "libogg", "libvorbis", "FreeType"}) {
    // The search runs over the raw text, so a name broken over two lines of the file counts as
    // missing.
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

class CreditsDialogTest : public DialogTest {
 protected:
  // Written as binary so the line feeds stay as given. The stream is a temporary that closes at
  // the end of its statement, so the file is complete before its path is handed out. Each call
  // overwrites the same file.
  std::filesystem::path WriteCredits(const std::string& text) {
    const std::filesystem::path path = ScratchDir() / "credits-test.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(CreditsDialogTest, TheTextRisesEverySecondUpdateAndStartsAgainBelow) {
  ShowScreen(Moss::ScreenKind::MainMenu, "Menu");
  // Two lines: 40 pixels in all.
  auto owned = std::make_unique<Moss::CreditsDialog>(game, true, WriteCredits("a\nb\n").string());
  // The plain pointer is taken before the ownership moves to the opener; it stays usable as long
  // as the dialog is open.
  Moss::CreditsDialog* dialog = owned.get();
  Moss::OpenDialog(game, std::move(owned), Moss::CreditsDialog::kFromMainMenu);
  ASSERT_EQ(dialog->Credits().TotalHeight, 40);
  EXPECT_EQ(dialog->ScrollPosition(), 340);
  game.TickWidgets();
  EXPECT_EQ(dialog->ScrollPosition(), 340) << "the first update only flips the toggle";
  game.TickWidgets();
  EXPECT_EQ(dialog->ScrollPosition(), 339);
  // 339 down to -40 is 379 more steps; the one after starts below the window again.
  for (int i = 0; i < 2 * 379; ++i) game.TickWidgets();
  // At -40 the text has risen by its whole height and the position still stands; only a step
  // beyond that starts again.
  EXPECT_EQ(dialog->ScrollPosition(), -40);
  // The scroll moves on every second update, so two are needed for one step: -41 is past the
  // height of 40 and becomes 340 at once.
  game.TickWidgets();
  game.TickWidgets();
  EXPECT_EQ(dialog->ScrollPosition(), 340);
}

TEST_F(CreditsDialogTest, WithoutAFileTheDialogStillOpensAndCloses) {
  ShowScreen(Moss::ScreenKind::MainMenu, "Menu");
  auto owned =
      std::make_unique<Moss::CreditsDialog>(game, true, (ScratchDir() / "missing.txt").string());
  Moss::CreditsDialog* dialog = owned.get();
  Moss::OpenDialog(game, std::move(owned), Moss::CreditsDialog::kFromMainMenu);
  // Nothing to show: from 340 down to -1, which starts again at 340.
  for (int i = 0; i < 2 * 340; ++i) game.TickWidgets();
  // With a height of 0 the position 0 is the last one allowed, reached after 340 steps of two
  // updates each.
  EXPECT_EQ(dialog->ScrollPosition(), 0);
  game.TickWidgets();
  game.TickWidgets();
  EXPECT_EQ(dialog->ScrollPosition(), 340);
  // Drawing with an empty list of lines has to work too, not only the scrolling.
  Draw();
  Click(*After(dialog, 1));
  EXPECT_EQ(game.DialogCount(), 0);
}

// The screen underneath was stopped in its own way, so the answer depends on where the credits
// were opened: the main menu is unfrozen, the board resumed. In both cases the press sounds first
// and the focus returns before the screen is told.
TEST_F(CreditsDialogTest, CloseResumesWhereTheCreditsWereOpened) {
  struct Case {
    bool fromMainMenu;
    Moss::ScreenKind screen;
    Moss::Rect place, close;
    Strings answer;
  } cases[] = {
      {true,
       Moss::ScreenKind::MainMenu,
       {223, 104, 354, 426},
       {340, 454, 120, 40},
       {"sound button pan 0", "focus Screen", "unfreeze Screen"}},
      {false,
       Moss::ScreenKind::Board,
       {168, 104, 354, 426},
       {285, 454, 120, 40},
       {"sound button pan 0", "focus Screen", "resume Screen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromMainMenu ? "from the main menu" : "from the board");
    ShowScreen(c.screen, "Screen");
    Moss::Dialog* dialog = Moss::OpenCreditsDialog(game, c.fromMainMenu);
    EXPECT_EQ(dialog->Bounds(), c.place);
    EXPECT_EQ(dialog->DrawPriority(), c.fromMainMenu ? 5 : 1);
    EXPECT_EQ(game.FindDialog(Moss::DialogId::Credits), dialog);
    Moss::Widget* close = After(dialog, 1);
    ASSERT_NE(close, nullptr);
    // Centred on the dialog's width of 354: 223 + (354 - 120) / 2 = 340 from the menu, and 168 +
    // 117 = 285 from the board.
    EXPECT_EQ(close->Bounds(), c.close) << "bottom-centred, raised 16";
    Click(*close);
    EXPECT_EQ(game.log, c.answer);
    EXPECT_EQ(game.DialogCount(), 0);
    // Closing takes the dialog off the list at once but leaves its deletion for later; running
    // that here lets the next case start with nothing waiting.
    game.RunDeferredDeletes();
  }
}

}  // namespace
}  // namespace MossTest
