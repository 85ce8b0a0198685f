// OrvexEngine/Interop/Matrix4x4Members.h
#pragma once
// The bodies of OrvexEngine.Matrix4x4's methods: what the engine assembly registers for each, and
// what compiled game code calls directly. The instance members run on the value's address.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/Interop/QuaternionCalls.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// The sixteen floats are stored column by column: row r, column c is at r + 4 * c, so row 1,
// column 2 is element 9. The struct adds no fields, which lets the instance methods run on a plain
// Matrix4x4Layout.
struct Matrix4x4Members : Matrix4x4Layout {
    // Does no range check, unlike GetItem; the callers in this struct pass loop counters or
    // constants within 0 to 3.
    static float Element(const Matrix4x4Layout& m, int row, int column) { return m.m[row + 4 * column]; }

    static Vector4Layout Column(const Matrix4x4Layout& m, int c) {
        return {m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2], m.m[4 * c + 3]};
    }

    static Matrix4x4Layout Zero() { return {}; }
    static Matrix4x4Layout Identity() {
        Matrix4x4Layout m{};
        // The diagonal lies at multiples of 5, because one step down and one step right is 1 + 4.
        m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
        return m;
    }
    static Matrix4x4Layout Scale(Vector3Layout v) {
        Matrix4x4Layout m{};
        m.m[0] = v.x;
        m.m[5] = v.y;
        m.m[10] = v.z;
        m.m[15] = 1.0f;
        return m;
    }

    // Each result element is a row of lhs times a column of rhs, so applied to a vector the
    // product has the effect of rhs first and lhs second. Swapping the arguments generally gives
    // another matrix.
    static Matrix4x4Layout Product(Matrix4x4Layout lhs, Matrix4x4Layout rhs) {
        // Left uninitialised because the two loops write all sixteen elements.
        Matrix4x4Layout result;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                result.m[r + 4 * c] =
                    Element(lhs, r, 0) * Element(rhs, 0, c) + Element(lhs, r, 1) * Element(rhs, 1, c) +
                    Element(lhs, r, 2) * Element(rhs, 2, c) + Element(lhs, r, 3) * Element(rhs, 3, c);
        return result;
    }

    // Uses all four components of v, so the translation in column 3 counts in proportion to v.w:
    // fully at 1 and not at all at 0.
    static Vector4Layout Transform(Matrix4x4Layout lhs, Vector4Layout v) {
        float out[4];
        for (int r = 0; r < 4; ++r)
            out[r] = Element(lhs, r, 0) * v.x + Element(lhs, r, 1) * v.y + Element(lhs, r, 2) * v.z +
                     Element(lhs, r, 3) * v.w;
        return {out[0], out[1], out[2], out[3]};
    }

    // Compares column by column with Near and stops at the first column that fails. Equals below
    // uses Same instead, so the operator and the method can give different answers for the same
    // pair.
    static bool Equality(Matrix4x4Layout lhs, Matrix4x4Layout rhs) {
        for (int c = 0; c < 4; ++c)
            if (!ValueComponents::Near(Column(lhs, c), Column(rhs, c)))
                return false;
        return true;
    }
    static bool Inequality(Matrix4x4Layout lhs, Matrix4x4Layout rhs) { return !Equality(lhs, rhs); }

    // The parameter is a copy, so the address handed over never refers to the caller's matrix.
    static Matrix4x4Layout Inverse(Matrix4x4Layout m) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvexEngine.Matrix4x4&)");
        return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Inverse>()(&m);
    }
    static Matrix4x4Layout Transpose(Matrix4x4Layout m) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvexEngine.Matrix4x4&)");
        return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Transpose>()(&m);
    }
    // Reports success as a bool and passes the caller's dest straight through. The input is a
    // copy, so dest may be the same matrix as the argument.
    static bool Invert(Matrix4x4Layout inMatrix, Matrix4x4Layout& dest) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvexEngine.Matrix4x4&,OrvexEngine.Matrix4x4&)");
        return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Invert>()(&inMatrix, &dest);
    }
    // The three parts go by address, in the order position, rotation, scale, which must match the
    // text.
    static Matrix4x4Layout TRS(Vector3Layout pos, QuaternionLayout q, Vector3Layout s) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvexEngine.Vector3&,"
            "OrvexEngine.Quaternion&,OrvexEngine.Vector3&)");
        return binding.Get<Matrix4x4Calls::INTERNAL_CALL_TRS>()(&pos, &q, &s);
    }
    static Matrix4x4Layout Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        static ManagedInternalCallBinding binding("OrvexEngine.Matrix4x4::Ortho(System.Single,System.Single,"
                                                  "System.Single,System.Single,System.Single,System.Single)");
        return binding.Get<Matrix4x4Calls::Ortho>()(left, right, bottom, top, zNear, zFar);
    }
    static Matrix4x4Layout Perspective(float fov, float aspect, float zNear, float zFar) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)");
        return binding.Get<Matrix4x4Calls::Perspective>()(fov, aspect, zNear, zFar);
    }

    // Valid indices are 0 to 15. The check comes first so that a bad index throws before the array
    // is touched.
    float GetItem(int32_t index) {
        ValueComponents::CheckIndex(index, 16, "Invalid matrix index!");
        return m[index];
    }
    void SetItem(int32_t index, float value) {
        ValueComponents::CheckIndex(index, 16, "Invalid matrix index!");
        m[index] = value;
    }
    // Just the combined index is checked, not row and column apart: row 4, column 0 gives 4, which
    // is the element at row 0, column 1.
    float GetElement(int32_t row, int32_t column) { return GetItem(row + column * 4); }
    void SetElement(int32_t row, int32_t column, float value) { SetItem(row + column * 4, value); }
    // Checked element by element through the flat indexer, so a bad index throws part-way.
    Vector4Layout GetColumn(int32_t i) {
        return {GetItem(4 * i), GetItem(4 * i + 1), GetItem(4 * i + 2), GetItem(4 * i + 3)};
    }
    // Steps by 4 because neighbours in a row are one column apart; row 2 reads elements 2, 6, 10
    // and 14.
    Vector4Layout GetRow(int32_t i) { return {GetItem(i), GetItem(i + 4), GetItem(i + 8), GetItem(i + 12)}; }
    void SetColumn(int32_t i, Vector4Layout v) { WriteFour(4 * i, 1, v); }
    void SetRow(int32_t i, Vector4Layout v) { WriteFour(i, 4, v); }
    // Serves both setters: SetColumn(2) starts at 8 with step 1 and writes 8 to 11, while
    // SetRow(2) starts at 2 with step 4. Elements written before an index fails its check keep
    // their new values.
    void WriteFour(int32_t first, int32_t step, Vector4Layout v) {
        SetItem(first, v.x);
        SetItem(first + step, v.y);
        SetItem(first + 2 * step, v.z);
        SetItem(first + 3 * step, v.w);
    }
    // Treats v as a point with w = 1, which is why column 3 is added without a factor, then
    // divides by the resulting w. This is the form that projection matrices need.
    Vector3Layout MultiplyPoint(Vector3Layout v) {
        float p[4];
        for (int r = 0; r < 4; ++r)
            p[r] = Element(*this, r, 0) * v.x + Element(*this, r, 1) * v.y + Element(*this, r, 2) * v.z +
                   Element(*this, r, 3);
        // Where p[3] is 0 the quotient is infinite, and the components come out infinite or NaN
        // with no exception raised.
        const float inverseW = 1.0f / p[3];
        return {p[0] * inverseW, p[1] * inverseW, p[2] * inverseW};
    }
    // Skips the bottom row and the division, so it agrees with MultiplyPoint when that row is 0,
    // 0, 0, 1, as in a matrix of translation, rotation and scale.
    Vector3Layout MultiplyPoint3x4(Vector3Layout v) {
        float p[3];
        for (int r = 0; r < 3; ++r)
            p[r] = Element(*this, r, 0) * v.x + Element(*this, r, 1) * v.y + Element(*this, r, 2) * v.z +
                   Element(*this, r, 3);
        return {p[0], p[1], p[2]};
    }
    // Leaves out column 3, so translation has no effect on the result; rotation and scale still
    // do.
    Vector3Layout MultiplyVector(Vector3Layout v) {
        float p[3];
        for (int r = 0; r < 3; ++r)
            p[r] = Element(*this, r, 0) * v.x + Element(*this, r, 1) * v.y + Element(*this, r, 2) * v.z;
        return {p[0], p[1], p[2]};
    }
    Matrix4x4Layout GetInverse() { return Inverse(*this); }
    Matrix4x4Layout GetTranspose() { return Transpose(*this); }
    bool GetIsIdentity() {
        static ManagedInternalCallBinding binding("OrvexEngine.Matrix4x4::get_isIdentity()");
        return binding.Get<Matrix4x4Calls::get_isIdentity>()(this);
    }
    void SetTRS(Vector3Layout pos, QuaternionLayout q, Vector3Layout s) {
        // The cast selects the base layout's assignment, since TRS returns a Matrix4x4Layout and
        // not this struct.
        static_cast<Matrix4x4Layout&>(*this) = TRS(pos, q, s);
    }
    bool Equals(ManagedObject* other) {
        // Null is tested first because the class is read through the pointer. The class must be
        // exactly that of a boxed matrix, or the data read below would be taken for the wrong
        // type.
        if (other == nullptr || other->m_Class != ManagedValueClass<Matrix4x4Layout>::s_Class)
            return false;
        const auto& that = *static_cast<const Matrix4x4Layout*>(ManagedObjectGetData(other));
        for (int c = 0; c < 4; ++c)
            if (!ValueComponents::Same(Column(*this, c), Column(that, c)))
                return false;
        return true;
    }
    // Hashes the same four columns that Equals compares; keep the two in step, since equal
    // matrices must have equal hashes.
    int32_t GetHashCode() {
        return ValueComponents::CombineHash(
            {ValueComponents::Hash(Column(*this, 0)), ValueComponents::Hash(Column(*this, 1)),
             ValueComponents::Hash(Column(*this, 2)), ValueComponents::Hash(Column(*this, 3))});
    }
    // Argument k is the element of row k / 4, column k % 4.
    ManagedString* ToString() {
        // Arguments are listed row by row although storage runs by column, so the text reads as
        // the matrix is written. Each number has five decimals, and every row, the last included,
        // ends in a newline.
        return ValueComponents::FormatSingles(
            "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
            "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
            {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8), Row(9), Row(10), Row(11),
             Row(12), Row(13), Row(14), Row(15)});
    }
    // The placeholders carry no format of their own; the caller's format is handed over separately
    // for the elements.
    ManagedString* ToStringWithFormat(ManagedString* format) {
        return ValueComponents::FormatSinglesEach(
            "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n"
            "{12}\t{13}\t{14}\t{15}\n",
            {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8), Row(9), Row(10), Row(11),
             Row(12), Row(13), Row(14), Row(15)},
            format);
    }
    // Element k of the sixteen read row by row.
    float Row(int k) const { return m[k / 4 + 4 * (k % 4)]; }
};

} // namespace Orvex
