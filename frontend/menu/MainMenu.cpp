/*
 * Runs the main menu. The constructor loads the pictures and makes the moving figures; the buttons
 * are made on attaching. A choice either opens a dialog, with the menu frozen beneath it, or calls
 * Leave, which closes the curtain with an exit code; ActOnFade receives that code in a later Tick
 * and switches screen or shuts down. Drawing has two passes, Render for the scene and
 * RenderOverlay for the front figures and the curtain, and ChangedParts limits a redraw to the
 * figures' boxes while nothing else changes.
 */
#include "frontend/menu/MainMenu.h"

#include <string>

#include "app/GameApp.h"
#include "app/frame/DebugOutput.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/ImageFont.h"
#include "framework/MemoryImage.h"
#include "framework/MusicInterface.h"
#include "framework/Random.h"
#include "framework/WidgetManager.h"
#include "frontend/dialogs/CreditsDialog.h"
#include "frontend/dialogs/HelpDialog.h"
#include "frontend/dialogs/IGOptionsDialog.h"
#include "frontend/dialogs/PlayerDialogs.h"
#include "frontend/dialogs/SaveNoticeDialog.h"
#include "frontend/menu/MenuFairy.h"
#include "game/Firefly.h"

namespace Moss {
namespace {

constexpr int kMenuTrack = 0;
constexpr double kMusicFadeStep = 0.013;
constexpr int kCentred = -1;  // x of a button centred across the menu

struct MenuButtonSpec {
  MenuButton Id;
  const char* Picture;  // the normal picture; "o" and "p" follow it for over and pressed
  int X, Y;
};
// Rows follow the MenuButton values from 1 up, because Button() finds a button at id - 1 and the
// pictures are stored by row.
constexpr MenuButtonSpec kButtonSpecs[MainMenu::kButtonCount] = {
    {MenuButton::Play, "data/playgamebutton", kCentred, 261},
    {MenuButton::Hiscore, "data/hiscorebutton", kCentred, 334},
    {MenuButton::Options, "data/optionsbutton", kCentred, 390},
    {MenuButton::Help, "data/helpbutton", kCentred, 444},
    {MenuButton::Credits, "data/creditsbutton", 197, 510},
    {MenuButton::Quit, "data/quitbutton", 509, 518},
};
constexpr const char* kPictureSuffixes[3] = {"", "o", "p"};

constexpr int kFireflyMaxAlphaSpread = 180, kFireflyMinAlpha = 64;
constexpr float kFlightSpeed = 0.00005f;  // one lap of a curve in 20,000 updates
constexpr int kFireflyHeightRange = 800;

}  // namespace

MainMenu::MainMenu(GameApp& app) : mApp(app) {
  mApp.RestoreMusicVolume();
  LoadBackground();
  LoadPictures();
  // Comes after LoadPictures, since the fireflies take pointers to the pictures loaded there. The
  // fireflies' random draws also come before the fairies', and swapping the two would change both.
  MakeFireflies();
  const FairyImageSet& fairyImages = mApp.Assets().FairyImages;
  for (int i = 0; i < kFairies; ++i) {
    // Depths from 0.505 to 1.
    const float depth = static_cast<float>(1.0 - (Rand() % 100) * 0.005);
    mFairies.push_back(std::make_unique<MenuFairy>());
    mFairies.back()->Init(fairyImages, depth, kFlightSpeed);
  }
}

// Defined here, where Firefly, MenuFairy and DDImage are complete types, as unique_ptr needs that
// to delete them.
MainMenu::~MainMenu() = default;

void MainMenu::LoadBackground() {
  DebugOutput("main load gfx\n");
  const bool accelerated = mApp.IsAccelerated3D();
  auto load = [&](std::unique_ptr<DDImage>& picture, const char* name) {
    picture.reset(mApp.LoadPicture(name));
    if (!picture) return;
    picture->SetLivesOnSurface(true);
    if (!accelerated) picture->BuildSurface();
  };
  load(mPictures.Background, "data/mainmenu");
  load(mPictures.MiddleTree, "data/tree_mid");
}

void MainMenu::LoadPictures() {
  auto load = [this](std::unique_ptr<DDImage>& picture, const std::string& name) {
    picture.reset(mApp.LoadPicture(name));
  };
  load(mPictures.LeftTree, "data/tree_left");
  load(mPictures.RightTree, "data/tree_right");
  load(mPictures.TopLeftTree, "data/tree_topleft");
  load(mPictures.TopRightTree, "data/tree_topright");
  for (int b = 0; b < kButtonCount; ++b) {
    for (int look = 0; look < 3; ++look) {
      load(mPictures.Buttons[b][look],
           std::string(kButtonSpecs[b].Picture) + kPictureSuffixes[look]);
    }
  }
  for (int i = 0; i < 4; ++i) load(mPictures.Fireflies[i], "data/firefly" + std::to_string(i));
}

void MainMenu::MakeFireflies() {
  auto make = [this](std::vector<std::unique_ptr<Firefly>>& flies, int count, int firstPicture) {
    for (int i = 0; i < count; ++i) {
      const int maxAlpha =
          Rand() % kFireflyMaxAlphaSpread + kFireflyMinAlpha;  // before the picture
      const DDImage* picture =
          mPictures.Fireflies[static_cast<size_t>(firstPicture + Rand() % 2)].get();
      flies.push_back(std::make_unique<Firefly>());
      flies.back()->Init(picture, kFlightSpeed, maxAlpha, kFireflyHeightRange);
    }
  };
  make(mFrontFireflies, kFrontFireflies, 0);
  make(mBackFireflies, kBackFireflies, 2);
}

// Brings the two pictures that LoadBackground prepares in line with the current drawing mode: with
// 3-D their surfaces are dropped, without it they are built.
void MainMenu::RefreshImages() {
  const bool accelerated = mApp.IsAccelerated3D();
  for (DDImage* picture : {mPictures.Background.get(), mPictures.MiddleTree.get()}) {
    if (!picture) continue;
    if (accelerated) {
      picture->DropSurface();
    } else {
      picture->BuildSurface();
    }
  }
}

// ---- On and off the screen ----

void MainMenu::OnAttached(WidgetManager* manager) {
  Screen::OnAttached(manager);
  MakeButtons();
  for (auto& button : mButtons) manager->AttachChild(button.get());

  const ImageFont* label = mApp.Assets().Fonts.LabelFont;
  const int width = label ? label->MeasureText("Click here to change player...") : 0;
  // Measured from the change text alone, and 0 wide without the font; the create text is drawn
  // from the same left edge.
  mPlayerLineBox = Rect((Width() - width) / 2, 234, width, label ? label->Height() : 0);
  mHover = false;

  mApp.StartFadeIn(ScreenExitCode::None, mApp.IsAccelerated3D(), 255);
  // Leaving for the hiscores doesn't fade the track, so on return it may still be playing and then
  // isn't restarted.
  if (!mApp.Sound().MusicPlayer() || !mApp.Sound().MusicPlayer()->IsTrackPlaying(kMenuTrack)) {
    mApp.PlayMusic(kMenuTrack, false, false);
  }
  mApp.Cursors().UseCursorKind(CursorKind::Arrow);
}

void MainMenu::MakeButtons() {
  for (int b = 0; b < kButtonCount; ++b) {
    const MenuButtonSpec& spec = kButtonSpecs[b];
    auto button = std::make_unique<ButtonWidget>(static_cast<int>(spec.Id), this);
    const auto& pictures = mPictures.Buttons[static_cast<size_t>(b)];
    button->SetImages(pictures[0].get(), pictures[1].get(), pictures[2].get());
    button->SetLabel("");
    const int w = pictures[0] ? pictures[0]->Width() : 0;
    const int h = pictures[0] ? pictures[0]->Height() : 0;
    // A centred picture 200 wide goes to x 300. A missing picture gives a button of size 0 by 0.
    const int x = spec.X == kCentred ? 400 - w / 2 : spec.X;
    button->Place(x, spec.Y, w, h);
    mButtons[static_cast<size_t>(b)] = std::move(button);
  }
}

void MainMenu::OnDetached(WidgetManager* manager) {
  Screen::OnDetached(manager);
  for (auto& button : mButtons) {
    if (button) manager->DetachChild(button.get());
  }
}

void MainMenu::DiscardWidgets() {
  // The buttons are the menu's own and go with it.
  if (WidgetManager* manager = Manager()) manager->DetachChild(this);
  // Deletion is put off because ActOnFade calls this from inside Tick, and both go on using the
  // menu's members afterwards.
  mApp.DeleteWidgetLater(this);
}

ButtonWidget* MainMenu::Button(MenuButton id) const {
  const int index = static_cast<int>(id) - 1;
  if (index < 0 || index >= kButtonCount) return nullptr;
  return mButtons[static_cast<size_t>(index)].get();
}

// ---- Updates ----

void MainMenu::Tick() {
  Screen::Tick();
  // In 2-D drawing a frozen menu is a still picture; with 3-D it lives on behind its dialog.
  if (!mApp.Messages().AppHasFocus() || (mFrozen && !mApp.IsAccelerated3D())) return;
  UpdateHover();
  for (auto& fly : mFrontFireflies) fly->Update();
  for (auto& fly : mBackFireflies) fly->Update();
  for (auto& fairy : mFairies) fairy->Update();
  ActOnFade();
  // What stands in the way of keeping the player's progress is told here, where they can still
  // act on it, once the menu stands in full.
  if (!mQuitting && !mFrozen && mApp.GetFadeState() == kFadeIdle) OpenWaitingSaveNotice(mApp);
  RequestRepaint();
}

void MainMenu::UpdateHover() {
  // Without focus or a manager the last hover state stands.
  if (!HasFocus() || !Manager()) return;
  // The pointer as the last mouse event left it, so that a recorded run sees the same hover.
  const int x = Manager()->LastMouseX(), y = Manager()->LastMouseY();
  const ButtonWidget* play = Button(MenuButton::Play);
  // A disabled Play button stands for a menu on its way out: Leave disables all the buttons, so
  // the line goes dark and OnMouseDown, which tests mHover, no longer opens the dialog.
  mHover = play && !play->IsDisabled() && x >= kHoverLeft && x <= kHoverRight && y >= kHoverTop &&
           y <= kHoverBottom;
}

void MainMenu::ActOnFade() {
  switch (mApp.UpdateFade()) {
    case ScreenExitCode::Play: {
      DiscardWidgets();
      const Profile& profile = mApp.Players().CurrentProfile();
      // A player at level 0 with no saved level gets the story map; a saved level, even at level
      // 0, is enough for the continue map.
      if (profile.Level != 0 || profile.SavedLevel.HasLevel()) {
        mApp.MainMenuToContinueMap();
      } else {
        mApp.MainMenuToNewGameMap();
      }
      break;
    }
    case ScreenExitCode::Hiscores:
      DiscardWidgets();
      mApp.MainMenuToHiscore();
      break;
    case ScreenExitCode::Quit:
      // The covered curtain reports its code in every update until the program ends.
      if (mQuitting) break;
      mQuitting = true;
      mApp.Players().WriteSaveFile();
      mApp.BeginShutdown();
      break;
    default: break;
  }
}

// ---- Input ----

void MainMenu::OnMouseDown(int x, int y, int clicks) {
  Screen::OnMouseDown(x, y, clicks);
  if (!mHover) return;  // any button: a right click opens the dialog too
  OpenPlayerDialog();
}

void MainMenu::OpenPlayerDialog() {
  mApp.PlaySfx(Sfx::Button, -1);
  // The dialog draws its own veil, so the menu is not pictured; in 2-D it only stops updating.
  mFrozen = true;
  mPlayerDialog = static_cast<MMPlayerDialog*>(
      OpenDialog(mApp, std::make_unique<MMPlayerDialog>(mApp), MMPlayerDialog::kOpening));
}

void MainMenu::OpenFirstPlayerDialog() {
  Freeze();
  OpenDialog(mApp, std::make_unique<MMNewPlayerDialog>(mApp, true),
             MMNewPlayerDialog::Opening(true));
}

void MainMenu::OnButtonDown(int) { PlayButtonClick(mApp); }

void MainMenu::OnButtonClicked(int id) {
  switch (static_cast<MenuButton>(id)) {
    case MenuButton::Play:
      // An empty name means there is no player to play as yet, so the new-player dialog opens
      // instead. PlayerChosen applies the same test.
      if (mApp.Players().CurrentProfile().Name[0] != '\0') {
        LeaveForPlay();
      } else {
        OpenFirstPlayerDialog();
      }
      break;
    case MenuButton::Hiscore:
      Leave(ScreenExitCode::Hiscores, false);  // the menu music plays on
      break;
    case MenuButton::Options:
      Freeze();
      IGOptionsDialog::Open(mApp, OptionsFrom::MainMenu);
      break;
    case MenuButton::Help:
      Freeze();
      OpenHelpDialog(mApp, true);
      break;
    case MenuButton::Credits:
      Freeze();
      OpenCreditsDialog(mApp, true);
      break;
    case MenuButton::Quit: StartQuit(); break;
  }
}

// The buttons are disabled before the curtain starts, so a second click can't replace the exit
// code. Nothing switches here: the code comes back from UpdateFade, and ActOnFade handles it.
void MainMenu::Leave(ScreenExitCode code, bool fadeMusic) {
  for (auto& button : mButtons) {
    if (button) button->SetDisabled(true);
  }
  mApp.StartFadeOut(code, mApp.IsAccelerated3D(), 255);
  if (fadeMusic && mApp.Sound().MusicPlayer())
    mApp.Sound().MusicPlayer()->FadeOutTrack(kMenuTrack, true, kMusicFadeStep);
}

void MainMenu::LeaveForPlay() { Leave(ScreenExitCode::Play, true); }

void MainMenu::StartQuit() { Leave(ScreenExitCode::Quit, true); }

// ---- Freezing under a dialog ----

void MainMenu::Freeze() {
  // In 2-D the menu is drawn once into an opaque picture, which Render then shows instead of the
  // live scene. With 3-D no picture is made and the menu keeps moving under the dialog.
  mSnapshot.reset();
  if (!mApp.IsAccelerated3D()) {
    auto snapshot = std::make_unique<MemoryImage>(Width(), Height());
    snapshot->FixAlphaKind(false, false);  // an opaque picture: black where nothing is drawn
    if (mPictures.Background) {
      mPictures.Background->SetLivesOnSurface(true);
      mPictures.Background->BuildSurface();
    }
    Graphics g(*snapshot);
    mFrozen = false;  // the live menu, drawn once
    // Called directly, this draws only what Render itself draws; the front fireflies, front
    // fairies and curtain belong to RenderOverlay and aren't in the picture.
    Render(g);
    g.ClipToTarget();
    // Black at alpha 48 of 255 takes off about a fifth: a colour value of 200 becomes about 162.
    g.UsePenColor(Color(0, 0, 0, 48));
    g.PaintBox(0, 0, Width(), Height());
    g.UsePenColor(Color::White());
    mSnapshot = std::move(snapshot);
  }
  // Set in both modes: with 3-D it still holds back the save notice in Tick.
  mFrozen = true;
}

void MainMenu::Unfreeze() {
  mSnapshot.reset();
  mFrozen = false;
  // Called for its side effect: it drops mPlayerDialog if that dialog has closed.
  LivePlayerDialog();
}

void MainMenu::PlayerChosen(int slot) {
  if (slot == MMPlayerDialog::kNoSlot) return;
  mApp.Players().SelectPlayer(slot);
  if (mApp.Players().CurrentProfile().Name[0] != '\0') LeaveForPlay();
}

// ---- The player dialog ----

MMPlayerDialog* MainMenu::LivePlayerDialog() {
  // Closed (Select, Cancel, or replaced under its number): forgotten, never reached again.
  if (mPlayerDialog && mApp.FindDialog(DialogId::Player) != mPlayerDialog) mPlayerDialog = nullptr;
  // The test above compares addresses and doesn't follow the old pointer, which may belong to a
  // dialog already deleted.
  return mPlayerDialog;
}

Widget* MainMenu::PlayerDialog() { return LivePlayerDialog(); }

// This and the two methods below reach the dialog only while it is registered, and do nothing once
// it has closed.
void MainMenu::AfterCreatePlayer(int slot) {
  if (MMPlayerDialog* dialog = LivePlayerDialog()) dialog->AfterCreatePlayer(slot);
}

void MainMenu::AfterDeletePlayer() {
  if (MMPlayerDialog* dialog = LivePlayerDialog()) dialog->AfterDeletePlayer();
}

void MainMenu::VeilPlayerDialog() {
  if (MMPlayerDialog* dialog = LivePlayerDialog()) dialog->RestoreVeil();
}

// ---- Drawing ----

std::vector<const MenuFairy*> MainMenu::FairiesDrawn(bool front) const {
  // The limit counts fairies before their side is tested: in 2-D the first 7 of the 12 are shared
  // out between back and front, so the two lists hold 7 together, not 7 each.
  const int drawn = mApp.IsAccelerated3D() ? kFairies : kFairiesIn2D;
  std::vector<const MenuFairy*> fairies;
  for (int i = 0; i < drawn && i < static_cast<int>(mFairies.size()); ++i) {
    const MenuFairy* fairy = mFairies[static_cast<size_t>(i)].get();
    if (fairy->InFront() == front) fairies.push_back(fairy);
  }
  return fairies;
}

void MainMenu::DrawFireflies(Graphics& g, const std::vector<std::unique_ptr<Firefly>>& flies) {
  // Brighter is more glow: each adds its picture tinted by its brightness.
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  for (const auto& fly : flies) fly->Draw(g);
  // The tint, blend mode and pen are put back because the fairies are drawn next on the same
  // Graphics.
  g.TintImagesWithPen(false);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
}

void MainMenu::DrawFairies(Graphics& g, bool front) const {
  g.UseQuickStretch(true);
  for (const MenuFairy* fairy : FairiesDrawn(front)) fairy->Draw(g);
}

// The background (or the frozen picture) covers the whole screen: no black below it is needed.
bool MainMenu::PaintsOpaque() const {
  // Makes the same choice as Render between frozen picture and background, and the two must be
  // changed together, or the answer would be about a picture that isn't drawn. A missing picture
  // gives false.
  const Image* first = mFrozen && mSnapshot ? static_cast<const Image*>(mSnapshot.get())
                                            : mPictures.Background.get();
  return first && first->IsOpaque() && first->Width() >= Width() && first->Height() >= Height();
}

void MainMenu::Render(Graphics& g) {
  // The early return also skips QueueOverlay, so this method asks for no front figures over the
  // frozen picture.
  if (mFrozen && mSnapshot) {
    g.BlitAt(mSnapshot.get(), 0, 0);
    return;
  }
  const TreeCover::Tree trees[] = {{mPictures.MiddleTree.get(), 263, 0},
                                   {mPictures.LeftTree.get(), 151, 0},
                                   {mPictures.RightTree.get(), 538, 0},
                                   {mPictures.TopLeftTree.get(), 0, 0},
                                   {mPictures.TopRightTree.get(), 659, 0}};
  mTreeCover.Draw(g, mPictures.Background.get(), trees, [this](Graphics& behind) {
    DrawFireflies(behind, mBackFireflies);
    DrawFairies(behind, false);
  });
  DrawPlayerLine(g);
  QueueOverlay(2);
}

void MainMenu::DrawPlayerLine(Graphics& g) const {
  static constexpr Color kGreeting(200, 180, 150), kGreetingLit(230, 190, 90);
  static constexpr Color kAsk(240, 245, 245), kAskLit(242, 224, 146);
  const Profile* player = mApp.Players().GetProfile(mApp.Players().CurrentPlayer());
  const bool named = player && player->Name[0] != '\0';
  const GameFonts& fonts = mApp.Assets().Fonts;

  g.UseFont(fonts.ButtonFont);
  g.UsePenColor(mHover ? kGreetingLit : kGreeting);
  const std::string greeting =
      named ? "Welcome " + std::string(NameText(player->Name)) + "!" : std::string("Welcome!");
  PrintAligned(g, greeting, 396, 234, -1, kJustifyCentre);

  g.UseFont(fonts.LabelFont);
  g.UsePenColor(mHover ? kAskLit : kAsk);
  PrintAligned(g, named ? "Click here to change player..." : "Click here to create player...",
               mPlayerLineBox.x, mPlayerLineBox.y + 20, -1, kJustifyLeft);
  g.UsePenColor(Color::White());
}

// Adds the boxes to redraw, or returns false when they don't cover all that changed. That happens
// on the first call, where mDrawnLook.Known is still false, on a change of freeze or hover, and
// while the curtain moves. The first call after a fade is false too, because the stored look still
// says Fading, so the last of the curtain is wiped.
bool MainMenu::ChangedParts(std::vector<Rect>& parts) {
  mBoxes.clear();
  for (const auto* flies : {&mBackFireflies, &mFrontFireflies}) {
    for (const auto& fly : *flies) mBoxes.push_back(fly->Box());
  }
  for (const bool front : {false, true}) {
    for (const MenuFairy* fairy : FairiesDrawn(front)) mBoxes.push_back(fairy->Box());
  }
  const DrawnLook look{true, mApp.GetFadeState() != kFadeIdle, mFrozen, mHover};
  const bool known = look == mDrawnLook && !look.Fading;
  if (known) {
    // The old boxes clear where each figure was and the new ones show where it is. In 2-D that is
    // 128 fireflies and 7 fairies, twice: 270 boxes.
    parts.insert(parts.end(), mDrawnBoxes.begin(), mDrawnBoxes.end());
    parts.insert(parts.end(), mBoxes.begin(), mBoxes.end());
  }
  mDrawnLook = look;
  // Done even when the answer is false, so that the next call compares with this one. Swapping
  // keeps the storage of both vectors, and mBoxes is cleared at the start of the next call.
  std::swap(mDrawnBoxes, mBoxes);
  return known;
}

// The curtain goes last so that it covers the front figures as well.
void MainMenu::RenderOverlay(Graphics& g, int) {
  DrawFireflies(g, mFrontFireflies);
  DrawFairies(g, true);
  mApp.DrawFade(g);
}

}  // namespace Moss
