// OrvexEngine/Matrix4x4Class.cpp
#include "OrvexEngine/Matrix4x4Class.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/QuaternionCalls.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace MatrixDefinition {

using namespace EngineAssemblyDefinition;
using namespace ValueComponents;

float Element(const Matrix4x4Layout& m, int row, int column) {
    return m.m[row + 4 * column];
}

Vector4Layout Column(const Matrix4x4Layout& m, int c) {
    return {m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2], m.m[4 * c + 3]};
}

Matrix4x4Layout Zero() {
    return {};
}
Matrix4x4Layout Identity() {
    Matrix4x4Layout m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}
Matrix4x4Layout Scale(Vector3Layout v) {
    Matrix4x4Layout m{};
    m.m[0] = v.x;
    m.m[5] = v.y;
    m.m[10] = v.z;
    m.m[15] = 1.0f;
    return m;
}

Matrix4x4Layout Product(Matrix4x4Layout lhs, Matrix4x4Layout rhs) {
    Matrix4x4Layout result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r + 4 * c] =
                Element(lhs, r, 0) * Element(rhs, 0, c) + Element(lhs, r, 1) * Element(rhs, 1, c) +
                Element(lhs, r, 2) * Element(rhs, 2, c) + Element(lhs, r, 3) * Element(rhs, 3, c);
    return result;
}

Vector4Layout Transform(Matrix4x4Layout lhs, Vector4Layout v) {
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = Element(lhs, r, 0) * v.x + Element(lhs, r, 1) * v.y + Element(lhs, r, 2) * v.z +
                 Element(lhs, r, 3) * v.w;
    return {out[0], out[1], out[2], out[3]};
}

bool Equality(Matrix4x4Layout lhs, Matrix4x4Layout rhs) {
    for (int c = 0; c < 4; ++c)
        if (!Near(Column(lhs, c), Column(rhs, c)))
            return false;
    return true;
}
bool Inequality(Matrix4x4Layout lhs, Matrix4x4Layout rhs) {
    return !Equality(lhs, rhs);
}

Matrix4x4Layout Inverse(Matrix4x4Layout m) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvexEngine.Matrix4x4&)");
    return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Inverse>()(&m);
}
Matrix4x4Layout Transpose(Matrix4x4Layout m) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvexEngine.Matrix4x4&)");
    return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Transpose>()(&m);
}
bool Invert(Matrix4x4Layout inMatrix, Matrix4x4Layout& dest) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvexEngine.Matrix4x4&,OrvexEngine.Matrix4x4&)");
    return binding.Get<Matrix4x4Calls::INTERNAL_CALL_Invert>()(&inMatrix, &dest);
}
Matrix4x4Layout TRS(Vector3Layout pos, QuaternionLayout q, Vector3Layout s) {
    static ManagedInternalCallBinding binding("OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvexEngine.Vector3&,"
                                              "OrvexEngine.Quaternion&,OrvexEngine.Vector3&)");
    return binding.Get<Matrix4x4Calls::INTERNAL_CALL_TRS>()(&pos, &q, &s);
}
Matrix4x4Layout Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    static ManagedInternalCallBinding binding("OrvexEngine.Matrix4x4::Ortho(System.Single,System.Single,"
                                              "System.Single,System.Single,System.Single,System.Single)");
    return binding.Get<Matrix4x4Calls::Ortho>()(left, right, bottom, top, zNear, zFar);
}
Matrix4x4Layout Perspective(float fov, float aspect, float zNear, float zFar) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)");
    return binding.Get<Matrix4x4Calls::Perspective>()(fov, aspect, zNear, zFar);
}

// The instance members run on the value's address.
struct MatrixMembers : Matrix4x4Layout {
    float GetItem(int32_t index) {
        CheckIndex(index, 16, "Invalid matrix index!");
        return m[index];
    }
    void SetItem(int32_t index, float value) {
        CheckIndex(index, 16, "Invalid matrix index!");
        m[index] = value;
    }
    float GetElement(int32_t row, int32_t column) { return GetItem(row + column * 4); }
    void SetElement(int32_t row, int32_t column, float value) { SetItem(row + column * 4, value); }
    // Checked element by element through the flat indexer, so a bad index throws part-way.
    Vector4Layout GetColumn(int32_t i) {
        return {GetItem(4 * i), GetItem(4 * i + 1), GetItem(4 * i + 2), GetItem(4 * i + 3)};
    }
    Vector4Layout GetRow(int32_t i) { return {GetItem(i), GetItem(i + 4), GetItem(i + 8), GetItem(i + 12)}; }
    void SetColumn(int32_t i, Vector4Layout v) { WriteFour(4 * i, 1, v); }
    void SetRow(int32_t i, Vector4Layout v) { WriteFour(i, 4, v); }
    void WriteFour(int32_t first, int32_t step, Vector4Layout v) {
        SetItem(first, v.x);
        SetItem(first + step, v.y);
        SetItem(first + 2 * step, v.z);
        SetItem(first + 3 * step, v.w);
    }
    Vector3Layout MultiplyPoint(Vector3Layout v) {
        float p[4];
        for (int r = 0; r < 4; ++r)
            p[r] = Element(*this, r, 0) * v.x + Element(*this, r, 1) * v.y + Element(*this, r, 2) * v.z +
                   Element(*this, r, 3);
        const float inverseW = 1.0f / p[3];
        return {p[0] * inverseW, p[1] * inverseW, p[2] * inverseW};
    }
    Vector3Layout MultiplyPoint3x4(Vector3Layout v) {
        float p[3];
        for (int r = 0; r < 3; ++r)
            p[r] = Element(*this, r, 0) * v.x + Element(*this, r, 1) * v.y + Element(*this, r, 2) * v.z +
                   Element(*this, r, 3);
        return {p[0], p[1], p[2]};
    }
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
        static_cast<Matrix4x4Layout&>(*this) = TRS(pos, q, s);
    }
    bool Equals(ManagedObject* other) {
        if (other == nullptr || other->m_Class != ManagedValueClass<Matrix4x4Layout>::s_Class)
            return false;
        const auto& that = *static_cast<const Matrix4x4Layout*>(ManagedObjectGetData(other));
        for (int c = 0; c < 4; ++c)
            if (!Same(Column(*this, c), Column(that, c)))
                return false;
        return true;
    }
    int32_t GetHashCode() {
        return CombineHash(
            {Hash(Column(*this, 0)), Hash(Column(*this, 1)), Hash(Column(*this, 2)), Hash(Column(*this, 3))});
    }
    // Argument k is the element of row k / 4, column k % 4.
    ManagedString* ToString() {
        return FormatSingles("{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
                             "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
                             {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8), Row(9),
                              Row(10), Row(11), Row(12), Row(13), Row(14), Row(15)});
    }
    ManagedString* ToStringWithFormat(ManagedString* format) {
        return FormatSinglesEach("{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n"
                                 "{12}\t{13}\t{14}\t{15}\n",
                                 {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8),
                                  Row(9), Row(10), Row(11), Row(12), Row(13), Row(14), Row(15)},
                                 format);
    }
    // Element k of the sixteen read row by row.
    float Row(int k) const { return m[k / 4 + 4 * (k % 4)]; }
};

void DefineElementAccess(ManagedClass& matrix, const ManagedType* vector4) {
    using M = MatrixMembers;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&M::GetElement>(matrix, "get_Item", kProperty, single, {integer, integer});
    DefineManagedMethod<&M::SetElement>(matrix, "set_Item", kProperty, none, {integer, integer, single});
    DefineManagedMethod<&M::GetItem>(matrix, "get_Item", kProperty, single, {integer});
    DefineManagedMethod<&M::SetItem>(matrix, "set_Item", kProperty, none, {integer, single});
    DefineManagedMethod<&M::GetColumn>(matrix, "GetColumn", kPublicMethod, vector4, {integer});
    DefineManagedMethod<&M::GetRow>(matrix, "GetRow", kPublicMethod, vector4, {integer});
    DefineManagedMethod<&M::SetColumn>(matrix, "SetColumn", kPublicMethod, none, {integer, vector4});
    DefineManagedMethod<&M::SetRow>(matrix, "SetRow", kPublicMethod, none, {integer, vector4});
}

void DefineProducts(ManagedClass& matrix, const ManagedType* vector3, const ManagedType* vector4) {
    using M = MatrixMembers;
    const ManagedType* self = matrix.GetType();
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&M::MultiplyPoint>(matrix, "MultiplyPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&M::MultiplyPoint3x4>(matrix, "MultiplyPoint3x4", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&M::MultiplyVector>(matrix, "MultiplyVector", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&Product>(matrix, "op_Multiply", kOperator, self, {self, self});
    DefineManagedMethod<&Transform>(matrix, "op_Multiply", kOperator, vector4, {self, vector4});
    DefineManagedMethod<&Equality>(matrix, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&Inequality>(matrix, "op_Inequality", kOperator, boolean, {self, self});
    DefineManagedMethod<&M::Equals>(matrix, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&M::GetHashCode>(matrix, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&M::ToString>(matrix, "ToString", kOverride, GetCoreType(kCoreString), {});
    DefineManagedMethod<&M::ToStringWithFormat>(matrix, "ToString", kPublicMethod, GetCoreType(kCoreString),
                                                {GetCoreType(kCoreString)});
}

void DefineEngineMembers(ManagedClass& matrix, const ManagedType* vector3, const ManagedType* quaternion) {
    using M = MatrixMembers;
    const ManagedType* self = matrix.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Zero>(matrix, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&Identity>(matrix, "get_identity", kStaticProperty, self, {});
    DefineManagedMethod<&Scale>(matrix, "Scale", kStaticMethod, self, {vector3});
    DefineManagedMethod<&Inverse>(matrix, "Inverse", kStaticMethod, self, {self});
    DefineManagedMethod<&M::GetInverse>(matrix, "get_inverse", kProperty, self, {});
    DefineManagedMethod<&Transpose>(matrix, "Transpose", kStaticMethod, self, {self});
    DefineManagedMethod<&M::GetTranspose>(matrix, "get_transpose", kProperty, self, {});
    // dest is the caller's own matrix.
    DefineManagedMethod<&Invert>(matrix, "Invert", kStaticMethod, GetCoreType(kCoreBoolean), {self, self});
    DefineManagedMethod<&M::GetIsIdentity>(matrix, "get_isIdentity", kProperty, GetCoreType(kCoreBoolean),
                                           {});
    DefineManagedMethod<&TRS>(matrix, "TRS", kStaticMethod, self, {vector3, quaternion, vector3});
    DefineManagedMethod<&M::SetTRS>(matrix, "SetTRS", kPublicMethod, GetCoreType(kCoreVoid),
                                    {vector3, quaternion, vector3});
    DefineManagedMethod<&Ortho>(matrix, "Ortho", kStaticMethod, self,
                                {single, single, single, single, single, single});
    DefineManagedMethod<&Perspective>(matrix, "Perspective", kStaticMethod, self,
                                      {single, single, single, single});
}

void DefineFields(ManagedClass& matrix) {
    // Named m<row><column>, in column order.
    static constexpr const char* kNames[] = {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31",
                                             "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"};
    for (int index = 0; index < 16; ++index) {
        matrix.AddFieldAtOffset(kNames[index], GetCoreType(kCoreSingle), kManagedFieldPublic,
                                kManagedObjectHeaderSize + static_cast<size_t>(index) * sizeof(float));
    }
}

void DefineAll(ManagedImage& image) {
    ManagedClass& matrix = *image.FindClass(kNamespace, "Matrix4x4");
    DefineFields(matrix);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* vector4 = image.FindClass(kNamespace, "Vector4")->GetType();
    DefineElementAccess(matrix, vector4);
    DefineProducts(matrix, vector3, vector4);
    DefineEngineMembers(matrix, vector3, image.FindClass(kNamespace, "Quaternion")->GetType());
}

} // namespace MatrixDefinition
} // namespace

void DefineMatrix4x4Members(ManagedImage& image) {
    MatrixDefinition::DefineAll(image);
}

} // namespace Orvex
