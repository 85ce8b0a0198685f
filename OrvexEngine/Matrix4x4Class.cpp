// OrvexEngine/Matrix4x4Class.cpp
#include "OrvexEngine/Matrix4x4Class.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/Matrix4x4Members.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace MatrixDefinition {

using namespace EngineAssemblyDefinition;

// Completes the Matrix4x4 value class with its sixteen float fields and its managed methods, each
// method bound to a function of Matrix4x4Members. DefineMatrix4x4Members enters through DefineAll,
// which finds the matrix, vector and quaternion classes in the image, adds the fields and passes
// the type pointers on to the three functions that register methods. Those classes must already be
// in the image, because the results of the lookups are used at once. Names and type lists form the
// signatures that scripts bind to, so they have to be kept in step with the bound functions.
void DefineElementAccess(ManagedClass& matrix, const ManagedType* vector4) {
    using M = Matrix4x4Members;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&M::GetElement>(matrix, "get_Item", kProperty, single, {integer, integer});
    // An indexer's setter takes the new value last, after the indices, by .NET convention. The
    // forms with one and two indices share the names get_Item and set_Item and are told apart by
    // their parameter lists.
    DefineManagedMethod<&M::SetElement>(matrix, "set_Item", kProperty, none, {integer, integer, single});
    DefineManagedMethod<&M::GetItem>(matrix, "get_Item", kProperty, single, {integer});
    DefineManagedMethod<&M::SetItem>(matrix, "set_Item", kProperty, none, {integer, single});
    DefineManagedMethod<&M::GetColumn>(matrix, "GetColumn", kPublicMethod, vector4, {integer});
    DefineManagedMethod<&M::GetRow>(matrix, "GetRow", kPublicMethod, vector4, {integer});
    DefineManagedMethod<&M::SetColumn>(matrix, "SetColumn", kPublicMethod, none, {integer, vector4});
    DefineManagedMethod<&M::SetRow>(matrix, "SetRow", kPublicMethod, none, {integer, vector4});
}

// Takes the vector types from DefineAll but gets the matrix's own type from the class itself, for
// the operators that take or return matrices.
void DefineProducts(ManagedClass& matrix, const ManagedType* vector3, const ManagedType* vector4) {
    using M = Matrix4x4Members;
    const ManagedType* self = matrix.GetType();
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&M::MultiplyPoint>(matrix, "MultiplyPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&M::MultiplyPoint3x4>(matrix, "MultiplyPoint3x4", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&M::MultiplyVector>(matrix, "MultiplyVector", kPublicMethod, vector3, {vector3});
    // op_Multiply is the name .NET compilers look up for the * operator. The second operand
    // selects the overload: a matrix gives a matrix, a Vector4 gives a Vector4.
    DefineManagedMethod<&M::Product>(matrix, "op_Multiply", kOperator, self, {self, self});
    DefineManagedMethod<&M::Transform>(matrix, "op_Multiply", kOperator, vector4, {self, vector4});
    DefineManagedMethod<&M::Equality>(matrix, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&M::Inequality>(matrix, "op_Inequality", kOperator, boolean, {self, self});
    // Takes any object, as the virtual method of System.Object does, unlike op_Equality, which
    // takes two matrices. A change to what Equals accepts has to be matched in GetHashCode, since
    // equal objects must hash alike.
    DefineManagedMethod<&M::Equals>(matrix, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&M::GetHashCode>(matrix, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&M::ToString>(matrix, "ToString", kOverride, GetCoreType(kCoreString), {});
    // Registered as an ordinary public method and not as an override, because System.Object has no
    // ToString that takes a format.
    DefineManagedMethod<&M::ToStringWithFormat>(matrix, "ToString", kPublicMethod, GetCoreType(kCoreString),
                                                {GetCoreType(kCoreString)});
}

void DefineEngineMembers(ManagedClass& matrix, const ManagedType* vector3, const ManagedType* quaternion) {
    using M = Matrix4x4Members;
    const ManagedType* self = matrix.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&M::Zero>(matrix, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&M::Identity>(matrix, "get_identity", kStaticProperty, self, {});
    DefineManagedMethod<&M::Scale>(matrix, "Scale", kStaticMethod, self, {vector3});
    DefineManagedMethod<&M::Inverse>(matrix, "Inverse", kStaticMethod, self, {self});
    // The property form works on the instance and so has an empty parameter list, whereas the
    // static Inverse receives the matrix as an argument. Transpose and get_transpose are paired
    // the same way.
    DefineManagedMethod<&M::GetInverse>(matrix, "get_inverse", kProperty, self, {});
    DefineManagedMethod<&M::Transpose>(matrix, "Transpose", kStaticMethod, self, {self});
    DefineManagedMethod<&M::GetTranspose>(matrix, "get_transpose", kProperty, self, {});
    // dest is the caller's own matrix.
    DefineManagedMethod<&M::Invert>(matrix, "Invert", kStaticMethod, GetCoreType(kCoreBoolean), {self, self});
    DefineManagedMethod<&M::GetIsIdentity>(matrix, "get_isIdentity", kProperty, GetCoreType(kCoreBoolean),
                                           {});
    // Translation, rotation, scale. The first and last share the type Vector3, so swapping them
    // here or in a caller goes unnoticed by type checks. SetTRS takes the same three but returns
    // nothing.
    DefineManagedMethod<&M::TRS>(matrix, "TRS", kStaticMethod, self, {vector3, quaternion, vector3});
    DefineManagedMethod<&M::SetTRS>(matrix, "SetTRS", kPublicMethod, GetCoreType(kCoreVoid),
                                    {vector3, quaternion, vector3});
    DefineManagedMethod<&M::Ortho>(matrix, "Ortho", kStaticMethod, self,
                                   {single, single, single, single, single, single});
    DefineManagedMethod<&M::Perspective>(matrix, "Perspective", kStaticMethod, self,
                                         {single, single, single, single});
}

void DefineFields(ManagedClass& matrix) {
    // Named m<row><column>, in column order.
    static constexpr const char* kNames[] = {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31",
                                             "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"};
    // Element index is row + 4 * column: index 4 is m01, 16 bytes into the value, and m23 is index
    // 2 + 12 = 14, 56 bytes in. Reordering the names would make scripts read different elements
    // under the same field names.
    for (int index = 0; index < 16; ++index) {
        // Field offsets count from the start of the object, header included, so the header size is
        // added to the position within the sixteen floats.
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
