#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/AudioMixer.h"

namespace Moss {

class OggDecoder;

// Whether every Vorbis stream of the file has headers libvorbis can decode with safely: each
// setup header's codebooks are read the way the decoder will read them, and a codebook of no
// dimensions (which libvorbis divides by when it decodes, ending the program) refuses the file.
// Pages are found as libvorbisfile finds them, skipping bytes between them. False, with the fault
// in problem, otherwise.
bool OggHeadersAreSound(const std::string& path, std::string& problem);

// Music read front to back like any decoder, and moved to a frame by opening the file again and
// reading up to it. libvorbisfile's own seeking (and the bisection it runs while opening a file it
// can seek in) can crash in crafted streams even when every page of them is in order, so music,
// which the mixer moves to loop and to start from an offset, is never seeked that way.
class ForwardOnlyOggSource final : public PcmSource {
 public:
  // Null when the file does not open as Ogg Vorbis.
  static std::unique_ptr<ForwardOnlyOggSource> Open(const std::string& path);
  ~ForwardOnlyOggSource() override;

  int Channels() const override { return mChannels; }
  int SampleRate() const override { return mRate; }
  long Read(int16_t* out, long frames) override;
  bool SeekFrame(int64_t frame) override;

 private:
  ForwardOnlyOggSource() = default;
  std::string mPath;
  std::unique_ptr<OggDecoder> mDecoder;
  int mChannels = 0;
  int mRate = 0;
};

}  // namespace Moss
