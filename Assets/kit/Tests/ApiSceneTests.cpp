// Assets/kit/Tests/ApiSceneTests.cpp
// A scene script written only against the typed engine API: it pushes a body, casts rays, reads
// keys and a touch, keeps preferences and logs. The same script made of calls by
// ManagedMethod::Invoke, in a scene built the same way, must write the same report.
#include "Assets/kit/Tests/RaisedBy.h"
#include "OrvexEngine/Api/BoneWeight.h"
#include "OrvexEngine/Api/Bounds.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Display.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Matrix4x4.h"
#include "OrvexEngine/Api/OrvexException.h"
#include "OrvexEngine/Api/Particle.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Physics2D.h"
#include "OrvexEngine/Api/Plane.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Score.h"
#include "OrvexEngine/Api/ScriptableObject.h"
#include "OrvexEngine/Api/StackTraceUtility.h"
#include "OrvexEngine/Api/SpriteRenderer.h"
#include "OrvexEngine/Api/TextMesh.h"
#include "OrvexEngine/Api/TouchScreenKeyboard.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/WaitForSeconds.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Text/TextMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game::KitTests {
namespace ApiSceneTests {
namespace {

using Orvex::ManagedObject;
using Orvex::Vector2Layout;
using Orvex::Vector3Layout;

// Holds the typed engine API against the same calls made through ManagedMethod::Invoke, in a small
// scene with physics, input and preferences. ApiScene puts its managers into global slots when
// built and clears them when destroyed, so a test makes one scene first and never two at once.
// FacadeScript and InvokedScript take the same steps in the same order and write labelled lines
// through Format; RunInScene adds the first log line, and one test compares both texts. The later
// tests each take one part of the API and check values, exception names or native state.
constexpr int32_t kSpace = 32;

// Fixes the screen at 640 by 960, so that nothing in the tests depends on the machine they run on.
class FixedScreen : public Orvex::ScreenManager {
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 960; }
};

// A finger that has just touched down. Its identity is its own address, so it must stay in place
// while touch input knows it; the scene therefore keeps it as a member.
struct HeldFinger final : Orvex::PlatformTouch {
    const void* GetIdentity() const override { return this; }
    int32_t GetPhase() const override { return Orvex::kTouchBegan; }
    const void* GetView() const override { return nullptr; }
    // The view is ignored: the same location is given whichever view is asked about.
    Orvex::TouchLocation Locate(const void*) const override { return {{120, 300}, {120, 300}, {320, 480}}; }
    int32_t GetTapCount() const override { return 2; }
    double GetTimestamp() const override { return 1.0; }
};

// Physics with 0.02 s steps, a body with a unit box collider at the origin, the space key held,
// one finger down and preferences in a file of the scene's own.
class ApiScene {
public:
    // The order of the body matters. The engine assembly is loaded first, then physics is
    // initialised and the managers go into their slots, and only then are the car and its wrappers
    // made. Those last calls are handed no manager, so they depend on the global state set up
    // before them.
    ApiScene()
        : m_Scripting(Orvex::kMemManager, Orvex::kCreateObjectDefault),
          m_Physics(std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)),
          m_Time(std::make_unique<Orvex::TimeManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)),
          m_Store(m_Folder.Path("prefs.plist")) {
        Orvex::ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        Orvex::InitializePhysics();
        m_Time->SetFixedDeltaTime(0.02f);
        Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
        Orvex::SetManagerInContext(Orvex::kTimeManagerSlot, m_Time.get());
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        Orvex::SetScreenManager(&m_Screen);
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(&m_Store);
        // The null entry marks the end of the list.
        const char* const components[] = {"Transform", "Rigidbody", "BoxCollider", nullptr};
        m_Car = Orvex::CreateGameObjectWithComponents("Car", components);
        m_Body = Wrapper(m_Car->QueryComponentExactType(Orvex::Rigidbody::kClassID));
        m_Box = Wrapper(m_Car->QueryComponentExactType(Orvex::BoxCollider::kClassID));
        m_Input.SetKeyState(kSpace, true);
        Orvex::GetTouchInput().Initialize();
        const Orvex::PlatformTouch* touches[] = {&m_Finger};
        Orvex::GetTouchInput().ProcessTouchEvents(touches, touches);
        // The finger is handed over first and becomes the frame's touch with this update, which
        // the test calls itself because no player loop runs here. Input::touchCount then reads 1.
        Orvex::GetTouchInput().UpdateTouchesForFrame();
    }
    // Takes the scene down so that the next one starts clean. The car is destroyed while the
    // physics manager is still in its slot, the slots are emptied before their managers go, and
    // CleanupPhysics runs last, after the manager is deleted. Initialising touch input again keeps
    // the held finger from reaching the next scene.
    ~ApiScene() {
        Orvex::GetTouchInput().Initialize();
        Orvex::DestroyObjectHighLevel(m_Car, true);
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(nullptr);
        Orvex::SetScreenManager(nullptr);
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
        Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
        Orvex::SetManagerInContext(Orvex::kTimeManagerSlot, nullptr);
        Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, nullptr);
        m_Physics.reset();
        Orvex::CleanupPhysics();
    }
    // The global slots hold addresses of this object's members, so a copy would clear slots that
    // the first object still uses.
    ApiScene(const ApiScene&) = delete;
    ApiScene& operator=(const ApiScene&) = delete;

    ManagedObject* Body() const { return m_Body; }
    ManagedObject* Box() const { return m_Box; }
    // Advances physics by one fixed step; nothing else in the scene moves time on.
    void Step() { m_Physics->Simulate(); }

private:
    // Gives the managed object that stands for a native component, making it if there is none yet.
    // It is what both scripts use as the target of their calls.
    static ManagedObject* Wrapper(Orvex::Object* object) {
        return reinterpret_cast<ManagedObject*>(Orvex::GetOrCreateScriptingObject(object));
    }

    Orvex::ScriptAssemblyManager m_Scripting;
    // Held by pointer so that the destructor can delete it before CleanupPhysics; a plain member
    // would live until after the destructor's body.
    std::unique_ptr<Orvex::PhysicsManager> m_Physics;
    std::unique_ptr<Orvex::TimeManager> m_Time;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    FixedScreen m_Screen;
    HeldFinger m_Finger;
    // Declared ahead of the store, whose constructor takes a path inside this folder. Members are
    // destroyed in reverse order, so the folder also outlives the store.
    Orvex::TemporaryFolder m_Folder;
    Orvex::PlayerPrefsStore m_Store;
    // Destroyed explicitly by the scene's destructor, since a raw pointer releases nothing by
    // itself.
    Orvex::GameObject* m_Car = nullptr;
    ManagedObject* m_Body = nullptr;
    ManagedObject* m_Box = nullptr;
};

// Writes every value as three numbers of up to six significant digits, so that two reports can be
// compared as text: a velocity of {1, 1, 0} becomes "velocity 1 1 0". Differences in a float's
// last bits disappear in the rounding. The buffer holds 95 characters, and snprintf cuts off what
// is longer.
std::string Format(const char* label, Vector3Layout v) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.6g %.6g %.6g\n", label, v.x, v.y, v.z);
    return text;
}

std::string Format(const char* label, Vector2Layout v) {
    return Format(label, Vector3Layout{v.x, v.y, 0.0f});
}

// A single number fills the first place and zeros the others, so a true flag labelled "struck"
// reads "struck 1 0 0".
std::string Format(const char* label, float value) {
    return Format(label, Vector3Layout{value, 0.0f, 0.0f});
}

// The script as game code writes it.
std::string FacadeScript(ApiScene& scene) {
    using namespace OrvexEngine;
    std::string report;
    Rigidbody body(static_cast<Orvex::EngineObjectLayout*>(scene.Body()));
    body.mass(2.0f);
    // Without gravity the vertical speed after the step comes from the pushes alone.
    body.useGravity(false);
    // An impulse is divided by the mass, so 2 along x on a mass of 2 gives a speed of 1. The
    // velocity change below ignores the mass and adds 1 along y. Together they make the "velocity
    // 1 1 0" that the test expects.
    body.AddForce(Vector3{2.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    body.AddForce(0.0f, 1.0f, 0.0f, ForceMode::VelocityChange);
    // The pushes show in the velocity only after a step. At speed 1 the step of 0.02 s also lifts
    // the box by 0.02, which moves its top face from 0.5 to 0.52.
    scene.Step();
    report += Format("velocity", body.velocity());
    const Collider box(static_cast<Orvex::EngineObjectLayout*>(scene.Box()));
    // The body reached from any component and the one reached from the collider must be the same
    // object.
    report += Format("shortcut", box.rigidbody() == box.attachedRigidbody() ? 1.0f : 0.0f);

    RaycastHit hit;
    // The ray starts at height 5 and points down at the top face, now at 0.52, so the distance
    // reported is 5 - 0.52 = 4.48.
    const bool struck = Physics::Raycast(Vector3{0.0f, 5.0f, 0.0f}, Vector3{0.0f, -1.0f, 0.0f}, hit);
    report += Format("struck", struck ? 1.0f : 0.0f);
    report += Format("distance", hit.distance());
    report += Format("point", hit.point());
    report += Format("own body", hit.rigidbody() == body ? 1.0f : 0.0f);
    // The ray's constructor normalises its direction: 3 along x is read back as 1.
    const Ray ray(Vector3{-5.0f, 0.0f, 0.0f}, Vector3{3.0f, 0.0f, 0.0f});
    report += Format("ray", ray.direction());
    // This cast writes into the same hit record, so the distance, point and body of the first cast
    // have to be reported before it.
    report += Format("ray hits", Physics::Raycast(ray, hit) ? 1.0f : 0.0f);
    report += Format("all", static_cast<float>(Orvex::ManagedArrayGetLength(Physics::RaycastAll(ray))));
    report +=
        Format("miss", Physics::Raycast(Vector3{0.0f, 5.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}) ? 1.0f : 0.0f);

    // The key was set down while the scene was built. Whether it also counts as pressed in this
    // frame is reported too, and must be the same for both scripts.
    report += Format("space", Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f);
    report += Format("space down", Input::GetKeyDown(KeyCode::Space) ? 1.0f : 0.0f);
    report += Format("touches", static_cast<float>(Input::touchCount()));
    const Touch touch = Input::GetTouch(0);
    report += Format("touch", touch.position());
    report += Format("taps", static_cast<float>(touch.tapCount()));
    report += Format("phase", static_cast<float>(touch.phase()));

    PlayerPrefs::SetInt("laps", 3);
    report += Format("laps", static_cast<float>(PlayerPrefs::GetInt("laps")));
    // Nothing has stored "best", so the default passed along with the key comes back.
    report += "best " + ToUTF8(PlayerPrefs::GetString("best", "none")) + "\n";
    // This goes to the console and not into the report; RunInScene picks it up from there.
    Debug::Log(Orvex::ManagedStringFromUTF8("lap done"));
    return report;
}

// The member of the class whose parameters are of the classes named, invoked as the runtime
// invokes a script's call.
ManagedObject* Invoke(const char* className, void* target, const char* name,
                      std::initializer_list<const char*> parameters, std::vector<void*> arguments) {
    // The class must exist, as the result is used without a test. Overloads are told apart by the
    // short class names of their parameters, in order, and the first match is called. The target
    // is null for a static method. The arguments follow the runtime's convention: the address of a
    // value, but the object pointer itself for a reference.
    const Orvex::ManagedClass* klass = OrvexEngine::FindEngineClass(className);
    for (const Orvex::ManagedMethod* method : klass->GetMethods()) {
        if (std::string(method->GetName()) != name ||
            method->GetParamCount() != static_cast<int32_t>(parameters.size()))
            continue;
        int32_t index = 0;
        bool matches = true;
        for (const char* parameter : parameters)
            matches = matches && std::string(method->GetParamType(index++)->m_Class->GetName()) == parameter;
        if (!matches)
            continue;
        // A raised exception fails the test without stopping it, and the result is handed back all
        // the same.
        ManagedObject* exception = nullptr;
        ManagedObject* result = method->Invoke(target, arguments.data(), &exception);
        EXPECT_EQ(exception, nullptr) << className << "." << name;
        return result;
    }
    // A member that is not found fails the test too, and the null returned reads as zero through
    // Unboxed, so the script goes on to its end.
    ADD_FAILURE() << "no " << className << "." << name;
    return nullptr;
}

template <typename Value>
Value Unboxed(ManagedObject* boxed) {
    // Copies the value out of its box. A null box reads as a zero value. The box's class is not
    // checked, so Value has to have the layout of what the method returns.
    return boxed != nullptr ? *static_cast<Value*>(Orvex::ManagedObjectGetData(boxed)) : Value{};
}

float Flag(ManagedObject* boxed) {
    return Unboxed<bool>(boxed) ? 1.0f : 0.0f;
}

// The same script, each call by member name through ManagedMethod::Invoke.
std::string InvokedScript(ApiScene& scene) {
    std::string report;
    ManagedObject* body = scene.Body();
    // Values are passed by address, so each one needs a variable that lives through the call; a
    // literal would not do.
    float mass = 2.0f;
    bool gravity = false;
    Invoke("Rigidbody", body, "set_mass", {"Single"}, {&mass});
    Invoke("Rigidbody", body, "set_useGravity", {"Boolean"}, {&gravity});
    Vector3Layout push{2.0f, 0.0f, 0.0f};
    // Enum arguments travel as their integers: 1 is what the façade script writes as
    // ForceMode::Impulse and 2 is ForceMode::VelocityChange.
    int32_t impulse = 1, velocityChange = 2;
    Invoke("Rigidbody", body, "AddForce", {"Vector3", "ForceMode"}, {&push, &impulse});
    float x = 0.0f, y = 1.0f, z = 0.0f;
    Invoke("Rigidbody", body, "AddForce", {"Single", "Single", "Single", "ForceMode"},
           {&x, &y, &z, &velocityChange});
    // Stepped at the same point as in the façade script; a step more or less would change the
    // velocity's timing and the height of the box in the lines that follow.
    scene.Step();
    report += Format("velocity", Unboxed<Vector3Layout>(Invoke("Rigidbody", body, "get_velocity", {}, {})));
    // Both getters return references, which go into op_Equality as they are and not by address.
    // Its boxed bool is read by Flag.
    ManagedObject* shortcut = Invoke("Component", scene.Box(), "get_rigidbody", {}, {});
    ManagedObject* attached = Invoke("Collider", scene.Box(), "get_attachedRigidbody", {}, {});
    report +=
        Format("shortcut",
               Flag(Invoke("Object", nullptr, "op_Equality", {"Object", "Object"}, {shortcut, attached})));

    // The record is filled through its address as the out parameter. The same address then serves
    // as the target of its getters, as methods of a value type work on the value in place.
    Orvex::RaycastHitLayout hit{};
    Vector3Layout above{0.0f, 5.0f, 0.0f}, down{0.0f, -1.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    // Invoke supplies no default arguments, so the distance and the layer mask that the façade
    // script leaves out are passed in full, to the overload that takes them.
    float infinity = OrvexEngine::Physics::kInfinity;
    int32_t layers = OrvexEngine::Physics::kDefaultRaycastLayers;
    report += Format("struck", Flag(Invoke("Physics", nullptr, "Raycast",
                                           {"Vector3", "Vector3", "RaycastHit", "Single", "Int32"},
                                           {&above, &down, &hit, &infinity, &layers})));
    report += Format("distance", Unboxed<float>(Invoke("RaycastHit", &hit, "get_distance", {}, {})));
    report += Format("point", Unboxed<Vector3Layout>(Invoke("RaycastHit", &hit, "get_point", {}, {})));
    ManagedObject* hitBody = Invoke("RaycastHit", &hit, "get_rigidbody", {}, {});
    report += Format("own body",
                     Flag(Invoke("Object", nullptr, "op_Equality", {"Object", "Object"}, {hitBody, body})));
    Orvex::RayLayout ray{};
    Vector3Layout origin{-5.0f, 0.0f, 0.0f}, direction{3.0f, 0.0f, 0.0f};
    // A constructor is found under the name .ctor like any other method and runs on storage that
    // already exists, here the zeroed record. It also normalises the direction, so {3, 0, 0} reads
    // back as {1, 0, 0}.
    Invoke("Ray", &ray, ".ctor", {"Vector3", "Vector3"}, {&origin, &direction});
    report += Format("ray", Unboxed<Vector3Layout>(Invoke("Ray", &ray, "get_direction", {}, {})));
    report += Format("ray hits",
                     Flag(Invoke("Physics", nullptr, "Raycast", {"Ray", "RaycastHit", "Single", "Int32"},
                                 {&ray, &hit, &infinity, &layers})));
    // Invoke returns a plain object pointer, so the array has to be cast back before its length
    // can be read.
    auto* all = reinterpret_cast<Orvex::ManagedArray*>(
        Invoke("Physics", nullptr, "RaycastAll", {"Ray", "Single", "Int32"}, {&ray, &infinity, &layers}));
    report += Format("all", static_cast<float>(Orvex::ManagedArrayGetLength(all)));
    report +=
        Format("miss", Flag(Invoke("Physics", nullptr, "Raycast", {"Vector3", "Vector3", "Single", "Int32"},
                                   {&above, &up, &infinity, &layers})));

    // The key goes in as its integer value; the façade script's KeyCode::Space must stand for the
    // same 32 for the lines to agree.
    int32_t space = kSpace;
    report += Format("space", Flag(Invoke("Input", nullptr, "GetKey", {"KeyCode"}, {&space})));
    report += Format("space down", Flag(Invoke("Input", nullptr, "GetKeyDown", {"KeyCode"}, {&space})));
    report += Format(
        "touches", static_cast<float>(Unboxed<int32_t>(Invoke("Input", nullptr, "get_touchCount", {}, {}))));
    int32_t first = 0;
    // The touch is copied out of its box into a local record, whose address is then the target of
    // the three getters below.
    auto touch = Unboxed<Orvex::TouchLayout>(Invoke("Input", nullptr, "GetTouch", {"Int32"}, {&first}));
    report += Format("touch", Unboxed<Vector2Layout>(Invoke("Touch", &touch, "get_position", {}, {})));
    report +=
        Format("taps", static_cast<float>(Unboxed<int32_t>(Invoke("Touch", &touch, "get_tapCount", {}, {}))));
    report +=
        Format("phase", static_cast<float>(Unboxed<int32_t>(Invoke("Touch", &touch, "get_phase", {}, {}))));

    int32_t three = 3;
    // A call can mix both kinds of argument: the string goes in as its object pointer, the number
    // as the address of its variable.
    Invoke("PlayerPrefs", nullptr, "SetInt", {"String", "Int32"},
           {Orvex::ManagedStringFromUTF8("laps"), &three});
    report += Format("laps",
                     static_cast<float>(Unboxed<int32_t>(Invoke("PlayerPrefs", nullptr, "GetInt", {"String"},
                                                                {Orvex::ManagedStringFromUTF8("laps")}))));
    // Here too the key has no stored value, so the text returned is the "none" passed as the
    // second argument.
    ManagedObject* best =
        Invoke("PlayerPrefs", nullptr, "GetString", {"String", "String"},
               {Orvex::ManagedStringFromUTF8("best"), Orvex::ManagedStringFromUTF8("none")});
    report += "best " + Orvex::ManagedStringToUTF8(reinterpret_cast<Orvex::ManagedString*>(best)) + "\n";
    // Log takes any object, and a string already is one, so it needs no boxing.
    Invoke("Debug", nullptr, "Log", {"Object"}, {Orvex::ManagedStringFromUTF8("lap done")});
    return report;
}

// The script's report and what it logged.
template <typename Script>
std::string RunInScene(Script script) {
    // Each script gets a scene of its own, so the speed, moved box and stored preferences of the
    // first cannot reach the second. The console is captured only after the scene is built, which
    // leaves output from the set-up out of the log line.
    ApiScene scene;
    Orvex::ConsoleCapture console;
    std::string report = script(scene);
    // Only the text up to the first line break is kept. If there is none, find gives npos and
    // substr takes the whole text.
    return report + "log: " + console.GetText().substr(0, console.GetText().find('\n')) + "\n";
}

TEST(ApiScene, AScriptOnTheFacadeReportsWhatTheSameCallsByInvokeReport) {
    const std::string facade = RunInScene(&FacadeScript);
    const std::string invoked = RunInScene(&InvokedScript);
    // Equality alone would also hold if both scripts went wrong in the same way, so the façade's
    // report is then searched for values worked out by hand.
    EXPECT_EQ(facade, invoked);
    // The scene did what the script asked of it: one step moved the box up by 0.02.
    for (const char* line :
         {"velocity 1 1 0\n", "shortcut 1 0 0\n", "struck 1 0 0\n", "distance 4.48 0 0\n", "own body 1 0 0\n",
          "ray 1 0 0\n", "ray hits 1 0 0\n", "miss 0 0 0\n", "space 1 0 0\n", "touches 1 0 0\n",
          "taps 2 0 0\n", "laps 3 0 0\n", "best none\n", "log: lap done\n"})
        EXPECT_NE(facade.find(line), std::string::npos) << line << " in\n" << facade;
}

// A body that throws on a bad argument throws the script call's exception through the façade too.
TEST(ApiScene, ABadArgumentRaisesTheScriptCallsException) {
    ApiScene scene;
    // One code is too large and one negative, so both ends of the range are tried. Each is first
    // sent through Invoke, and the façade must raise an exception of the same class.
    for (int32_t code : {570, -1}) {
        const Orvex::ManagedMethod* getKey = OrvexEngine::FindEngineMethod("Input", "GetKey", 1);
        ASSERT_NE(getKey, nullptr);
        void* arguments[] = {&code};
        ManagedObject* exception = nullptr;
        getKey->Invoke(nullptr, arguments, &exception);
        ASSERT_NE(exception, nullptr) << code;
        EXPECT_STREQ(exception->m_Class->GetName(), "OrvexException") << code;
        EXPECT_EQ(RaisedBy([code] { OrvexEngine::Input::GetKey(static_cast<OrvexEngine::KeyCode>(code)); }),
                  exception->m_Class->GetName())
            << code;
    }
    const Orvex::ManagedMethod* min = OrvexEngine::FindEngineMethod("Mathf", "Min", 1);
    ASSERT_NE(min, nullptr);
    Orvex::ManagedArray* none = nullptr;
    // An array is a reference, so its null goes in as the argument itself and not as the address
    // of a variable.
    void* arguments[] = {none};
    ManagedObject* exception = nullptr;
    min->Invoke(nullptr, arguments, &exception);
    ASSERT_NE(exception, nullptr);
    // The cast picks the overload that takes a managed array, as a bare nullptr has no type to
    // choose it by.
    EXPECT_EQ(RaisedBy([] { OrvexEngine::Mathf::Min(static_cast<Orvex::ManagedArray*>(nullptr)); }),
              exception->m_Class->GetName());
}

// An exception made through the façade describes itself as the engine's texts do, its inner one
// after "Rethrow as"; what is not an exception or not a name raises as the script call does.
TEST(ApiScene, ExceptionsDescribeThemselvesAsTheScriptCalls) {
    ApiScene scene;
    using OrvexEngine::StackTraceUtility;
    // The outer exception keeps the inner one as its cause, which gives the texts below two levels
    // to describe.
    const OrvexEngine::OrvexException inner("inner");
    const OrvexEngine::OrvexException outer("outer", inner.ToManagedObject());
    Orvex::ManagedString* message = nullptr;
    Orvex::ManagedString* trace = nullptr;
    // The message comes from the innermost exception, while the outer one appears in the trace;
    // both strings are written by this one call.
    StackTraceUtility::ExtractStringFromExceptionInternal(outer.ToManagedObject(), message, trace);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(message), "OrvexException: inner");
    EXPECT_NE(Orvex::ManagedStringToUTF8(trace).find("Rethrow as OrvexException: outer"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this line. What follows it is left open.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(StackTraceUtility::ExtractStringFromException(
                                             OrvexEngine::OrvexException().ToManagedObject()))
                  .rfind("OrvexException: A Orvex Runtime error occurred!\n", 0),
              0u);
    // An object of the wrong class fails in two ways: where a name is wanted the cast fails, and
    // where an exception is wanted the argument is refused.
    ManagedObject* notAName = OrvexEngine::OrvexException().ToManagedObject();
    EXPECT_EQ(RaisedBy([notAName] { StackTraceUtility::IsSystemStacktraceType(notAName); }),
              "InvalidCastException");
    EXPECT_EQ(
        RaisedBy([] { StackTraceUtility::ExtractStringFromException(Orvex::ManagedStringFromUTF8("x")); }),
        "ArgumentException");
}

// Social records made through the façade hold what their constructors set and read as the script
// calls read them; a member of a null record raises the null dereference.
TEST(ApiScene, SocialRecordsReadAsTheScriptCalls) {
    ApiScene scene;
    using namespace OrvexEngine::SocialPlatforms;
    // New makes a record, whereas a default-constructed façade, such as the Score() at the end of
    // this test, wraps null. The two lines below read what the record's constructor set: the id
    // "Invalid" and a range from 1 with a count of 10.
    const Leaderboard board = Leaderboard::New();
    EXPECT_EQ(OrvexEngine::ToUTF8(board.id()), "Invalid");
    EXPECT_EQ(std::vector<int32_t>({board.range().from, board.range().count}), std::vector<int32_t>({1, 10}));
    board.range(Range(5, 20));
    board.timeScope(TimeScope::Week);
    EXPECT_EQ(board.range().from, 5);
    EXPECT_EQ(board.timeScope(), TimeScope::Week);
    const Score score = Score::New("laps", 42);
    // The score goes in through its interface, and the very same object must come out, so the
    // pointers are compared and not the contents.
    board.SetLocalUserScore(score.AsIScore());
    EXPECT_EQ(board.localUserScore().object, score.ToManagedObject());
    const Orvex::ManagedMethod* toString =
        OrvexEngine::FindEngineMethod("SocialPlatforms.Impl.Score", "ToString", 0);
    ASSERT_NE(toString, nullptr);
    ManagedObject* exception = nullptr;
    ManagedObject* text = toString->Invoke(score.ToManagedObject(), nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(OrvexEngine::ToUTF8(score.ToString()),
              OrvexEngine::ToUTF8(static_cast<Orvex::ManagedString*>(text)));
    EXPECT_EQ(RaisedBy([] { Score().value(); }), "NullReferenceException");
}

// The value types' façades run the bodies the assembly registers, so they round and format alike.
TEST(ApiScene, ColorsConvertAndFormatAsTheScriptCalls) {
    ApiScene scene;
    // Each channel is clamped, multiplied by 255 and cut to a whole number: 0.999 gives 254.7 and
    // so 254, 1.2 becomes 255 and -0.1 becomes 0. NaN must come out as 0.
    const OrvexEngine::Color32 bytes(OrvexEngine::Color(0.999f, std::nanf(""), 1.2f, -0.1f));
    EXPECT_EQ(std::vector<int>({bytes.r, bytes.g, bytes.b, bytes.a}), std::vector<int>({254, 0, 255, 0}));
    const OrvexEngine::Color back = OrvexEngine::Color32(255, 0, 128, 255);
    EXPECT_EQ(back.b, 128.0f / 255.0f);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(OrvexEngine::Color32(255, 0, 128, 255).ToString()),
              "RGBA(255, 0, 128, 255)");
    // The engine's yellow is not pure: half its green prints as 0.461 and half its blue as 0.008.
    // The product scales alpha as well, from 1 to 0.5.
    EXPECT_EQ(Orvex::ManagedStringToUTF8((OrvexEngine::Color::yellow() * 0.5f).ToString()),
              "RGBA(0.500, 0.461, 0.008, 0.500)");
    // Gray lies halfway between black and white, so the blend at 0.4 differs from it and the one
    // at 0.5 does not.
    EXPECT_TRUE(OrvexEngine::Color::gray() !=
                OrvexEngine::Color::Lerp(OrvexEngine::Color::black(), OrvexEngine::Color::white(), 0.4f));
    EXPECT_FALSE(OrvexEngine::Color::gray() !=
                 OrvexEngine::Color::Lerp(OrvexEngine::Color::black(), OrvexEngine::Color::white(), 0.5f));
}

// Moving one edge of a rectangle keeps the opposite one; the lower edges are inside, the upper not.
TEST(ApiScene, RectanglesMoveEdgesAndContainAsTheScriptCalls) {
    ApiScene scene;
    // The four numbers are edges, so the rectangle starts at (1, 2) with width 4 and height 8.
    // Moving xMin to 3 keeps the right edge at 5 and leaves width 2; moving yMax to 6 keeps the
    // lower edge at 2 and leaves height 4.
    OrvexEngine::Rect rect = OrvexEngine::Rect::MinMaxRect(1, 2, 5, 10);
    rect.xMin(3);
    rect.yMax(6);
    EXPECT_EQ(std::vector<float>({rect.x, rect.y, rect.width, rect.height, rect.xMax()}),
              std::vector<float>({3, 2, 2, 4, 5}));
    // The point (3, 2) is the lower corner and counts as inside. In the next line x = 5 lies on
    // the right edge, which does not.
    EXPECT_TRUE(rect.Contains(Vector2Layout{3, 2}));
    EXPECT_FALSE(rect.Contains(Vector3Layout{5, 3, 0}));
    EXPECT_TRUE(rect == OrvexEngine::Rect(3, 2, 2, 4));
    // NaN equals nothing, so a rectangle with a NaN height must come out as different.
    EXPECT_TRUE(rect != OrvexEngine::Rect(3, 2, 2, std::nanf("")));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(rect.ToString()), "(x:3.00, y:2.00, width:2.00, height:4.00)");
}

// A box grows to take in points and boxes; its queries cross to the engine's own calls.
TEST(ApiScene, BoxesEncapsulateAndAnswerRaysAsTheScriptCalls) {
    ApiScene scene;
    // The constructor takes a centre and a full size, so this box runs from -1 to 1. The point
    // stretches x to 3, and the second box, centred at y = -2 with size 1, takes y down to -2.5.
    OrvexEngine::Bounds box(Vector3Layout{0, 0, 0}, Vector3Layout{2, 2, 2});
    box.Encapsulate(Vector3Layout{3, 0, 0});
    box.Encapsulate(OrvexEngine::Bounds(Vector3Layout{0, -2, 0}, Vector3Layout{1, 1, 1}));
    EXPECT_EQ(std::vector<float>({box.min().x, box.min().y, box.max().x, box.max().y}),
              std::vector<float>({-1, -2.5f, 3, 1}));
    EXPECT_TRUE(box.Contains(Vector3Layout{2.5f, 0, 0}));
    EXPECT_FALSE(box.Contains(Vector3Layout{3.5f, 0, 0}));
    // The nearest point of the box is at x = 3, two away from 5, and the result is the square of
    // that.
    EXPECT_EQ(box.SqrDistance(Vector3Layout{5, 0, 0}), 4.0f);
    // The ray travels from x = -5 to the face at x = -1, a distance of 4. The ray at height 5
    // further down passes above the top at y = 1.
    float distance = 0.0f;
    EXPECT_TRUE(
        box.IntersectRay(OrvexEngine::Ray(Vector3Layout{-5, 0, 0}, Vector3Layout{1, 0, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_FALSE(box.IntersectRay(OrvexEngine::Ray(Vector3Layout{-5, 5, 0}, Vector3Layout{1, 0, 0})));
    // The size is now 4 by 3.5 by 2. The extra 0.000001 in x shows that box equality allows a
    // small tolerance.
    EXPECT_TRUE(box == OrvexEngine::Bounds(box.center(), Vector3Layout{4.000001f, 3.5f, 2}));
    // The centre's y is -0.75 and the extents' y, half of 3.5, is 1.75; with one decimal they
    // print as -0.8 and 1.8.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(box.ToString()),
              "Center: (1.0, -0.8, 0.0), Extents: (2.0, 1.8, 1.0)");
}

// Vectors compute on the script side with the tolerant == and the indexer's exception; rotations
// and matrices cross to the engine's calls; the façade values box as the engine's value types.
TEST(ApiScene, VectorsRotationsAndMatricesComputeAsTheScriptCalls) {
    ApiScene scene;
    using OrvexEngine::Matrix4x4;
    using OrvexEngine::Quaternion;
    using OrvexEngine::Vector2;
    using OrvexEngine::Vector3;
    const Vector3 a(1, 2, 2);
    // The squares 1 + 4 + 4 make 9, whose root is exactly 3, so an exact comparison works here.
    EXPECT_EQ(a.magnitude(), 3.0f);
    EXPECT_TRUE(a.normalized() == Vector3(1.0f / 3, 2.0f / 3, 2.0f / 3));
    // The two offsets lie on either side of the tolerance: vectors 0.000001 apart are equal,
    // vectors 0.0001 apart are not.
    EXPECT_TRUE(a == a + Vector3(1e-6f, 0, 0));
    EXPECT_FALSE(a == a + Vector3(1e-4f, 0, 0));
    EXPECT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_EQ(Orvex::ManagedStringToUTF8((-a * 0.5f).ToString()), "(-0.5, -1.0, -1.0)");
    // Components are numbered 0 to 2, so 3 is the first index out of range.
    EXPECT_EQ(RaisedBy([&a] { a.Item(3); }), "IndexOutOfRangeException");
    // The detour through Vector2 drops z, and the way back fills it with 0.
    const Vector3 flat = Vector2(a);
    EXPECT_EQ(std::vector<float>({flat.x, flat.y, flat.z}), std::vector<float>({1, 2, 0}));

    // A quarter turn about the upward axis takes forward to right, which fixes the direction in
    // which rotations count. The tolerant equality absorbs the rounding of sine and cosine.
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) * Vector3::forward() == Vector3::right());
    const Matrix4x4 placed = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3(2, 2, 2));
    // The scale is applied before the translation: each 1 becomes 2, and adding (1, 2, 3) gives
    // (3, 4, 5). The inverse must bring that point back.
    EXPECT_TRUE(placed.MultiplyPoint(Vector3::one()) == Vector3(3, 4, 5));
    EXPECT_TRUE(placed.inverse().MultiplyPoint(Vector3(3, 4, 5)) == Vector3::one());
    Matrix4x4 dest = Matrix4x4::identity();
    // An all-zero matrix has no inverse, so the call has to answer false.
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::zero(), dest));
    EXPECT_EQ(RaisedBy([&placed] { placed.GetColumn(4); }), "IndexOutOfRangeException");

    // The boxed façade value must carry the engine's own Vector3 class, or managed code would not
    // know it as one. Equals below takes such a box.
    ManagedObject* boxed = Orvex::ManagedResultFrom(Vector3(1, 2, 3));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->m_Class, OrvexEngine::FindEngineClass("Vector3"));
    EXPECT_TRUE(a.Equals(Orvex::ManagedResultFrom(a)));
}

// A ray meets a plane ahead of its origin; one behind it or along the plane misses.
TEST(ApiScene, RaysMeetPlanesOnlyAheadOfTheirOrigin) {
    ApiScene scene;
    // Built from a normal and a point on the plane. The normal of length 2 is brought to 1, and
    // the distance is minus the normal's product with the point, here -1 for a plane at height 1.
    const OrvexEngine::Plane ground(Vector3Layout{0, 2, 0}, Vector3Layout{0, 1, 0});
    EXPECT_EQ(ground.normal().y, 1.0f);
    EXPECT_EQ(ground.distance(), -1.0f);
    struct Case {
        Vector3Layout origin, direction;
        bool hit;
        float enter;
    };
    // The ray normalises {0, -2, 0}, so the way from height 5 to the plane at 1 is 4 and not 2.
    // Pointing up, the plane lies behind and the distance is -4. Along the plane it is 0.
    const Case cases[] = {
        {{0, 5, 0}, {0, -2, 0}, true, 4.0f},
        {{0, 5, 0}, {0, 1, 0}, false, -4.0f},
        {{0, 5, 0}, {1, 0, 0}, false, 0.0f},
    };
    for (const Case& c : cases) {
        // The start value is none of the expected ones, so it shows that the distance is written
        // on a miss as well.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(OrvexEngine::Ray(c.origin, c.direction), enter), c.hit);
        EXPECT_EQ(enter, c.enter);
    }
    // The normal is the cross product of the edges to the second and third point: x by z gives
    // minus y. Swapping these two points would turn it round.
    const OrvexEngine::Plane tilted(Vector3Layout{0, 0, 0}, Vector3Layout{1, 0, 0}, Vector3Layout{0, 0, 1});
    EXPECT_EQ(tilted.normal().y, -1.0f);
}

// The engine has no 2D colliders yet: a 2D ray cast finds nothing, and an empty record names no
// collider and, without raising, no body.
TEST(ApiScene, A2DRayCastFindsNothingAndItsEmptyRecordNamesNoBody) {
    ApiScene scene;
    const OrvexEngine::Ray ray(Vector3Layout{0, 0, -5}, Vector3Layout{0, 0, 1});
    // The result array may be null here, because nothing is found to write into it.
    EXPECT_EQ(OrvexEngine::Physics2D::GetRayIntersectionNonAlloc(ray, nullptr, 100.0f, -1), 0);
    const OrvexEngine::RaycastHit2D empty;
    EXPECT_FALSE(empty.collider());
    // RaisedBy answers "none" when the call raises nothing, so this checks both the missing body
    // and the absence of an exception.
    EXPECT_EQ(RaisedBy([&empty] { EXPECT_FALSE(empty.rigidbody()); }), "none");
}

// Opening makes a keyboard object of the engine's class; with no keyboard on this screen it reads
// empty and inactive, and the platform answers through the façade as through the script call.
TEST(ApiScene, AKeyboardOpenedThroughTheFacadeIsTheEnginesObject) {
    ApiScene scene;
    const OrvexEngine::TouchScreenKeyboard keyboard = OrvexEngine::TouchScreenKeyboard::Open(
        Orvex::ManagedStringFromUTF8("1234"), OrvexEngine::TouchScreenKeyboardType::NumberPad, false, false);
    ASSERT_TRUE(keyboard);
    EXPECT_STREQ(keyboard.GetLayout()->m_Class->GetName(), "TouchScreenKeyboard");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(keyboard.text()), "");
    EXPECT_FALSE(keyboard.active());
    EXPECT_FALSE(keyboard.done());
    // What its finaliser does; the test's heap is never collected.
    keyboard.GetLayout()->Destroy();
    const Orvex::ManagedMethod* supported =
        OrvexEngine::FindEngineMethod("TouchScreenKeyboard", "get_isSupported", 0);
    ASSERT_NE(supported, nullptr);
    ManagedObject* exception = nullptr;
    ManagedObject* boxed = supported->Invoke(nullptr, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    // The answer depends on the platform, so the two ways of asking are compared with each other
    // and not with a fixed value.
    EXPECT_EQ(OrvexEngine::TouchScreenKeyboard::isSupported(),
              *static_cast<bool*>(Orvex::ManagedObjectGetData(boxed)));
}

// The collector runs a dropped keyboard's finaliser, the class's own, which lets its native
// keyboard go; a keyboard whose class did not override the object's would keep it for good.
TEST(ApiScene, ACollectedKeyboardLetsItsNativeKeyboardGo) {
    ApiScene scene;
    const OrvexEngine::TouchScreenKeyboard keyboard = OrvexEngine::TouchScreenKeyboard::Open(
        Orvex::ManagedStringFromUTF8("racer"), OrvexEngine::TouchScreenKeyboardType::Default, false, false);
    ASSERT_TRUE(keyboard);
    Orvex::TouchScreenKeyboardLayout* layout = keyboard.GetLayout();
    EXPECT_TRUE(layout->m_Class->HasFinalizer());
    // The native keyboard has to be there first, or finding the pointer null at the end would
    // prove nothing.
    ASSERT_NE(layout->m_Ptr, nullptr);
    ManagedObject* exception = nullptr;
    // The finaliser is run by hand: the slot of the core object's Finalize is looked up in the
    // keyboard's class, so the most derived override is the one called.
    layout->m_Class->GetVirtualMethod(Orvex::GetCoreObjectFinalize())->Invoke(layout, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(layout->m_Ptr, nullptr);
}

// The shell's list of screens becomes one Display each, the first the main one; none leaves none.
TEST(ApiScene, TheShellsScreensBecomeDisplays) {
    ApiScene scene;
    // Only the addresses of these two integers matter: they stand for the native screens and are
    // looked for again in the displays.
    int screens[2];
    Orvex::ManagedArray* natives = Orvex::ManagedHeap::NewArray(Orvex::GetCoreClass(Orvex::kCoreIntPtr), 2);
    // An element is one raw pointer wide, and the address of each is written straight into the
    // array.
    for (size_t i = 0; i < 2; ++i)
        *static_cast<void**>(Orvex::ManagedArrayElementAddress(natives, i, sizeof(void*))) = &screens[i];
    OrvexEngine::Display::RecreateDisplayList(natives);
    Orvex::ManagedArray* displays = OrvexEngine::Display::displays();
    ASSERT_EQ(Orvex::ManagedArrayGetLength(displays), 2);
    for (size_t i = 0; i < 2; ++i) {
        // The elements of this array are managed references, so each slot holds a pointer to a
        // Display, which is read before its fields are.
        auto* display = *static_cast<Orvex::DisplayLayout**>(
            Orvex::ManagedArrayElementAddress(displays, i, Orvex::kManagedReferenceSize));
        EXPECT_EQ(display->nativeDisplay, &screens[i]);
        EXPECT_STREQ(display->m_Class->GetName(), "Display");
    }
    EXPECT_EQ(RaisedBy([] { OrvexEngine::Display::FireDisplaysUpdated(); }), "none");
    // A null list must leave an empty array and not a null one, as the length is read straight
    // away.
    OrvexEngine::Display::RecreateDisplayList(nullptr);
    EXPECT_EQ(Orvex::ManagedArrayGetLength(OrvexEngine::Display::displays()), 0);
}

// Game objects made through the façade are the scene's, with a transform; a null component array
// raises the script call's exception after the game object is made.
TEST(ApiScene, GameObjectsMadeThroughTheFacadeJoinTheScene) {
    ApiScene scene;
    const OrvexEngine::GameObject made("Made");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(made.name()), "Made");
    EXPECT_TRUE(made.transform());
    EXPECT_FALSE(made.guiTexture());
    // Finding the object by name shows that it is part of the scene, and the comparison that both
    // façades mean the same object.
    EXPECT_TRUE(OrvexEngine::GameObject::Find("Made") == made);
    const OrvexEngine::GameObject unnamed = OrvexEngine::GameObject::New();
    EXPECT_TRUE(unnamed.transform());
    EXPECT_EQ(RaisedBy([] { OrvexEngine::GameObject("Left", nullptr); }), "NullReferenceException");
    // The object exists although its constructor call raised, so it is looked up by name to be
    // destroyed with the others.
    const OrvexEngine::GameObject left = OrvexEngine::GameObject::Find("Left");
    EXPECT_TRUE(left);
    for (const OrvexEngine::GameObject& each : {made, unnamed, left})
        OrvexEngine::Object::DestroyImmediate(each);
}

// A transform's enumerator is live: a child added during the walk is walked too. The list query
// leaves only what it found in the list, and a null list raises the script call's exception.
TEST(ApiScene, ChildrenAreWalkedLiveAndComponentsListed) {
    ApiScene scene;
    const OrvexEngine::GameObject parent("Parent");
    const OrvexEngine::GameObject first("First");
    const OrvexEngine::GameObject second("Second");
    first.transform().parent(parent.transform());
    OrvexEngine::TransformEnumerator children(parent.transform().GetEnumerator());
    std::vector<std::string> walked;
    while (children.MoveNext()) {
        const OrvexEngine::Transform child = OrvexEngine::Transform::FromManagedReference(children.Current());
        walked.push_back(Orvex::ManagedStringToUTF8(child.gameObject().name()));
        // The second child is attached only once the first has been visited. An enumerator that
        // had copied the children, or their number, at the start would end after First.
        if (walked.size() == 1)
            second.transform().parent(parent.transform());
    }
    EXPECT_EQ(walked, std::vector<std::string>({"First", "Second"}));
    // Reset goes back to before the first child, so MoveNext must succeed again after the walk has
    // ended.
    children.Reset();
    EXPECT_TRUE(children.MoveNext());

    // The list type is made at run time by filling the core list's type parameter with the
    // engine's Component. NewObject only provides the object, so Construct has to run before the
    // list is used.
    Orvex::ManagedClass* listClass =
        Orvex::GetCoreClass(Orvex::kCoreList)->MakeGenericInstance(OrvexEngine::FindEngineClass("Component"));
    auto* list = static_cast<Orvex::ManagedList*>(Orvex::ManagedHeap::NewObject(listClass));
    list->Construct();
    const OrvexEngine::Component transform = first.transform();
    // The first query finds one component, the transform. The second finds no Rigidbody and must
    // also remove that earlier entry, so the count is 0 and not 1.
    transform.GetComponents<OrvexEngine::Component>(list);
    EXPECT_EQ(list->GetCount(), 1);
    transform.GetComponents<OrvexEngine::Rigidbody>(list);
    EXPECT_EQ(list->GetCount(), 0);
    // The same query by Invoke, with the component type and a null list. The class of the
    // exception it raises is what the façade call must raise as well.
    const Orvex::ManagedMethod* query = OrvexEngine::FindEngineMethod("Component", "GetComponents", 2);
    ASSERT_NE(query, nullptr);
    void* arguments[] = {OrvexEngine::TypeOf<OrvexEngine::Component>(), nullptr};
    ManagedObject* exception = nullptr;
    query->Invoke(transform.GetLayout(), arguments, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(RaisedBy([&transform] { transform.GetComponents<OrvexEngine::Component>(nullptr); }),
              exception->m_Class->GetName());
    // The children come before their parent in this list, so each is still there when its turn
    // comes.
    for (const OrvexEngine::GameObject& each : {first, second, parent})
        OrvexEngine::Object::DestroyImmediate(each);
}

// A name no script class has makes nothing, through the façade as through the script call.
TEST(ApiScene, CreatingAnUnknownScriptableObjectMakesNothing) {
    ApiScene scene;
    const Orvex::ManagedMethod* create =
        OrvexEngine::FindEngineMethod("ScriptableObject", "CreateInstance", 1);
    ASSERT_NE(create, nullptr);
    // Lookup goes by name and parameter count alone, so the test first makes sure that it got the
    // overload taking a class name before passing a string to it.
    ASSERT_STREQ(create->GetParamType(0)->m_Class->GetName(), "String");
    ManagedObject* exception = nullptr;
    void* arguments[] = {Orvex::ManagedStringFromUTF8("NoSuchClass")};
    // An unknown name is no error: the result is null and the exception stays unset.
    EXPECT_EQ(create->Invoke(nullptr, arguments, &exception), nullptr);
    EXPECT_EQ(exception, nullptr);
    EXPECT_FALSE(OrvexEngine::ScriptableObject::CreateInstance("NoSuchClass"));
}

// A path the player holds no asset at loads nothing, with and without a type.
TEST(ApiScene, LoadingAMissingResourceFindsNothing) {
    ApiScene scene;
    const Orvex::ManagedMethod* load = OrvexEngine::FindEngineMethod("Resources", "Load", 1);
    ASSERT_NE(load, nullptr);
    ManagedObject* exception = nullptr;
    void* arguments[] = {Orvex::ManagedStringFromUTF8("no/such/asset")};
    // A missing asset is reported by a null result alone, with no exception. Both façade forms
    // below must come out false for the same path.
    EXPECT_EQ(load->Invoke(nullptr, arguments, &exception), nullptr);
    EXPECT_EQ(exception, nullptr);
    EXPECT_FALSE(OrvexEngine::Resources::Load("no/such/asset"));
    EXPECT_FALSE(OrvexEngine::Resources::Load<OrvexEngine::TextAsset>("no/such/asset"));
    Orvex::ManagedArray* all = OrvexEngine::Resources::LoadAll<OrvexEngine::TextAsset>("no/such");
    // Loading all assets under a path differs from loading one: when nothing is there the result
    // is an empty array, never null.
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Orvex::ManagedArrayGetLength(all), 0);
}

TEST(ApiScene, YieldInstructionsAreObjectsOfTheirEngineClasses) {
    ApiScene scene;
    // Each façade converts to the managed object it has made. The class names are compared
    // exactly, so an object of the base class YieldInstruction would not pass for one of the
    // others.
    const std::vector<std::pair<ManagedObject*, std::string>> made = {
        {OrvexEngine::WaitForSeconds(0.5f), "WaitForSeconds"},
        {OrvexEngine::WaitForFixedUpdate(), "WaitForFixedUpdate"},
        {OrvexEngine::WaitForEndOfFrame(), "WaitForEndOfFrame"},
        {OrvexEngine::YieldInstruction(), "YieldInstruction"},
    };
    for (const auto& [object, name] : made) {
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->m_Class->GetName(), name);
    }
}

TEST(ApiScene, BoneWeightsEqualExactlyByEqualsAndWithinToleranceByEquality) {
    ApiScene scene;
    OrvexEngine::BoneWeight a{};
    a.m_Weight0 = 0.5f;
    a.m_Weight1 = 0.5f;
    a.m_BoneIndex0 = 1;
    a.m_BoneIndex1 = 2;
    OrvexEngine::BoneWeight nudged = a;
    // Near 0.5 neighbouring floats are about 0.00000006 apart, so adding 0.000001 really changes
    // the weight. The operator still calls the two equal, while Equals, which compares exactly,
    // does not.
    nudged.m_Weight0 += 1e-6f;
    // Equals takes an object, so the record has to be boxed under the class registered for its
    // layout.
    Orvex::ManagedClass* klass = Orvex::ManagedValueClass<Orvex::BoneWeightLayout>::s_Class;
    EXPECT_TRUE(Unboxed<bool>(
        Invoke("BoneWeight", nullptr, "op_Equality", {"BoneWeight", "BoneWeight"}, {&a, &nudged})));
    EXPECT_FALSE(Unboxed<bool>(
        Invoke("BoneWeight", &a, "Equals", {"Object"}, {Orvex::ManagedHeap::Box(klass, &nudged)})));
    EXPECT_TRUE(
        Unboxed<bool>(Invoke("BoneWeight", &a, "Equals", {"Object"}, {Orvex::ManagedHeap::Box(klass, &a)})));
    // Null and an object of another class are answered with false and not with an exception.
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(Orvex::ManagedStringFromUTF8("a"))) << "another type";
    OrvexEngine::BoneWeight other = a;
    // Only a bone index differs here, and that must be enough to make the two records unequal.
    other.m_BoneIndex1 = 3;
    EXPECT_TRUE(a != other);

    EXPECT_EQ(OrvexEngine::BoneWeight{}.GetHashCode(), 0);
    // 1 ^ (1 << 2) ^ (-8 >> 2) ^ (0x3F800000 << 5, its top bits dropped): 5 ^ 0xFFFFFFFE ^ 0xF0000000.
    OrvexEngine::BoneWeight hashed{};
    // The result follows as 5 ^ 0xFFFFFFFE = 0xFFFFFFFB, and that ^ 0xF0000000 = 0x0FFFFFFB. The
    // negative index shows that the right shift keeps the sign: shifting in zeros would give
    // 0x3FFFFFFE in place of 0xFFFFFFFE. Fields left at zero add nothing.
    hashed.m_BoneIndex0 = 1;
    hashed.m_BoneIndex1 = 1;
    hashed.m_BoneIndex2 = -8;
    hashed.m_Weight0 = 1.0f;
    EXPECT_EQ(Unboxed<int32_t>(Invoke("BoneWeight", &hashed, "GetHashCode", {}, {})), 0x0FFFFFFB);
}

TEST(ApiScene, ParticlePropertiesReadAndWriteTheirFields) {
    ApiScene scene;
    OrvexEngine::Particle particle{};
    Vector3Layout velocity{1, 2, 3};
    Orvex::ColorLayout color{0.25f, 0.5f, 0.75f, 1};
    float energy = 4;
    // The record's address is the target, so the setters write into this very variable and the
    // fields can be read directly afterwards.
    Invoke("Particle", &particle, "set_velocity", {"Vector3"}, {&velocity});
    Invoke("Particle", &particle, "set_color", {"Color"}, {&color});
    Invoke("Particle", &particle, "set_startEnergy", {"Single"}, {&energy});
    EXPECT_EQ(particle.m_Velocity.z, 3);
    EXPECT_EQ(particle.m_Color.g, 0.5f);
    EXPECT_EQ(particle.m_StartEnergy, 4);
    // Two energies are kept. Setting the starting one to 4 must leave the current one at 0, which
    // catches a setter writing to the wrong field.
    EXPECT_EQ(particle.m_Energy, 0) << "its neighbour untouched";
    // The other direction: the field is written directly and then read through the getter.
    particle.m_Size = 7;
    EXPECT_EQ(Unboxed<float>(Invoke("Particle", &particle, "get_size", {}, {})), 7);
}

TEST(ApiScene, ATextMeshStoresTheTextItIsGivenAndNullAsEmpty) {
    ApiScene scene;
    const OrvexEngine::GameObject sign = OrvexEngine::GameObject::New();
    const OrvexEngine::TextMesh text = sign.AddComponent<OrvexEngine::TextMesh>();
    ASSERT_TRUE(text);
    // The wrapper holds a pointer to its native component. Reading the text there shows what the
    // engine stored and not merely what the façade would answer.
    const auto& native =
        *static_cast<Orvex::TextMesh*>(text.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    text.text("Lap 2");
    EXPECT_EQ(native.GetText(), "Lap 2");
    // The cast picks the constructor that takes a managed string, so that the component receives a
    // null string and not an empty one.
    text.text(OrvexEngine::String(static_cast<Orvex::ManagedString*>(nullptr)));
    EXPECT_EQ(native.GetText(), "");
    OrvexEngine::Object::DestroyImmediate(sign);
}

TEST(ApiScene, ASpriteRenderersSpriteBecomesItsMainTexture) {
    ApiScene scene;
    const OrvexEngine::GameObject badge = OrvexEngine::GameObject::New();
    const OrvexEngine::SpriteRenderer renderer = badge.AddComponent<OrvexEngine::SpriteRenderer>();
    ASSERT_TRUE(renderer);
    auto& native = *static_cast<Orvex::SpriteRenderer*>(renderer.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    // The sprite is produced natively, so it has no façade yet; WrapperOf supplies the managed
    // object that the façade is built around.
    auto* sprite = static_cast<Orvex::Sprite*>(
        Orvex::Object::Produce(Orvex::Sprite::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    renderer.sprite(OrvexEngine::Sprite(Orvex::ScriptBindingConversions::WrapperOf(sprite)));
    // The renderer refers to the sprite by instance ID, so the IDs are compared.
    EXPECT_EQ(native.GetSpriteReference().GetInstanceID(), sprite->GetInstanceID());
    // Setting the sprite must also have given the renderer a property block of its own.
    EXPECT_NE(native.GetCustomProperties(), nullptr);
    OrvexEngine::Object::DestroyImmediate(badge);
    // Destroying the game object does not take the sprite along, as it was produced separately, so
    // it is released here.
    Orvex::DestroySingleObject(sprite);
}

// A system played through the façade plays the systems hanging from it, unless told not to.
TEST(ApiScene, AParticleSystemPlaysAndStopsWithTheSystemsBelowIt) {
    ApiScene scene;
    const OrvexEngine::GameObject parent("Sparks");
    const OrvexEngine::GameObject child("Embers");
    // The child is attached before either system exists; this link is what later carries Stop and
    // Play from one system to the other.
    child.transform().parent(parent.transform());
    const OrvexEngine::ParticleSystem sparks = parent.AddComponent<OrvexEngine::ParticleSystem>();
    const OrvexEngine::ParticleSystem embers = child.AddComponent<OrvexEngine::ParticleSystem>();
    ASSERT_TRUE(sparks);
    ASSERT_TRUE(embers);
    // Gives the native system behind a façade, so that the checks read the engine's state
    // directly.
    const auto native = [](const OrvexEngine::ParticleSystem& system) -> Orvex::ParticleSystem& {
        return *static_cast<Orvex::ParticleSystem*>(system.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    };
    // Brings both systems to a known stopped state first, so the checks that follow do not depend
    // on whether a new system starts playing by itself.
    sparks.Stop();
    EXPECT_TRUE(native(sparks).IsStopped());
    EXPECT_TRUE(native(embers).IsStopped());
    // With false only the system itself starts. Called without an argument, as a few lines below,
    // Play also starts the child.
    sparks.Play(false);
    EXPECT_FALSE(native(sparks).IsStopped());
    EXPECT_TRUE(native(embers).IsStopped());
    sparks.Play();
    EXPECT_FALSE(native(embers).IsStopped());
    sparks.startColor(Orvex::ColorLayout{0.0f, 1.0f, 0.0f, 1.0f});
    // The colour is stored in bytes, so a green of 1.0 is read back as 255.
    EXPECT_EQ(native(sparks).GetInitialModule().m_StartColor.GetMaxColor().g, 255);
    sparks.Clear();
    EXPECT_EQ(native(embers).GetParticleCount(), 0u);
    // Only the parent is destroyed here; the child hangs from its transform and goes with it.
    OrvexEngine::Object::DestroyImmediate(parent);
}

} // namespace
} // namespace ApiSceneTests
} // namespace Game::KitTests
