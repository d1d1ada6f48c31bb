#pragma once
#include <array>

#include "framework/ButtonWidget.h"
#include "frontend/maps/Map.h"

namespace Moss {

// The map of a game under way: the owl at the current level, a score panel and five buttons.
// Continue plays on, New Game asks first and starts over on the new-game map, and Replay Level
// opens a view in which a click on a finished level's dot plays that level again in replay mode,
// after which the board comes back here.
class ContinueGameMap : public Map, public ButtonListener {
 public:
  enum class ButtonId : int { MainMenu = 1, NewGame = 2, Continue = 3, ReplayLevel = 4, Back = 5 };
  // The buttons in the order they are made and attached.
  static constexpr std::array<ButtonId, 5> kMadeOrder = {ButtonId::MainMenu, ButtonId::ReplayLevel,
                                                         ButtonId::NewGame, ButtonId::Continue,
                                                         ButtonId::Back};
  // A dot is picked within this many pixels of the pointer in x and in y.
  static constexpr int kDotPickRange = 6;
  // A click counts within this many pixels of the picked dot.
  static constexpr int kDotClickRange = 24;

  explicit ContinueGameMap(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;
  void AfterNewGameQuestion(bool yes) override;

  ButtonWidget& Button(ButtonId id) { return *mButtons[static_cast<int>(id) - 1]; }
  bool InSelectView() const { return mSelectView; }
  int SelectedLevel() const { return mSelected; }
  bool Leaving() const { return mLeaving; }
  int PanelAlpha() const { return mPanelAlpha; }
  int SelectTextAlpha() const { return mSelectAlpha; }

 private:
  // The curtain closes on the way out; no button or click counts any more.
  void StartLeaving(ScreenExitCode code, bool fadeMusic, bool hideCursor);
  void EnterSelectView();
  void LeaveSelectView();
  void CrossFade();
  void DrawLevelDots(Graphics& g);
  void DrawSelectTexts(Graphics& g);
  bool CurtainAtRest() const;
  int CurrentLevel() const;

  std::array<ButtonWidget*, 5> mButtons{};  // by id - 1; owned as the map's controls
  bool mSelectView = false;
  int mSelected = 0;
  int mPointerX = -1000, mPointerY = -1000;  // far from every dot until the pointer is seen
  const Image* mDot = nullptr;
  int mPanelAlpha = 255;
  int mSelectAlpha = 0;
  bool mLeaving = false;
};

}  // namespace Moss
