// Runtime/Audio/AudioClip.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

namespace SoundKit {
class Channel;
class Sound;
struct CreateSoundExInfo;
} // namespace SoundKit

class AudioSource;
class WWW;

// The sound asset: encoded file bytes (or a stretch of a resource file for streamed clips) and the
// description the sound kit needs, turned into a kit sound that hands out channels to sources.
class AudioClip : public NamedObject {
public:
    static constexpr int32_t kClassID = 83;

    AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~AudioClip() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // A clip holds no references: nothing to visit.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Copies encoded bytes in and loads them, as a clip made at run time.
    bool InitFromMemory(const uint8_t* data, size_t size, bool threeD, int32_t loadType, int32_t type,
                        int32_t format = 0);
    // Makes the clip play a web request's download, holding a reference to the request; false,
    // with the reason logged, when its type is unknown or cannot come from the web that way. The
    // sound may come only later, when ReloadIfNeeded finds enough downloaded.
    bool InitWebStream(WWW* request, bool stream, bool compressed, int32_t type);
    // Whether the clip has a sound to play: a web clip not loaded yet tries again.
    bool ReloadIfNeeded();
    bool LoadSound();
    void ReleaseSounds();
    void Reload();
    // A paused channel playing the clip, for the source's main channel or a one-shot; null without one.
    SoundKit::Channel* CreateChannel(AudioSource* source);
    uint32_t GetMode() const;
    float GetLength() const;
    void Set3D(bool threeD);
    bool Is3D() const { return m_3D; }
    int32_t GetFrequency() const { return m_Frequency; }
    int32_t GetChannelCount() const { return m_Channels; }
    int32_t GetBitsPerSample() const { return m_BitsPerSample; }
    int32_t GetType() const { return m_Type; }
    SoundKit::Sound* GetSound() const { return m_Sound; }

private:
    struct StreamInstance {
        SoundKit::Sound* sound;
        SoundKit::Channel* channel;
    };

    bool Streams() const;
    SoundKit::Sound* CreateSound();
    void FillCreateInfo(SoundKit::CreateSoundExInfo& info) const;
    void ReadFormatFromSound();
    SoundKit::Channel* PlayStreamInstance();
    SoundKit::Sound* CreateWebSound();
    bool FailWebStream(const std::string& message);
    bool IsWebStreamMode() const { return m_WebRequest && m_WebStream; }
    template <class TransferFunction>
    void TransferAudioData(TransferFunction& transfer);
    // A streamed clip read from a resource image stores its data's size and offset there instead.
    void TransferAudioData(BinaryTransferReader& transfer);

    int32_t m_Format = 0;
    int32_t m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_Stream = 0;
    DynamicArray<uint8_t> m_AudioData;

    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    SoundKit::Sound* m_Sound = nullptr;
    std::vector<StreamInstance> m_StreamInstances;
    uint32_t m_ResourceOffset = 0;
    uint32_t m_ResourceSize = 0;
    EngineString m_ResourcePath;
    WWW* m_WebRequest = nullptr;
    bool m_WebStream = false;
    bool m_WebCompressed = false;
    bool m_Loaded = false;
};

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_3D, "m_3D");
    transfer.Transfer(m_UseHardware, "m_UseHardware");
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream");
    TransferAudioData(transfer);
    transfer.Align();
}

template <class TransferFunction>
void AudioClip::TransferAudioData(TransferFunction& transfer) {
    transfer.Transfer(m_AudioData, "m_AudioData");
}

ORVEX_DECLARE_CLASS(AudioClip)

// The kit sound type of a lower-case file extension, 0 when unknown.
int32_t GetAudioTypeFromExtension(const char* extension);
// Whether a clip may be made at run time from a file of this extension: a known type other than
// Ogg Vorbis, which run-time clips do not take.
bool IsAudioFormatSupported(const char* extension);

} // namespace Orvex
