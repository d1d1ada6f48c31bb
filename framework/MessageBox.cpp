/*
 * Asks the user through an SDL box and returns the ID of the button pressed. ShowMessageBox
 * converts both texts to UTF-8, picks the buttons from the low four bits of type and hands the box
 * to RunInBoxProcess along with giveUp. Without a usable screen or an answer, CautiousAnswer
 * decides from the same bits.
 */
#include "framework/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "framework/BoxProcess.h"
#include "framework/TextEncoding.h"

namespace Moss {
namespace {

Uint32 IconFlags(int type) {
  // Bits 4 to 7 hold the icon: 0x14 gives 0x10, the error icon, and leaves 0x04 for the Yes/No
  // buttons.
  switch (type & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

int CautiousAnswer(int type) {
  switch (type & 0x0F) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

// The dummy and offscreen drivers have no way to show a box; SDL would report a failure after
// trying, which is the same answer sooner.
bool HasScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  // The driver in use wins over the environment; with neither, the empty name counts as a screen
  // and SDL gets its try.
  const std::string name = driver ? driver : wanted ? wanted : "";
  return name != "dummy" && name != "offscreen" && name != "evdev";
}

}  // namespace

int ShowMessageBox(std::string_view text, std::string_view caption, int type,
                   const std::function<bool()>& giveUp) {
  const std::string utf8Text = Utf8FromLatin1(text);
  const std::string utf8Caption = Utf8FromLatin1(caption);
  if (HasScreen()) {
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    switch (type & 0x0F) {
      case MB_YESNO:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        count = 2;
        break;
      case MB_OKCANCEL:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        count = 2;
        break;
      default:
        buttons[0] = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
            "OK"};
        count = 1;
        break;
    }
    const SDL_MessageBoxData data{
        IconFlags(type), nullptr, utf8Caption.c_str(), utf8Text.c_str(), count, buttons, nullptr};
    bool gaveUp = true;
    const int answer = RunInBoxProcess(
        [&] {
          gaveUp = false;
          int pressed = -1;
          // A failed call and a box closed without a button both give -1, which no ID uses, so any
          // answer from 0 up is a real press.
          return SDL_ShowMessageBox(&data, &pressed) == 0 ? pressed : -1;
        },
        giveUp);
    if (answer >= 0) return answer;
    // Giving up returns before the stderr line, so the text is not printed.
    if (gaveUp || (giveUp && giveUp())) return CautiousAnswer(type);
  }
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return CautiousAnswer(type);
}

}  // namespace Moss
