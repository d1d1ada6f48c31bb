#pragma once

namespace Moss {

class BrickManager;
class Image;

// A ring of count fairy sparkles of radius 16 around (x, y) that swirl and fade: the burst around
// the balls when a pause ends and around the panel's lives counter for an extra life.
void AddSparkleRing(BrickManager& world, const Image* sparkle, float x, float y, int count);

}  // namespace Moss
