// Scripts reach the input manager and the published touches through the Input class's wrappers,
// which find their internal calls by full text; bad arguments come back as managed exceptions.
#include "Runtime/ScriptBindings/InputBindings.h"

#include "OrvexEngine/InputClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace InputBindingsTests {
namespace {

// Set once by the environment's SetUp, then read by the engine image hook and by each lookup of
// the Input class.
ManagedImage* g_EngineImage = nullptr;

// Holds just what the Input class's wrappers need. OrvexException is laid out as a
// ManagedException, which is what lets Call read m_Message from a raised one.
void DefineEngineImage(ManagedImage& image) {
    image.DefineValueType<InputVector2>("OrvexEngine", "Vector2", kManagedTypePublic);
    image.DefineValueType<Vector3Layout>("OrvexEngine", "Vector3", kManagedTypePublic);
    image.DefineClass<ManagedException>("OrvexEngine", "OrvexException", GetCoreClass(kCoreException),
                                        kManagedTypePublic);
    DefineInputClasses(image);
}

ScriptingImage* EngineImage() {
    return reinterpret_cast<ScriptingImage*>(g_EngineImage);
}

// The internal calls are installed before the runtime starts, and the domain is asked for its
// image after that. TearDown puts back empty manager hooks before it removes the runtime's own.
class InputScriptingEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InstallInputInternalCalls();
        StartScriptingRuntime();
        g_EngineImage =
            ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
        ScriptingManagerHooks hooks;
        // Engine code that asks the scripting manager for the engine image gets the small one
        // defined here.
        hooks.getEngineImage = &EngineImage;
        SetScriptingManagerHooks(hooks);
    }
    void TearDown() override {
        SetScriptingManagerHooks(ScriptingManagerHooks{});
        RemoveScriptingRuntimeHooks();
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new InputScriptingEnvironment, {"InputBindingsTests.cpp"});

// Twice the size of the 320 by 480 view that FakeTouch reports, so one point is two pixels on both
// axes.
class FixedScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 960; }
};

// A finger whose state the test sets directly. Its identity is its own address, so it stays the
// same finger however often it is published.
struct FakeTouch final : PlatformTouch {
    int32_t phase = kTouchBegan;
    InputVector2 location = {0.0f, 0.0f};
    int32_t tapCount = 1;

    const void* GetIdentity() const override { return this; }
    int32_t GetPhase() const override { return phase; }
    const void* GetView() const override { return nullptr; }
    // Ignores the view it is asked about and gives the same point for both locations, along with a
    // view size of 320 by 480.
    TouchLocation Locate(const void*) const override { return {location, location, {320.0f, 480.0f}}; }
    int32_t GetTapCount() const override { return tapCount; }
    double GetTimestamp() const override { return 1.0; }
};

// A call from a script: the result, or the message of the exception it raised.
struct ScriptCall {
    // Stays null when the method was not found. The two strings below stay empty unless an
    // exception was raised.
    ScriptingObject* result = nullptr;
    std::string exceptionClass;
    std::string exceptionMessage;
};

class InputBindingsTest : public testing::Test {
protected:
    // The touch input is shared by the whole process, so it is initialised before and after each
    // test to keep touches from leaking into the next one. TearDown also clears the global
    // pointers while m_Input and m_Screen still exist.
    void SetUp() override {
        SetManagerInContext(kInputManagerSlot, &m_Input);
        SetScreenManager(&m_Screen);
        GetTouchInput().Initialize();
    }
    void TearDown() override {
        GetTouchInput().Initialize();
        SetScreenManager(nullptr);
        SetManagerInContext(kInputManagerSlot, nullptr);
    }

    // Finds a static method by its name and number of arguments. Value arguments are passed as the
    // address of the value, strings as the object itself. A missing method fails the test and
    // returns an empty ScriptCall instead of invoking null.
    static ScriptCall Call(const char* name, std::vector<void*> arguments = {}) {
        ManagedClass* input = g_EngineImage->FindClass("OrvexEngine", "Input");
        ScriptingMethod* method = nullptr;
        ScriptingFindMethod(&method, reinterpret_cast<ScriptingClass*>(input), name,
                            static_cast<int32_t>(arguments.size()));
        EXPECT_NE(method, nullptr) << name;
        ScriptCall call;
        if (method == nullptr)
            return call;
        ScriptingObject* exception = nullptr;
        call.result = ScriptingInvokeMethod(method, nullptr, arguments.data(), &exception);
        if (exception != nullptr) {
            ScriptingClass* klass = ScriptingObjectGetClass(exception);
            // Joined with a dot, as in "OrvexEngine.OrvexException", so tests compare namespace
            // and class at once.
            call.exceptionClass =
                std::string(ScriptingClassGetNamespace(klass)) + "." + ScriptingClassGetName(klass);
            ScriptingStringToUTF8(call.exceptionMessage,
                                  reinterpret_cast<ScriptingString*>(
                                      reinterpret_cast<ManagedException*>(exception)->m_Message));
        }
        return call;
    }
    // Copies the value out of the box. Value must have the layout of the managed return type,
    // since nothing here checks it.
    template <typename Value>
    static Value Unboxed(const ScriptCall& call) {
        EXPECT_NE(call.result, nullptr);
        return *static_cast<Value*>(ManagedObjectGetData(reinterpret_cast<ManagedObject*>(call.result)));
    }
    // Fits methods that take one integer and return a bool. The address of the parameter is
    // enough, because the call is over before it goes out of scope.
    static bool CallWithInt(const char* name, int32_t value) { return Unboxed<bool>(Call(name, {&value})); }
    // Events are processed first and the frame's touches updated second; the getters are read
    // after both. Other fields of m_Finger, such as tapCount, must be set before this call to show
    // up.
    void PublishOneFinger(float x, float y) {
        m_Finger.location = {x, y};
        const PlatformTouch* touches[] = {&m_Finger};
        GetTouchInput().ProcessTouchEvents(touches, touches);
        GetTouchInput().UpdateTouchesForFrame();
    }

    InputManager m_Input{kMemManager, kCreateObjectDefault};
    FixedScreen m_Screen;
    FakeTouch m_Finger;
};

TEST_F(InputBindingsTest, KeyChecksAcceptCodesOneTo569AndZeroIsNoKey) {
    m_Input.SetKeyState(569, true);
    m_Input.SetKeyState(1, true);
    // Pressed and released with no frame in between, so key 1 counts as both held and released:
    // GetKey and GetKeyUp are both true below.
    m_Input.SetKeyState(1, false);
    EXPECT_TRUE(CallWithInt("GetKey", 569));
    EXPECT_TRUE(CallWithInt("GetKeyDown", 569));
    EXPECT_FALSE(CallWithInt("GetKeyUp", 569));
    EXPECT_TRUE(CallWithInt("GetKeyUp", 1));
    EXPECT_TRUE(CallWithInt("GetKey", 1));
    EXPECT_FALSE(CallWithInt("GetKey", 0));
}

TEST_F(InputBindingsTest, KeyCodesOutsideTheTableRaiseInvalidKeyCode) {
    for (const char* name : {"GetKey", "GetKeyDown", "GetKeyUp"}) {
        // 570 is the first code past the table and -1 the last one before it. Code 0 is not
        // listed, because it answers false without raising.
        for (int32_t code : {570, -1, 100000}) {
            const ScriptCall call = Call(name, {&code});
            EXPECT_EQ(call.exceptionClass, "OrvexEngine.OrvexException") << name << " " << code;
            EXPECT_EQ(call.exceptionMessage, "Invalid KeyCode enum.") << name << " " << code;
        }
    }
}

TEST_F(InputBindingsTest, OneFingerHoldsMouseButtonZeroAtItsPosition) {
    PublishOneFinger(80.0f, 120.0f);
    EXPECT_TRUE(CallWithInt("GetMouseButton", 0));
    EXPECT_TRUE(CallWithInt("GetMouseButtonDown", 0));
    EXPECT_FALSE(CallWithInt("GetMouseButton", 1));
    EXPECT_FALSE(CallWithInt("GetMouseButtonUp", 0));
    const Vector3Layout position = Unboxed<Vector3Layout>(Call("get_mousePosition"));
    // (80, 120) points on a 320 by 480 view are (160, 720) pixels of the 640 by 960 screen.
    EXPECT_EQ(position.x, 160.0f);
    // Screen y counts from the bottom: 480 - 120 = 360 points, times 2 gives 720.
    EXPECT_EQ(position.y, 720.0f);
    EXPECT_EQ(position.z, 0.0f);
}

// The button number is added to the first mouse key unchecked by callers; keys beyond the table
// answer false rather than reading past the key sets.
TEST_F(InputBindingsTest, MouseButtonsWhoseKeyIsOutsideTheTableAnswerFalse) {
    m_Input.SetKeyState(kMouseButtonKeyBase + 6, true);
    EXPECT_TRUE(CallWithInt("GetMouseButton", 6));
    // The first mouse key is 323, as the -323 case below shows. So -324 gives key -1 and 247 gives
    // key 570, each one step outside the table. The last two are the limits of int32_t, where
    // adding 323 to the largest no longer fits the type.
    for (int32_t button : {-324, 247, 1000, 2147483647, -2147483647 - 1}) {
        EXPECT_FALSE(CallWithInt("GetMouseButton", button)) << button;
        EXPECT_FALSE(CallWithInt("GetMouseButtonDown", button)) << button;
        EXPECT_FALSE(CallWithInt("GetMouseButtonUp", button)) << button;
    }
    // Key 0 lies inside the table, so button -323 finds it held, although GetKey answers false for
    // code 0.
    m_Input.SetKeyState(0, true);
    EXPECT_TRUE(CallWithInt("GetMouseButton", -323));
}

TEST_F(InputBindingsTest, TouchesArePublishedTouchesAndBadIndexesRaise) {
    EXPECT_EQ(Unboxed<int32_t>(Call("get_touchCount")), 0);
    // Without touches the script gets an empty array, not null, so it can loop over the result
    // unchecked.
    const ScriptCall none = Call("get_touches");
    ASSERT_NE(none.result, nullptr);
    EXPECT_EQ(ManagedArrayGetLength(reinterpret_cast<ManagedArray*>(none.result)), 0);

    m_Finger.tapCount = 3;
    PublishOneFinger(80.0f, 120.0f);
    EXPECT_EQ(Unboxed<int32_t>(Call("get_touchCount")), 1);
    int32_t index = 0;
    const ScriptTouch touch = Unboxed<ScriptTouch>(Call("GetTouch", {&index}));
    EXPECT_EQ(touch.m_FingerId, 0);
    EXPECT_EQ(touch.m_Position.x, 160.0f);
    // The raw position stays in view points counted from the top, so y is still 120 while
    // m_Position is in flipped screen pixels.
    EXPECT_EQ(touch.m_RawPosition.y, 120.0f);
    EXPECT_EQ(touch.m_TapCount, 3);
    EXPECT_EQ(touch.m_Phase, kTouchBegan);

    ManagedArray* all = reinterpret_cast<ManagedArray*>(Call("get_touches").result);
    ASSERT_EQ(ManagedArrayGetLength(all), 1);
    // The array holds the touches themselves, not references, so ScriptTouch must match the
    // managed element in size and layout.
    EXPECT_EQ(
        static_cast<ScriptTouch*>(ManagedArrayElementAddress(all, 0, sizeof(ScriptTouch)))->m_Position.y,
        720.0f);

    // With one touch published, 0 is the sole valid index: 1 is just past the end and -1 just
    // before the start.
    for (int32_t bad : {1, -1}) {
        const ScriptCall call = Call("GetTouch", {&bad});
        EXPECT_EQ(call.exceptionMessage, "Index out of bounds.") << bad;
    }
}

TEST_F(InputBindingsTest, TouchValueAnswersItsProperties) {
    PublishOneFinger(80.0f, 120.0f);
    int32_t index = 0;
    ScriptingObject* boxed = Call("GetTouch", {&index}).result;
    ASSERT_NE(boxed, nullptr);
    ScriptingClass* touchClass = ScriptingObjectGetClass(boxed);
    // Instance methods of a value type take a pointer to the value inside the box, not the box.
    // That is why this address is passed as the target below.
    void* value = ManagedObjectGetData(reinterpret_cast<ManagedObject*>(boxed));
    // Calls a getter without parameters and returns the address of the data inside its boxed
    // result; the callers read it at once.
    const auto property = [&](const char* name) {
        ScriptingMethod* method = nullptr;
        ScriptingFindMethod(&method, touchClass, name, 0);
        EXPECT_NE(method, nullptr) << name;
        ScriptingObject* exception = nullptr;
        ScriptingObject* result =
            ScriptingInvokeMethod(method, reinterpret_cast<ScriptingObject*>(value), nullptr, &exception);
        EXPECT_EQ(exception, nullptr) << name;
        return ManagedObjectGetData(reinterpret_cast<ManagedObject*>(result));
    };
    EXPECT_EQ(*static_cast<int32_t*>(property("get_fingerId")), 0);
    EXPECT_EQ(static_cast<InputVector2*>(property("get_position"))->x, 160.0f);
    EXPECT_EQ(static_cast<InputVector2*>(property("get_deltaPosition"))->x, 0.0f);
    EXPECT_EQ(*static_cast<int32_t*>(property("get_tapCount")), 1);
    EXPECT_EQ(*static_cast<int32_t*>(property("get_phase")), kTouchBegan);
}

TEST_F(InputBindingsTest, AxesButtonsAndCompositionReachTheInputManager) {
    m_Input.SetKeyState(32, true);
    // No frame loop runs here, so the axis is updated by hand after its key goes down. Axis 5 is
    // the one that answers to "Jump" below.
    m_Input.GetAxes()[5].Update(m_Input, 0.1f);
    ScriptingString* jump = ScriptingStringNew("Jump");
    EXPECT_EQ(Unboxed<float>(Call("GetAxis", {jump})), 1.0f);
    EXPECT_EQ(Unboxed<float>(Call("GetAxisRaw", {jump})), 1.0f);
    EXPECT_TRUE(Unboxed<bool>(Call("GetButtonDown", {jump})));
    // Names are matched with their case, so "jump" does not find "Jump" and answers false.
    EXPECT_FALSE(Unboxed<bool>(Call("GetButtonDown", {ScriptingStringNew("jump")})));

    m_Input.SetScrollDelta(2.0f, -3.0f);
    const InputVector2 scroll = Unboxed<InputVector2>(Call("get_mouseScrollDelta"));
    EXPECT_EQ(scroll.x, 2.0f);
    EXPECT_EQ(scroll.y, -3.0f);

    int32_t mode = 2;
    Call("set_imeCompositionMode", {&mode});
    EXPECT_EQ(m_Input.GetIMECompositionMode(), 2);
    InputVector2 cursor = {4.0f, 5.0f};
    Call("set_compositionCursorPos", {&cursor});
    EXPECT_EQ(m_Input.GetCompositionCursorPos().y, 5.0f);
    // Starts with text so that the check below proves the conversion overwrites it, even with an
    // empty string.
    std::string text = "stale";
    ScriptingStringToUTF8(text, reinterpret_cast<ScriptingString*>(Call("get_compositionString").result));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Unboxed<bool>(Call("get_mousePresent")));
    EXPECT_TRUE(Unboxed<bool>(Call("get_touchSupported")));
}

// Uses no fixture: the calls are already in the table because the environment's SetUp installed
// them.
TEST(InputInternalCalls, SeventeenCallsAreRegisteredWithoutParameterLists) {
    // These are the internal names, which can differ from what scripts call: the test above calls
    // GetKey, while the entry here is GetKeyInt.
    const char* names[] = {
        "GetKeyInt",
        "GetKeyDownInt",
        "GetKeyUpInt",
        "GetAxis",
        "GetAxisRaw",
        "GetButtonDown",
        "GetMouseButton",
        "GetMouseButtonDown",
        "GetMouseButtonUp",
        "get_mousePosition",
        "get_mouseScrollDelta",
        "get_inputString",
        "get_touchCount",
        "GetTouch",
        "set_imeCompositionMode",
        "get_compositionString",
        "INTERNAL_set_compositionCursorPos",
    };
    ASSERT_EQ(std::size(names), 17u);
    for (const char* name : names) {
        // The key is the full text, such as "OrvexEngine.Input::GetAxis", with no parameter list
        // after it. An entry registered with one would not be found under this text.
        const std::string full = std::string("OrvexEngine.Input::") + name;
        EXPECT_NE(GetManagedInternalCallTable().Lookup(full.c_str()), nullptr) << full;
    }
    // The lookups above catch a missing call; this count catches an extra one that the list does
    // not name. It stays 0, and fails, if no class is called Input.
    int32_t inputCalls = 0;
    for (const InternalCallClass& klass : GetInternalCallClasses()) {
        if (std::string(klass.name) == "Input")
            inputCalls = klass.callCount;
    }
    EXPECT_EQ(inputCalls, 17);
}

} // namespace
} // namespace InputBindingsTests
} // namespace Orvex
