// A script's Display reaches the shell's screen through the internal-call frame: the named handle,
// the extent, the buffer records' surface words and the resolution request arrive as they were
// passed. The shell's displays cannot exist here, so a recording stand-in answers for them.
#include "Runtime/ScriptBindings/DisplayBindings.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace Orvex {
namespace DisplayBindingsTests {
namespace {

// Puts a recording service behind the display bindings and calls the managed Display class through
// its methods. The environment installs the service and starts the runtime once; each test then
// makes a Display whose native handle is the address of a fixture member. A call runs from the
// managed method through the internal call to the recorder, which notes the handle it was given
// and answers with fixed values. The tests compare both the answers and the recorded handles.
struct RecordingDisplays : DisplayBindingServices {
    void GetSystemExtent(const void* screen, int32_t* width, int32_t* height) override {
        screens.push_back(screen);
        *width = 640;
        *height = 480;
    }
    void GetRenderingBuffers(const void* screen, RenderSurfaceHandle* color, RenderSurfaceHandle* depth) override {
        screens.push_back(screen);
        *color = colorSurface;
        *depth = depthSurface;
    }
    void SetRenderingResolution(const void* screen, int32_t width, int32_t height) override {
        screens.push_back(screen);
        requested = {width, height};
    }
    // No screen is passed here, so there is only a count to record.
    void ActivateDisplay() override { ++activations; }

    std::vector<const void*> screens;
    // Two different made-up handles that are compared but not dereferenced here, so mixing up
    // colour and depth would show.
    RenderSurfaceHandle colorSurface = reinterpret_cast<RenderSurfaceHandle>(0x1000);
    RenderSurfaceHandle depthSurface = reinterpret_cast<RenderSurfaceHandle>(0x2000);
    std::vector<int32_t> requested;
    int activations = 0;
};

// Has static lifetime because the environment installs its address for the whole run.
RecordingDisplays g_Displays;

class DisplayBindingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The service and the class registration are put in place before the runtime starts and
        // the engine assembly is registered.
        InstallModuleInterface<DisplayBindingServices>(&g_Displays);
        SetInternalCallClassRegistration("Display", &RegisterDisplayInternalCalls);
        StartScriptingRuntime();
        RegisterEngineAssembly();
    }
    void TearDown() override {
        RemoveScriptingRuntimeHooks();
        // Withdrawn only after the runtime's hooks are gone.
        InstallModuleInterface<DisplayBindingServices>(nullptr);
    }
};

// Initialised with the program's statics, so the environment is added before the tests run.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new DisplayBindingsEnvironment, {"DisplayBindingsTests.cpp"});

class DisplayBindingsTest : public testing::Test {
protected:
    DisplayBindingsTest() {
        m_Class = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Display");
        // No managed constructor is run, so the handle field has to be filled in by hand.
        m_Display = ManagedHeap::NewObject(m_Class);
        void* const handle = &m_Screen;
        // Writes the pointer at the field's offset from the start of the object, looked up by name
        // so the test does not depend on the layout.
        std::memcpy(reinterpret_cast<char*>(m_Display) + m_Class->GetField("nativeDisplay")->GetOffset(), &handle,
                    sizeof(handle));
        // The recorder is shared by all tests, so what an earlier one left is cleared.
        g_Displays.screens.clear();
        g_Displays.requested.clear();
        g_Displays.activations = 0;
    }

    // Finds the method by name and argument count, so overloads with equal counts cannot be told
    // apart. Value arguments are passed by address.
    ManagedObject* Call(const char* name, std::initializer_list<void*> arguments) {
        const ManagedMethod* method = m_Class->FindMethod(name, static_cast<int32_t>(arguments.size()), 0);
        EXPECT_NE(method, nullptr) << name;
        // The expectation above does not end the function, and a fatal assertion cannot be used in
        // one that returns a value.
        if (method == nullptr)
            return nullptr;
        // An initializer list is read-only, while Invoke takes a mutable array.
        std::vector<void*> pointers(arguments);
        ManagedObject* exception = nullptr;
        ManagedObject* result = method->Invoke(m_Display, pointers.data(), &exception);
        EXPECT_EQ(exception, nullptr) << name;
        return result;
    }
    // Reads the boxed result in place, so the named getter must return a 32-bit integer.
    int32_t Integer(const char* name) { return *static_cast<int32_t*>(ManagedObjectGetData(Call(name, {}))); }
    RenderBufferLayout Buffer(const char* name) {
        return *static_cast<RenderBufferLayout*>(ManagedObjectGetData(Call(name, {})));
    }

    // Its value is not used; its address stands for a screen the shell would name.
    int m_Screen = 0;
    ManagedClass* m_Class = nullptr;
    ManagedObject* m_Display = nullptr;
};

TEST_F(DisplayBindingsTest, SizesAndBuffersComeFromTheNamedScreen) {
    EXPECT_EQ(Integer("get_systemWidth"), 640);
    EXPECT_EQ(Integer("get_systemHeight"), 480);
    // The recorder supplies 640 by 480 only as the system extent, so the rendering size is
    // answered from that as well.
    EXPECT_EQ(Integer("get_renderingWidth"), 640);
    EXPECT_EQ(Integer("get_renderingHeight"), 480);
    const RenderBufferLayout color = Buffer("get_colorBuffer");
    const RenderBufferLayout depth = Buffer("get_depthBuffer");
    EXPECT_EQ(color.m_BufferPtr, g_Displays.colorSurface);
    EXPECT_EQ(depth.m_BufferPtr, g_Displays.depthSurface);
    EXPECT_EQ(color.m_RenderTextureInstanceID, 0);
    EXPECT_EQ(depth.m_RenderTextureInstanceID, 0);
    // Six property reads make six service calls, each with this display's handle: nothing is
    // cached between width and height.
    EXPECT_EQ(g_Displays.screens, std::vector<const void*>(6, &m_Screen));
}

TEST_F(DisplayBindingsTest, ResolutionRequestAndActivationReachTheShell) {
    int32_t width = 320;
    int32_t height = 200;
    Call("SetRenderingResolution", {&width, &height});
    // Unequal numbers, so swapped arguments would fail.
    EXPECT_EQ(g_Displays.requested, (std::vector<int32_t>{320, 200}));
    EXPECT_EQ(g_Displays.screens, std::vector<const void*>(1, &m_Screen));
    Call("Activate", {});
    EXPECT_EQ(g_Displays.activations, 1);
}

} // namespace
} // namespace DisplayBindingsTests
} // namespace Orvex
