#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/sound/SoundFileReaders.h"

namespace Moss {

// The sound effects ship scrambled: every byte is changed by a reversible rule that depends on its
// position in the file. The data generator scrambles with these same functions, so the stored
// files and the game's loader can never disagree.
uint8_t ScrambleByte(uint8_t plain, uint64_t position);
uint8_t DescrambleByte(uint8_t stored, uint64_t position);

// In place; `firstPosition` is the file position of bytes[0], so a file can go through in pieces.
void ScrambleBytes(std::span<uint8_t> bytes, uint64_t firstPosition = 0);
void DescrambleBytes(std::span<uint8_t> bytes, uint64_t firstPosition = 0);

// Writes the plain copy of a stored effect file. The destination is emptied first, even when the
// source turns out to be missing, so a stale copy of the previous effect is never loaded in its
// place. False, with a log line, when either file cannot be opened, the source is longer than
// maxBytes (no effect is: the copy stops there rather than fill the disk) or the copy is not
// written whole.
bool DescrambleFileCopy(const std::string& sourcePath, const std::string& destinationPath,
                        size_t maxBytes = kMaxEffectFileBytes);

}  // namespace Moss
