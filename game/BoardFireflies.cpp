// The fireflies over the field.
#include "game/BoardFireflies.h"

#include <string>

#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/Firefly.h"

namespace Moss {

BoardFireflies::BoardFireflies(Board& board) : mBoard(board) {}

// Defined here because the header only forward-declares Firefly and DDImage, and unique_ptr needs
// the complete types to delete them.
BoardFireflies::~BoardFireflies() = default;

void BoardFireflies::Load() {
  for (int i = 0; i < kImages; ++i)
    mFireflyImages[i].reset(mBoard.LoadPicture("data/board_firefly" + std::to_string(i)));
  for (std::unique_ptr<Firefly>& fly : mFireflies) {
    // 64 to 243 for a non-negative Rand(). A statement of its own fixes the draw order, which call
    // arguments would leave unspecified.
    const int maxAlpha = 64 + Rand() % 180;  // drawn before the image
    fly = std::make_unique<Firefly>();
    fly->Init(mFireflyImages[Rand() % kImages].get(), 0.00005f, maxAlpha, 500);
  }
}

void BoardFireflies::Update() {
  for (const std::unique_ptr<Firefly>& fly : mFireflies) {
    // Slots stay null until Load has run.
    if (fly != nullptr) fly->Update();
  }
}

// Appends without clearing; Board::Render empties the list first.
void BoardFireflies::AddBoxes(std::vector<Rect>& out) const {
  for (const std::unique_ptr<Firefly>& fly : mFireflies) {
    if (fly != nullptr) out.push_back(fly->Box());
  }
}

void BoardFireflies::Draw(Graphics& g) const {
  g.UseBlendMode(kBlendAdditive);
  g.TintImagesWithPen(true);
  for (const std::unique_ptr<Firefly>& fly : mFireflies) {
    if (fly != nullptr) fly->Draw(g);
  }
  // Board::Render draws the bricks next with the same Graphics, so tint and additive blending must
  // not leak out.
  g.TintImagesWithPen(false);
  g.UseBlendMode(kBlendNormal);
}

}  // namespace Moss
