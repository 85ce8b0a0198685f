// Runtime/ScriptBindings/ShaderBindings.cpp
#include "Runtime/ScriptBindings/ShaderBindings.h"

#include "OrvexEngine/Interop/ShaderCalls.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Shader.h"

#include <array>
#include <cstring>

namespace Orvex {
namespace {

// Gives scripts the shader look-up by name, the support query and the property IDs. A property
// name is first sought in a small per-thread store of recent names; only a miss converts the text
// and asks FastPropertyName, whose answer is then remembered. Entries are matched on their raw
// UTF-16 text and on the table's cleanup count, so they stop matching once that count has moved
// on.
EngineObjectLayout* Shader_Find(ManagedString* name) {
    return AsEngineObject(GetOrCreateScriptingObject(Shader::Find(ManagedStringToUTF8(name).c_str())));
}

bool Shader_get_isSupported(EngineObjectLayout* self) {
    return static_cast<Shader*>(SelfCheck<Shader::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)))
        ->IsSupported();
}

// The names asked for last, by their text, with their ids: screens read their materials' main
// textures and colours every frame, and each look-up converted the text and searched the name
// table. An id is answered from here only while the table that gave it stands.
class RecentPropertyNames {
public:
    // The length is compared first: unused entries hold -1 and stored ones at most 32, so neither
    // a free slot nor a longer name gets as far as the memcmp over the 32-unit buffer. On a miss
    // id keeps its value.
    bool Find(ManagedString& name, int32_t& id) const {
        const uint32_t cleanups = FastPropertyName::GetCleanupCount();
        const size_t bytes = sizeof(uint16_t) * size_t(name.m_Length);
        for (const Entry& entry : m_Entries)
            if (entry.length == name.m_Length && entry.cleanups == cleanups &&
                std::memcmp(entry.text.data(), ManagedStringGetChars(&name), bytes) == 0) {
                id = entry.id;
                return true;
            }
        return false;
    }
    // Slots are overwritten in turn, whatever was hit last: with four names stored, the fifth
    // replaces the first. A name over 32 units is not stored and takes the full look-up each time.
    void Remember(ManagedString& name, int32_t id) {
        if (name.m_Length > kLongest)
            return;
        Entry& entry = m_Entries[m_Next];
        m_Next = (m_Next + 1) % m_Entries.size();
        entry.length = name.m_Length;
        std::memcpy(entry.text.data(), ManagedStringGetChars(&name),
                    sizeof(uint16_t) * size_t(name.m_Length));
        entry.id = id;
        entry.cleanups = FastPropertyName::GetCleanupCount();
    }

private:
    static constexpr int32_t kLongest = 32;
    struct Entry {
        // No string has this length, so an unused entry cannot match an empty name, even while the
        // cleanup count is 0.
        int32_t length = -1;
        std::array<uint16_t, kLongest> text{};
        int32_t id = 0;
        uint32_t cleanups = 0;
    };

    std::array<Entry, 4> m_Entries{};
    size_t m_Next = 0;
};

} // namespace

int32_t PropertyIDOfName(ManagedString* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    if (name == nullptr)
        return id;
    // One store per thread, so it is read and written without a lock.
    thread_local RecentPropertyNames recent;
    if (recent.Find(*name, id))
        return id;
    FastPropertyName::Init(id, ManagedStringToUTF8(name).c_str());
    recent.Remember(*name, id);
    return id;
}

void RegisterShaderInternalCalls() {
    using C = ShaderCalls;
    RegisterInternalCall<C::Find>("OrvexEngine.Shader::Find", &Shader_Find);
    RegisterInternalCall<C::get_isSupported>("OrvexEngine.Shader::get_isSupported", &Shader_get_isSupported);
    RegisterInternalCall<C::PropertyToID>("OrvexEngine.Shader::PropertyToID", &PropertyIDOfName);
}

void InstallShaderInternalCalls() {
    SetInternalCallClassRegistration("Shader", &RegisterShaderInternalCalls);
}

} // namespace Orvex
