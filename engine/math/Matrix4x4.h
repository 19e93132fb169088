#pragma once
// 4x4 float matrix for column vectors (M * v), stored column by column;
// mRC is the entry in row R, column C.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  static const Matrix4x4 zero;
  static const Matrix4x4 identity;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  // Entry at row, column (0..3 each) and by storage index row + 4 * column;
  // out of range throws ArgumentOutOfRangeException.
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  float operator[](int index) const;
  float& operator[](int index);

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);

  Matrix4x4 inverse() const;  // zero when singular
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  // Rotation part of a TRS matrix.
  Quaternion rotation() const;
  // Column lengths of the upper 3x3 (the scale of a TRS matrix, signs lost).
  Vector3 lossyScale() const;

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point (ignores the bottom row).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transform of a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const;

  // Exact comparison (== compares columns approximately).
  bool Equals(const Matrix4x4& o) const;

  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(Vector3 v);
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 pos, const Quaternion& q, Vector3 s);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
  // Camera projections mapping the view volume (camera looking down -z in
  // view space) to clip space -1..1 on every axis.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  // Placement of an object at from whose forward looks at to.
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

}  // namespace engine
