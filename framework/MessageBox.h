#pragma once
#include <functional>
#include <string_view>

namespace Moss {

// Message-box types and answers, numbered as the game's callers know them from Windows.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Puts up a system message box and waits for the answer. Without a screen (no video, a headless
// driver, or the box failing) the text goes to stderr instead and the cautious answer comes back:
// OK for a lone OK, Cancel or No for a question. Once giveUp() holds (the game is asked to end
// while the box is up) the box goes and the cautious answer comes back at once; the box never
// outlives the game.
int ShowMessageBox(std::string_view text, std::string_view caption, int type,
                   const std::function<bool()>& giveUp = {});

}  // namespace Moss
