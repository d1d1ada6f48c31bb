#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/AudioMixer.h"

namespace Moss {

class OggDecoder;

// Walks every page of an Ogg file once, without decoding: one logical stream after another, each
// from its first page to its last with no page missing, no bytes between pages, packets that join
// up and positions that never go back. libogg can write out of bounds when libvorbisfile seeks in
// some damaged streams, so only a file that passes is ever seeked. False, with the first fault in
// problem, otherwise.
bool IsWholeOggStream(const std::string& path, std::string& problem);

// Music from a file that failed the check above: read front to back like any decoder, but moved
// to a frame by opening the file again and reading up to it, so libvorbisfile never seeks in it.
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
