#pragma once

namespace Moss {

class Graphics;
class Image;

// What the curtain is doing, as the screens read it.
enum FadeState : int {
  kFadeIdle = 0,
  kFadeClosing = 2,
  kFadeOpening = 3,
  kFadeCovered = 5,
  kFadeRestartFromCovered = 6,  // covered and asked to close again: restarts at the next update
  kFadeHurriedOpening = 7,      // closing asked during an opening: runs the edge off, then closes
  kFadeCoveredReporting = 8,    // covered and the screen stayed: reports its code every update
};

// The code a leaving screen hands to the closing curtain and acts on when the curtain hands it
// back; None is also what the curtain reports while it has nothing to report. Each screen reads the
// codes it starts.
enum class ScreenExitCode : int {
  None = 0,           // opening curtains; the board's game over, which watches the curtain itself
  MainMenu = 1,       // the roads back to the main menu
  Play = 1,           // the main menu: on to a map
  GameCompleted = 2,  // the board, after the last level
  Hiscores = 2,       // the main menu: the hiscore screen
  NewGame = 2,        // the continue map: a fresh game on the new-game map
  StartGame = 2,      // the new-game and new-area maps: on to the board
  Continue = 3,       // the continue map: on to the board; the game-completed map: to the hiscores
  Replay = 4,         // the continue map: replay the selected level
  Quit = 6,           // the main menu
  NewArea = 7,        // the board, after an area's last level
  ReplayDone = 100,   // the board, after a replayed level
};

// The black curtain with a soft edge that every screen change happens behind. Closing, black rises
// from the bottom until it covers the window and the code comes back; opening, the edge runs down
// from the top. The edge picture ("data/fadeline") is drawn with its bottom on the edge; without
// one the curtain has a hard edge and the timings use a height of 0.
class FadeTransition {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kCloseStep = 10;
  static constexpr int kOpenStep = 8;
  static constexpr int kUncoverStep = 8;
  static constexpr int kHurriedStep = 16;

  // The picture of the soft edge; may be null. Not owned.
  void UseEdgeImage(const Image* edge) { mEdgeImage = edge; }

  void StartFadeIn(ScreenExitCode code);
  // Closing, from any state: an opening curtain first runs its edge off the bottom, a covered one
  // restarts at the next update, any other starts closing from below the window.
  void StartFadeOut(ScreenExitCode code);
  // One update of 10 ms: the code in the update the curtain reaches its goal (and in every update
  // of state 8), else 0.
  ScreenExitCode Update();
  // Only the closing, opening and reporting states draw: the board's game over relies on the
  // covered states leaving the screen as it is.
  void Draw(Graphics& g) const;

  FadeState State() const { return mState; }
  ScreenExitCode Code() const { return mCode; }
  int Edge() const { return mEdge; }
  int EdgeHeight() const;

 private:
  FadeState mState = kFadeIdle;
  ScreenExitCode mCode = ScreenExitCode::None;
  int mEdge = 0;  // y of the curtain's edge in window pixels; black lies below it
  const Image* mEdgeImage = nullptr;
};

}  // namespace Moss
