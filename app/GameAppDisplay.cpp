// Display-mode changes traced into the log, and the curtain the screens change behind.
#include "app/GameApp.h"
#include "app/frame/GameLog.h"

namespace Moss {

// The base's change may call another of the three (a windowed change is a full change with the
// current 3-D setting): only the outermost one is traced and re-prepares the screens' pictures.
void GameApp::TracedDisplayChange(const char* firstLine, const std::function<void()>& change) {
  if (mDisplayChangeDepth > 0) {
    change();
    return;
  }
  GameLog& log = TheGameLog();
  ++mDisplayChangeDepth;
  log.Line(firstLine);
  change();
  log.Line("done\n");
  log.Line("reiniting images\n");
  RefreshScreenImages();
  log.Line("done\n\n");
  --mDisplayChangeDepth;
}

void GameApp::ChangeDisplayMode(bool windowed, bool want3D, bool force) {
  TracedDisplayChange("\nswitchscreenmode(bool, bool, bool)\n",
                      [&] { MossAppBase::ChangeDisplayMode(windowed, want3D, force); });
}

void GameApp::ChangeWindowedMode(bool windowed) {
  TracedDisplayChange("\nswitchscreenmode(bool)\n",
                      [&] { MossAppBase::ChangeWindowedMode(windowed); });
}

void GameApp::RefreshDisplayMode() {
  TracedDisplayChange("\nswitchscreenmode()\n", [&] { MossAppBase::RefreshDisplayMode(); });
}

void GameApp::StartFadeIn(ScreenExitCode code, bool, int) {
  mFade.UseEdgeImage(mFadeImage);
  mFade.StartFadeIn(code);
}

void GameApp::StartFadeOut(ScreenExitCode code, bool, int) {
  mFade.UseEdgeImage(mFadeImage);
  mFade.StartFadeOut(code);
}

ScreenExitCode GameApp::UpdateFade() {
  mFade.UseEdgeImage(mFadeImage);
  return mFade.Update();
}

void GameApp::DrawFade(Graphics& g) {
  mFade.UseEdgeImage(mFadeImage);
  mFade.Draw(g);
}

}  // namespace Moss
