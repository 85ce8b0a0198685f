/*
 * Makes the engine object for a wrapper that already exists, and binds the two only once the steps
 * that can refuse have passed.
 */
#include "Runtime/ScriptBindings/ScriptMadeObjects.h"

#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

namespace {

constexpr int32_t kAwakeFromCode = 4;

} // namespace

Object* CreateObjectForScriptWrapper(ScriptingObject* wrapper, int32_t classID, MemLabelId label,
                                     PrepareScriptMadeObject prepare, void* context) {
    Object* object = Object::Produce(classID, 0, label, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    if (prepare != nullptr && !prepare(*object, context)) {
        DestroySingleObject(object);
        return nullptr;
    }
    // The binding comes before the after-load step, so whatever OnLoaded runs already finds the
    // wrapper attached.
    BindScriptingObject(wrapper, object);
    object->OnLoaded(kAwakeFromCode);
    return object;
}

} // namespace Orvex
