#pragma once
#include <array>
#include <memory>

#include "framework/DDImage.h"
#include "game/Particle.h"

namespace Moss {

class GameApp;
class Graphics;

// The two lamp posts of the hiscore screen: a camp fire in each, a light flickering over it in an
// uneven random walk between dark and full, and sparks rising from it into a ring of 32. The
// random draws come in a fixed order (left before right), so a seeded run repeats exactly.
class HiscoreLamps {
 public:
  static constexpr int kMaxSparks = 32;
  static constexpr int kFireCels = 6;

  struct Lamp {
    int FireCel = 0;
    int FireCounter = 0;  // updates until the next cel
    int Alpha = 0;        // of the light, 0 .. 255
    int Step = 0;         // the light's change per update
  };
  enum Side { kLeft = 0, kRight = 1 };

  // Loads the fire and the light, then draws each fire's first cel and countdown and each
  // light's rising step.
  explicit HiscoreLamps(GameApp& app);

  // One update: fires, lights, new sparks, then every living spark.
  void Update();
  void Draw(Graphics& g) const;
  // Copies the particle into the next slot of the ring, overwriting the oldest.
  void AddParticle(const Particle& particle);

  const Lamp& LampAt(Side side) const { return mLamps[side]; }
  const std::array<Particle, kMaxSparks>& Sparks() const { return mSparks; }
  int NextSpark() const { return mNextSpark; }

 private:
  void AddSpark(Side side);

  GameApp& mApp;
  std::unique_ptr<DDImage> mFire;
  std::unique_ptr<DDImage> mLight;
  std::array<Lamp, 2> mLamps{};
  std::array<Particle, kMaxSparks> mSparks{};
  int mNextSpark = 0;
};

}  // namespace Moss
