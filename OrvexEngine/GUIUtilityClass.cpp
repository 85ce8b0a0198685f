// OrvexEngine/GUIUtilityClass.cpp
// GUIUtility's frame bracket around one script's GUI code for one event, and its quiet exit.
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using EngineAssemblyDefinition::EnumMember;

// Brackets one script's GUI code for one event: BeginGUI records the skin mode and instance ID and
// resets GUI state, the script draws, and EndGUI runs the layout pass if the current event asks
// for it, restores the layout cache and leaves through ExitGUI. If the GUI code raised instead,
// EndGUIFromException decides whether that was only the quiet exit. The mode and ID are file
// statics, so a second BeginGUI overwrites them. DefineGUIUtilityExit must run before the exit
// exception can be recognised, as it sets the class compared against.
constexpr int32_t kLayoutEventType = 8;
int32_t g_SkinMode = 0;
int32_t g_OriginalID = 0;

ManagedClass* g_ExitGUIException = nullptr;

// Compares the exact class, so a class derived from ExitGUIException doesn't match. Null gives
// false, which lets callers pass GetInnerException() unchecked.
bool IsExitGUI(const ManagedException* exception) {
    return exception != nullptr && exception->m_Class == g_ExitGUIException;
}

} // namespace

EngineObjectLayout* GUIUtilityMembers::GetDefaultSkin() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)");
    return binding.Get<GUIUtilityCalls::Internal_GetDefaultSkin>()(g_SkinMode);
}

// The mode is stored before SetSkin(nullptr), so a GetDefaultSkin call made from there on uses the
// new mode. A useGUILayout of 0 skips only the layout Begin.
void GUIUtilityMembers::BeginGUI(int32_t skin, int32_t instanceID, int32_t useGUILayout) {
    g_SkinMode = skin;
    g_OriginalID = instanceID;
    GUIMembers::SetSkin(nullptr);
    if (useGUILayout != 0)
        GUILayoutUtilityMembers::Begin(instanceID);
    GUIMembers::SetChanged(false);
}

void GUIUtilityMembers::EndGUI(int32_t layoutType) {
    // Acts as a finally block: ExitGUI runs whether the body completes or raises, and the original
    // exception goes on to the caller.
    try {
        auto* current = static_cast<EventMembers*>(EventMembers::GetCurrent());
        if (current == nullptr)
            RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
        if (current->GetType() == kLayoutEventType) {
            if (layoutType == 1)
                GUILayoutUtilityMembers::Layout();
            else if (layoutType == 2)
                GUILayoutUtilityMembers::LayoutFromEditorWindow();
        }
        // Window functions select their own caches; the script's comes back for the next call.
        GUILayoutUtilityMembers::SelectIDList(g_OriginalID, false);
        GUIContentMembers::ClearStaticCache();
    } catch (...) {
        ExitGUI();
        throw;
    }
    ExitGUI();
}

// True means the exception was the quiet exit and ExitGUI has been called; false leaves both to
// the caller. Only the exception and its direct inner one are compared, so an ExitGUIException
// wrapped twice yields false.
bool GUIUtilityMembers::EndGUIFromException(ManagedException* exception) {
    if (exception == nullptr || (!IsExitGUI(exception) && !IsExitGUI(exception->GetInnerException())))
        return false;
    ExitGUI();
    return true;
}

EnumMember g_FocusTypes[] = {{"Native", 0}, {"Keyboard", 1}, {"Passive", 2}};

void DefineGUIUtilityExit(ManagedImage& image, ManagedClass& utility) {
    using namespace EngineAssemblyDefinition;
    using U = GUIUtilityMembers;
    g_ExitGUIException =
        DefineClass<ManagedException>(image, "ExitGUIException", GetCoreClass(kCoreException));
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* focusType = DefineEnum(image, "FocusType", g_FocusTypes);
    DefineManagedMethod<&U::GetControlID>(utility, "GetControlID", kInternalStatic, integer,
                                          {integer, focusType});
    DefineManagedMethod<&U::GetGUIDepth>(utility, "Internal_GetGUIDepth", kInternalStatic, integer, {});
    DefineManagedMethod<&U::CheckOnGUI>(utility, "CheckOnGUI", kInternalStatic, none, {});
    DefineManagedMethod<&U::SetMouseUsed>(utility, "set_mouseUsed", kInternalStaticProperty, none,
                                          {GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&U::ExitGUI>(utility, "Internal_ExitGUI", kInternalStatic, none, {});
    DefineManagedMethod<&U::EndGUIFromException>(utility, "EndGUIFromException", kInternalStatic,
                                                 GetCoreType(kCoreBoolean), {GetCoreType(kCoreException)});
    DefineManagedMethod<&U::GetSystemCopyBuffer>(utility, "get_systemCopyBuffer", kStaticProperty, string,
                                                 {});
    DefineManagedMethod<&U::SetSystemCopyBuffer>(utility, "set_systemCopyBuffer", kStaticProperty,
                                                 GetCoreType(kCoreVoid), {string});
}

} // namespace Orvex
