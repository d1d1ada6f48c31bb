#pragma once

namespace Moss {

// The cosine and sine of every whole degree 0..359. Effect angles and random headings are whole
// degrees looked up here. Made at compile time, so nothing has to fill them before the first read.
struct AngleTables {
  float Cos[360];
  float Sin[360];
};

namespace AngleSeries {

// sin r and cos r for |r| <= pi/4 by their series, to a double's precision: the tables round
// them to float exactly as the library's own functions would.
constexpr double Sin(double r) {
  double term = r, sum = r;
  for (int n = 1; n < 12; ++n) {
    term *= -r * r / ((2.0 * n) * (2.0 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr double Cos(double r) {
  double term = 1, sum = 1;
  for (int n = 1; n < 12; ++n) {
    term *= -r * r / ((2.0 * n - 1) * (2.0 * n));
    sum += term;
  }
  return sum;
}

}  // namespace AngleSeries

constexpr AngleTables MakeAngleTables() {
  AngleTables t{};
  // The degree-to-radian factor is a float: the product is taken at float precision of the factor,
  // so Cos[90] is a tiny non-zero value, not exactly 0. Angle lookups elsewhere rely on it.
  const float kDegToRad = 0.017453292f;
  // pi/2 in two parts, so taking whole quarter turns off loses nothing.
  const double kHalfPiHigh = 1.57079632673412561417e+00, kHalfPiLow = 6.07710050650619224932e-11;
  for (int i = 0; i < 360; ++i) {
    const double x = static_cast<double>(i) * static_cast<double>(kDegToRad);
    const int quarter = static_cast<int>(x / 1.5707963267948966 + 0.5);
    const double r = (x - quarter * kHalfPiHigh) - quarter * kHalfPiLow;
    const double s = AngleSeries::Sin(r), c = AngleSeries::Cos(r);
    const double cosines[4] = {c, -s, -c, s}, sines[4] = {s, c, -s, -c};
    t.Cos[i] = static_cast<float>(cosines[quarter % 4]);
    t.Sin[i] = static_cast<float>(sines[quarter % 4]);
  }
  return t;
}

// The whole-degree angle 0..359 of a unit direction from its cosine c and the sign of its y. A c
// outside the scanned degrees 0..179 (including exactly -1) gives 0.
int AngleFromCosine(float c, float y);

}  // namespace Moss
