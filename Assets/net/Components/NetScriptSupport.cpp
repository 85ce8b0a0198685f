#include "Assets/net/Components/NetScriptSupport.h"

#include "OrvexEngine/BehaviourClasses.h"
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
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

void Report(const ManagedDelegate* onComplete, bool ret, int16_t code) {
    void* arguments[] = {&ret, &code};
    InvokeCallback(onComplete, arguments);
}

ManagedObject* NewWaitForEndOfFrame() {
    static ManagedClass* const waitClass = FindEngineClass("WaitForEndOfFrame");
    return ManagedHeap::NewObject(waitClass);
}

GameObjectLayout* GameObjectOf(EngineObjectLayout& component) {
    return static_cast<ComponentLayout&>(component).GetGameObject();
}

void Destroy(EngineObjectLayout* object) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::Destroy(OrvexEngine.Object,System.Single)");
    binding.Get<ObjectCalls::Destroy>()(object, 0.0f);
}

bool IsAlive(EngineObjectLayout* object) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Object::CompareBaseObjectsInternal(OrvexEngine.Object,OrvexEngine.Object)");
    return object != nullptr && !binding.Get<ObjectCalls::CompareBaseObjectsInternal>()(object, nullptr);
}

void KeepAcrossLoads(EngineObjectLayout* object) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::DontDestroyOnLoad(OrvexEngine.Object)");
    binding.Get<ObjectCalls::DontDestroyOnLoad>()(object);
}

} // namespace Tovrel::Components
