#include "framework/Display.h"

namespace Moss {

void Display::PrepareScreenImage(int width, int height) {
  if (mScreen && mScreen->Width() == width && mScreen->Height() == height) return;
  mScreen = std::make_unique<MemoryImage>(width, height);
  // The frame is always opaque, which lets the renderer take its fastest paths into it.
  mScreen->FixAlphaKind(false, false);
}

const char* DisplayResultName(DisplayResult result) {
  switch (result) {
    case DisplayResult::Ok: return "RESULT_OK";
    case DisplayResult::Fail: return "RESULT_FAIL";
    case DisplayResult::CreateFail: return "RESULT_DD_CREATE_FAIL";
    case DisplayResult::SurfaceFail: return "RESULT_SURFACE_FAIL";
    case DisplayResult::ExclusiveFail: return "RESULT_EXCLUSIVE_FAIL";
    case DisplayResult::DisplayChangeFail: return "RESULT_DISPCHANGE_FAIL";
    case DisplayResult::InvalidColorDepth: return "RESULT_INVALID_COLORDEPTH";
    // The 3-D failure has no name of its own in the display's lookup; the start-up trace calls it
    // by its own words.
    case DisplayResult::Accel3DFail: return "RESULT_UNKNOWN";
  }
  return "RESULT_UNKNOWN";
}

}  // namespace Moss
