#pragma once
#include <cstdint>

namespace Moss {

// The number a dialog is registered under; one dialog per number, so dialogs that never stand
// together share one. Registering under a number in use closes the dialog that had it.
enum class DialogId : int32_t {
  Credits = 1,
  Warning = 1,  // both warnings of the options dialog
  IngameHelp = 1,
  DeletePlayer = 2,
  NewGame = 2,
  ClearHiscore = 2,
  Help = 3,
  NewPlayer = 3,
  EnterName = 3,
  Player = 4,
  IngameMenu = 6,
  Options = 7,
  PlaybackControl = 50,  // "Jump To Time" and "Marker List" while a recording plays
};

}  // namespace Moss
