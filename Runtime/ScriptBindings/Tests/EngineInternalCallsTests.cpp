// The engine assembly reaches native code only through the internal calls it binds by full text;
// with the program's registrations installed, every one of them must resolve, or the script that
// first calls it gets a MissingMethodException.
#include "OrvexEngine/EngineAssembly.h"

#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ApplicationBindings.h"
#include "Runtime/ScriptBindings/DisplayBindings.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex {
namespace EngineInternalCallsTests {
namespace {

// The class registrations program entry installs (OrvexPreInitEngine); the shell's display
// services are not needed for the calls to resolve.
class EngineInternalCallsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InstallEngineInternalCalls();
        SetInternalCallClassRegistration("Display", &RegisterDisplayInternalCalls);
        StartScriptingRuntime();
        RegisterEngineAssembly();
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

testing::Environment* const g_Environment = FileEnvironments::Add(
    new EngineInternalCallsEnvironment, {"CrashReportBindingsTests.cpp", "EngineInternalCallsTests.cpp"});

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t SkipSpace(const std::string& text, size_t position) {
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    return position;
}

// The text of the string literal pieces from the position on, joined as the compiler joins
// adjacent literals; the binding texts hold no escapes.
std::string JoinedLiteral(const std::string& text, size_t position) {
    std::string joined;
    for (position = SkipSpace(text, position); position < text.size() && text[position] == '"';
         position = SkipSpace(text, position)) {
        const size_t end = text.find('"', position + 1);
        if (end == std::string::npos)
            break;
        joined.append(text, position + 1, end - position - 1);
        position = end + 1;
    }
    return joined;
}

// Every "static InternalCallBinding binding(<literal>)" of the assembly's sources and headers, and
// of the game's code, which calls the assembly's bodies directly.
std::vector<std::string> BoundSignatures() {
    static const std::string kBinding = "InternalCallBinding binding(";
    std::vector<std::string> signatures;
    for (const char* folder : {ORVEX_ENGINE_ASSEMBLY_FOLDER, ORVEX_GAME_FOLDER, ORVEX_GAME_ASSETS_FOLDER}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            const std::string text = ReadText(entry.path());
            for (size_t at = text.find(kBinding); at != std::string::npos; at = text.find(kBinding, at + 1))
                signatures.push_back(JoinedLiteral(text, at + kBinding.size()));
        }
    }
    return signatures;
}

TEST(EngineInternalCalls, EveryCallTheAssemblyBindsIsRegistered) {
    const std::vector<std::string> signatures = BoundSignatures();
    // The scan itself: it finds a binding the assembly is known to make.
    ASSERT_NE(std::find(signatures.begin(), signatures.end(), "OrvexEngine.Application::get_platform()"),
              signatures.end());

    std::string missing;
    for (const std::string& signature : signatures) {
        EXPECT_FALSE(signature.empty());
        if (GetManagedInternalCallTable().Lookup(signature.c_str()) == nullptr)
            missing += signature + "\n";
    }
    EXPECT_EQ(missing, "") << "internal calls registered nowhere:\n" << missing;
}

TEST(EngineInternalCalls, PlatformIsTheIPhonePlayer) {
    EXPECT_EQ(Application_get_platform(), 8);
    using GetPlatform = int32_t();
    ManagedInternalCall call =
        GetManagedInternalCallTable().Lookup("OrvexEngine.Application::get_platform()");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(reinterpret_cast<GetPlatform*>(call)(), 8);
}

// Layer names as the tag manager has them: exact names only, and unnamed or unknown layers empty.
TEST(EngineInternalCalls, LayerMaskNamesLayersByTheTagManagersTable) {
    TagManager::RegisterDefaultLayer(27, "LayerProbe");
    using NameToLayer = int32_t(ManagedString*);
    using LayerToName = ManagedString*(int32_t);
    auto* toLayer = reinterpret_cast<NameToLayer*>(
        GetManagedInternalCallTable().Lookup("OrvexEngine.LayerMask::NameToLayer(System.String)"));
    auto* toName = reinterpret_cast<LayerToName*>(
        GetManagedInternalCallTable().Lookup("OrvexEngine.LayerMask::LayerToName(System.Int32)"));
    ASSERT_NE(toLayer, nullptr);
    ASSERT_NE(toName, nullptr);
    EXPECT_EQ(toLayer(ManagedStringFromUTF8("LayerProbe")), 27);
    EXPECT_EQ(toLayer(ManagedStringFromUTF8("layerprobe")), -1);
    EXPECT_EQ(toLayer(nullptr), -1);
    EXPECT_EQ(ManagedStringToUTF8(toName(27)), "LayerProbe");
    EXPECT_EQ(ManagedStringToUTF8(toName(26)), "");
    ConsoleCapture console;
    EXPECT_EQ(ManagedStringToUTF8(toName(32)), "");
    EXPECT_NE(console.GetText().find("Layer index out of bounds"), std::string::npos);
}

// A keyboard is supported on the platform codes 8, 11, 21, 22 and 23; this player reports 8.
TEST(EngineInternalCalls, TouchScreenKeyboardIsSupportedWithoutRaising) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    ASSERT_NE(image, nullptr);
    ManagedClass* keyboard = image->FindClass("OrvexEngine", "TouchScreenKeyboard");
    ASSERT_NE(keyboard, nullptr);
    ScriptingMethod* isSupported = nullptr;
    ScriptingFindMethod(&isSupported, reinterpret_cast<ScriptingClass*>(keyboard), "get_isSupported", 0);
    ASSERT_NE(isSupported, nullptr);

    ScriptingObject* exception = nullptr;
    ScriptingObject* result = ScriptingInvokeMethod(isSupported, nullptr, nullptr, &exception);
    ASSERT_EQ(exception, nullptr) << ScriptingClassGetName(ScriptingObjectGetClass(exception));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(*static_cast<bool*>(ManagedObjectGetData(reinterpret_cast<ManagedObject*>(result))));
}

} // namespace
} // namespace EngineInternalCallsTests
} // namespace Orvex
