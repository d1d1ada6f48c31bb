/*
 * Holds the three loading pictures from LoadImages until the destructor deletes them. Each stays
 * null before that or after a failed load, so Render tests every pointer and asks BarWidthShown
 * for the bar's width anew on each draw.
 */
#include "app/screens/Loader.h"

#include "app/GameApp.h"
#include "app/assets/GameFonts.h"
#include "app/frame/GameLog.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/ImageFont.h"

namespace Moss {

Loader::Loader(GameApp& app) : mApp(app) {}

Loader::~Loader() {
  delete mLogo;
  delete mBar;
  delete mBackground;
}

void Loader::LoadImages() {
  GameLog& log = TheGameLog();
  log.Line(" loader::init\n");
  mLogo = mApp.LoadPicture("data/load");
  mBar = mApp.LoadPicture("data/bar");
  mBackground = mApp.LoadPicture("data/loading");
  log.Line(mLogo && mBar && mBackground ? "  loaded graphics\n" : "  could not load graphics!\n");
  log.Line(" done\n");
}

int Loader::BarWidthShown() const {
  if (!mBar) return 0;
  // The cast drops the fraction: a bar 266 wide at progress 0.5 shows 133 pixels, at 0.999 it
  // shows 265.
  return static_cast<int>(mBar->Width() * mApp.Loading().LoadingProgress());
}

void Loader::Render(Graphics& g) {
  g.UsePenColor(Color::White());
  if (mBackground) g.BlitAt(mBackground, 0, 0);
  if (mLogo) g.BlitAt(mLogo, 400 - mLogo->Width() / 2, 275 - mLogo->Height() / 2);
  if (mBar) g.BlitPartAt(mBar, 267, 275, Rect(0, 0, BarWidthShown(), mBar->Height()));
  // The loading thread publishes the fonts one by one; the gold one may not exist yet.
  const GameFonts& fonts = mApp.Assets().Fonts;
  if (GameFontReady(fonts, kGoldFont)) {
    fonts.GoldFont->SetZoom(0.75f);
    g.UseFont(fonts.GoldFont);
    g.PrintMarkedUpText("Version 1.02", 670, 24);
    // The font belongs to the shared assets, so the zoom must go back or its other users would
    // draw at three quarters size.
    fonts.GoldFont->SetZoom(1.0f);
  }
}

}  // namespace Moss
