#pragma once
// Turning SDL's events into the framework's input records. Used inside framework/ only: the rest of
// the game sees InputEvent and the virtual-key codes, never SDL.
#include <SDL.h>

#include <vector>

#include "framework/InputEvent.h"

namespace Moss {

// The virtual-key code of a key by its position on the keyboard; 0 for keys the game has no code
// for.
int VirtualKeyFromScancode(SDL_Scancode scancode);

// Appends the records for one SDL event (none, one, or several for a typed string). Mouse positions
// are taken as SDL reports them, which is already frame coordinates once the renderer has a logical
// size.
void TranslateSdlEvent(const SDL_Event& event, std::vector<InputEvent>& out);

// Decodes UTF-8 typed text into 8-bit characters (code points 1 .. 255); anything beyond is
// dropped, since the game's fonts and names are 8-bit.
void AppendTypedCharacters(const char* utf8, std::vector<InputEvent>& out);

}  // namespace Moss
