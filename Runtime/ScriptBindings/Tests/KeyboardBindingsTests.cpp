// Script keyboards reach the shell's keyboard through the hooks the shell installs; here a fake
// keyboard plays the shell.
#include "Runtime/ScriptBindings/KeyboardBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace KeyboardBindingsTests {
namespace {

// Calls the script keyboard's bindings directly from C++ and watches what reaches a fake shell
// keyboard. The environment installs the internal calls, starts the runtime and registers a small
// managed image holding the one class the bindings need. The fixture makes an object of that
// class, keeps it alive with a strong handle and installs the fake hooks. What the bindings send
// to the shell lands in the shared g_Fake, which the tests read and sometimes write to play the
// user. The fixture resets that state before its tests and takes the hooks out afterwards.
struct KeyboardObjectLayout : ManagedObject {
    // Self() hands the same object to the bindings as a NativePointerLayout, so this field has to
    // sit where that layout keeps its m_Ptr.
    void* m_Ptr;
};

// Null until the environment's SetUp has run; the fixture looks its class up here.
ManagedImage* g_EngineImage = nullptr;

// Passed to RegisterImage as the callback that fills the image.
void DefineEngineImage(ManagedImage& image) {
    ManagedClass* keyboard = image.DefineClass<KeyboardObjectLayout>(
        "OrvexEngine", "TouchScreenKeyboard", GetCoreClass(kCoreObject), kManagedTypePublic);
    keyboard->AddField("m_Ptr", &KeyboardObjectLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
}

class KeyboardScriptingEnvironment : public testing::Environment {
public:
    // The calls are installed before the runtime starts, and the image comes last because it is
    // registered in that runtime's domain.
    void SetUp() override {
        InstallTouchScreenKeyboardInternalCalls();
        StartScriptingRuntime();
        g_EngineImage =
            ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

// The variable exists for its initializer, which registers the environment during static
// initialization, before any test runs.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new KeyboardScriptingEnvironment, {"KeyboardBindingsTests.cpp"});

// The shell's keyboard as the engine sees it: one shared state.
struct FakeKeyboard {
    // The tests open with types 0, 3 and 4, so -1 shows that Show has not run since the last
    // reset.
    int32_t type = -1;
    bool autocorrection = false, multiline = false, secure = false, alert = false;
    // The opening text is kept apart from the current text because a canceled keyboard reads back
    // what it was opened with.
    std::string text, placeholder, opening;
    bool active = false, done = false, canceled = false, inputHidden = false;
    int shows = 0;
};
FakeKeyboard g_Fake;

struct FakeKeyboardServices : KeyboardOnScreenServices {
    void Show(int32_t type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
              const char* placeholder) override {
        g_Fake.type = type;
        g_Fake.autocorrection = autocorrection;
        g_Fake.multiline = multiline;
        g_Fake.secure = secure;
        g_Fake.alert = alert;
        // Text may be null, which std::string must not be assigned, so null becomes empty. Both
        // copies start out equal.
        g_Fake.opening = g_Fake.text = text != nullptr ? text : "";
        g_Fake.placeholder = placeholder;
        g_Fake.active = true;
        // A new showing clears the end flags of the one before, otherwise a reopened keyboard
        // would read as active and done at once.
        g_Fake.done = g_Fake.canceled = false;
        ++g_Fake.shows;
    }
    // Hiding counts as a normal end: done is set and canceled stays as it was.
    void Hide() override {
        g_Fake.active = false;
        g_Fake.done = true;
    }
    void SetText(const char* text) override { g_Fake.text = text; }
    // Canceling does not overwrite the edited text; it only changes which copy is read.
    void GetText(std::string& text) override { text = g_Fake.canceled ? g_Fake.opening : g_Fake.text; }
    bool IsActive() override { return g_Fake.active; }
    bool IsDone() override { return g_Fake.done; }
    bool WasCanceled() override { return g_Fake.canceled; }
    void SetInputHidden(bool hidden) override { g_Fake.inputHidden = hidden; }
};
// Holds no state of its own. It is installed by address, so it has static lifetime and outlives
// the tests that use it.
FakeKeyboardServices g_FakeServices;

class KeyboardBindingsTest : public testing::Test {
protected:
    // Starts from a fresh state, so counts such as shows are per test. The object is only
    // allocated here, with no native keyboard until Open runs.
    void SetUp() override {
        g_Fake = FakeKeyboard{};
        InstallModuleInterface<KeyboardOnScreenServices>(&g_FakeServices);
        ManagedClass* klass = g_EngineImage->FindClass("OrvexEngine", "TouchScreenKeyboard");
        m_Object = ScriptingObjectNew(reinterpret_cast<ScriptingClass*>(klass));
        // The fixture lives where the collector does not look.
        m_Handle = ScriptingGCHandleNew(m_Object, kScriptingGCHandleStrong);
    }
    // Destroy comes first, while the handle still keeps the object alive and the fake hooks are in
    // place. It also runs after tests that never opened a keyboard or already destroyed it, so it
    // has to accept an object whose m_Ptr is null.
    void TearDown() override {
        TouchScreenKeyboard_Destroy(Self());
        ScriptingGCHandleFree(m_Handle);
        InstallModuleInterface<KeyboardOnScreenServices>(nullptr);
    }

    // Stands in for the script constructor. The settings are taken by value, and their address
    // stays valid for the length of the call.
    void Open(const char* text, KeyboardOpeningLayout arguments, const char* placeholder) {
        TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
            Self(), &arguments, AsManaged(ScriptingStringNew(text)),
            AsManaged(ScriptingStringNew(placeholder)));
    }
    std::string Text() {
        std::string text;
        ScriptingStringToUTF8(text, AsScripting(TouchScreenKeyboard_get_text(Self())));
        return text;
    }
    NativePointerLayout* Self() const { return reinterpret_cast<NativePointerLayout*>(m_Object); }
    void* NativePointer() const { return reinterpret_cast<KeyboardObjectLayout*>(m_Object)->m_Ptr; }

    ScriptingObject* m_Object = nullptr;
    uint32_t m_Handle = 0;
};

TEST_F(KeyboardBindingsTest, RegistersItsNineCallsByName) {
    const char* const names[] = {"TouchScreenKeyboard_InternalConstructorHelper",
                                 "Destroy",
                                 "get_text",
                                 "set_text",
                                 "set_hideInput",
                                 "get_active",
                                 "set_active",
                                 "get_done",
                                 "get_wasCanceled"};
    for (const char* name : names) {
        // Calls are registered under namespace, class and method name, as in
        // "OrvexEngine.TouchScreenKeyboard::get_text"; a name that is not registered gives null.
        const std::string full = std::string("OrvexEngine.TouchScreenKeyboard::") + name;
        EXPECT_NE(GetManagedInternalCallTable().Lookup(full.c_str()), nullptr) << name;
    }
}

TEST_F(KeyboardBindingsTest, OpensWithSettingsMadeBooleanAndEndsDoneWithItsText) {
    // The first number is the type and passes unchanged; the other four are flags where nonzero
    // means true, so 2 and 7 both arrive as true. The accented letter checks that text survives
    // the trip through a managed string and back to UTF-8.
    Open("héllo", {4, 2, 0, 7, 1}, "PIN");
    EXPECT_NE(NativePointer(), nullptr);
    EXPECT_EQ(g_Fake.type, 4);
    EXPECT_TRUE(g_Fake.autocorrection);
    EXPECT_FALSE(g_Fake.multiline);
    EXPECT_TRUE(g_Fake.secure);
    EXPECT_TRUE(g_Fake.alert);
    EXPECT_EQ(g_Fake.placeholder, "PIN");
    EXPECT_EQ(Text(), "héllo");
    EXPECT_TRUE(TouchScreenKeyboard_get_active(Self()));

    TouchScreenKeyboard_set_text(Self(), AsManaged(ScriptingStringNew("1234")));
    EXPECT_EQ(Text(), "1234");
    // Deactivating hides the keyboard, and the fake's Hide marks it done without canceling.
    TouchScreenKeyboard_set_active(Self(), false);
    EXPECT_TRUE(TouchScreenKeyboard_get_done(Self()));
    EXPECT_FALSE(TouchScreenKeyboard_get_wasCanceled(Self()));
    EXPECT_FALSE(TouchScreenKeyboard_get_active(Self()));
}

TEST_F(KeyboardBindingsTest, CanceledReadsTheOpeningText) {
    Open("start", {0, 1, 1, 0, 0}, "");
    // The test plays the user here: the text is edited and then the keyboard is dismissed, without
    // going through a binding.
    g_Fake.text = "edited";
    g_Fake.canceled = g_Fake.done = true;
    EXPECT_TRUE(TouchScreenKeyboard_get_wasCanceled(Self()));
    EXPECT_EQ(Text(), "start");
}

TEST_F(KeyboardBindingsTest, ReactivatingShowsAgainWithoutTextAndKeptSettings) {
    Open("first", {3, 0, 1, 0, 0}, "address");
    TouchScreenKeyboard_set_active(Self(), false);
    // Open made the first showing and this makes the second. The type, flags and placeholder come
    // from the constructor call, but "first" is not sent again.
    TouchScreenKeyboard_set_active(Self(), true);
    EXPECT_EQ(g_Fake.shows, 2);
    EXPECT_EQ(g_Fake.text, "");
    EXPECT_EQ(g_Fake.type, 3);
    EXPECT_TRUE(g_Fake.multiline);
    EXPECT_EQ(g_Fake.placeholder, "address");
    TouchScreenKeyboard_set_hideInput(true);
    EXPECT_TRUE(g_Fake.inputHidden);
}

TEST_F(KeyboardBindingsTest, WithoutNativeKeyboardReadsEmptyAndFalse) {
    // The shell looks busy with somebody else's keyboard. This object has no native one, so its
    // getters must answer empty or false without passing on that state, and its setters must leave
    // it alone.
    g_Fake.text = "shown by another";
    g_Fake.active = g_Fake.done = g_Fake.canceled = true;
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(TouchScreenKeyboard_get_active(Self()));
    EXPECT_FALSE(TouchScreenKeyboard_get_done(Self()));
    EXPECT_FALSE(TouchScreenKeyboard_get_wasCanceled(Self()));
    TouchScreenKeyboard_set_text(Self(), AsManaged(ScriptingStringNew("ignored")));
    TouchScreenKeyboard_set_active(Self(), true);
    EXPECT_EQ(g_Fake.text, "shown by another");
    EXPECT_EQ(g_Fake.shows, 0);

    Open("x", {0, 0, 0, 0, 0}, "");
    TouchScreenKeyboard_Destroy(Self());
    // After Destroy the object is back in the unopened state: the fake still holds "x", yet the
    // text reads empty.
    EXPECT_EQ(NativePointer(), nullptr);
    EXPECT_EQ(Text(), "");
}

TEST(KeyboardOnScreenWithoutShell, ReadsEmptyAndInactive) {
    // Does not use the fixture, so it clears the hooks itself and does not depend on which test
    // ran before. Showing and hiding must then pass without effect.
    InstallModuleInterface<KeyboardOnScreenServices>(nullptr);
    KeyboardOnScreen keyboard("text", 0, true, false, false, false, "");
    keyboard.SetActive(true);
    KeyboardOnScreen::Hide();
    EXPECT_EQ(KeyboardOnScreen::GetText(), "");
    EXPECT_FALSE(KeyboardOnScreen::IsActive());
    EXPECT_FALSE(KeyboardOnScreen::IsDone());
    EXPECT_FALSE(KeyboardOnScreen::WasCanceled());
}

} // namespace
} // namespace KeyboardBindingsTests
} // namespace Orvex
