// The clipboard, which a recording keeps and its playback reads back.
#include "app/frame/MossAppBase.h"
#include "framework/Image.h"

namespace Moss {

void MossAppBase::PutClipboardText(const std::string& text) {
  if (mWindow.Display() && !mDemo.Playback()) mWindow.Display()->SetClipboardText(text);
}

std::string MossAppBase::ReadClipboard() {
  std::string text =
      mWindow.Display() && !mDemo.Playback() ? mWindow.Display()->ClipboardText() : std::string();
  mDemo.DemoExchangeText(text);
  return text;
}

}  // namespace Moss
