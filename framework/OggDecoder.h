#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/AudioMixer.h"

struct OggVorbis_File;

namespace Moss {

// An Ogg Vorbis file decoded to native 16-bit samples as it is read.
class OggDecoder final : public PcmSource {
 public:
  // Null when the file is missing (nothing is logged: callers often try several names), is not a
  // regular file (a FIFO is refused without waiting) or is not a readable Ogg Vorbis stream
  // (logged). Opened front to back only, the decoder never seeks, not
  // even to learn its length while it opens: TotalFrames() is then -1 and SeekFrame() false.
  static std::unique_ptr<OggDecoder> Open(const std::string& path, bool seekable = true);
  ~OggDecoder() override;

  int Channels() const override { return mChannels; }
  int SampleRate() const override { return mRate; }
  long Read(int16_t* out, long frames) override;
  bool SeekFrame(int64_t frame) override;
  // Frames in the whole file, or -1 when the stream does not say.
  int64_t TotalFrames() const { return mTotalFrames; }

 private:
  OggDecoder();
  std::unique_ptr<OggVorbis_File> mFile;
  bool mOpen = false;
  bool mSeekable = true;
  bool mStopped = false;  // damage or a new layout ended the stream: Read gives mStoppedResult
  long mStoppedResult = 0;
  int mChannels = 0;
  int mRate = 0;
  int64_t mTotalFrames = -1;
  std::string mPath;
};

// Music read front to back like any decoder, and moved to a frame by opening the file again and
// reading up to it. In some damaged streams whose pages are all in order, libvorbisfile's seeking
// leaves its state such that decoding on divides by zero, so music, which the mixer moves to loop
// and to start from an offset, is never seeked that way.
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
