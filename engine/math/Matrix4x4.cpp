/*
 * Implements the indexed access, the algebra and the builders of Matrix4x4. Code that works by
 * index goes through kEntries, so that table alone fixes the order row + 4 * column; the public
 * accessors check their index before using it, while the internal loops stay within 0..15 by
 * construction. determinant and inverse both start from MinorsOf and compute in double, narrowing
 * to float at the end. The builders write named fields and rely on a new matrix being all zero or
 * a copy of identity for the entries they leave alone.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Entries in storage order (column by column).
constexpr float Matrix4x4::*kEntries[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Has to run before kEntries is indexed: the table has 16 entries and no bounds check of its own.
void CheckIndex(int index, int limit, const char* message) {
  if (index < 0 || index >= limit) throw ArgumentOutOfRangeException(message);
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
  // Row and column are checked separately because a bad pair can still land on a valid slot: (4,
  // 0) gives 4 + 0 * 4 = 4, which is m01.
  CheckIndex(row, 4, "Invalid matrix index!");
  CheckIndex(column, 4, "Invalid matrix index!");
  return this->*kEntries[row + column * 4];
}

float& Matrix4x4::operator()(int row, int column) {
  CheckIndex(row, 4, "Invalid matrix index!");
  CheckIndex(column, 4, "Invalid matrix index!");
  return this->*kEntries[row + column * 4];
}

float Matrix4x4::operator[](int index) const {
  CheckIndex(index, 16, "Invalid matrix index!");
  return this->*kEntries[index];
}

float& Matrix4x4::operator[](int index) {
  CheckIndex(index, 16, "Invalid matrix index!");
  return this->*kEntries[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  CheckIndex(index, 4, "Invalid column index!");
  // Entries of a column are adjacent in storage, so column 3 starts at slot 12 (m03) and ends at
  // 15 (m33).
  const int b = index * 4;
  return {this->*kEntries[b], this->*kEntries[b + 1], this->*kEntries[b + 2], this->*kEntries[b + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  CheckIndex(index, 4, "Invalid row index!");
  // Neighbours in a row are 4 slots apart: row 1 reads slots 1, 5, 9 and 13.
  return {this->*kEntries[index], this->*kEntries[index + 4], this->*kEntries[index + 8], this->*kEntries[index + 12]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  CheckIndex(index, 4, "Invalid column index!");
  for (int r = 0; r < 4; ++r) this->*kEntries[index * 4 + r] = column[r];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  CheckIndex(index, 4, "Invalid row index!");
  for (int c = 0; c < 4; ++c) this->*kEntries[index + c * 4] = row[c];
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      // Row of a times column of b, so a product applied to a vector applies b first and a second.
      // The sum goes into the separate r, because a and b may be the same matrix or the one being
      // assigned to.
      for (int k = 0; k < 4; ++k) sum += a.*kEntries[row + k * 4] * b.*kEntries[k + col * 4];
      r.*kEntries[row + col * 4] = sum;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
  }
  return true;
}

bool Matrix4x4::Equals(const Matrix4x4& o) const {
  for (auto e : kEntries) {
    // A NaN entry makes the matrix unequal even to itself, while 0 and -0 compare equal.
    if (this->*e != o.*e) return false;
  }
  return true;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.*kEntries[col + row * 4] = this->*kEntries[row + col * 4];
  return r;
}


namespace {

// The 2x2 minors of the first two rows (s) and of the last two rows (c), by
// pairs of columns; determinant and inverse expand by them.
struct Minors {
  // Double copies of the entries in storage order, kept so that inverse can combine them with the
  // minors without going back to float.
  double a[16];  // a[row + 4 * col]
  double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  double e(int r, int c) const { return a[r + 4 * c]; }
  // Laplace expansion along the first two rows: each s minor is multiplied by the c minor of the
  // two other columns, so s0 (columns 0, 1) pairs with c5 (columns 2, 3). Scale(2, 3, 4) has s0 =
  // 6, c5 = 4 and every other product 0, giving 24.
  double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

// The entries are widened first, so each product of two of them is exact in double and rounding
// starts only at the subtraction.
Minors MinorsOf(const Matrix4x4& m) {
  Minors n;
  for (int i = 0; i < 16; ++i) n.a[i] = m.*kEntries[i];
  auto e = [&](int r, int c) { return n.a[r + 4 * c]; };
  n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
  n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
  n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
  n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
  n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
  n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
  n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
  n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
  n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
  n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
  n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  return n;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(MinorsOf(*this).det()); }

Matrix4x4 Matrix4x4::inverse() const {
  const Minors n = MinorsOf(*this);
  auto e = [&](int r, int c) { return n.e(r, c); };
  const double s0 = n.s0, s1 = n.s1, s2 = n.s2, s3 = n.s3, s4 = n.s4, s5 = n.s5;
  const double c0 = n.c0, c1 = n.c1, c2 = n.c2, c3 = n.c3, c4 = n.c4, c5 = n.c5;
  const double det = n.det();
  // Only an exactly zero or a non-finite determinant counts as singular. A nearly singular matrix
  // passes and gets very large entries. This test must come before the division below.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  double inv = 1.0 / det;
  double b[4][4];  // b[row][col]
  // Each entry is a signed cofactor divided by the determinant, already transposed. Result columns
  // 0 and 1 use the minors of the lower rows (c), columns 2 and 3 those of the upper rows (s). For
  // Scale(2, 3, 4), b[0][0] = 3 * 4 / 24 = 0.5.
  b[0][0] = (e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3) * inv;
  b[0][1] = (-e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3) * inv;
  b[0][2] = (e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3) * inv;
  b[0][3] = (-e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3) * inv;
  b[1][0] = (-e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1) * inv;
  b[1][1] = (e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1) * inv;
  b[1][2] = (-e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1) * inv;
  b[1][3] = (e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1) * inv;
  b[2][0] = (e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0) * inv;
  b[2][1] = (-e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0) * inv;
  b[2][2] = (e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0) * inv;
  b[2][3] = (-e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0) * inv;
  b[3][0] = (-e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0) * inv;
  b[3][1] = (e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0) * inv;
  b[3][2] = (-e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0) * inv;
  b[3][3] = (e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0) * inv;
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.*kEntries[row + col * 4] = static_cast<float>(b[row][col]);
  return r;
}

// Exact comparison, so a matrix that is off by one rounding step, such as a product with its
// inverse, may give false.
bool Matrix4x4::isIdentity() const { return Equals(identity); }

Quaternion Matrix4x4::rotation() const {
  // In a TRS matrix these columns are the turned up and forward axes times their scale.
  // LookRotation normalises them, which removes a positive scale; column 0 is not read, so a
  // negative x scale leaves no trace in the result.
  Vector3 up(m01, m11, m21), forward(m02, m12, m22);
  return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
  return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  // For an affine matrix w is 1 and the result equals MultiplyPoint3x4. For a Perspective matrix w
  // is -p.z, so a point with z = 0 has no finite image.
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  return r / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 m = identity;
  m.m03 = v.x;
  m.m13 = v.y;
  m.m23 = v.z;
  return m;
}

// Expects a unit quaternion and does not normalise it; another length would distort the matrix. A
// 90 degree turn about y has y = w = 0.7071, so yy = wy = 1 and column 2 becomes (1, 0, 0):
// forward turns to the right.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz); m.m01 = xy - wz;          m.m02 = xz + wy;
  m.m10 = xy + wz;          m.m11 = 1.0f - (xx + zz); m.m12 = yz - wx;
  m.m20 = xz - wy;          m.m21 = yz + wx;          m.m22 = 1.0f - (xx + yy);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, const Quaternion& q, Vector3 s) {
  Matrix4x4 m = Rotate(q);
  // Scaling the columns of the rotation in place equals Rotate(q) * Scale(s) without a full
  // product. The last column is left out, so the position is not scaled.
  m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
  m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
  m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
  m.m03 = pos.x;
  m.m13 = pos.y;
  m.m23 = pos.z;
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Dividing by 360 instead of 180 yields half the angle in radians: 90 degrees becomes pi / 4 and
  // cot is 1. The angle is the vertical one, since aspect changes m00 only.
  double cot = 1.0 / std::tan(fovDegrees * (3.14159265358979323846 / 360.0));
  // Negative when zFar is beyond zNear. With 1 and 101 it is -100, so m22 = -1.02 and m23 = -2.02;
  // z = -1 then gives (1.02 - 2.02) / 1 = -1 and z = -101 gives (103.02 - 2.02) / 101 = 1.
  double depth = double{zNear} - zFar;
  Matrix4x4 m;
  m.m00 = static_cast<float>(cot / aspect);
  m.m11 = static_cast<float>(cot);
  m.m22 = static_cast<float>((double{zFar} + zNear) / depth);
  m.m23 = static_cast<float>(2.0 * zFar * zNear / depth);
  // Makes w equal to -z, the depth in front of the camera, so the division by w shrinks distant
  // points. m33 has to stay 0 for this.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = identity;
  // The scale turns each extent into length 2 and the last column moves its middle to 0. The two
  // bounds of an axis must differ, or this divides by zero.
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

// The four side bounds are measured on the near plane. m02 and m12 shift an off-centre volume and
// are 0 for a symmetric one: left 0, right 2, near 1 gives m00 = m02 = 1, so x = 2 at z = -1 maps
// to (2 - 1) / 1 = 1.
Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f * zNear / (right - left);
  m.m02 = (right + left) / (right - left);
  m.m11 = 2.0f * zNear / (top - bottom);
  m.m12 = (top + bottom) / (top - bottom);
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  // This maps object space to world space; a camera's view matrix needs the reverse direction.
  // When from equals to, LookRotation returns identity and only the translation remains.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

}  // namespace engine
