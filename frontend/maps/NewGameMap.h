#pragma once
#include <array>

#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/TextObserver.h"
#include "frontend/maps/Map.h"
#include "frontend/maps/StoryPage.h"

namespace Moss {

// The map that opens a new game: the two pages of the story written line by line onto the ink
// sketch of the map, each with its picture; then the map colours in, the owl shows at the first
// level and the player picks the difficulty before Start Game goes to the board.
class NewGameMap : public Map, public ButtonListener, public CheckboxListener {
 public:
  enum class ButtonId : int { MainMenu = 1, StartGame = 2, Continue = 3 };
  // The boxes' ids are the difficulty + 1.
  enum class BoxId : int { Easy = 1, Normal = 2, Hard = 3 };
  enum class StoryPhase : int {
    Writing = 0,
    PageShown = 1,
    PageFadingOut = 2,
    ChoiceFadingIn = 3,
    ChoiceShown = 5
  };
  static constexpr int kPageCount = 2;

  explicit NewGameMap(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;
  void OnCheckboxToggled(int id, bool ticked) override;

  // Reads "data/story<page>.txt" and writes it onto a clean copy of the map.
  void LoadStoryPage();

  StoryPhase Phase() const { return mPhase; }
  const StoryPage& Page() const { return mPage; }
  ButtonWidget& Button(ButtonId id) { return *mButtons[static_cast<int>(id) - 1]; }
  Checkbox& Box(BoxId id) { return *mBoxes[static_cast<int>(id) - 1]; }

 private:
  void WriteStep();
  void AddPenSpark();
  void FadeOutStep();
  void ShowChoice();
  void DrawPagePicture(Graphics& g, int alpha);
  void DrawBoxLabels(Graphics& g, int alpha);
  // A part of the written page at (x, y), its lettering told to whoever watches g.
  void DrawPagePart(Graphics& g, const Image& copy, int x, int y, const Rect& part) const;

  std::array<ButtonWidget*, 3> mButtons{};
  std::array<Checkbox*, 3> mBoxes{};
  const Image* mCastle = nullptr;
  const Image* mBat = nullptr;
  StoryPhase mPhase = StoryPhase::Writing;
  StoryPage mPage;
  TextLog mPageTexts;  // what LoadStoryPage wrote on the page

  // Kept on purpose: the pen's step alternates 2 and 1 pixels for the whole run, not per screen.
  static inline bool sPenStepsTwo = true;
};

}  // namespace Moss
