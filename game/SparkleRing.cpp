/*
 * Spaces count particles evenly round a circle and hands them to the brick manager, each starting
 * along the circle's tangent with the opposite tangent as its target velocity.
 */
#include "game/SparkleRing.h"

#include "app/assets/GameAssets.h"
#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/Direction.h"
#include "game/Particle.h"

namespace Moss {

void AddSparkleRing(BrickManager& world, const Image* sparkle, float x, float y, int count) {
  const AngleTables& angles = GameAssets::Angles;
  for (int k = 0; k < count; ++k) {
    // Whole degrees, rounded down: a count of 16 gives 0, 22, 45, 67. A count of 0 skips the loop,
    // so nothing is divided by it.
    const int a = k * 360 / count;
    const int ahead = WrapDegrees(a + 90), behind = WrapDegrees(a - 90);
    Particle p;
    p.SetImage(sparkle);
    p.SetAnimMode(Particle::kFadeOnly);
    p.SetAdditive(true);
    p.SetCentre(x + 16 * angles.Cos[a], y + 16 * angles.Sin[a]);
    p.SetVelocity(angles.Cos[ahead], angles.Sin[ahead]);
    p.SetTargetVelocity(angles.Cos[behind], angles.Sin[behind]);
    p.SetBlendRate(0.0075f);
    p.SetFadeStep(0.005f);
    p.SetFrame(Rand() % 3);
    world.AddParticle(p);
  }
}

}  // namespace Moss
