/*
 * Turns a brick type's polygon into unit edge normals, inverse edge lengths and averaged corner
 * normals. It works in two passes because each corner adds the normals of both its edges, and the
 * last corner's leaving edge wraps round to the first.
 */
#include "game/BrickType.h"

#include <cmath>

namespace Moss {

void ComputeShapeNormals(BrickType& type) {
  const int n = type.VertexCount;
  if (n < 1 || n > BrickType::kMaxVertices) return;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const float dx = type.Vertices[j][0] - type.Vertices[i][0];
    const float dy = type.Vertices[j][1] - type.Vertices[i][1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
      type.InverseEdgeLengths[i] = 1.0f / length;
      // An edge running right along the top, with dx = 40 and dy = 0, gets (0, -1), which is up on
      // screen.
      type.EdgeNormals[i][0] = dy / length;
      type.EdgeNormals[i][1] = -dx / length;
    } else {
      type.InverseEdgeLengths[i] = 0;
      type.EdgeNormals[i][0] = type.EdgeNormals[i][1] = 0;
    }
  }
  // Corner j sits between edge i (arriving) and edge j (leaving).
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const float sx = type.EdgeNormals[i][0] + type.EdgeNormals[j][0];
    const float sy = type.EdgeNormals[i][1] + type.EdgeNormals[j][1];
    const float length = std::sqrt(sx * sx + sy * sy);
    type.CornerNormals[j][0] = length > 0 ? sx / length : 0;
    type.CornerNormals[j][1] = length > 0 ? sy / length : 0;
  }
}

}  // namespace Moss
