#pragma once

namespace Moss {

// The cosine and sine of every whole degree 0..359. Effect angles and random headings are whole
// degrees looked up here; the tables are program-wide and read directly by every subsystem.
// The application's constructor fills them once, before anything reads them.
extern float CosTable[360];
extern float SinTable[360];

// Fills both tables; calling it again changes nothing.
void FillAngleTables();

// The whole-degree angle 0..359 of a unit direction from its cosine c and the sign of its y. A c
// outside the scanned degrees 0..179 (including exactly -1) gives 0.
int AngleFromCosine(float c, float y);

}  // namespace Moss
