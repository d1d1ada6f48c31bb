#pragma once
// The building blocks every sound is made of: oscillators, noise, envelopes, filters and a reverb.
// Everything is plain float maths on fixed seeds, so a sound renders to the same samples every run.
#include <cmath>
#include <cstdint>
#include <vector>

namespace SoundGen {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Samples = std::vector<float>;

inline int Frames(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
// exp2, not pow(2, x): clang turns the pow into exp2 and gcc does not, and the two can differ.
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A small xorshift generator of our own: the sounds must not depend on the C library's rand.
class Noise {
 public:
  explicit Noise(uint32_t seed) : mState(seed * 2654435761u + 0x9E3779B9u) {
    if (mState == 0) mState = 1;
  }
  uint32_t Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
  }
  float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float White() { return Uniform() * 2.0f - 1.0f; }                                   // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint32_t mState;
};

// Phase-accumulating oscillator; the frequency may change every sample for sweeps and vibrato.
class Osc {
 public:
  explicit Osc(float phase = 0.0f) : mPhase(phase) {}
  float Sine(float hz) { return std::sin(kTwoPi * Step(hz)); }
  float Tri(float hz) {
    const float p = Step(hz);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
  }
  // Band-limited saw and square (polyBLEP), so high notes do not alias into hiss.
  float Saw(float hz);
  float Square(float hz, float width = 0.5f);
  float Phase() const { return mPhase; }

 private:
  float Step(float hz) {
    const float p = mPhase;
    mPhase += hz / kRate;
    mPhase -= std::floor(mPhase);
    return p;
  }
  float mPhase;
};

// Envelopes as functions of time in seconds.
float AttackDecay(float t, float attack,
                  float decay);  // linear rise, exponential fall (time const)
float Adsr(float t, float length, float attack, float decay, float sustain, float release);
float SmoothStep(float x);  // 0..1 clamped, eased

// Trapezoid-integrated state-variable filter: stable while its cutoff moves every sample.
class Svf {
 public:
  void Set(float hz, float q);
  float LowPass(float x) {
    Run(x);
    return mLow;
  }
  float BandPass(float x) {
    Run(x);
    return mBand;
  }
  float HighPass(float x) {
    Run(x);
    return mHigh;
  }

 private:
  void Run(float x);
  float mG = 0.1f, mK = 1.0f, mA1 = 0, mA2 = 0, mA3 = 0;
  float mIc1 = 0, mIc2 = 0, mLow = 0, mBand = 0, mHigh = 0;
};

class OnePole {
 public:
  void Set(float hz) { mA = 1.0f - std::exp(-kTwoPi * hz / kRate); }
  float LowPass(float x) {
    mY += mA * (x - mY);
    return mY;
  }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float mA = 1.0f, mY = 0.0f;
};

// A plucked string (Karplus-Strong) with a tunable brightness and decay.
class PluckString {
 public:
  PluckString(float hz, float brightness, float decaySeconds, Noise& noise);
  float Next();

 private:
  std::vector<float> mLine;
  size_t mPos = 0;
  float mFrac, mFeedback, mBright, mLast = 0.0f, mAllpassState = 0.0f;
};

// A plate-like stereo reverb (parallel combs into series all-passes, per channel).
class Reverb {
 public:
  Reverb(float roomSize, float damping, float width = 1.0f);
  void Process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
  };
  float RunComb(Comb& c, float x);
  static float RunAllpass(Allpass& a, float x);
  Comb mCombs[2][8];
  Allpass mAllpasses[2][4];
  float mFeedback, mDamp, mWidth;
};

// Mono helpers used by the effects.
void MixInto(Samples& dst, const Samples& src, double atSeconds, float gain = 1.0f);
void Fade(Samples& s, double inSeconds, double outSeconds);  // raised-cosine ends
void RemoveDc(Samples& s);
void AddReverb(Samples& s, float room, float damp, float wet, double tailSeconds);
float Peak(const Samples& s);

}  // namespace SoundGen
