// Small 3D vector and matrix arithmetic for the cat's rig.
#pragma once

#include <cmath>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Cross of the x and y axes is the z axis; swapping the arguments flips the sign.
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A vector too short to have a direction gives zero rather than a division by zero, so the result
// is not certain to have length 1.
inline Vec3 Normalize(Vec3 a) {
  float length = Length(a);
  return length > 1e-6f ? a * (1.0f / length) : Vec3{0, 0, 0};
}
// t is not clamped: 0 gives a, and values outside 0 to 1 continue the line past its ends.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

constexpr float kPi = 3.14159265358979f;
inline float Radians(float degrees) { return degrees * (kPi / 180.0f); }

// Row-major 3 by 3 matrix.
struct Mat3 {
  // The identity unless filled in.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

inline Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
          a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
          a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// The right factor acts first: (a * b) * v equals a * (b * v), up to rounding.
inline Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
  }
  return r;
}

// For a pure rotation this is also the inverse; with scaling mixed in it generally is not.
inline Mat3 Transpose(const Mat3& a) {
  Mat3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  }
  return r;
}

// Rotation about the x axis (y toward z), the y axis (z toward x) and the z
// axis (x toward y), by degrees.
inline Mat3 RotateX(float degrees) {
  // At 90 degrees c is 0 and s is 1, so (0, 1, 0) becomes (0, 0, 1).
  float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return Mat3{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
// The minus sign sits in the lower left here, unlike in the other two, because this turns z toward
// x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
inline Mat3 RotateY(float degrees) {
  float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return Mat3{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
inline Mat3 RotateZ(float degrees) {
  float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return Mat3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
// With unequal factors the order against a rotation matters.
inline Mat3 Scale(float x, float y, float z) { return Mat3{{{x, 0, 0}, {0, y, 0}, {0, 0, z}}}; }
