#include "Assets/net/Components/NetScriptSupport.h"

#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Tovrel::Components {

using namespace Orvex;

ManagedClass* FindEngineClass(const char* name, const ManagedImage* own) {
    if (own != nullptr) {
        if (ManagedClass* klass = own->FindClass("OrvexEngine", name))
            return klass;
    }
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (ManagedClass* klass = image->FindClass("OrvexEngine", name))
            return klass;
    }
    return nullptr;
}

ManagedObject* NewWaitForSeconds(float seconds) {
    static ManagedClass* const waitClass = FindEngineClass("WaitForSeconds");
    auto* wait = static_cast<WaitForSecondsLayout*>(ManagedHeap::NewObject(waitClass));
    wait->m_Seconds = seconds;
    return wait;
}

CoroutineLayout* StartCoroutineByName(ScriptBehaviourLayout& behaviour, const char* name, float argument) {
    return behaviour.StartCoroutine(ManagedStringFromUTF8(name),
                                    ManagedHeap::Box(GetCoreClass(kCoreSingle), &argument));
}

void InvokeCallback(const ManagedDelegate* callback, void** arguments) {
    if (callback == nullptr)
        return;
    ManagedObject* exception = nullptr;
    callback->Invoke(arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

} // namespace Tovrel::Components
