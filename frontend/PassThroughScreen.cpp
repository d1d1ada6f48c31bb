/*
 * Detaches the screen at its first Tick, queues its deletion and then runs mRoad; mLeft bars a
 * second run.
 */
#include "frontend/PassThroughScreen.h"

#include "app/GameApp.h"
#include "framework/WidgetManager.h"

namespace Moss {

void PassThroughScreen::Tick() {
  if (mLeft) return;
  mLeft = true;
  if (WidgetManager* manager = Manager()) manager->DetachChild(this);
  mApp.DeleteWidgetLater(this);
  if (mRoad) mRoad(mApp);
}

}  // namespace Moss
