// OrvexEngine/Api/Matrix4x4.h
#pragma once
// OrvexEngine.Matrix4x4 for compiled game code, laid out as the engine's value (column by column)
// so it crosses calls as it is; inversion, transposition, TRS and the projections cross to the
// engine, as the script calls do.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Vector4.h"
#include "OrvexEngine/Interop/Matrix4x4Members.h"

namespace OrvexEngine {

class Matrix4x4 : public Orvex::Matrix4x4Layout {
public:
    static constexpr const char* kClassName = "Matrix4x4";
    using M = Orvex::Matrix4x4Members;

    Matrix4x4() = default;
    Matrix4x4(const Orvex::Matrix4x4Layout& layout) : Orvex::Matrix4x4Layout(layout) {}

    static Matrix4x4 zero() { return M::Zero(); }
    static Matrix4x4 identity() { return M::Identity(); }
    static Matrix4x4 Scale(Vector3 scale) { return M::Scale(scale); }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        return M::TRS(position, rotation, scale);
    }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        return M::Ortho(left, right, bottom, top, zNear, zFar);
    }
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar) {
        return M::Perspective(fov, aspect, zNear, zFar);
    }
    static Matrix4x4 Inverse(Matrix4x4 value) { return M::Inverse(value); }
    static Matrix4x4 Transpose(Matrix4x4 value) { return M::Transpose(value); }
    // False, dest left as it was, when the matrix has no inverse.
    static bool Invert(Matrix4x4 value, Matrix4x4& dest) { return M::Invert(value, dest); }

    // Out of range raises System.IndexOutOfRangeException; a bad row or column part-way through.
    float Item(int32_t row, int32_t column) const { return Members().GetElement(row, column); }
    void Item(int32_t row, int32_t column, float value) { Members().SetElement(row, column, value); }
    float Item(int32_t index) const { return Members().GetItem(index); }
    void Item(int32_t index, float value) { Members().SetItem(index, value); }
    Vector4 GetColumn(int32_t index) const { return Members().GetColumn(index); }
    Vector4 GetRow(int32_t index) const { return Members().GetRow(index); }
    void SetColumn(int32_t index, Vector4 column) { Members().SetColumn(index, column); }
    void SetRow(int32_t index, Vector4 row) { Members().SetRow(index, row); }
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Members().SetTRS(position, rotation, scale);
    }

    // Divided by the projected w.
    Vector3 MultiplyPoint(Vector3 point) const { return Members().MultiplyPoint(point); }
    Vector3 MultiplyPoint3x4(Vector3 point) const { return Members().MultiplyPoint3x4(point); }
    Vector3 MultiplyVector(Vector3 vector) const { return Members().MultiplyVector(vector); }
    Matrix4x4 inverse() const { return Members().GetInverse(); }
    Matrix4x4 transpose() const { return Members().GetTranspose(); }
    bool isIdentity() const { return Members().GetIsIdentity(); }

    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }
    Orvex::ManagedString* ToString(Orvex::ManagedString* format) const {
        return Members().ToStringWithFormat(format);
    }

    friend Matrix4x4 operator*(Matrix4x4 lhs, Matrix4x4 rhs) { return M::Product(lhs, rhs); }
    friend Vector4 operator*(Matrix4x4 lhs, Vector4 vector) { return M::Transform(lhs, vector); }
    // Each column within the vectors' epsilon of the other's.
    friend bool operator==(Matrix4x4 lhs, Matrix4x4 rhs) { return M::Equality(lhs, rhs); }
    friend bool operator!=(Matrix4x4 lhs, Matrix4x4 rhs) { return M::Inequality(lhs, rhs); }

private:
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::Matrix4x4Layout&>(static_cast<const Orvex::Matrix4x4Layout&>(*this)));
    }
};
static_assert(sizeof(Matrix4x4) == sizeof(Orvex::Matrix4x4Layout));

} // namespace OrvexEngine

// A Matrix4x4 boxes, and is declared in game classes, as the engine's value type.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::Matrix4x4> : Orvex::ManagedValueClass<Orvex::Matrix4x4Layout> {};

// The elements are the layout's own fields; the operators are found by argument, so they are declared.
ORVEX_API_MEMBERS(
    Matrix4x4, Getter<"get_zero">(&Matrix4x4::zero), Getter<"get_identity">(&Matrix4x4::identity),
    Method<"Scale">(&Matrix4x4::Scale), Method<"TRS">(&Matrix4x4::TRS), Method<"Ortho">(&Matrix4x4::Ortho),
    Method<"Perspective">(&Matrix4x4::Perspective), Method<"Inverse">(&Matrix4x4::Inverse),
    Method<"Transpose">(&Matrix4x4::Transpose), Method<"Invert">(&Matrix4x4::Invert),
    Method<"get_Item">(Pick<float(int32_t, int32_t) const>(&Matrix4x4::Item)),
    DeclaredInstance<"set_Item", void(int32_t, int32_t, float) const, Matrix4x4>(),
    Method<"get_Item">(Pick<float(int32_t) const>(&Matrix4x4::Item)),
    DeclaredInstance<"set_Item", void(int32_t, float) const, Matrix4x4>(),
    Method<"GetColumn">(&Matrix4x4::GetColumn), Method<"GetRow">(&Matrix4x4::GetRow),
    DeclaredInstance<"SetColumn", void(int32_t, Vector4) const, Matrix4x4>(),
    DeclaredInstance<"SetRow", void(int32_t, Vector4) const, Matrix4x4>(),
    DeclaredInstance<"SetTRS", void(Vector3, Quaternion, Vector3) const, Matrix4x4>(),
    Method<"MultiplyPoint">(&Matrix4x4::MultiplyPoint),
    Method<"MultiplyPoint3x4">(&Matrix4x4::MultiplyPoint3x4),
    Method<"MultiplyVector">(&Matrix4x4::MultiplyVector), Getter<"get_inverse">(&Matrix4x4::inverse),
    Getter<"get_transpose">(&Matrix4x4::transpose), Getter<"get_isIdentity">(&Matrix4x4::isIdentity),
    Method<"Equals">(&Matrix4x4::Equals), Method<"GetHashCode">(&Matrix4x4::GetHashCode),
    Method<"ToString">(Pick<Orvex::ManagedString*() const>(&Matrix4x4::ToString)),
    Method<"ToString">(Pick<Orvex::ManagedString*(Orvex::ManagedString*) const>(&Matrix4x4::ToString)),
    Declared<"op_Multiply", Matrix4x4(Matrix4x4, Matrix4x4)>(),
    Declared<"op_Multiply", Vector4(Matrix4x4, Vector4)>(),
    Declared<"op_Equality", bool(Matrix4x4, Matrix4x4)>(),
    Declared<"op_Inequality", bool(Matrix4x4, Matrix4x4)>())
