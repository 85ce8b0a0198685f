// OrvexEngine/Api/AudioClip.h
#pragma once
// OrvexEngine.AudioClip for compiled game code: a sound asset's length, and the two callback types
// through which the engine asks a script-fed clip for samples and tells it its new position.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/AudioClasses.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"

namespace OrvexEngine {

// OrvexEngine.AudioClip/PCMReaderCallback: fills the array of samples it is given.
struct PCMReaderCallback : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "AudioClip/PCMReaderCallback";

    void Invoke(Orvex::ManagedArray* data) const { InvokeEngineDelegate(this, data); }
};
template <>
inline constexpr const char* kManagedName<PCMReaderCallback*> = "OrvexEngine.AudioClip/PCMReaderCallback";

// OrvexEngine.AudioClip/PCMSetPositionCallback: given the sample the clip plays from next.
struct PCMSetPositionCallback : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "AudioClip/PCMSetPositionCallback";

    void Invoke(int32_t position) const { InvokeEngineDelegate(this, position); }
};
template <>
inline constexpr const char* kManagedName<PCMSetPositionCallback*> = "OrvexEngine.AudioClip/PCMSetPositionCallback";

class AudioClip : public Object {
public:
    using Layout = Orvex::AudioClipLayout;
    static constexpr const char* kClassName = "AudioClip";
    static AudioClip FromManagedReference(Orvex::ManagedObject* object) {
        return AudioClip(static_cast<Orvex::EngineObjectLayout*>(object));
    }

    using Object::Object;
    // A clip the game holds as a plain object: the engine checks the class of what it is given.
    explicit AudioClip(Object object) : Object(object) {}

    // Seconds; a destroyed clip raises the null dereference.
    float length() const {
        EngineFrame<"AudioClip", "get_length", 0> frame;
        return MembersAs<Orvex::AudioClipLayout>().GetLength();
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AudioClip, Getter<"get_length">(&AudioClip::length))
ORVEX_API_MEMBERS(PCMReaderCallback, Method<"Invoke">(&PCMReaderCallback::Invoke))
ORVEX_API_MEMBERS(PCMSetPositionCallback, Method<"Invoke">(&PCMSetPositionCallback::Invoke))
