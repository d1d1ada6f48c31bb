// The BrickManager's rings: falling bonuses, brick fairies, particles and flash effects.
#include "framework/ClampToInt.h"
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// The first of each of these bonuses a player meets opens its help tip a moment later.
struct HelpTipRow {
  BonusKind Kind;
  int Tip;
};
constexpr HelpTipRow kHelpTips[] = {{BonusKind::Coin, 0},
                                    {BonusKind::ScrollPart, 1},
                                    {BonusKind::ChainBallKey, 2},
                                    {BonusKind::DevilDrop, 3}};
constexpr int kHelpTipDelay = 50;

}  // namespace

// The bonus, fairy and flash rings go on from where they were; only Clear starts them again.
void BrickManager::ResetRings() {
  for (Bonus& bonus : mBonuses) bonus.Reset();
  for (BrickFairy*& fairy : mFairies) {
    DeleteFairy(fairy);
    fairy = nullptr;
  }
  mNextParticle = 0;
  for (Particle& particle : mParticles) {
    particle.Reset();
    particle.Dead = true;
  }
  for (FlashEffect& effect : mFlashEffects) effect.Active = false;
}

void BrickManager::SpawnBonus(BonusKind kind, float x, float y, float vx, float vy) {
  mBonuses[mNextBonus].Init(kind, x, y, vx, vy, *mHost);
  mNextBonus = (mNextBonus + 1) % kMaxBonuses;
  for (const HelpTipRow& row : kHelpTips) {
    if (row.Kind != kind || mHost->GetHintShown(row.Tip)) continue;
    mHost->ScheduleHelpTip(row.Tip, kHelpTipDelay);
    mHost->SetHintShown(row.Tip);
  }
}

void BrickManager::ReleaseFairy(Brick* source, int signal, float x, float y) {
  if (mHost->IsLastLevel() && (source == nullptr || source->Link == nullptr)) {
    mHost->LaunchPileFlier(ClampToInt(x), ClampToInt(y));
    return;
  }
  BrickFairy*& slot = mFairies[mNextFairy];
  DeleteFairy(slot);
  slot = nullptr;  // the replaced fairy's target is free again for the new one's search
  auto* fairy = new BrickFairy(*this);
  fairy->Launch(source, signal, x, y);
  slot = fairy;
  mNextFairy = (mNextFairy + 1) % kMaxFairies;
}

void BrickManager::DeleteFairy(BrickFairy* fairy) {
  if (fairy == nullptr) return;
  fairy->FreePath();
  delete fairy;
}

void BrickManager::AddParticle(const Particle& particle) {
  if (particle.X < particle.LiveLeft || particle.X > particle.LiveRight ||
      particle.Y < particle.LiveTop || particle.Y > particle.LiveBottom) {
    return;
  }
  mParticles[mNextParticle] = particle;
  mNextParticle = (mNextParticle + 1) % kMaxParticles;
}

void BrickManager::AddFlashEffect(FlashKind kind, float x, float y, float vx, float vy) {
  mFlashEffects[mNextFlashEffect].Start(kind, x, y, vx, vy);
  mNextFlashEffect = (mNextFlashEffect + 1) % kMaxFlashEffects;
}

void BrickManager::MoveFallingItems(float factor) {
  if (mHost->IsResumeFreezeRunning()) return;
  for (BonusHolder& holder : mHolders) {
    if (holder.InUse()) holder.Fall(factor);
  }
  for (Bonus& bonus : mBonuses) {
    if (bonus.Kind != BonusKind::None) bonus.Move(factor, *this);
  }
}

}  // namespace Moss
