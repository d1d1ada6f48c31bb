#include "framework/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/AtomicFile.h"
#include "framework/Log.h"

namespace Moss {
namespace {
constexpr int kBigEndian = (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) ? 1 : 0;
constexpr long kMaxRate = 384000;
}  // namespace

OggDecoder::OggDecoder() : mFile(std::make_unique<OggVorbis_File>()) {}

OggDecoder::~OggDecoder() {
  if (mOpen) ov_clear(mFile.get());
}

std::unique_ptr<OggDecoder> OggDecoder::Open(const std::string& path, bool seekable) {
  std::FILE* f = nullptr;
  if (OpenFileToRead(path, f) != ReadFileResult::kRead) return nullptr;
  std::unique_ptr<OggDecoder> decoder(new OggDecoder());
  decoder->mPath = path;
  // On success the decoder owns the FILE and closes it in ov_clear.
  const int result =
      seekable ? ov_open(f, decoder->mFile.get(), nullptr, 0)
               : ov_open_callbacks(f, decoder->mFile.get(), nullptr, 0, OV_CALLBACKS_STREAMONLY);
  decoder->mSeekable = seekable;
  if (result != 0) {
    std::fclose(f);
    LogLine("audio: " + path + " is not an Ogg Vorbis file (error " + std::to_string(result) + ")");
    return nullptr;
  }
  decoder->mOpen = true;
  const vorbis_info* info = ov_info(decoder->mFile.get(), -1);
  // The header holds the rate in 32 bits; one past what any output plays is damage.
  if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > kMaxRate) {
    LogLine("audio: " + path + " has no usable Vorbis stream");
    return nullptr;
  }
  decoder->mChannels = info->channels;
  decoder->mRate = static_cast<int>(info->rate);
  const ogg_int64_t total = ov_pcm_total(decoder->mFile.get(), -1);
  decoder->mTotalFrames = total >= 0 ? total : -1;
  return decoder;
}

long OggDecoder::Read(int16_t* out, long frames) {
  // libvorbisfile is not called again once it has reported damage: reading on after some errors
  // (a broken link of a chained file) divides by zero inside libvorbis.
  if (mStopped) return mStoppedResult;
  const long frameBytes = 2L * mChannels;
  long done = 0;
  while (done < frames) {
    int section = 0;
    const long bytes =
        ov_read(mFile.get(), reinterpret_cast<char*>(out + done * mChannels),
                static_cast<int>((frames - done) * frameBytes), kBigEndian, 2, 1, &section);
    if (bytes == OV_HOLE) continue;  // a gap in the data: decoding picks up after it
    if (bytes <= 0) {
      if (bytes < 0) {
        LogLine("audio: decoding error " + std::to_string(bytes) + " in " + mPath);
        mStopped = true;
        mStoppedResult = bytes;
        if (done == 0) return bytes;
      }
      break;
    }
    // A chained file whose next part has another layout cannot be read on as one stream.
    const vorbis_info* info = ov_info(mFile.get(), section);
    if (!info || info->channels != mChannels) {
      LogLine("audio: " + mPath + " changes its channel layout, reading stops there");
      mStopped = true;
      break;
    }
    done += bytes / frameBytes;
  }
  return done;
}

bool OggDecoder::SeekFrame(int64_t frame) {
  return mSeekable && !mStopped && ov_pcm_seek(mFile.get(), frame) == 0;
}

std::unique_ptr<ForwardOnlyOggSource> ForwardOnlyOggSource::Open(const std::string& path) {
  std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(path, false);
  if (!decoder) return nullptr;
  std::unique_ptr<ForwardOnlyOggSource> source(new ForwardOnlyOggSource());
  source->mPath = path;
  source->mChannels = decoder->Channels();
  source->mRate = decoder->SampleRate();
  source->mDecoder = std::move(decoder);
  return source;
}

ForwardOnlyOggSource::~ForwardOnlyOggSource() = default;

long ForwardOnlyOggSource::Read(int16_t* out, long frames) {
  return mDecoder ? mDecoder->Read(out, frames) : -1;
}

bool ForwardOnlyOggSource::SeekFrame(int64_t frame) {
  mDecoder = OggDecoder::Open(mPath, false);
  if (!mDecoder) return false;
  if (mDecoder->Channels() != mChannels || mDecoder->SampleRate() != mRate) {
    LogLine("audio: " + mPath + " changed while it played");
    mDecoder.reset();
    return false;
  }
  std::vector<int16_t> scratch(size_t(4096) * mChannels);
  for (int64_t done = 0; done < frame;) {
    const long got = mDecoder->Read(scratch.data(), long(std::min<int64_t>(4096, frame - done)));
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

}  // namespace Moss
