/*
 * Registers the script host's three classes: each one's callbacks go in first, and
 * RegisterAllClasses runs last, once all three sets are in place.
 */
#include "Runtime/Managed/ScriptHostClassList.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

namespace Orvex {

ORVEX_DECLARE_CLASS(ScriptAsset)
ORVEX_DECLARE_CLASS(ScriptAssemblyManager)
ORVEX_DECLARE_CLASS(ScriptBehaviour)

void RegisterScriptHostClasses() {
    RegisterScriptAssetClassCallbacks();
    RegisterScriptAssemblyManagerClassCallbacks();
    RegisterScriptBehaviourClassCallbacks();
    RegisterAllClasses();
}

} // namespace Orvex
