// OrvexEngine/GUIClass.cpp
#include "OrvexEngine/GUIClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

GUISkinLayout* g_Skin = nullptr;

} // namespace

GUISkinLayout* GUIMembers::GetSkin() {
    GUIUtilityMembers::CheckOnGUI();
    return g_Skin;
}

void GUIMembers::SetSkin(GUISkinLayout* value) {
    GUIUtilityMembers::CheckOnGUI();
    if (ObjectMembers::CompareBaseObjectsInternal(value, nullptr))
        value = static_cast<GUISkinLayout*>(GUIUtilityMembers::GetDefaultSkin());
    g_Skin = value;
    // Without built-in resources there is no default skin, and the current skin stays.
    if (value != nullptr)
        static_cast<GUISkinMembers*>(value)->MakeCurrent();
}

void DefineGUIClass(ManagedImage& image) {
    ManagedClass* gui = image.FindClass(kNamespace, "GUI");
    const ManagedType* skin = image.FindClass(kNamespace, "GUISkin")->GetType();
    DefineManagedMethod<&GUIMembers::GetSkin>(*gui, "get_skin", kStaticProperty, skin, {});
    DefineManagedMethod<&GUIMembers::SetSkin>(*gui, "set_skin", kStaticProperty, GetCoreType(kCoreVoid), {skin});
}

} // namespace Orvex
