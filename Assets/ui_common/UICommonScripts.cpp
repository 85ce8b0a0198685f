// Assets/ui_common/UICommonScripts.cpp
#include "Assets/ui_common/UICommonScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/UIHelp.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// Makes the shared interface scripts known to the managed runtime as one assembly. The class list
// is kept in a macro and expanded twice, first to declare the classes' definition functions and
// then to call on them while the image is being filled, so a class added to the list takes part in
// both. RegisterUICommonScripts brings in the assemblies this one builds on and then hands the
// runtime DefineUICommonScripts as the function that fills the image.
#define UI_COMMON_CLASSES(X)                                                                                 \
    X(PopupUIManager)                                                                                        \
    X(RemainTimeClockManager)                                                                                \
    X(SendClockManager)                                                                                      \
    X(UIHelp)                                                                                                \
    X(HelpIconEventThrow)

UI_COMMON_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

// The game's own classes have no namespace.
void DefineUICommonScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    DefineDelegate<CloseTimeEvent>(image, nameSpace, "CloseTimeEvent");
    DefineDelegate<PushSinglePopupBtn>(image, nameSpace, "PushSinglePopupBtn");
    DefineDelegate<PushChoosePopupLeftBtn>(image, nameSpace, "PushChoosePopupLeftBtn");
    DefineDelegate<PushChoosePopupRightBtn>(image, nameSpace, "PushChoosePopupRightBtn");
    DefineDelegate<PushPopupCloseBtn>(image, nameSpace, "PushPopupCloseBtn");
    PopupSubscription::Define(image, nameSpace);
    UI_COMMON_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterUICommonScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // The assembly being there already marks the work as done, so a repeated call returns without
    // registering a second time.
    if (domain->OpenAssembly(kUICommonAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // Another caller may have registered the widget kit earlier, so it is added only when the
    // domain does not know it; the start-up assembly is treated likewise.
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    if (domain->OpenAssembly(kStartupAssemblyName) == nullptr)
        RegisterStartupScripts();
    // Comes last, after the assemblies it depends on. The image name has no extension, while the
    // assembly name ends in ".dll" and is the one the check at the top looks for.
    domain->RegisterImage("Assembly-UICommon", kUICommonAssemblyName, &DefineUICommonScripts);
}

} // namespace Game
