#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include "Runtime/ScriptBindings/ApplicationBindings.h"
#include "Runtime/ScriptBindings/BoundsBindings.h"
#include "Runtime/ScriptBindings/GradientBindings.h"
#include "Runtime/ScriptBindings/InputBindings.h"
#include "Runtime/ScriptBindings/KeyboardBindings.h"
#include "Runtime/ScriptBindings/MathfBindings.h"
#include "Runtime/ScriptBindings/Matrix4x4Bindings.h"
#include "Runtime/ScriptBindings/ObjectBindings.h"
#include "Runtime/ScriptBindings/QuaternionBindings.h"
#include "Runtime/ScriptBindings/RandomBindings.h"
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"
#include "Runtime/ScriptBindings/VectorBindings.h"

namespace Orvex {

void InstallEngineInternalCalls() {
    InstallApplicationInternalCalls();
    InstallInputInternalCalls();
    InstallTouchScreenKeyboardInternalCalls();
    InstallObjectInternalCalls();
    InstallScriptBehaviourInternalCalls();
    InstallMathfInternalCalls();
    InstallRandomInternalCalls();
    InstallGradientInternalCalls();
    InstallVector3InternalCalls();
    InstallQuaternionInternalCalls();
    InstallMatrix4x4InternalCalls();
    InstallBoundsInternalCalls();
}

} // namespace Orvex
