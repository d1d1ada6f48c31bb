/*
 * Sound is made here one sample at a time: oscillators and noise give the raw signal, envelopes
 * scale it, and filters, the string and the reverb colour it. Each filter, string or reverb object
 * keeps its past in its fields, so it serves one signal and must be fed samples in time order. The
 * buffer helpers work on finished mono sounds, and mixing or adding a reverb can make them longer.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>

namespace SoundGen {
namespace {

// Rounds off a jump of the phase wrap across one step on either side. With t = 0 it gives -1 and
// just below t = 1 nearly +1, so a saw that would leap from 1 to -1 passes through 0 instead.
float PolyBlep(float t, float dt) {
  if (dt <= 0.0f) return 0.0f;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Osc::Saw(float hz) {
  const float dt = hz / kRate;
  const float t = Step(hz);
  return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

float Osc::Square(float hz, float width) {
  const float dt = hz / kRate;
  const float t = Step(hz);
  float v = t < width ? 1.0f : -1.0f;
  v += PolyBlep(t, dt);
  // Phase measured from the falling edge: with width 0.35, t = 0.35 gives 0 and t = 0.1 gives
  // 0.75, so the same correction fits the second jump.
  float t2 = t - width + 1.0f;
  t2 -= std::floor(t2);
  v -= PolyBlep(t2, dt);
  return v;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// The release begins at length, so the sound lasts length + release. It starts from whatever level
// was reached, even in mid-attack: length 0.05 with attack 0.1 releases from 0.5, without a jump.
float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
  if (t < 0.0f) return 0.0f;
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < length) return held(t);
  const float r = (t - length) / release;
  if (r >= 1.0f) return 0.0f;
  const float k = 1.0f - r;
  return held(length) * k * k;
}

float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

void Svf::Set(float hz, float q) {
  // The tangent runs off to infinity at half the sample rate, so the cutoff stops at 0.45 of it.
  // The integrator state is left alone, which lets the cutoff move in mid-sound.
  hz = std::clamp(hz, 10.0f, kRate * 0.45f);
  mG = std::tan(kPi * hz / kRate);
  mK = 1.0f / std::max(q, 0.05f);
  mA1 = 1.0f / (1.0f + mG * (mG + mK));
  mA2 = mG * mA1;
  mA3 = mG * mA2;
}

// Each call advances the filter by one sample and yields all three outputs. Calling two of the
// public filters for the same sample would therefore step it twice.
void Svf::Run(float x) {
  const float v3 = x - mIc2;
  const float v1 = mA1 * mIc1 + mA2 * v3;
  const float v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
  mIc1 = 2.0f * v1 - mIc1;
  mIc2 = 2.0f * v2 - mIc2;
  mLow = v2;
  mBand = v1;
  mHigh = x - mK * v1 - v2;
}

PluckString::PluckString(float hz, float brightness, float decaySeconds, Noise& noise) {
  const float period = kRate / std::max(hz, 20.0f);
  mBright = 0.5f + 0.5f * std::clamp(brightness, 0.0f, 1.0f);
  // The loop is the line, shortened by the averaging filter, plus an all-pass for the fraction.
  const float filterShift = 1.0f - mBright;
  const size_t length = std::max<size_t>(2, static_cast<size_t>(period + filterShift - 0.1f));
  mFrac = period - static_cast<float>(length) + filterShift;
  mLine.resize(length);
  // The excitation is noise smoothed by the brightness: darker strings start softer.
  OnePole tone;
  tone.Set(300.0f + brightness * 9000.0f);
  for (float& v : mLine) v = tone.LowPass(noise.White());
  // An offset in the noise would circulate in the loop along with the tone, so it is taken out
  // first.
  float mean = 0.0f;
  for (float v : mLine) mean += v;
  mean /= static_cast<float>(length);
  for (float& v : mLine) v -= mean;
  // Per-period loss so the string falls by 60 dB after about decaySeconds.
  mFeedback = std::pow(0.001f, period / (kRate * std::max(decaySeconds, 0.05f)));
}

float PluckString::Next() {
  const float out = mLine[mPos];
  const size_t next = (mPos + 1) % mLine.size();
  // Averaging filter, weighted by brightness, then a first-order all-pass for the fractional delay.
  const float avg = mBright * out + (1.0f - mBright) * mLine[next];
  const float c = (1.0f - mFrac) / (1.0f + mFrac);
  const float tuned = c * avg + mAllpassState - c * mLast;
  mAllpassState = avg;
  mLast = tuned;
  mLine[mPos] = tuned * mFeedback;
  mPos = next;
  return out;
}

Reverb::Reverb(float roomSize, float damping, float width)
    : mFeedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      mDamp(std::clamp(damping, 0.0f, 1.0f) * 0.4f),
      mWidth(width) {
  static const int kCombTunings[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllpassTunings[4] = {556, 441, 341, 225};
  for (int ch = 0; ch < 2; ++ch) {
    const int spread = ch * 23;
    for (int i = 0; i < 8; ++i) mCombs[ch][i].line.assign(kCombTunings[i] + spread, 0.0f);
    for (int i = 0; i < 4; ++i) mAllpasses[ch][i].line.assign(kAllpassTunings[i] + spread, 0.0f);
  }
}

// The damped value, not the raw one, goes back into the line, so highs die faster than lows on
// each lap.
float Reverb::RunComb(Comb& c, float x) {
  const float out = c.line[c.pos];
  c.store = out * (1.0f - mDamp) + c.store * mDamp;
  c.line[c.pos] = x + c.store * mFeedback;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::RunAllpass(Allpass& a, float x) {
  const float buffered = a.line[a.pos];
  const float out = buffered - x;
  a.line[a.pos] = x + buffered * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return out;
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
  const float input = (inL + inR) * 0.015f;
  float wet[2];
  for (int ch = 0; ch < 2; ++ch) {
    float sum = 0.0f;
    for (Comb& c : mCombs[ch]) sum += RunComb(c, input);
    for (Allpass& a : mAllpasses[ch]) sum = RunAllpass(a, sum);
    wet[ch] = sum;
  }
  // Width 1 keeps the channels apart (1 and 0); width 0 gives both the same half-and-half mix.
  // Only the wet signal is returned.
  const float same = 0.5f + 0.5f * mWidth, cross = 0.5f - 0.5f * mWidth;
  outL = wet[0] * same + wet[1] * cross;
  outR = wet[1] * same + wet[0] * cross;
}

// The target grows to fit but is not cut, and a negative time starts at 0. Source and target must
// be different buffers, since growing one would lengthen the other.
void MixInto(Samples& dst, const Samples& src, double atSeconds, float gain) {
  const size_t start = static_cast<size_t>(std::max(0, Frames(atSeconds)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Fade(Samples& s, double inSeconds, double outSeconds) {
  const size_t in = std::min(s.size(), static_cast<size_t>(Frames(inSeconds)));
  const size_t out = std::min(s.size(), static_cast<size_t>(Frames(outSeconds)));
  for (size_t i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(kPi * (i + 0.5f) / in);
  for (size_t i = 0; i < out; ++i)
    s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * (i + 0.5f) / out);
}

void RemoveDc(Samples& s) {
  // A 10 Hz high-pass: keeps thumps, removes the offset a sweep or a noise burst can leave.
  float x1 = 0.0f, y1 = 0.0f;
  const float r = 1.0f - kTwoPi * 10.0f / kRate;
  for (float& v : s) {
    const float y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

void AddReverb(Samples& s, float room, float damp, float wet, double tailSeconds) {
  // The added silence is what the reverb rings out into; without it the tail would be cut at the
  // last dry sample.
  s.resize(s.size() + Frames(tailSeconds), 0.0f);
  Reverb reverb(room, damp);
  for (float& v : s) {
    float l, r;
    reverb.Process(v, v, l, r);
    v += wet * 0.5f * (l + r);
  }
}

float Peak(const Samples& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace SoundGen
