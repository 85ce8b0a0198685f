/*
 * Turns encoded audio into sounds of the sound kit and hands out channels that play them. The data
 * comes from bytes in memory, a stretch of a resource file or a web request; CreateSound picks the
 * source, with GetMode and FillCreateInfo describing the first two to the kit. LoadSound builds
 * the first sound and reads back its format, after which CreateChannel shares that sound for
 * samples but can open further ones for streams. The sounds are held through m_Sound and
 * m_StreamInstances, so ReleaseSounds lets both go together.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitCreateSoundExInfo.h"
#include "Platform/SoundKit/KitSound.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioWebRequests.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioClip, AudioClip::kClassID, NamedObject::kClassID)

namespace {

using namespace SoundKit;

constexpr int32_t kClipErrorLine = 0;
constexpr int32_t kLoadTypeStreamFromResource = 2;
constexpr Mode kModeBase = kMode3DCustomRolloff | kModeMpegSearch | kModeSoftware | kModeLoopNormal;
// The object was prepared on the loading thread already.
constexpr int32_t kAwakeFromThreadedLoad = 0x2;

bool IsCompressedSampleType(int32_t type) {
    for (int32_t t : {2, 10, 12, 13, 17, 20, 21, 22})
        if (type == t)
            return true;
    return false;
}

bool IsTrackerType(int32_t type) {
    for (int32_t t : {10, 12, 17, 21})
        if (type == t)
            return true;
    return false;
}

bool IsAccurateTimeType(int32_t type) {
    for (int32_t t : {10, 12, 13, 17, 21})
        if (type == t)
            return true;
    return false;
}

struct ExtensionType {
    const char* extension;
    int32_t type;
};

constexpr ExtensionType kExtensionTypes[] = {
    {"it", kTypeIt}, {"mod", kTypeMod}, {"mp2", kTypeMpeg}, {"mp3", kTypeMpeg}, {"ogg", kTypeOggVorbis},
    {"s3m", kTypeS3m}, {"wav", kTypeWav}, {"xm", kTypeXm},
};

} // namespace

int32_t GetAudioTypeFromExtension(const char* extension) {
    // The comparison is exact and takes no dot: wav is found, while WAV and .wav are unknown.
    // InitWebStream lowers the case beforehand.
    for (const ExtensionType& entry : kExtensionTypes)
        if (std::strcmp(entry.extension, extension) == 0)
            return entry.type;
    return kTypeUnknown;
}

bool IsAudioFormatSupported(const char* extension) {
    const int32_t type = GetAudioTypeFromExtension(extension);
    return type != kTypeUnknown && type != kTypeOggVorbis;
}

AudioClip::~AudioClip() {
    // Sounds go before the request, since a web sound may still be reading its download.
    ReleaseSounds();
    if (m_WebRequest) {
        if (AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>()) {
            requests->SetAudioClip(*m_WebRequest, nullptr);
            requests->Release(*m_WebRequest);
        }
    }
}

void AudioClip::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AudioClip::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AudioClip::TransferAudioData(BinaryTransferReader& transfer) {
    // m_Stream decides the layout, so Transfer has to read it before the audio data. Load type 2
    // with an active resource image stores just a size and an offset; otherwise the bytes are
    // inline.
    if (m_Stream != kLoadTypeStreamFromResource || !transfer.GetCachedReader().HasActiveResourceImage()) {
        transfer.Transfer(m_AudioData, "m_AudioData");
        return;
    }
    int32_t size = 0, offset = 0;
    transfer.Transfer(size, "size");
    transfer.Transfer(offset, "offset");
    ResourceImageLocation location;
    CachedReader& cache = transfer.GetCachedReader();
    cache.GetResourceImageLocation(uint32_t(offset), uint32_t(size), location);
    cache.SetActiveResourceImage(-1);
    // Offset and size come off the file: a stretch outside the resource leaves the clip silent.
    const int64_t resourceLength = GetFileLength(std::string(location.path.c_str()));
    // Summed in 64 bits: offset 2147483000 plus size 1000 is 2147484000, which would overflow an
    // int32_t and could slip past the check.
    if (size < 0 || offset < 0 || int64_t(offset) + int64_t(size) > resourceLength) {
        ReportErrorFormat(kClipErrorLine, "Audio clip '%s': streamed data [%d + %d] lies outside its resource (%lld bytes).",
                          GetName(), offset, size, static_cast<long long>(resourceLength));
        return;
    }
    m_ResourceOffset = uint32_t(offset);
    m_ResourceSize = uint32_t(size);
    m_ResourcePath = location.path;
}

void AudioClip::TransferRemap(RemapPPtrTransfer&) {}

void AudioClip::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AudioClip", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void AudioClip::OnLoaded(int32_t awakeMode) {
    // A clip loaded on the thread must not load twice: LoadSound releases the sound first, and a
    // sample's bytes are already cleared, so nothing could be rebuilt.
    if (!(awakeMode & kAwakeFromThreadedLoad))
        LoadSound();
}

void AudioClip::OnLoadedThreaded() {
    LoadSound();
}

uint32_t AudioClip::GetMode() const {
    Mode mode = kModeBase | (m_3D ? kMode3D : kMode2D);
    // A web request or a resource path streams whatever m_Stream says. Otherwise load type 1 or 2
    // gives a compressed sample from memory for a type such as 13, and a stream for a type outside
    // IsCompressedSampleType; load type 0 gives a plain sample from memory.
    if (m_WebRequest || !m_ResourcePath.empty())
        mode |= kModeCreateStream;
    else if (m_Stream == 1 || m_Stream == 2)
        mode |= IsCompressedSampleType(m_Type) ? kModeOpenMemory | kModeCreateCompressedSample : kModeCreateStream;
    else
        mode |= kModeOpenMemory;
    if (IsAccurateTimeType(m_Type))
        mode |= kModeAccurateTime;
    return mode;
}

bool AudioClip::Streams() const {
    return GetMode() & kModeCreateStream;
}

void AudioClip::FillCreateInfo(CreateSoundExInfo& info) const {
    info = CreateSoundExInfo();
    info.cbsize = kCreateSoundExInfoSize;
    info.length = m_ResourcePath.empty() ? uint32_t(m_AudioData.size()) : m_ResourceSize;
    if (!m_ResourcePath.empty())
        info.fileoffset = m_ResourceOffset;
    info.numchannels = m_Channels;
    info.defaultfrequency = m_Frequency;
    info.format = m_Format;
    info.suggestedsoundtype = m_Type;
    info.userdata = const_cast<AudioClip*>(this);
}

Sound* AudioClip::CreateSound() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    if (m_WebRequest)
        return CreateWebSound();
    CreateSoundExInfo info;
    FillCreateInfo(info);
    if (!m_ResourcePath.empty())
        return manager->CreateSound(m_ResourcePath.c_str(), GetMode(), info, m_UseHardware);
    if (m_AudioData.empty())
        return nullptr;
    // The mode of a stream leaves out the open-memory bit, but the bytes are no file name: the kit
    // must read them as data whatever the load type.
    Sound* sound = manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()),
                                        GetMode() | kModeOpenMemory, info, m_UseHardware);
    // The kit keeps its own copy of a sample; only a stream from memory goes on reading the bytes.
    if (sound && !Streams())
        m_AudioData.clear();
    return sound;
}

// Outside stream mode the clip waits for the whole download.
Sound* AudioClip::CreateWebSound() {
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    // Null here is no lasting failure, as ReloadIfNeeded tries again. CreateSound and
    // CreateChannel have both tested the audio manager before coming here.
    if (!requests || (!m_WebStream && !requests->IsDone(*m_WebRequest)))
        return nullptr;
    return GetAudioManagerPtr()->CreateSoundFromWebStream(m_WebRequest, m_3D, m_Type, m_Format, m_Frequency,
                                                          m_Channels, m_WebStream, m_WebCompressed);
}

void AudioClip::ReadFormatFromSound() {
    SoundType type = 0;
    SoundFormat format = 0;
    m_Sound->getFormat(&type, &format, &m_Channels, &m_BitsPerSample);
    // A type or format already set is kept, and 0 takes what the kit found. Channels, bits,
    // frequency and 3D are overwritten in any case.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int32_t(frequency);
    Mode mode = 0;
    m_Sound->getMode(&mode);
    m_3D = mode & kMode3D;
}

bool AudioClip::LoadSound() {
    ReleaseSounds();
    m_Sound = CreateSound();
    if (!m_Sound)
        return false;
    m_Loaded = true;
    // A software stream's sound is listed with no channel yet, so the first PlayStreamInstance
    // takes it instead of opening another.
    if (Streams() && !m_UseHardware && !IsWebStreamMode())
        m_StreamInstances.push_back({m_Sound, nullptr});
    ReadFormatFromSound();
    // A hardware stream was opened only to learn its format; CreateChannel opens a new sound for
    // each play.
    if (m_UseHardware && Streams()) {
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSounds() {
    for (StreamInstance& instance : m_StreamInstances) {
        if (instance.channel)
            instance.channel->stop();
        instance.sound->release();
    }
    // With instances in the list, m_Sound is one of their sounds and was released above; a second
    // release would be one too many.
    if (m_StreamInstances.empty() && m_Sound)
        m_Sound->release();
    m_StreamInstances.clear();
    m_Sound = nullptr;
}

// A web clip has no asset to come back from, but still holds its request.
void AudioClip::Reload() {
    // A sample whose bytes were cleared keeps its sound, as LoadSound would release it and find
    // nothing to build from.
    if (!m_AudioData.empty() || m_WebRequest)
        LoadSound();
}

bool AudioClip::ReloadIfNeeded() {
    // Only a web clip without its first sound loads here. While a download that is not streamed
    // runs, each call answers false; once a sound is made, m_Loaded ends the retries.
    if (!m_WebRequest || m_Loaded)
        return true;
    return LoadSound();
}

bool AudioClip::FailWebStream(const std::string& message) {
    WriteLogMessage(message.c_str(), nullptr, nullptr, 0, "", 0, kLogError, GetInstanceID(), 0);
    return false;
}

bool AudioClip::InitWebStream(WWW* request, bool stream, bool compressed, int32_t type) {
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    if (!request || !requests)
        return false;
    const std::string url = requests->GetUrl(*request);
    // Everything after the last dot counts, so Song.WAV gives wav; where that is no known
    // extension, the caller has to pass the type.
    const size_t dot = url.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : url.substr(dot + 1);
    // The parameter is unsigned because std::tolower is undefined for most negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (type == kTypeUnknown)
        type = GetAudioTypeFromExtension(extension.c_str());
    m_Type = type;
    if (type == kTypeUnknown)
        return FailWebStream(
            Format("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str()));
    if (stream && IsTrackerType(type))
        return FailWebStream("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully "
                             "downloaded before they can play.");
    if (type == kTypeOggVorbis)
        return FailWebStream(Format("Streaming of '%s' on this platform is not supported", extension.c_str()));
    // Retained only after the last refusal, so a refused request is not held; the destructor gives
    // the reference back.
    requests->Retain(*request);
    requests->SetAudioClip(*request, this);
    m_WebRequest = request;
    m_WebStream = stream;
    m_WebCompressed = compressed;
    // A false result is not passed on: the download may not have come far enough yet, and
    // ReloadIfNeeded can try later.
    LoadSound();
    return true;
}

bool AudioClip::InitFromMemory(const uint8_t* data, size_t size, bool threeD, int32_t loadType, int32_t type,
                               int32_t format) {
    // Set before LoadSound, which reads them through GetMode and FillCreateInfo. A type or format
    // of 0 is filled in from the sound.
    m_3D = threeD;
    m_Stream = loadType;
    m_Type = type;
    m_Format = format;
    if (!m_AudioData.resize_uninitialized(size))
        return false;
    // std::memcpy must not get a null pointer even for 0 bytes; an empty clip then gets no sound
    // from CreateSound.
    if (size != 0)
        std::memcpy(m_AudioData.data(), data, size);
    return LoadSound();
}

Channel* AudioClip::PlayStreamInstance() {
    AudioManager* manager = GetAudioManagerPtr();
    for (StreamInstance& instance : m_StreamInstances) {
        bool playing = false;
        // A failed isPlaying counts as idle. With the first instance playing and the second idle,
        // the second is reused; with both playing, a third is opened below.
        if (instance.channel && instance.channel->isPlaying(&playing) == kOk && playing)
            continue;
        m_Sound = instance.sound;
        instance.channel = manager->PlaySound(instance.sound, true);
        if (instance.channel)
            return instance.channel;
    }
    m_Sound = CreateSound();
    if (!m_Sound)
        return nullptr;
    Channel* channel = manager->PlaySound(m_Sound, true);
    // Listed even without a channel, so a later play can reuse the sound and ReleaseSounds can
    // release it.
    m_StreamInstances.push_back({m_Sound, channel});
    return channel;
}

Channel* AudioClip::CreateChannel(AudioSource*) {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    Channel* channel = nullptr;
    if (!Streams()) {
        channel = m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
    } else if (IsWebStreamMode()) {
        // Each play reads the download as far as it has come.
        ReleaseSounds();
        m_Sound = CreateWebSound();
        channel = m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
    } else if (!m_UseHardware) {
        channel = PlayStreamInstance();
    } else {
        if (m_Sound)
            m_Sound->release();
        m_Sound = CreateSound();
        channel = m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
    }
    // Needed per channel, since Set3D reaches m_Sound and the listed channels but not the sounds
    // of other instances.
    if (channel)
        channel->setMode(m_3D ? kMode3D : kMode2D);
    return channel;
}

float AudioClip::GetLength() const {
    uint32_t milliseconds = 0;
    // Zero without a sound, as for a hardware stream before its first channel; 1500 ms gives 1.5
    // seconds.
    if (!m_Sound || m_Sound->getLength(&milliseconds, kTimeUnitMs) != kOk)
        return 0.0f;
    return float(milliseconds) / 1000.0f;
}

void AudioClip::Set3D(bool threeD) {
    m_3D = threeD;
    const Mode mode = threeD ? kMode3D : kMode2D;
    if (m_Sound)
        m_Sound->setMode(mode);
    // Channels handed out for samples are not listed, so they get no call here.
    for (StreamInstance& instance : m_StreamInstances)
        if (instance.channel)
            instance.channel->setMode(mode);
}

} // namespace Orvex
