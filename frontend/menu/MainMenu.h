#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/screens/FadeTransition.h"
#include "app/screens/Screen.h"
#include "framework/ButtonWidget.h"
#include "framework/MemoryImage.h"
#include "framework/Rect.h"
#include "frontend/menu/TreeCover.h"

namespace Moss {

class DDImage;
class Firefly;
class GameApp;
class MemoryImage;
class MenuFairy;
class MMPlayerDialog;

// The menu's buttons, by their ids.
enum class MenuButton : int { Play = 1, Hiscore = 2, Options = 3, Help = 4, Credits = 5, Quit = 6 };

// The hub screen: the painted background with its trees, fireflies and fairies, six picture
// buttons and the player line that greets the current player and opens the player dialog. Made
// anew for every visit; it leaves through the curtain to a map, the hiscore screen or shut-down.
class MainMenu : public Screen, public ButtonListener {
 public:
  static constexpr int kButtonCount = 6;
  static constexpr int kFrontFireflies = 32;
  static constexpr int kBackFireflies = 96;
  static constexpr int kFairies = 12;
  // Without 3-D acceleration only this many of the fairies are drawn (all are updated).
  static constexpr int kFairiesIn2D = 7;
  // Where the pointer makes the player line light up and a click opens the player dialog. Kept on
  // purpose: a fixed box over both text lines, whatever their width, not the laid-out line's box.
  // Edges included.
  static constexpr int kHoverLeft = 303, kHoverRight = 500, kHoverTop = 222, kHoverBottom = 258;

  explicit MainMenu(GameApp& app);
  ~MainMenu() override;

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  bool PaintsOpaque() const override;
  // Standing in full, only the fireflies and fairies move: where they were and where they are.
  bool ChangedParts(std::vector<Rect>& parts) override;
  void RenderOverlay(Graphics& g, int priority) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;

  // ---- What the application asks of the menu ----
  void RefreshImages() override;
  void Unfreeze() override;
  void PlayerChosen(int slot) override;
  Widget* PlayerDialog() override;
  void AfterCreatePlayer(int slot) override;
  void AfterDeletePlayer() override;
  void VeilPlayerDialog() override;

  // In 2-D drawing the menu is kept as a dimmed picture while a dialog stands over it.
  void Freeze();
  void StartQuit();

  bool IsFrozen() const { return mFrozen; }
  bool HasSnapshot() const { return mSnapshot != nullptr; }
  bool IsHovering() const { return mHover; }
  // The player line's second text, as laid out when the menu was attached.
  const Rect& PlayerLineBox() const { return mPlayerLineBox; }
  ButtonWidget* Button(MenuButton id) const;
  const std::vector<std::unique_ptr<MenuFairy>>& Fairies() const { return mFairies; }
  const std::vector<std::unique_ptr<Firefly>>& FrontFireflies() const { return mFrontFireflies; }
  const std::vector<std::unique_ptr<Firefly>>& BackFireflies() const { return mBackFireflies; }
  // The fairies drawn behind the trees (front false) or in the overlay above them (front true).
  std::vector<const MenuFairy*> FairiesDrawn(bool front) const;

 private:
  struct Pictures {
    std::unique_ptr<DDImage> Background, MiddleTree;
    std::unique_ptr<DDImage> LeftTree, RightTree, TopLeftTree, TopRightTree;
    std::array<std::array<std::unique_ptr<DDImage>, 3>, kButtonCount>
        Buttons;  // normal, over, pressed
    std::array<std::unique_ptr<DDImage>, 4> Fireflies;
  };

  void LoadBackground();
  void LoadPictures();
  void MakeFireflies();
  void MakeButtons();
  void UpdateHover();
  void ActOnFade();
  // Disables the buttons and closes the curtain with the code.
  void Leave(ScreenExitCode code, bool fadeMusic);
  void LeaveForPlay();
  void OpenPlayerDialog();
  void OpenFirstPlayerDialog();
  // Takes the menu and its buttons off the screen and queues the menu for deletion.
  void DiscardWidgets();
  // The open player dialog, forgotten as soon as it is no longer registered.
  MMPlayerDialog* LivePlayerDialog();
  static void DrawFireflies(Graphics& g, const std::vector<std::unique_ptr<Firefly>>& flies);
  void DrawFairies(Graphics& g, bool front) const;
  void DrawPlayerLine(Graphics& g) const;

  GameApp& mApp;
  Pictures mPictures;
  std::unique_ptr<MemoryImage> mSnapshot;
  // The background, what flies behind the trees, and the trees.
  TreeCover mTreeCover;
  std::array<std::unique_ptr<ButtonWidget>, kButtonCount> mButtons;
  std::vector<std::unique_ptr<Firefly>> mFrontFireflies;
  std::vector<std::unique_ptr<Firefly>> mBackFireflies;
  std::vector<std::unique_ptr<MenuFairy>> mFairies;
  bool mHover = false;
  Rect mPlayerLineBox;
  // What the last draw walk was told of the menu: the boxes of what moves, and what else changes
  // the whole picture (the curtain, the frozen picture, the lit player line).
  struct DrawnLook {
    bool Known = false;
    bool Fading = false, Frozen = false, Hover = false;
    bool operator==(const DrawnLook&) const = default;
  };
  DrawnLook mDrawnLook;
  std::vector<Rect> mDrawnBoxes, mBoxes;
  bool mFrozen = false;
  bool mQuitting = false;  // the covered curtain reports its code every update: quit acts once
  MMPlayerDialog* mPlayerDialog = nullptr;  // not owned: the dialog registry holds it
};

}  // namespace Moss
