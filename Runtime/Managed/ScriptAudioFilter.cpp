// Runtime/Managed/ScriptAudioFilter.cpp
#include "Runtime/Managed/ScriptAudioFilter.h"

#include "Runtime/Audio/AudioFilterScript.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <cstring>

namespace Orvex {

namespace {

class ScriptAudioFilter : public AudioFilterScript {
public:
    bool ReadFilter(ScriptBehaviour& owner, float* samples, int32_t count, int32_t channels) override {
        // The empty thread id means that this call attached nothing. Only an attach made here is
        // undone below, so a thread is never detached on behalf of someone else.
        const bool attached = !Thread::IsMainThread() && AttachCurrentThreadToScripting() != ThreadID{};
        const bool written = Invoke(owner, samples, count, channels);
        if (attached)
            DetachCurrentThreadFromScripting();
        return written;
    }

    // The component must be a script behaviour, as the cast is unchecked. Without create, only a
    // unit that already exists is answered.
    SoundKit::DSP* GetScriptFilterDSP(Component& component, bool create) override {
        auto& behaviour = static_cast<ScriptBehaviour&>(component);
        return create ? behaviour.GetOrCreateAudioFilterDSP() : behaviour.GetAudioFilterDSP();
    }

private:
    bool Invoke(ScriptBehaviour& owner, float* samples, int32_t count, int32_t channels) {
        ScriptingObject* instance = owner.GetInstance();
        ScriptingMethod* method = owner.GetMethod(kAudioFilterReadSlot);
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (!instance || !method || !manager)
            return false;
        // One array while the block's size stays; the mixer runs one unit at a time.
        if (!m_Array || ScriptingArrayGetLength(m_Array) != count)
            m_Array = ScriptingArrayNew(manager->GetCommonClasses().single, count);
        // The script changes this array in place, so the same address serves to fill it before the
        // call and to read the result after it.
        float* elements = static_cast<float*>(ScriptingArrayElementAddress(m_Array, 0, sizeof(float)));
        std::memcpy(elements, samples, size_t(count) * sizeof(float));
        ScriptingInvocation invocation(method);
        invocation.SetObject(instance);
        invocation.SetLogContext(owner.GetInstanceID());
        invocation.Arguments().AddArray(m_Array);
        invocation.Arguments().AddInt(channels);
        // A script that throws may have changed only part of the array. Returning before the copy
        // back leaves the caller's samples as they came in, and the false result says that nothing
        // was written.
        ScriptingObject* exception = nullptr;
        invocation.Invoke(&exception);
        if (exception)
            return false;
        std::memcpy(samples, elements, size_t(count) * sizeof(float));
        return true;
    }

    // In the program's data, which the collector scans.
    ScriptingArray* m_Array = nullptr;
};

ScriptAudioFilter g_ScriptAudioFilter;

} // namespace

// The registered object has static storage, so the pointer stays valid until removal; removal
// clears only the registration, and the kept array stays referenced.
void InstallScriptAudioFilter() {
    InstallModuleInterface<AudioFilterScript>(&g_ScriptAudioFilter);
}

void RemoveScriptAudioFilter() {
    InstallModuleInterface<AudioFilterScript>(nullptr);
}

} // namespace Orvex
