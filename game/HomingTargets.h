#pragma once
#include "game/PathPoint.h"

namespace Moss {

// Fixed points that particles home on. A particle keeps only the address of its homing point and
// reads it on every update, so a fixed target must outlive every ring: it lives here, in static
// storage, never on the stack of the effect that made the particle.

// Where the chain ball's flames gather while it flies to or from its dock beside the panel.
inline constexpr PathPoint kChainBallDockTarget{726, 321};

}  // namespace Moss
