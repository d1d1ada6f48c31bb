#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Color.h"
#include "game/FlightPath.h"

namespace Moss {

class DDImage;
class Font;
class Graphics;
class Image;

// What a banner is doing.
enum class BannerState : int {
  Inactive = 0,  // empty text or no font: never shows anything
  FlyingIn = 1,
  Standing = 2,
  FlyingOut = 3,
  Gone = 4,
};

// One line of big text whose letters fly in one after another along curved paths from a half
// circle 400 pixels around their places, stand on a bed of coloured puffs that pulse, and on
// request fly back out and fade. The puffs are either drawn live, each letter's on its own
// (with 3-D acceleration), or pre-rendered once into one picture that pulses as a whole.
class TextBanner {
 public:
  struct Letter {
    char Character = 0;
    FlightPath Path;     // from the start on the half circle to the letter's place
    float Progress = 0;  // below 0 not started, 0..1 flying, 1 arrived, above 1 waiting to leave
    int PuffAlpha = 0;   // letter 0's is the pre-rendered picture's
    int PuffStep = 1;
    int PuffX = 0, PuffY = 0;  // the puff's top-left corner
  };

  // The letters end with their drawing points on the line at y, centred on centreX. Side false
  // starts the middle letters above their places, true below. The puff picture is borrowed.
  TextBanner(bool livePuffs, std::string_view text, const Font* font, bool everySecondPuff,
             bool arcSide, int centreX, int y, int puffOffset, const Image* puff);
  ~TextBanner();
  TextBanner(const TextBanner&) = delete;
  TextBanner& operator=(const TextBanner&) = delete;

  // The box that holds every puff place; the y offset moves its top and bottom only.
  int GetLeft() const { return mBoxLeft; }
  int GetRight() const { return mBoxRight; }
  float GetTop() const { return static_cast<float>(mBoxTop) + mYOffset; }
  float GetBottom() const { return static_cast<float>(mBoxBottom) + mYOffset; }

  void SetTextColor(int r, int g, int b) { mTextColor = Color(r, g, b); }
  void SetPuffColor(int r, int g, int b) { mPuffColor = Color(r, g, b); }
  void SetYOffset(float offset) { mYOffset = offset; }

  // Sends the letters back out.
  void StartFade();
  void Update(float factor);
  void DrawPuffs(Graphics& g) const;
  void DrawLetters(Graphics& g) const;

  BannerState State() const { return mState; }
  const std::string& Text() const { return mText; }
  const Color& TextColor() const { return mTextColor; }
  const Color& PuffColor() const { return mPuffColor; }
  float YOffset() const { return mYOffset; }
  int LetterCount() const { return static_cast<int>(mLetters.size()); }
  const Letter& LetterAt(int i) const { return mLetters[i]; }
  bool HasPuff(int i) const { return !mEverySecondPuff || i % 2 == 0; }
  // The pre-rendered puffs; null with live puffs or when inactive.
  const DDImage* PuffPicture() const { return mPuffPicture.get(); }

 private:
  void UpdateLivePuffs();
  void UpdatePuffPicture();
  void PreRenderPuffs();

  bool mLivePuffs = false;
  bool mEverySecondPuff = false;
  std::unique_ptr<DDImage> mPuffPicture;
  std::vector<Letter> mLetters;
  std::string mText;
  BannerState mState = BannerState::Inactive;
  const Font* mFont = nullptr;
  const Image* mPuff = nullptr;
  Color mTextColor = Color(255, 255, 255);
  Color mPuffColor = Color(0, 128, 0);
  float mYOffset = 0;
  int mBoxLeft = 0, mBoxRight = 0, mBoxTop = 0, mBoxBottom = 0;
};

}  // namespace Moss
