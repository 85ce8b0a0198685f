// OrvexEngine/GUILayerClasses.cpp
#include "OrvexEngine/GUILayerClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GUILayerCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Exposes the camera component's screen hit test to managed code. HitTest forwards to an internal
// call, found by its full signature, that takes the position by reference, so it passes the
// address of its own copy; the static binding is constructed once, on the first call.
EngineObjectLayout* GUILayerLayout::HitTest(Vector3Layout screenPosition) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest(OrvexEngine.GUILayer,OrvexEngine.Vector3&)");
    return binding.Get<GUILayerCalls::INTERNAL_CALL_HitTest>()(this, &screenPosition);
}

void DefineGUILayerClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    ManagedClass* behaviour = image.FindClass(kNamespace, "Behaviour");
    // Defined before HitTest is registered, because the method's return type is this class.
    ManagedClass* element = DefineClass<EngineObjectLayout>(image, "GUIElement", behaviour);
    ManagedClass* layer = DefineClass<GUILayerLayout>(image, "GUILayer", behaviour);
    ManagedTypeArgument<GUILayerLayout>::s_Class = layer;
    DefineManagedMethod<&GUILayerLayout::HitTest>(*layer, "HitTest", kPublicMethod, element->GetType(),
                                                  {image.FindClass(kNamespace, "Vector3")->GetType()});
}

} // namespace Orvex
