#include "framework/SoftwareMixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>

#include <immintrin.h>

#include "framework/Attenuation.h"
#include "framework/Log.h"
#include "framework/StreamConverter.h"

namespace Moss {
namespace {

constexpr int kMixChunk = 1024;
// A ring filled no further than this many blocks has the streamer woken to fill it again.
constexpr uint32_t kRefillBelow = SoftwareMixer::kRingBlocks / 2;
constexpr uint32_t kCommandCapacity = 1024;
constexpr double kFixedOne = 4294967296.0;  // voice positions are 32.32 fixed point

std::atomic<bool> gPlainLoopsOnly{false};

// Requests from the main side to the output side.
struct Command {
  enum Kind : uint8_t {
    kBindVoice,
    kStartVoice,
    kHaltVoice,
    kReleaseVoice,
    kBindStream,
    kReleaseStream
  };
  Kind kind = kBindVoice;
  bool looping = false;
  int slot = 0;
  uint32_t seq = 0;
  const int16_t* data = nullptr;
  uint32_t frames = 0;
  int channels = 1;
};

// Many producers (each holds the producer lock for a push), one consumer that never locks.
class CommandQueue {
 public:
  bool Push(const Command& command) {
    std::lock_guard lock(mProducer);
    const uint32_t head = mHead.load(std::memory_order_relaxed);
    if (head - mTail.load(std::memory_order_acquire) >= kCommandCapacity) return false;
    mItems[head % kCommandCapacity] = command;
    mHead.store(head + 1, std::memory_order_release);
    return true;
  }
  bool Pop(Command& command) {
    const uint32_t tail = mTail.load(std::memory_order_relaxed);
    if (tail == mHead.load(std::memory_order_acquire)) return false;
    command = mItems[tail % kCommandCapacity];
    mTail.store(tail + 1, std::memory_order_release);
    return true;
  }

 private:
  std::mutex mProducer;
  std::array<Command, kCommandCapacity> mItems{};
  std::atomic<uint32_t> mHead{0};
  std::atomic<uint32_t> mTail{0};
};

struct Voice {
  // Shared between the sides.
  std::atomic<bool> free{true};  // set by the output side once it has let go of the slot
  std::atomic<float> gainLeft{1.0f};
  std::atomic<float> gainRight{1.0f};
  std::atomic<uint64_t> step{0};
  std::atomic<uint32_t> finishedSeq{0};  // the start whose sound ran to its end

  // Main side (under the main lock).
  std::shared_ptr<const SoundBuffer> buffer;
  uint64_t baseStep = 0;
  uint32_t seq = 0;
  bool playing = false;

  // Output side.
  const int16_t* data = nullptr;
  uint32_t frames = 0;
  int channels = 1;
  bool bound = false;
  bool sounding = false;
  bool looping = false;
  uint32_t playingSeq = 0;
  uint64_t position = 0;
  float curLeft = 1.0f;
  float curRight = 1.0f;
};

struct Block {
  std::array<int16_t, 2 * SoftwareMixer::kBlockFrames> samples;
  uint32_t frames = 0;
  uint32_t gen = 0;
  int64_t startFrame = 0;
  bool end = false;
};

struct Stream {
  // Shared between the sides.
  std::atomic<bool> free{true};
  std::atomic<uint32_t> wantGen{0};
  std::atomic<int64_t> startFrame{0};
  std::atomic<bool> looping{false};
  std::atomic<bool> playing{false};
  std::atomic<float> gain{1.0f};
  std::atomic<uint32_t> finishedGen{0};
  std::atomic<int64_t> playedFrame{0};

  // Decoded blocks: the streaming thread fills at the head, the output side empties the tail.
  std::unique_ptr<Block[]> blocks{new Block[SoftwareMixer::kRingBlocks]};
  std::atomic<uint32_t> head{0};
  std::atomic<uint32_t> tail{0};

  // Streaming side (under the pump lock, which the main side takes to swap the source).
  std::mutex pumpLock;
  std::unique_ptr<PcmSource> source;
  StreamConverter converter;
  uint32_t pumpGen = 0;
  bool pumpEnded = true;

  // Main side (under the main lock).
  uint32_t gen = 0;
  bool freshAtStart = false;
  bool mainPlaying = false;
  bool mainLooping = false;

  // Output side.
  bool bound = false;
  uint32_t readOffset = 0;
  float curGain = 1.0f;
  bool wasPlaying = false;
};

int16_t ClampSample(float value) {
  const long v = std::lrint(value);
  return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767));
}

// The mix to 16-bit samples: scaled, rounded to nearest even and clipped. Four at a time, the
// same rounding as lrint in its default mode; the clip first keeps huge values from wrapping.
void ToSamples(const float* mix, int count, float gain, int16_t* out) {
  int i = 0;
  if (!gPlainLoopsOnly.load(std::memory_order_relaxed)) {
    const __m128 g = _mm_set1_ps(gain), lo = _mm_set1_ps(-32768.0f), hi = _mm_set1_ps(32767.0f);
    for (; i + 8 <= count; i += 8) {
      const __m128 a = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(mix + i), g), lo), hi);
      const __m128 b = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(mix + i + 4), g), lo), hi);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
    }
  }
  for (; i < count; ++i) out[i] = ClampSample(mix[i] * gain);
}

}  // namespace

struct SoftwareMixer::State {
  std::mutex mainLock;
  uint32_t nextSeq = 0;
  CommandQueue commands;
  std::array<Voice, kVoiceSlots> voices;
  std::array<Stream, kStreamSlots> streams;
  std::atomic<float> outputGain{1.0f};
  std::array<float, 2 * kMixChunk> mix{};
  std::array<float, 2 * kMixChunk> voiceSamples{};
  // A ring got room during this Render (output side only): the streamer is woken to fill it.
  bool roomMade = false;

  // Both complaints are logged once per episode: a device that stops pulling would otherwise
  // flood the log with one line per sound.
  std::atomic<bool> queueFullLogged{false};
  std::atomic<bool> voicesBusyLogged{false};

  bool Send(const Command& command) {
    if (commands.Push(command)) {
      queueFullLogged.store(false, std::memory_order_relaxed);
      return true;
    }
    if (!queueFullLogged.exchange(true))
      LogLine("audio: the output is not taking requests, sounds are dropped");
    return false;
  }

  void Apply(const Command& c);
  void MixVoice(Voice& v, int frames);
  void MixStream(Stream& s, int frames);
  void DropStaleBlocks(Stream& s, uint32_t want);
  bool PumpOne(Stream& s);
};

SoftwareMixer::SoftwareMixer() : mState(std::make_unique<State>()) {}

SoftwareMixer::~SoftwareMixer() = default;

// ---- Main side: voices ----

int SoftwareMixer::CreateVoice(std::shared_ptr<const SoundBuffer> buffer) {
  if (!buffer || buffer->Frames() == 0 || buffer->Frames() > 0xFFFFFFFFu ||
      (buffer->channels != 1 && buffer->channels != 2) || buffer->sampleRate <= 0) {
    return -1;
  }
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  for (int i = 0; i < kVoiceSlots; ++i) {
    Voice& v = s.voices[i];
    if (!v.free.load(std::memory_order_acquire)) continue;
    v.free.store(false, std::memory_order_relaxed);
    v.buffer = std::move(buffer);
    v.baseStep = static_cast<uint64_t>(
        std::llround(static_cast<double>(v.buffer->sampleRate) / kOutputRate * kFixedOne));
    v.seq = 0;
    v.playing = false;
    v.gainLeft.store(1.0f);
    v.gainRight.store(1.0f);
    v.step.store(v.baseStep);
    Command c;
    c.kind = Command::kBindVoice;
    c.slot = i;
    c.data = v.buffer->samples.data();
    c.frames = static_cast<uint32_t>(v.buffer->Frames());
    c.channels = v.buffer->channels;
    if (!s.Send(c)) {
      v.buffer.reset();
      v.free.store(true);
      return -1;
    }
    s.voicesBusyLogged.store(false, std::memory_order_relaxed);
    return i;
  }
  if (!s.voicesBusyLogged.exchange(true)) LogLine("audio: all voices busy, sounds are dropped");
  return -1;
}

void SoftwareMixer::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= kVoiceSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  // The buffer stays referenced until the slot is reused: the output side may still read it.
  s.voices[voice].playing = false;
  Command c;
  c.kind = Command::kReleaseVoice;
  c.slot = voice;
  s.Send(c);
}

void SoftwareMixer::StartVoice(int voice, bool looping) {
  if (voice < 0 || voice >= kVoiceSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  Voice& v = s.voices[voice];
  if (++s.nextSeq == 0) ++s.nextSeq;
  v.seq = s.nextSeq;
  v.playing = true;
  Command c;
  c.kind = Command::kStartVoice;
  c.slot = voice;
  c.seq = v.seq;
  c.looping = looping;
  if (!s.Send(c)) v.playing = false;
}

void SoftwareMixer::HaltVoice(int voice) {
  if (voice < 0 || voice >= kVoiceSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  s.voices[voice].playing = false;
  Command c;
  c.kind = Command::kHaltVoice;
  c.slot = voice;
  s.Send(c);
}

bool SoftwareMixer::IsVoicePlaying(int voice) const {
  if (voice < 0 || voice >= kVoiceSlots) return false;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  const Voice& v = s.voices[voice];
  return v.playing && v.finishedSeq.load(std::memory_order_acquire) != v.seq;
}

void SoftwareMixer::SetVoiceLevels(int voice, int attenuation, int pan) {
  if (voice < 0 || voice >= kVoiceSlots) return;
  const ChannelGains gains = PanGains(attenuation, pan);
  Voice& v = mState->voices[voice];
  v.gainLeft.store(gains.left, std::memory_order_relaxed);
  v.gainRight.store(gains.right, std::memory_order_relaxed);
}

void SoftwareMixer::SetVoiceRateScale(int voice, double scale) {
  if (voice < 0 || voice >= kVoiceSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  Voice& v = s.voices[voice];
  if (!v.buffer) return;
  // The same bounds as the sound cards the game was made for: 100 Hz to 200 kHz.
  const double rate = std::clamp(v.buffer->sampleRate * scale, 100.0, 200000.0);
  v.step.store(static_cast<uint64_t>(std::llround(rate / kOutputRate * kFixedOne)),
               std::memory_order_relaxed);
}

// ---- Main side: streams ----

int SoftwareMixer::CreateStream(std::unique_ptr<PcmSource> source) {
  if (!source || source->Channels() <= 0 || source->SampleRate() <= 0) return -1;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  for (int i = 0; i < kStreamSlots; ++i) {
    Stream& st = s.streams[i];
    if (!st.free.load(std::memory_order_acquire)) continue;
    {
      // The output side has let go of this slot, so the ring can be emptied here.
      std::lock_guard pump(st.pumpLock);
      st.source = std::move(source);
      st.converter.Attach(st.source.get());
      st.head.store(0);
      st.tail.store(0);
      st.pumpEnded = false;  // decoding starts with the new generation below
      st.pumpGen = st.wantGen.load();
    }
    st.free.store(false);
    st.freshAtStart = true;
    st.mainPlaying = false;
    st.mainLooping = false;
    st.playing.store(false);
    st.gain.store(1.0f);
    st.playedFrame.store(0);
    // Start decoding at once, so that the first play does not wait for the streaming thread.
    st.startFrame.store(0);
    st.looping.store(false);
    st.gen++;
    st.finishedGen.store(st.gen - 1);
    st.wantGen.store(st.gen, std::memory_order_release);
    Command c;
    c.kind = Command::kBindStream;
    c.slot = i;
    if (!s.Send(c)) {
      std::lock_guard pump(st.pumpLock);
      st.source.reset();
      st.free.store(true);
      return -1;
    }
    return i;
  }
  LogLine("audio: all music streams busy");
  return -1;
}

void SoftwareMixer::ReleaseStream(int stream) {
  if (stream < 0 || stream >= kStreamSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  Stream& st = s.streams[stream];
  st.mainPlaying = false;
  st.playing.store(false);
  {
    std::lock_guard pump(st.pumpLock);
    st.source.reset();
    st.converter.Attach(nullptr);
    st.pumpEnded = true;
  }
  Command c;
  c.kind = Command::kReleaseStream;
  c.slot = stream;
  s.Send(c);
}

void SoftwareMixer::PlayStream(int stream, int64_t startFrame, bool looping) {
  if (stream < 0 || stream >= kStreamSlots) return;
  State& s = *mState;
  {
    std::lock_guard lock(s.mainLock);
    Stream& st = s.streams[stream];
    if (st.free.load()) return;
    const bool finished = st.finishedGen.load(std::memory_order_acquire) == st.gen;
    bool resume = startFrame < 0 && !finished && looping == st.mainLooping;
    if (!resume && startFrame <= 0 && st.freshAtStart) {
      // Decoded ahead from the start and never played: use that, unless it already ended there
      // for want of a loop.
      std::lock_guard pump(st.pumpLock);
      if (!st.pumpEnded || looping == st.looping.load()) {
        st.looping.store(looping);
        resume = true;
      }
    }
    st.freshAtStart = false;
    if (!resume) {
      int64_t from = startFrame;
      if (from < 0) from = finished ? 0 : st.playedFrame.load();
      st.startFrame.store(from);
      st.looping.store(looping);
      st.gen++;
      st.wantGen.store(st.gen, std::memory_order_release);
    }
    st.mainLooping = looping;
    st.mainPlaying = true;
    st.playing.store(true, std::memory_order_release);
  }
  WakeStreamer();
}

void SoftwareMixer::StopStream(int stream) {
  if (stream < 0 || stream >= kStreamSlots) return;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  s.streams[stream].mainPlaying = false;
  s.streams[stream].playing.store(false, std::memory_order_release);
}

bool SoftwareMixer::IsStreamPlaying(int stream) const {
  if (stream < 0 || stream >= kStreamSlots) return false;
  State& s = *mState;
  std::lock_guard lock(s.mainLock);
  const Stream& st = s.streams[stream];
  return st.mainPlaying && st.finishedGen.load(std::memory_order_acquire) != st.gen;
}

void SoftwareMixer::SetStreamGain(int stream, double gain) {
  if (stream < 0 || stream >= kStreamSlots) return;
  mState->streams[stream].gain.store(static_cast<float>(std::clamp(gain, 0.0, 1.0)),
                                     std::memory_order_relaxed);
}

void SoftwareMixer::SetOutputGain(double gain) {
  mState->outputGain.store(static_cast<float>(std::clamp(gain, 0.0, 1.0)));
}

double SoftwareMixer::OutputGain() const { return mState->outputGain.load(); }

// ---- Output side ----

void SoftwareMixer::State::Apply(const Command& c) {
  switch (c.kind) {
    case Command::kBindVoice: {
      Voice& v = voices[c.slot];
      v.data = c.data;
      v.frames = c.frames;
      v.channels = c.channels;
      v.bound = true;
      v.sounding = false;
      v.position = 0;
      break;
    }
    case Command::kStartVoice: {
      Voice& v = voices[c.slot];
      if (!v.bound) break;
      v.sounding = true;
      v.looping = c.looping;
      v.playingSeq = c.seq;
      v.position = 0;
      v.curLeft = v.gainLeft.load(std::memory_order_relaxed);
      v.curRight = v.gainRight.load(std::memory_order_relaxed);
      break;
    }
    case Command::kHaltVoice:
      voices[c.slot].sounding = false;
      voices[c.slot].position = 0;
      break;
    case Command::kReleaseVoice: {
      Voice& v = voices[c.slot];
      v.bound = false;
      v.sounding = false;
      v.data = nullptr;
      v.free.store(true, std::memory_order_release);
      break;
    }
    case Command::kBindStream: {
      Stream& st = streams[c.slot];
      st.bound = true;
      st.readOffset = 0;
      st.wasPlaying = false;
      st.curGain = st.gain.load(std::memory_order_relaxed);
      break;
    }
    case Command::kReleaseStream: {
      Stream& st = streams[c.slot];
      st.bound = false;
      st.free.store(true, std::memory_order_release);
      break;
    }
  }
}

namespace {

constexpr uint64_t kUnchangedRate = uint64_t{1} << 32;
constexpr uint64_t kHalfRate = uint64_t{1} << 31;

// Samples of a voice read at `count` positions from `position` on, `step` apart, each the linear
// blend of the two around it: a + (b - a) * frac. `next` is the sample after the last index (for
// the very last sample it leads back to the start, or holds). The plain loop does every rate; the
// fast ones give the same numbers for the buffer's own rate and for half of it (frac 0 and 0.5),
// the game's two common cases.
template <int kChannels>
void ReadVoice(const int16_t* data, uint64_t position, uint64_t step, int count, bool lastRun,
               uint32_t lastNext, float* out) {
  const uint32_t frac0 = static_cast<uint32_t>(position);
  const auto first = static_cast<size_t>(position >> 32);
  const bool plain = gPlainLoopsOnly.load(std::memory_order_relaxed) || lastRun;
  if (!plain && step == kUnchangedRate && frac0 == 0) {
    const int16_t* in = data + kChannels * first;
    for (int k = 0; k < kChannels * count; ++k) out[k] = in[k];
    return;
  }
  if (!plain && step == kHalfRate && (frac0 == 0 || frac0 == 0x80000000u)) {
    // Every other position lies half way between two samples.
    const int16_t* in = data + kChannels * first;
    const int lead = frac0 == 0 ? 0 : 1;
    for (int k = 0; k < count; ++k) {
      const int j = (k + lead) >> 1;
      const float half = ((k + lead) & 1) ? 0.5f : 0.0f;
      for (int c = 0; c < kChannels; ++c) {
        const float a = in[kChannels * j + c];
        out[kChannels * k + c] = a + (in[kChannels * (j + 1) + c] - a) * half;
      }
    }
    return;
  }
  for (int k = 0; k < count; ++k, position += step) {
    const uint32_t index = static_cast<uint32_t>(position >> 32);
    const uint32_t next = lastRun ? lastNext : index + 1;
    const float frac = static_cast<float>(static_cast<uint32_t>(position)) * (1.0f / 4294967296.0f);
    for (int c = 0; c < kChannels; ++c) {
      const float a = data[kChannels * index + c];
      out[kChannels * k + c] = a + (data[kChannels * next + c] - a) * frac;
    }
  }
}

// Adds `count` frames of a voice into the mix at frame `at` of the chunk, the gains gliding by
// their step each frame from where the chunk began.
template <int kChannels>
void AddVoice(const float* __restrict samples, int count, int at, float left, float stepLeft,
              float right, float stepRight, float* __restrict mix) {
  float* out = mix + 2 * at;
  for (int k = 0; k < count; ++k) {
    const auto n = static_cast<float>(at + k + 1);
    const float l = left + stepLeft * n;
    const float r = right + stepRight * n;
    const float a = samples[kChannels * k];
    const float b = samples[kChannels * k + kChannels - 1];
    out[2 * k] += a * l;
    out[2 * k + 1] += b * r;
  }
}

}  // namespace

void SoftwareMixer::UsePlainLoopsOnly(bool plain) { gPlainLoopsOnly.store(plain); }

void SoftwareMixer::State::MixVoice(Voice& v, int frames) {
  const float targetLeft = v.gainLeft.load(std::memory_order_relaxed);
  const float targetRight = v.gainRight.load(std::memory_order_relaxed);
  // A level change glides over the chunk instead of stepping, which would click.
  const float stepLeft = (targetLeft - v.curLeft) / static_cast<float>(frames);
  const float stepRight = (targetRight - v.curRight) / static_cast<float>(frames);
  const uint64_t step = std::max<uint64_t>(v.step.load(std::memory_order_relaxed), 1);
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  // Below this position the next sample is inside the buffer, so the run needs no checks.
  const uint64_t safe = end - (uint64_t{1} << 32);
  const bool stereo = v.channels == 2;
  int i = 0;
  while (i < frames) {
    if (v.position >= end) {
      if (!v.looping) {
        v.sounding = false;
        v.position = 0;
        v.finishedSeq.store(v.playingSeq, std::memory_order_release);
        break;
      }
      v.position %= end;
    }
    const uint64_t position = v.position;
    int run = 1;
    uint32_t lastNext = 0;
    const bool last = position >= safe;
    if (!last) {
      run = static_cast<int>(std::min<uint64_t>(frames - i, (safe - position + step - 1) / step));
    } else {
      // The last sample: it leads into the first again when looping, else it holds.
      lastNext = v.looping ? 0 : v.frames - 1;
    }
    if (stereo) {
      ReadVoice<2>(v.data, position, step, run, last, lastNext, voiceSamples.data());
      AddVoice<2>(voiceSamples.data(), run, i, v.curLeft, stepLeft, v.curRight, stepRight,
                  mix.data());
    } else {
      ReadVoice<1>(v.data, position, step, run, last, lastNext, voiceSamples.data());
      AddVoice<1>(voiceSamples.data(), run, i, v.curLeft, stepLeft, v.curRight, stepRight,
                  mix.data());
    }
    i += run;
    v.position = position + step * static_cast<uint64_t>(run);
  }
  v.curLeft = targetLeft;
  v.curRight = targetRight;
}

void SoftwareMixer::State::DropStaleBlocks(Stream& st, uint32_t want) {
  uint32_t tail = st.tail.load(std::memory_order_relaxed);
  const uint32_t head = st.head.load(std::memory_order_acquire);
  while (tail != head && st.blocks[tail % kRingBlocks].gen != want) {
    ++tail;
    st.readOffset = 0;
    roomMade = true;
  }
  st.tail.store(tail, std::memory_order_release);
}

void SoftwareMixer::State::MixStream(Stream& st, int frames) {
  const uint32_t want = st.wantGen.load(std::memory_order_acquire);
  DropStaleBlocks(st, want);
  if (!st.playing.load(std::memory_order_acquire) ||
      st.finishedGen.load(std::memory_order_relaxed) == want) {
    st.wasPlaying = false;
    return;
  }
  const float target = st.gain.load(std::memory_order_relaxed);
  // A stream that starts takes its level at once; only changes while it plays glide.
  if (!st.wasPlaying) st.curGain = target;
  st.wasPlaying = true;
  const float gainStep = (target - st.curGain) / static_cast<float>(frames);
  const float gain = st.curGain;
  float* out = mix.data();
  int done = 0;
  while (done < frames) {
    const uint32_t tail = st.tail.load(std::memory_order_relaxed);
    if (tail == st.head.load(std::memory_order_acquire)) break;  // decoding fell behind: a gap
    const Block& block = st.blocks[tail % kRingBlocks];
    const uint32_t take = std::min<uint32_t>(frames - done, block.frames - st.readOffset);
    const int16_t* in = block.samples.data() + 2 * st.readOffset;
    float* at = out + 2 * done;
    for (uint32_t i = 0; i < take; ++i) {
      const float g = gain + gainStep * static_cast<float>(done + static_cast<int>(i) + 1);
      at[2 * i] += in[2 * i] * g;
      at[2 * i + 1] += in[2 * i + 1] * g;
    }
    done += static_cast<int>(take);
    st.readOffset += take;
    if (st.readOffset >= block.frames) {
      const bool end = block.end;
      st.playedFrame.store(block.startFrame + block.frames, std::memory_order_relaxed);
      st.readOffset = 0;
      st.tail.store(tail + 1, std::memory_order_release);
      // The streamer is woken once half the ring has played, and then decodes half a ring at
      // once: a few wakes a second rather than one for every block.
      if (st.head.load(std::memory_order_acquire) - (tail + 1) <= kRefillBelow) roomMade = true;
      if (end) {
        st.finishedGen.store(want, std::memory_order_release);
        break;
      }
    }
  }
  st.curGain = target;
}

void SoftwareMixer::Render(int16_t* out, int frames) {
  State& s = *mState;
  Command command;
  while (s.commands.Pop(command)) s.Apply(command);
  const float outputGain = s.outputGain.load(std::memory_order_relaxed);
  while (frames > 0) {
    const int n = std::min(frames, kMixChunk);
    std::fill_n(s.mix.begin(), 2 * n, 0.0f);
    for (Voice& v : s.voices) {
      if (v.sounding) s.MixVoice(v, n);
    }
    for (Stream& st : s.streams) {
      if (st.bound) s.MixStream(st, n);
    }
    ToSamples(s.mix.data(), 2 * n, outputGain, out);
    out += 2 * n;
    frames -= n;
  }
  if (s.roomMade) {
    s.roomMade = false;
    WakeStreamer();
  }
}

// ---- Streaming side ----

bool SoftwareMixer::State::PumpOne(Stream& st) {
  std::lock_guard pump(st.pumpLock);
  if (!st.source) return false;
  const uint32_t want = st.wantGen.load(std::memory_order_acquire);
  if (want != st.pumpGen) {
    st.pumpGen = want;
    const int64_t from = std::max<int64_t>(0, st.startFrame.load());
    if (!st.source->SeekFrame(from)) {
      LogLine("audio: music stream could not seek, playing from the start");
      st.source->SeekFrame(0);
    }
    st.converter.Reset(from);
    st.pumpEnded = false;
  }
  if (st.pumpEnded) return false;
  const uint32_t head = st.head.load(std::memory_order_relaxed);
  if (head - st.tail.load(std::memory_order_acquire) >= static_cast<uint32_t>(kRingBlocks)) {
    return false;
  }
  Block& block = st.blocks[head % kRingBlocks];
  block.frames = 0;
  block.gen = want;
  block.end = false;
  block.startFrame = st.converter.SourcePosition();
  bool rewound = false;
  while (block.frames < static_cast<uint32_t>(kBlockFrames)) {
    const long got =
        st.converter.Produce(block.samples.data() + 2 * block.frames, kBlockFrames - block.frames);
    if (got > 0) {
      block.frames += static_cast<uint32_t>(got);
      rewound = false;
      continue;
    }
    // At the end: a looping stream goes on from its start in the same block, so there is no seam.
    // A second end straight after a rewind means there is nothing to play at all.
    if (st.looping.load() && !rewound && st.source->SeekFrame(0)) {
      st.converter.Rewound(0);
      rewound = true;
      continue;
    }
    block.end = true;
    st.pumpEnded = true;
    break;
  }
  st.head.store(head + 1, std::memory_order_release);
  return true;
}

bool SoftwareMixer::PumpStreams() {
  bool worked = false;
  for (bool more = true; more;) {
    more = false;
    for (Stream& st : mState->streams) {
      if (mState->PumpOne(st)) more = worked = true;
    }
  }
  return worked;
}

}  // namespace Moss
