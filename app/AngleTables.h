#pragma once

namespace Moss {

// The cosine and sine of every whole degree 0..359. Effect angles and random headings are whole
// degrees looked up here; the tables are program-wide and read directly by every subsystem.
// The application's constructor fills them once, before anything reads them.
extern float CosTable[360];
extern float SinTable[360];

// Fills both tables; calling it again changes nothing.
void FillAngleTables();

}  // namespace Moss
