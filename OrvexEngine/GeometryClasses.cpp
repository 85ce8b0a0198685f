// OrvexEngine/GeometryClasses.cpp
#include "OrvexEngine/GeometryClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/BoundsMembers.h"
#include "OrvexEngine/Interop/PlaneMembers.h"
#include "OrvexEngine/Interop/RayMembers.h"
#include "OrvexEngine/Interop/RectMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace GeometryDefinition {

using namespace EngineAssemblyDefinition;

void DefineRect(ManagedClass& rect, const ManagedType* vector2, const ManagedType* vector3) {
    using R = RectMembers;
    const ManagedType* self = rect.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    constexpr const char* kFields[] = {"m_XMin", "m_YMin", "m_Width", "m_Height"};
    for (size_t i = 0; i < 4; ++i)
        rect.AddFieldAtOffset(kFields[i], single, kManagedFieldPrivate,
                              kManagedObjectHeaderSize + i * sizeof(float));
    DefineManagedMethod<&R::Construct>(rect, ".ctor", kConstructor, none, {single, single, single, single});
    DefineManagedMethod<&R::Construct>(rect, "Set", kPublicMethod, none, {single, single, single, single});
    DefineManagedMethod<&RectMembers::MinMaxRect>(rect, "MinMaxRect", kStaticMethod, self,
                                                  {single, single, single, single});
    DefineManagedMethod<&R::GetX>(rect, "get_x", kProperty, single, {});
    DefineManagedMethod<&R::SetX>(rect, "set_x", kProperty, none, {single});
    DefineManagedMethod<&R::GetY>(rect, "get_y", kProperty, single, {});
    DefineManagedMethod<&R::SetY>(rect, "set_y", kProperty, none, {single});
    DefineManagedMethod<&R::GetWidth>(rect, "get_width", kProperty, single, {});
    DefineManagedMethod<&R::SetWidth>(rect, "set_width", kProperty, none, {single});
    DefineManagedMethod<&R::GetHeight>(rect, "get_height", kProperty, single, {});
    DefineManagedMethod<&R::SetHeight>(rect, "set_height", kProperty, none, {single});
    DefineManagedMethod<&R::GetPosition>(rect, "get_position", kProperty, vector2, {});
    DefineManagedMethod<&R::GetSize>(rect, "get_size", kProperty, vector2, {});
    DefineManagedMethod<&R::GetCenter>(rect, "get_center", kProperty, vector2, {});
    DefineManagedMethod<&R::GetX>(rect, "get_xMin", kProperty, single, {});
    DefineManagedMethod<&R::SetXMin>(rect, "set_xMin", kProperty, none, {single});
    DefineManagedMethod<&R::GetY>(rect, "get_yMin", kProperty, single, {});
    DefineManagedMethod<&R::SetYMin>(rect, "set_yMin", kProperty, none, {single});
    DefineManagedMethod<&R::GetXMax>(rect, "get_xMax", kProperty, single, {});
    DefineManagedMethod<&R::SetXMax>(rect, "set_xMax", kProperty, none, {single});
    DefineManagedMethod<&R::GetYMax>(rect, "get_yMax", kProperty, single, {});
    DefineManagedMethod<&R::SetYMax>(rect, "set_yMax", kProperty, none, {single});
    DefineManagedMethod<&R::Contains>(rect, "Contains", kPublicMethod, boolean, {vector2});
    DefineManagedMethod<&R::Contains3>(rect, "Contains", kPublicMethod, boolean, {vector3});
    DefineManagedMethod<&RectMembers::Equality>(rect, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&RectMembers::Inequality>(rect, "op_Inequality", kOperator, boolean, {self, self});
    DefineManagedMethod<&R::Equals>(rect, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&R::GetHashCode>(rect, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&R::ToString>(rect, "ToString", kOverride, GetCoreType(kCoreString), {});
}

void DefineBoundsShape(ManagedClass& bounds, const ManagedType* vector3) {
    using B = BoundsMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    bounds.AddFieldAtOffset("m_Center", vector3, kManagedFieldPrivate, kManagedObjectHeaderSize);
    bounds.AddFieldAtOffset("m_Extents", vector3, kManagedFieldPrivate,
                            kManagedObjectHeaderSize + sizeof(Vector3Layout));
    DefineManagedMethod<&B::Construct>(bounds, ".ctor", kConstructor, none, {vector3, vector3});
    DefineManagedMethod<&B::GetCenter>(bounds, "get_center", kProperty, vector3, {});
    DefineManagedMethod<&B::SetCenter>(bounds, "set_center", kProperty, none, {vector3});
    DefineManagedMethod<&B::GetExtents>(bounds, "get_extents", kProperty, vector3, {});
    DefineManagedMethod<&B::SetExtents>(bounds, "set_extents", kProperty, none, {vector3});
    DefineManagedMethod<&B::GetSize>(bounds, "get_size", kProperty, vector3, {});
    DefineManagedMethod<&B::SetSize>(bounds, "set_size", kProperty, none, {vector3});
    DefineManagedMethod<&B::GetMin>(bounds, "get_min", kProperty, vector3, {});
    DefineManagedMethod<&B::SetMin>(bounds, "set_min", kProperty, none, {vector3});
    DefineManagedMethod<&B::GetMax>(bounds, "get_max", kProperty, vector3, {});
    DefineManagedMethod<&B::SetMax>(bounds, "set_max", kProperty, none, {vector3});
    DefineManagedMethod<&B::SetMinMax>(bounds, "SetMinMax", kPublicMethod, none, {vector3, vector3});
    DefineManagedMethod<&B::Encapsulate>(bounds, "Encapsulate", kPublicMethod, none, {vector3});
    DefineManagedMethod<&B::EncapsulateBounds>(bounds, "Encapsulate", kPublicMethod, none,
                                               {bounds.GetType()});
    DefineManagedMethod<&B::Expand>(bounds, "Expand", kPublicMethod, none, {single});
    DefineManagedMethod<&B::ExpandBy>(bounds, "Expand", kPublicMethod, none, {vector3});
}

void DefineBoundsQueries(ManagedClass& bounds, const ManagedType* vector3, const ManagedType* ray) {
    using B = BoundsMembers;
    const ManagedType* self = bounds.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&B::Intersects>(bounds, "Intersects", kPublicMethod, boolean, {self});
    DefineManagedMethod<&B::Contains>(bounds, "Contains", kPublicMethod, boolean, {vector3});
    DefineManagedMethod<&B::SqrDistance>(bounds, "SqrDistance", kPublicMethod, single, {vector3});
    DefineManagedMethod<&B::IntersectRay>(bounds, "IntersectRay", kPublicMethod, boolean, {ray});
    // The distance is the caller's own float.
    DefineManagedMethod<&B::IntersectRayDistance>(bounds, "IntersectRay", kPublicMethod, boolean,
                                                  {ray, single});
    DefineManagedMethod<&BoundsMembers::Internal_Contains>(bounds, "Internal_Contains", kPrivateStatic,
                                                           boolean, {self, vector3});
    DefineManagedMethod<&BoundsMembers::Internal_SqrDistance>(bounds, "Internal_SqrDistance", kPrivateStatic,
                                                              single, {self, vector3});
    DefineManagedMethod<&BoundsMembers::Internal_IntersectRay>(bounds, "Internal_IntersectRay",
                                                               kPrivateStatic, boolean, {ray, self, single});
    DefineManagedMethod<&BoundsMembers::Equality>(bounds, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&BoundsMembers::Inequality>(bounds, "op_Inequality", kOperator, boolean,
                                                    {self, self});
    DefineManagedMethod<&B::Equals>(bounds, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&B::GetHashCode>(bounds, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&B::ToString>(bounds, "ToString", kOverride, string, {});
    DefineManagedMethod<&B::ToStringWithFormat>(bounds, "ToString", kPublicMethod, string, {string});
}

ManagedClass* DefineRay(ManagedImage& image, const ManagedType* vector3) {
    using R = RayMembers;
    ManagedClass* ray = image.DefineValueType<RayLayout>(kNamespace, "Ray", kPublicClass);
    ManagedValueClass<RayLayout>::s_Class = ray;
    ray->AddField("m_Origin", &RayLayout::m_Origin, vector3, kManagedFieldPrivate);
    ray->AddField("m_Direction", &RayLayout::m_Direction, vector3, kManagedFieldPrivate);
    DefineManagedMethod<&R::Construct>(*ray, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                       {vector3, vector3});
    DefineManagedMethod<&R::GetOrigin>(*ray, "get_origin", kProperty, vector3, {});
    DefineManagedMethod<&R::GetDirection>(*ray, "get_direction", kProperty, vector3, {});
    DefineManagedMethod<&R::GetPoint>(*ray, "GetPoint", kPublicMethod, vector3, {GetCoreType(kCoreSingle)});
    DefineManagedMethod<&R::ToString>(*ray, "ToString", kOverride, GetCoreType(kCoreString), {});
    return ray;
}

void DefinePlane(ManagedImage& image, const ManagedType* vector3, const ManagedType* ray) {
    using P = PlaneMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    ManagedClass* plane = image.DefineValueType<PlaneLayout>(kNamespace, "Plane", kPublicClass);
    ManagedValueClass<PlaneLayout>::s_Class = plane;
    plane->AddField("m_Normal", &PlaneLayout::m_Normal, vector3, kManagedFieldPrivate);
    plane->AddField("m_Distance", &PlaneLayout::m_Distance, single, kManagedFieldPrivate);
    DefineManagedMethod<&P::Construct>(*plane, ".ctor", kConstructor, none, {vector3, vector3});
    DefineManagedMethod<&P::ConstructFromPoints>(*plane, ".ctor", kConstructor, none,
                                                 {vector3, vector3, vector3});
    DefineManagedMethod<&P::GetNormal>(*plane, "get_normal", kProperty, vector3, {});
    DefineManagedMethod<&P::GetDistance>(*plane, "get_distance", kProperty, single, {});
    // enter is the caller's own float.
    DefineManagedMethod<&P::Raycast>(*plane, "Raycast", kPublicMethod, GetCoreType(kCoreBoolean),
                                     {ray, single});
}

void DefineAll(ManagedImage& image) {
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineRect(*image.FindClass(kNamespace, "Rect"), vector2, vector3);
    const ManagedType* ray = DefineRay(image, vector3)->GetType();
    DefinePlane(image, vector3, ray);
    ManagedClass& bounds = *image.FindClass(kNamespace, "Bounds");
    DefineBoundsShape(bounds, vector3);
    DefineBoundsQueries(bounds, vector3, ray);
}

} // namespace GeometryDefinition
} // namespace

void DefineGeometryClasses(ManagedImage& image) {
    GeometryDefinition::DefineAll(image);
}

} // namespace Orvex
