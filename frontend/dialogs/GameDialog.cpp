/*
 * Ties a dialog's controls to its time on the screen and draws its words. Attaching and detaching
 * reach the framework dialog first and then each control in mControls, while typed characters pass
 * through OnKeyChar to OnKeyTyped only when the dialog is on top. The drawing helpers each choose
 * their own font and pen colour and leave the pen white, so they can be called in any order.
 */
#include "frontend/dialogs/GameDialog.h"

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr int kTitleBaseline = 24;
constexpr int kBandLeft = 2, kBandWidth = 336;
constexpr Color kBodyColor(200, 180, 150);

}  // namespace

// The base is built before mAssets, so its button picture needs a DialogAssetsOf call of its own.
GameDialog::GameDialog(GameApp& app, const Image* frame, DialogId id, Insets insets)
    : Dialog(frame, DialogAssetsOf(app).Look.Button, static_cast<int>(id), true, "", "", "",
             kNoButtons, &app),
      mApp(app),
      mAssets(DialogAssetsOf(app)) {
  SetContentInsets(insets.Left, insets.Top, insets.Right, insets.Bottom);
  UseTitleFont(mAssets.TitleFont);
  UseBodyFont(mAssets.TextFont);
  UseButtonFont(mAssets.TextFont);
  SetColor(kTitleColor, Color::White());
}

GameDialog::~GameDialog() = default;

void GameDialog::OnAttached(WidgetManager* manager) {
  Dialog::OnAttached(manager);
  for (const std::unique_ptr<Widget>& control : mControls) manager->AttachChild(control.get());
}

void GameDialog::OnDetached(WidgetManager* manager) {
  Dialog::OnDetached(manager);
  // This only takes the controls off the manager; mControls owns them until the dialog is
  // destroyed.
  for (const std::unique_ptr<Widget>& control : mControls) manager->DetachChild(control.get());
}

void GameDialog::Render(Graphics& g) {
  Dialog::Render(g);
  DrawText(g, mText);
}

void GameDialog::OnButtonDown(int) { PlayButtonClick(mApp); }

void GameDialog::OnKeyChar(int character) {
  if (IsOnTop()) OnKeyTyped(character);
}

// Comparing the pointer makes a dialog count as closed once another has taken its number.
bool GameDialog::IsOpen() const { return mApp.FindDialog(Number()) == this; }

bool GameDialog::IsOnTop() const { return Manager() && Manager()->ModalWidget() == this; }

ButtonWidget& GameDialog::AddTextButton(int id, std::string label, ButtonPictures pictures) {
  return AddControl(MakeTextButton(mApp, id, std::move(label), *this, pictures));
}

void GameDialog::DrawText(Graphics& g, const DialogText& text) const {
  if (!text.Title.empty()) DrawTitle(g, text.Title, text.Form);
  DrawBodyLines(g, text.Lines);
}

void GameDialog::DrawTitle(Graphics& g, std::string_view title, TitleForm form) const {
  g.UseFont(TitleFont());
  g.UsePenColor(GetColor(kTitleColor));
  if (form == TitleForm::Centred) {
    // A dialog 351 wide gives 175 - 8 = 167 as the centre.
    PrintAligned(g, title, Width() / 2 - 8, kTitleBaseline, 0, kJustifyCentre);
  } else {
    PrintAligned(g, title, kBandLeft, kTitleBaseline, kBandWidth, kJustifyCentre);
  }
  g.UsePenColor(Color::White());
}

void GameDialog::DrawBodyLines(Graphics& g, std::span<const BodyLine> lines) const {
  g.UseFont(BodyFont());
  g.UsePenColor(kBodyColor);
  for (const BodyLine& line : lines) {
    PrintAligned(g, line.Text, Width() / 2 - 7, line.Baseline, -1, kJustifyCentre);
  }
  g.UsePenColor(Color::White());
}

void GameDialog::DrawBodyText(Graphics& g, std::string_view text, int x, int baseline) const {
  g.UseFont(BodyFont());
  g.UsePenColor(kBodyColor);
  g.PrintText(text, x, baseline);
  g.UsePenColor(Color::White());
}

bool GameDialog::Close() {
  // Once dismissed, the dialog is no longer registered, so a repeated Close returns false and
  // callers hand on their answer once.
  if (!IsOpen()) return false;
  mApp.DismissDialog(this);
  return true;
}

}  // namespace Moss
