/*
 * Checks Matrix4x4 against independent expectations: quaternion arithmetic for TRS, hand-computed
 * entries for storage, and known corner points for the projections. The fixture supplies one TRS
 * matrix with its parts, which the first two tests use. Computed results are mostly compared
 * within a tolerance, stored entries exactly.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
  // Walks the storage order, so a reported entry 7 means row 3, column 1.
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a[i] - b[i]) > tol)
      return ::testing::AssertionFailure() << "entry " << i << ": " << a[i] << " vs " << b[i];
  }
  return ::testing::AssertionSuccess();
}

// The three angles and the three scale factors all differ, so swapping axes or the order of the
// steps changes the results. The factors multiply to 3, the determinant that the inverse test
// expects.
class Matrix4x4Test : public ::testing::Test {
 protected:
  Vector3 pos{1, -2, 3};
  Quaternion rot = Quaternion::Euler(30, -60, 15);
  Vector3 scale{2, 0.5f, 3};
  Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
};

TEST_F(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.25f, 7}};
  for (Vector3 p : points) {
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
  }
  EXPECT_TRUE(NearMatrix(trs, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
  // Rotation and scale can be recovered here because every scale factor is positive.
  EXPECT_TRUE(SameRotation(trs.rotation(), rot));
  EXPECT_TRUE(Near(trs.lossyScale(), scale));
}

TEST_F(Matrix4x4Test, InverseOfTrsUndoesIt) {
  Matrix4x4 inv = trs.inverse();
  EXPECT_TRUE(NearMatrix(inv * trs, Matrix4x4::identity));
  EXPECT_TRUE(NearMatrix(trs * inv, Matrix4x4::identity));
  Vector3 p(5, 6, -7);
  EXPECT_TRUE(Near(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
  // A rotation has determinant 1 and a translation does not change it, so only the scale counts: 2
  // * 0.5 * 3 = 3.
  EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4);
  EXPECT_NEAR(inv.determinant(), 1.0f / 3.0f, 1e-5);
  // A singular matrix has no inverse: zero.
  EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse().Equals(Matrix4x4::zero));
}

TEST_F(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
  EXPECT_EQ(m.m03, 7);
  EXPECT_EQ(m(1, 3), 8);
  // Slot 14 is 2 + 4 * 3, which is row 2, column 3.
  EXPECT_EQ(m[14], 9);
  EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(7, 8, 9, 1)));
  EXPECT_TRUE(m.GetRow(0).Equals(Vector4(1, 0, 0, 7)));
  m.SetRow(3, Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.m31, 2);
  EXPECT_EQ(m.transpose().m13, 2);
  m(2, 0) = 5;
  EXPECT_EQ(m.m20, 5);
  // Row 4 would map to the valid slot 4, so this passes only if the row is checked on its own.
  EXPECT_THROW(m(4, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(m[16], ArgumentOutOfRangeException);
  EXPECT_THROW(m.GetColumn(-1), ArgumentOutOfRangeException);
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_FALSE(m.isIdentity());
}

TEST_F(Matrix4x4Test, ProductActsRightToLeft) {
  Matrix4x4 a = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)), b = Matrix4x4::Translate(Vector3(1, 0, 0));
  // Translate first, then turn: (1, 0, 0) ends up behind.
  EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(Vector3::zero), Vector3::back));
  Vector4 v = (a * b) * Vector4(0, 0, 0, 1);
  EXPECT_TRUE(Near(Vector3(v), Vector3::back));
  // Both factors have the bottom row (0, 0, 0, 1), so w comes through exactly.
  EXPECT_EQ(v.w, 1);
}

TEST_F(Matrix4x4Test, PerspectiveMapsNearAndFarToClipDepth) {
  // Here m11 is 1 and m00 is 0.5. The point (2, 5, -5) used below therefore has w = 5, x = 2 * 0.5
  // / 5 = 0.2 and y = 5 / 5 = 1.
  Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 101);
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1)));
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -101)), Vector3(0, 0, 1)));
  // 90 degrees vertically: y == -z lies on the top edge; aspect 2 widens x.
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(2, 5, -5)), Vector3(0.2f, 1, p.MultiplyPoint(Vector3(0, 0, -5)).z)));
  EXPECT_EQ(p.m32, -1);

  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10.5f);
  // Opposite corners of the box: right, bottom, near here and left, top, far next. Near lies at z
  // = -0.5 because the camera looks down -z.
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, -3, -0.5f)), Vector3(1, -1, -1)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, 3, -10.5f)), Vector3(-1, 1, 1)));

  Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 101);
  // Bounds of -1..1 at distance 1 span 90 degrees on both axes, an aspect of 1. Scaling x by 2
  // cancels the aspect of 2 in p.
  EXPECT_TRUE(NearMatrix(f, p * Matrix4x4::Scale(Vector3(2, 1, 1)), 1e-4f));
}

TEST_F(Matrix4x4Test, LookAtPlacesAndTurns) {
  Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up);
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), Vector3(1, 0, 1)));
  m = Matrix4x4::LookAt(Vector3::zero, Vector3(3, 0, 0), Vector3::up);
  // MultiplyVector leaves out the translation, so this checks the turn alone.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::right));
}

}  // namespace
}  // namespace engine
