#include "game/KeptPanel.h"

#include "framework/Graphics.h"
#include "game/Board.h"

namespace Moss {

bool KeptPanel::CanKeep(const Graphics& g, const MemoryImage& offscreen) const {
  const auto* target = dynamic_cast<const MemoryImage*>(g.Target());
  return target != nullptr && g.TextObserverInUse() == nullptr && g.TranslationX() == 0 &&
         g.TranslationY() == 0 && target->Width() == offscreen.Width() &&
         target->Height() == offscreen.Height() &&
         g.ClipBox() == Rect(0, 0, target->Width(), target->Height()) && offscreen.IsOpaque();
}

void KeptPanel::Draw(Graphics& g, MirrorCopy& screenCopy, const MemoryImage& offscreen) {
  const BoardPanel& panel = mBoard.Panel();
  if (!CanKeep(g, offscreen)) {
    mKept = false;
    screenCopy.Draw(g, offscreen, 0, 0);
    panel.DrawHud(g);
    panel.DrawScrollGauge(g);
    return;
  }
  const BoardPanel::Look look = panel.Shown();
  const bool offscreenChanged =
      offscreen.Identity() != mOffscreenIdentity || offscreen.ChangeSerial() != mOffscreenSerial;
  if (!mKept || offscreenChanged || !(look == mShown)) {
    if (mPicture.Width() != offscreen.Width() || mPicture.Height() != offscreen.Height())
      mPicture.SetPixelSize(offscreen.Width(), offscreen.Height());
    // Putting back the off-screen picture where the panel was drawn last (and where it changed)
    // leaves what the screen has below the panel; the panel is drawn over it as on the screen.
    Graphics pg(mPicture);
    pg.ClipToTarget();
    mFromOffscreen.Draw(pg, offscreen, 0, 0);
    panel.DrawHud(pg);
    panel.DrawScrollGauge(pg);
    mShown = look;
    mOffscreenIdentity = offscreen.Identity();
    mOffscreenSerial = offscreen.ChangeSerial();
    mKept = true;
    ++mRedraws;
  }
  screenCopy.Draw(g, mPicture, 0, 0);
}

}  // namespace Moss
