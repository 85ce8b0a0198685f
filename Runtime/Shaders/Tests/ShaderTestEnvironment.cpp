/*
 * Gives shader tests a controlled process to run in and takes it away again afterwards. The
 * fixture brings up the shader system over a recording device, whose overrides turn calls into
 * text lines that a test can filter by prefix. Scoped helpers swap process-wide state in their
 * constructors and clear it in their destructors: one for linear colour space, one for the log
 * hook. The remaining helpers make property IDs, register classes once, and build a script mapper
 * by writing its stored bytes and reading them back.
 */
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Orvex {

namespace {

// Stands for the device's combiner object; never dereferenced.
TextureCombiners* CombinerHandle(int32_t number) {
    // The counter is raised before its first use, so the first handle is 0x1010 and the next
    // 0x1020: distinct and non-null.
    return reinterpret_cast<TextureCombiners*>(static_cast<uintptr_t>(0x1000 + number * 16));
}

// At namespace scope because the hook is a plain function with no recorder passed to it; every
// LogRecorder therefore sees this one list.
std::vector<LogRecorder::Entry> g_LogEntries;

// Copies the text into the entry, so the entry doesn't depend on the caller's buffer after the
// hook returns.
void RecordLogEntry(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                    uint32_t, int32_t instanceID) {
    g_LogEntries.push_back({message, instanceID});
}

class DeviceWithSRGB : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return true; }
    bool HasSRGBReadWrite() const override { return true; }
};

} // namespace

// The slots get raw pointers while the members keep ownership, so this object must outlive every
// use of the two slots.
LinearColorSpace::LinearColorSpace()
    : m_Settings(std::make_unique<PlayerSettings>(kMemManager, kCreateObjectDefault)),
      m_Device(std::make_unique<DeviceWithSRGB>()) {
    m_Settings->m_ActiveColorSpace = 1;
    SetManagerInContext(kPlayerSettingsSlot, m_Settings.get());
    InstallModuleInterface<GfxDeviceQueries>(m_Device.get());
}

// The body runs before the members are destroyed, so both slots are emptied while their objects
// still exist. They are set to null, not to what they held earlier.
LinearColorSpace::~LinearColorSpace() {
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
}

LogRecorder::LogRecorder() {
    g_LogEntries.clear();
    SetLogPreprocessHook(&RecordLogEntry);
}

// Unhooks first, so that nothing can be added once the list is cleared.
LogRecorder::~LogRecorder() {
    SetLogPreprocessHook(nullptr);
    g_LogEntries.clear();
}

// Refers to the live list: later log entries show up in it, and Clear or the recorder's end
// empties it.
const std::vector<LogRecorder::Entry>& LogRecorder::GetEntries() const {
    return g_LogEntries;
}

void LogRecorder::Clear() {
    g_LogEntries.clear();
}

// Counts whole-message matches; an entry that merely contains the text isn't counted.
size_t LogRecorder::Count(const std::string& message) const {
    return static_cast<size_t>(std::count_if(g_LogEntries.begin(), g_LogEntries.end(),
                                             [&](const Entry& entry) { return entry.message == message; }));
}

void ShaderRecordingDevice::Append(const std::string& call) {
    // The base keeps its list private; this device adds its calls to the same list, in order.
    const_cast<std::vector<std::string>&>(GetCalls()).push_back(call);
}

void ShaderRecordingDevice::SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular,
                                                          int32_t mode) {
    Append(
        Format("SetFixedFunctionLightingFlags(%d %d %d)", lighting ? 1 : 0, separateSpecular ? 1 : 0, mode));
}

// Records the first component of ambient and diffuse, plus shininess. Specular and emissive are
// left out, so a test can't see them here.
void ShaderRecordingDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float[4],
                                        const float[4], float shininess) {
    Append(Format("SetMaterial(%g %g %g)", ambient[0], diffuse[0], shininess));
}

// The base receives the call even when failure is requested. The counter advances on success
// alone, so a failed creation uses up no handle.
TextureCombiners* ShaderRecordingDevice::CreateTextureCombiners(int32_t stageCount,
                                                                const ShaderLang::TextureBinding* stages,
                                                                const ShaderLang::PropertySheet* sheet,
                                                                bool hasVertexColorOrLighting,
                                                                bool usesAddSpecular) {
    RecordingGfxDevice::CreateTextureCombiners(stageCount, stages, sheet, hasVertexColorOrLighting,
                                               usesAddSpecular);
    return m_CombinersFail ? nullptr : CombinerHandle(++m_CombinersMade);
}

void ShaderRecordingDevice::DeleteTextureCombiners(TextureCombiners*& combiners) {
    RecordingGfxDevice::DeleteTextureCombiners(combiners);
}

// Keeps recorded order, whatever the order of the prefixes; an empty prefix list yields no calls.
std::vector<std::string>
ShaderRecordingDevice::CallsStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> calls;
    for (const std::string& call : GetCalls())
        for (const std::string& prefix : prefixes)
            if (call.rfind(prefix, 0) == 0) {
                calls.push_back(call);
                // Stops at the first matching prefix, so "SetMaterial(1 1 0)" is listed once even
                // for the prefixes "Set" and "SetMaterial".
                break;
            }
    return calls;
}

// Texel size is the reciprocal of the size, 0.25 for a width of 4, so width and height must not be
// zero.
TestTexture::TestTexture(int32_t dimension, int32_t width, int32_t height, uint32_t textureID)
    : Texture(kMemTexture, kCreateObjectDefault), m_Dimension(dimension), m_Width(width), m_Height(height) {
    SetTextureID(textureID);
    SetTexelSize(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
}

int32_t PropertyID(const char* name) {
    int32_t id = -1;
    FastPropertyName::Init(id, name);
    return id;
}

// Later calls return at once, and the registration lasts for the whole process; TearDown doesn't
// undo it. The class callbacks are registered before the classes themselves, and initialization
// comes last.
void EnsureShaderClassRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterShaderClassCallbacks();
        RegisterCGProgramClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterScriptMapperClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

// Writes a count, then per entry the shader's instance ID, a zero word, the name length, and the
// name padded to four bytes. One entry with a five-letter name takes 4 + 12 + 8 = 24 bytes.
// Shaders must not be null, since their IDs are read here.
ScriptMapper* MakeScriptMapper(const std::vector<std::pair<Shader*, std::string>>& entries) {
    DynamicArray<uint8_t> bytes;
    const auto append = [&bytes](const void* data, size_t length) {
        const size_t at = bytes.size();
        // The new bytes are unset until the copy below, and data() is asked for after the resize
        // because growing may move the storage.
        bytes.resize_uninitialized(at + length);
        std::memcpy(bytes.data() + at, data, length);
    };
    const auto appendWord = [&append](int32_t word) { append(&word, sizeof(word)); };
    appendWord(static_cast<int32_t>(entries.size()));
    for (const auto& [shader, name] : entries) {
        appendWord(shader->GetInstanceID());
        appendWord(0);
        appendWord(static_cast<int32_t>(name.size()));
        append(name.data(), name.size());
        const uint8_t padding[3] = {};
        // A length of 5 gives 3 padding bytes; the outer remainder turns the 4 that a length of 8
        // would give into 0.
        append(padding, (4 - name.size() % 4) % 4);
    }
    auto* mapper = static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::kClassID, 0, kMemManager, kCreateObjectDefault));
    // An ASSERT can't be used in a function that returns a value, so after a failed read the
    // mapper is still returned.
    EXPECT_TRUE(ReadObjectFromVector(*mapper, bytes, 0));
    return mapper;
}

void ShaderTest::SetUp() {
    ShaderLang::InstallShaderLangServices();
    ShaderLang::InitializeShaderLang();
    RecordingGpuProgram::EnterInConstructorTable();
    UseRenderer(16);
}

// Tests may call this again to change renderer. The global pointer is cleared before the
// assignment destroys the previous device, and that device's recorded calls go with it.
void ShaderTest::UseRenderer(int32_t renderer) {
    SetGfxDevice(nullptr);
    m_Device = std::make_unique<ShaderRecordingDevice>(renderer);
    SetGfxDevice(m_Device.get());
}

// Shader cleanup runs while the device is still installed, and the device is uninstalled before it
// is destroyed. Keywords and capabilities are process-wide, so they are reset here to keep one
// test's changes from reaching the next.
void ShaderTest::TearDown() {
    ShaderLang::CleanupShaderLang();
    SetGfxDevice(nullptr);
    m_Device.reset();
    RecordingGpuProgram::RemoveFromConstructorTable();
    ShaderLang::RemoveShaderLangServices();
    SetGlobalKeywordSet(0);
    static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = GfxDeviceCapsValues();
}

} // namespace Orvex
