// OrvexEngine/RectTransformUtilityClass.cpp
#include "OrvexEngine/RectTransformUtilityClass.h"

#include "OrvexEngine/CameraClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

RayLayout RectTransformUtilityMembers::ScreenPointToRay(EngineObjectLayout* camera, Vector2Layout screenPosition) {
    if (camera != nullptr)
        return static_cast<CameraLayout*>(camera)->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    return {{screenPosition.x, screenPosition.y, -100.0f}, {0.0f, 0.0f, 1.0f}};
}

void DefineRectTransformUtilityClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using U = RectTransformUtilityMembers;
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    ManagedClass& utility = *DefineClass(image, "RectTransformUtility", GetCoreClass(kCoreObject));
    DefineManagedMethod<&U::ScreenPointToRay>(utility, "ScreenPointToRay", kStaticMethod,
                                              image.FindClass(kNamespace, "Ray")->GetType(),
                                              {image.FindClass(kNamespace, "Camera")->GetType(), vector2});
    DefineManagedMethod<&U::GetTransposed>(utility, "GetTransposed", kStaticMethod, vector2, {vector2});
}

} // namespace Orvex
