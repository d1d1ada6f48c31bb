#pragma once
#include <memory>
#include <string>

#include "app/GameApp.h"

namespace Moss {
class Board;
class HeadlessDisplay;
}  // namespace Moss

namespace Autoplay {

// Which level a run plays: an ordinary level 0..119 or a bonus level b0..b7.
struct LevelId {
  int Number = 0;
  bool Bonus = false;
  std::string Name() const { return (Bonus ? "b" : "") + std::to_string(Number); }
};

// What the hand does before one update: the mouse moves by dx from the held cursor, and the left
// button is clicked or not.
struct HandMove {
  int Dx = 0;
  bool Click = false;
};

// The game's application with no window and no sound: a headless display whose queued events
// take the application's own path (display events, the message queue, the widget manager) to a
// real board, and one update plus one fractional update per step, as at 100 Hz. The game's
// fonts and pictures are loaded from the working folder's data/, as the loading thread does.
class BoardHost : public Moss::GameApp {
 public:
  // scratch: where the player data would be written (nothing is, but the board may try).
  explicit BoardHost(const std::string& scratch);
  ~BoardHost() override;

  // False with the reason when the fonts, pictures or level files are missing.
  bool LoadAssets(std::string& error);

  // A fresh player on the level, the generator seeded, and a new board on show.
  void StartLevel(const LevelId& level, unsigned seed, int lives);
  // The board leaves and is deleted.
  void EndLevel();
  void Step(const HandMove& hand);

  Moss::Board& Board() const { return *mBoard; }
  bool HasBoard() const { return mBoard != nullptr; }
  void PlaySoundEffect(Moss::Sfx, int) override {}
  void PlaySoundEffectCentred(Moss::Sfx) override {}

 private:
  Moss::HeadlessDisplay* mDisplay = nullptr;  // owned by the base
  Moss::Board* mBoard = nullptr;              // owned as the screen on show
};

}  // namespace Autoplay
