// From the splash to play: the loading screen and the loading thread's steps.
#include <string>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/frame/GameLog.h"
#include "app/players/Levels.h"
#include "app/screens/Loader.h"
#include "app/sound/DSoundManager.h"
#include "app/sound/SoundTable.h"
#include "framework/DDImage.h"
#include "framework/Image.h"
#include "framework/MusicInterface.h"
#include "framework/WidgetManager.h"

namespace Moss {

namespace {

void Trace(const char* line) { TheGameLog().Line(line); }

// One picture step of the loading thread: its log line, its loader and its failure text.
struct PictureStep {
  const char* line;
  bool (*load)(MossAppBase& app, GameAssets& assets);
  const char* failure;
  bool advances;
};

constexpr PictureStep kPictureSteps[] = {
    {" loading bonus gfx\n", LoadBonusImages, "Could not load bonus graphics!", true},
    {" loading board gfx\n", LoadBoardImages, "Could not load game board graphics!", true},
    {" loading frogs gfx\n", LoadFrogImages, "Could not load frog graphics!", true},
    {" loading fairy gfx\n", LoadFairyImages, "Could not load fairy graphics!", true},
    {" loading witches gfx\n", LoadWitchImages, "Could not load witch graphics!", true},
    // The brick pictures come with the brick types, so this step has nothing to load.
    {" loading brick gfx\n", nullptr, nullptr, true},
    {" loading brickmanager gfx\n", LoadBrickManagerImages, "Could not load brickmanager graphics!",
     true},
    {" loading dialogs gfx\n", LoadDialogImages, "Could not load ingame dialogs graphics!", false},
    {" loading ighelp gfx\n", LoadIngameHelpImages, "Could not load help dialog graphics!", true},
};

// The bar moves on after these effects: six advances over the 55 effects.
constexpr bool AdvancesAfterEffect(Sfx id) {
  return id == Sfx::Switch || id == Sfx::StickyMush || id == Sfx::Fire1 ||
         id == Sfx::ChainBallKey1 || id == Sfx::WitchFly || id == Sfx::Fairy1;
}

constexpr const char* kNoLevelsText = "Could not find any level files!";

}  // namespace

void GameApp::SplashDone() {
  if (Screen* splash = ScreenOf(ScreenKind::Splash)) {
    if (WidgetManager()) WidgetManager()->DetachChild(splash);
    DeleteWidgetLater(splash);
  }
  if (ScreenOf(ScreenKind::Loader)) return;  // told twice: loading has begun already
  auto loader = std::make_unique<Loader>(*this);
  loader->LoadImages();
  ShowScreen(ScreenKind::Loader, std::move(loader));
  Loading().StartBackgroundLoading();
}

void GameApp::StepLoadingProgress() {
  Loading().CountLoadingStep();
  // The loading thread reads the screen while the main thread leaves it alone: the loader stays
  // up until loading has ended.
  if (Screen* loader = ScreenOf(ScreenKind::Loader)) loader->RequestRepaint();
}

void GameApp::LoadResourcesInBackground() {
  // A failed step asks for the shut-down (the main thread shows the box and ends the game) and
  // leaves every later step undone.
  auto fail = [this](const char* text) {
    ShowFatalError(text);
    Lifecycle().RequestShutdown();
  };
  Trace("gameapp::loadingthreadproc\n");

  Trace(" loading fonts\n");
  if (!LoadGameFonts(mAssets.Fonts, &Pictures())) return fail("Could not load fonts!");
  Trace(" done\n");
  StepLoadingProgress();

  Trace(" loading profiles\n");
  // Read on the main thread before this one started; a missing or damaged file keeps the defaults.
  Players().UseSaveFileBytes(mSaveFileRead, mSaveFileBytes);
  mSaveFileBytes.clear();
  Trace(" done\n");
  Players().UpdateHiscorePosition();
  Players().UpdateLevelCaption();
  mProfileStepDone.store(true, std::memory_order_release);

  Trace(" counting levels\n");
  // The level arithmetic divides by the count: without a single level the game cannot run.
  if (!Players().SetLevelCount(CountLevelFiles("data"))) return fail(kNoLevelsText);
  Trace(" done\n");
  StepLoadingProgress();

  Trace(" loading and setting cursors\n");
  mPointerCursorImage = LoadPicture("data/cpoint");
  mTextCursorImage = LoadPicture("data/cwrite");
  Cursors().SetImageCursors(true);
  for (CursorKind kind : {CursorKind::Arrow, CursorKind::PointingHand, CursorKind::OpenHand})
    Cursors().SetCursorPicture(kind, mPointerCursorImage);
  Cursors().SetCursorPicture(CursorKind::TextBeam, mTextCursorImage);
  Trace(" done\n");
  StepLoadingProgress();

  for (const PictureStep& step : kPictureSteps) {
    Trace(step.line);
    if (step.load && !step.load(*this, mAssets)) return fail(step.failure);
    Trace(" done\n");
    if (step.advances) StepLoadingProgress();
  }

  Trace(" loading fade images\n");
  mFadeImage = LoadPicture("data/fadeline");  // without it the curtain has no soft edge
  Trace(" done\n");
  StepLoadingProgress();

  Trace(" loading music\n");
  if (MusicInterface* music = Sound().MusicPlayer()) {
    music->LoadTrack(0, "data/sound/mainmenu.ogg");
    music->LoadTrack(1, "data/sound/map.ogg");
    music->LoadTrack(4, "data/sound/gameover.ogg");
  }
  Trace(" done\n");
  StepLoadingProgress();

  Trace(" loading sfx\n");
  for (const SoundEffectInfo& effect : kSoundEffects) {
    LoadSoundEffect(effect.id, "data/sound/" + std::string(effect.name) + ".drt");
    if (DSoundManager* sounds = Sound().SoundManager())
      sounds->SetSoundGain(static_cast<int>(effect.id), effect.volume);
    if (AdvancesAfterEffect(effect.id)) StepLoadingProgress();
  }
  Trace(" done\n");

  Trace(" clearing dirty stuff\n");
  ClearSoundScratchFile();
  Trace(" done\n");
  StepLoadingProgress();
}

void GameApp::FreeLoadedResources() {
  FreeGameFonts(mAssets.Fonts);
  FreeBoardImages(mAssets);
  FreeBonusImages(mAssets);
  FreeFrogImages(mAssets);
  FreeFairyImages(mAssets);
  FreeWitchImages(mAssets);
  FreeBrickManagerImages(mAssets);
  FreeDialogImages(mAssets);
  FreeIngameHelpImages(mAssets);
}

}  // namespace Moss
