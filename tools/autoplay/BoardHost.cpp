/*
 * Runs the game's application headless and feeds a real board one hand move at a time. The
 * constructor installs the display and delivers the focus, LoadAssets reads fonts and pictures,
 * StartLevel sets up player and board, and Step sends queued mouse events down the application's
 * input path before ticking once. mBoard and mDisplay only borrow what the application owns, so
 * EndLevel must clear mBoard when the board goes.
 */
#include "tools/autoplay/BoardHost.h"

#include "app/assets/BoardImages.h"
#include "app/assets/BonusImages.h"
#include "app/assets/BrickManagerImages.h"
#include "app/assets/FairyImages.h"
#include "app/assets/FrogImages.h"
#include "app/assets/GameFonts.h"
#include "app/assets/WitchImages.h"
#include "app/players/Levels.h"
#include "framework/HeadlessDisplay.h"
#include "framework/InputEvent.h"
#include "framework/Random.h"
#include "framework/WidgetManager.h"
#include "game/Board.h"

namespace Autoplay {

using Moss::InputEvent;
using Moss::InputEventKind;

BoardHost::BoardHost(const std::string& scratch) {
  SetDataFolder(scratch);
  Players().SetDataFolder(scratch);
  auto display = std::make_unique<Moss::HeadlessDisplay>();
  display->SetRefreshRate(100);
  // The raw pointer is taken before the move gives the display away; later events are queued
  // through it.
  mDisplay = display.get();
  Window().UseDisplay(std::move(display));
  // The window is the active one: the board only lives while the application has the focus.
  mDisplay->QueueEvent({.kind = InputEventKind::FocusGained});
  // Polled and dispatched at once, so the focus has arrived before the first board exists.
  PollPlatformEvents();
  Messages().HandleDeferredMessage(false);
}

// The level ends here, while the base application that owns the board is still whole.
BoardHost::~BoardHost() { EndLevel(); }

bool BoardHost::LoadAssets(std::string& error) {
  Moss::GameAssets& assets = Assets();
  using Loader = bool (*)(Moss::MossAppBase&, Moss::GameAssets&);
  constexpr Loader kLoaders[] = {Moss::LoadBonusImages, Moss::LoadBoardImages,
                                 Moss::LoadFrogImages,  Moss::LoadFairyImages,
                                 Moss::LoadWitchImages, Moss::LoadBrickManagerImages};
  if (!Moss::LoadGameFonts(assets.Fonts)) {
    error = "the fonts in data/fonts cannot be read";
    return false;
  }
  for (Loader load : kLoaders) {
    if (!load(*this, assets)) {
      error = "the pictures in data/ cannot be read";
      return false;
    }
  }
  // The path is relative: the working folder must already be the game folder.
  if (!Players().SetLevelCount(Moss::CountLevelFiles("data"))) {
    error = "no level files in data/levels";
    return false;
  }
  return true;
}

void BoardHost::StartLevel(const LevelId& level, unsigned seed, int lives) {
  EndLevel();
  Players().CreateProfiles();
  const int slot = Players().CreatePlayer("Autoplay");
  Players().SelectPlayer(slot);
  Moss::Profile& profile = Players().CurrentProfile();
  profile.Lives = lives;
  // A player who has read every help tip: none pauses the board.
  for (uint8_t& shown : profile.HintShown) shown = 1;
  if (level.Bonus) {
    // As the game enters a bonus level: a full scroll, of which seven parts are the clock.
    profile.Level = 0;
    profile.BonusLevel = 1;
    profile.BonusLevelCounter = level.Number;
    profile.ScrollParts = Moss::kMaxScrollParts - 1;
    for (int i = 0; i < Moss::kScrollGaugePieces; ++i)
      profile.ScrollGauge[i] = Moss::kScrollGaugeWidths[i];
  } else {
    profile.Level = level.Number;
  }
  Players().UpdateLevelCaption();
  NoteBoardClick();
  // Fresh players reseed the generator from the clock: the run's seed comes after them.
  Moss::SRand(seed);
  auto board = std::make_unique<Moss::Board>(*this);
  mBoard = board.get();
  AdoptScreen(Moss::ScreenKind::Board, std::move(board));
  mBoard->Place(0, 0, Window().Width(), Window().Height());
  WidgetManager()->AttachChild(mBoard);
  WidgetManager()->GiveFocus(mBoard);
}

// Does nothing without a board, so StartLevel and the destructor can call it freely. The widget
// manager lets go first, then the screen slot, and the deferred deletes run before returning, so
// PlayLevel's heap reading no longer counts the board.
void BoardHost::EndLevel() {
  if (mBoard == nullptr) return;
  if (WidgetManager()->HasChild(mBoard)) WidgetManager()->DetachChild(mBoard);
  AdoptScreen(Moss::ScreenKind::Board, nullptr);
  RunDeferredDeletes();
  mBoard = nullptr;
}

// Dx counts from the fixed home position, not from the previous event: 5 in two steps running
// sends kCursorHomeX + 5 twice.
void BoardHost::Step(const HandMove& hand) {
  const int x = Moss::Board::kCursorHomeX + hand.Dx, y = Moss::Board::kCursorHomeY;
  mDisplay->QueueEvent({.kind = InputEventKind::MouseMove, .x = x, .y = y});
  if (hand.Click) {
    mDisplay->QueueEvent({.kind = InputEventKind::MouseDown, .x = x, .y = y, .clicks = 1});
    mDisplay->QueueEvent({.kind = InputEventKind::MouseUp, .x = x, .y = y, .clicks = 1});
  }
  // Events and messages are handled before the tick, so the move and click act in this same
  // update.
  PollPlatformEvents();
  Messages().HandleDeferredMessage(false);
  RunTick();
  TickWidgetsFraction(1.0f);
  RunDeferredDeletes();
}

}  // namespace Autoplay
