/*
 * Checks the engine's class registry against tables written out here: the name, base and
 * abstractness of each id, which classes can be produced, and what the core list and the modules
 * contribute. Each test first makes sure that the classes are registered. The tests on
 * registration order then run a registration function again and read the ids from the messages
 * this causes, so the log hook and g_ReregisteredClassIDs carry the result from the registry to
 * the test. A class added to the engine needs a row in kEngineClasses, a place in kCoreClassIDs or
 * in the module order, and a higher total than 157.
 */
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The engine's full class list with every module's, registered once for the program.
void EnsureTestClassesRegistered() {
    // The flag guards the whole setup, so each test can call this first and still run alone or in
    // any order. A second pass would report the classes as already registered, the effect that
    // ClassIDsOf uses on purpose.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEngineClasses();
        // Takes no list of its own, so it has to follow the registration whose classes it
        // initializes.
        Object::InitializeAllClasses();
    });
}

// One expected row of the registry. The row for 74, AnimationClip, says that its direct base is
// 207, Motion, and that it is not abstract.
struct EngineClass {
    int32_t classID;
    const char* name;
    // The direct base only, not the whole chain. A negative value demands a record without a base,
    // which in the table is the case for Object alone.
    int32_t baseClassID;
    bool isAbstract;
};

// Every engine class with its base (-1: none) and abstractness.
const EngineClass kEngineClasses[] = {
    {0, "Object", -1, true},
    {1, "GameObject", 18, false},
    {2, "Component", 18, false},
    {3, "LevelGameManager", 9, true},
    {4, "Transform", 2, false},
    {5, "TimeManager", 6, false},
    {6, "GlobalGameManager", 9, true},
    {8, "Behaviour", 2, true},
    {9, "GameManager", 0, true},
    {11, "AudioManager", 6, false},
    {12, "ParticleAnimator", 2, false},
    {13, "InputManager", 6, false},
    {15, "EllipsoidParticleEmitter", 88, false},
    {17, "Pipeline", 2, false},
    {18, "EditorExtension", 0, false},
    {19, "Physics2DSettings", 6, false},
    {20, "Camera", 8, false},
    {21, "Material", 130, false},
    {23, "MeshRenderer", 25, false},
    {25, "Renderer", 2, true},
    {26, "ParticleRenderer", 25, false},
    {27, "Texture", 130, true},
    {28, "Texture2D", 27, false},
    {29, "SceneSettings", 3, false},
    {30, "GraphicsSettings", 6, false},
    {33, "MeshFilter", 2, false},
    {41, "OcclusionPortal", 2, false},
    {43, "Mesh", 130, false},
    {45, "Skybox", 8, false},
    {47, "QualitySettings", 6, false},
    {48, "Shader", 49, false},
    {49, "TextAsset", 130, false},
    {50, "Rigidbody2D", 2, false},
    {53, "Collider2D", 8, true},
    {54, "Rigidbody", 2, false},
    {55, "PhysicsManager", 6, false},
    {56, "Collider", 2, true},
    {57, "Joint", 2, true},
    {58, "CircleCollider2D", 53, false},
    {59, "HingeJoint", 57, false},
    {60, "PolygonCollider2D", 69, false},
    {61, "BoxCollider2D", 53, false},
    {62, "PhysicsMaterial2D", 130, false},
    {64, "MeshCollider", 56, false},
    {65, "BoxCollider", 56, false},
    {68, "EdgeCollider2D", 53, false},
    {69, "PolygonColliderBase2D", 53, true},
    {72, "ComputeShader", 130, false},
    {74, "AnimationClip", 207, false},
    {75, "ConstantForce", 8, false},
    {76, "WorldParticleCollider", 2, false},
    {78, "TagManager", 6, false},
    {81, "AudioListener", 180, false},
    {82, "AudioSource", 180, false},
    {83, "AudioClip", 130, false},
    {84, "RenderTexture", 27, false},
    {87, "MeshParticleEmitter", 88, false},
    {88, "ParticleEmitter", 2, true},
    {89, "Cubemap", 28, false},
    {90, "Avatar", 130, false},
    {91, "AnimatorController", 93, false},
    {92, "GUILayer", 8, false},
    {93, "RuntimeAnimatorController", 130, true},
    {94, "ScriptMapper", 6, false},
    {95, "Animator", 8, false},
    {96, "TrailRenderer", 25, false},
    {98, "DelayedCallManager", 6, false},
    {102, "TextMesh", 2, false},
    {104, "RenderSettings", 3, false},
    {108, "Light", 8, false},
    {109, "CGProgram", 49, false},
    {111, "Animation", 8, false},
    {114, "ScriptBehaviour", 8, false},
    {115, "ScriptAsset", 49, false},
    {116, "ScriptAssemblyManager", 6, false},
    {117, "Texture3D", 27, false},
    {119, "Projector", 8, false},
    {120, "LineRenderer", 25, false},
    {121, "Flare", 130, false},
    {122, "Halo", 8, false},
    {123, "LensFlare", 8, false},
    {124, "FlareLayer", 8, false},
    {125, "HaloLayer", 8, false},
    {126, "NavMeshLayers", 6, false},
    {127, "HaloManager", 3, false},
    {128, "Font", 130, false},
    {129, "PlayerSettings", 6, false},
    {130, "NamedObject", 18, true},
    {131, "GUITexture", 133, false},
    {132, "GUIText", 133, false},
    {133, "GUIElement", 8, true},
    {134, "PhysicMaterial", 130, false},
    {135, "SphereCollider", 56, false},
    {136, "CapsuleCollider", 56, false},
    {137, "SkinnedMeshRenderer", 25, false},
    {138, "FixedJoint", 57, false},
    {140, "RaycastCollider", 56, false},
    {141, "BuildSettings", 6, false},
    {142, "AssetBundle", 130, false},
    {143, "CharacterController", 56, false},
    {144, "CharacterJoint", 57, false},
    {145, "SpringJoint", 57, false},
    {146, "WheelCollider", 56, false},
    {147, "ResourceManager", 6, false},
    {148, "NetworkView", 8, false},
    {149, "NetworkManager", 6, false},
    {150, "PreloadData", 130, false},
    {153, "ConfigurableJoint", 57, false},
    {154, "TerrainCollider", 56, false},
    {155, "MasterServerInterface", 6, false},
    {156, "TerrainData", 130, false},
    {157, "LightmapSettings", 3, false},
    {158, "WebCamTexture", 27, false},
    {160, "InteractiveCloth", 183, false},
    {161, "ClothRenderer", 25, false},
    {163, "SkinnedCloth", 183, false},
    {164, "AudioReverbFilter", 181, false},
    {165, "AudioHighPassFilter", 181, false},
    {166, "AudioChorusFilter", 181, false},
    {167, "AudioReverbZone", 8, false},
    {168, "AudioEchoFilter", 181, false},
    {169, "AudioLowPassFilter", 181, false},
    {170, "AudioDistortionFilter", 181, false},
    {171, "SparseTexture", 27, false},
    {180, "AudioBehaviour", 8, true},
    {181, "AudioFilter", 8, true},
    {182, "WindZone", 8, false},
    {183, "Cloth", 8, true},
    {184, "SubstanceArchive", 130, false},
    {185, "ProceduralMaterial", 21, false},
    {186, "ProceduralTexture", 27, false},
    {191, "OffMeshLink", 8, false},
    {192, "OcclusionArea", 2, false},
    {193, "Tree", 2, false},
    {194, "NavMesh", 130, false},
    {195, "NavMeshAgent", 8, false},
    {196, "NavMeshSettings", 3, false},
    {197, "LightProbes", 130, false},
    {198, "ParticleSystem", 2, false},
    {199, "ParticleSystemRenderer", 25, false},
    {205, "LODGroup", 2, false},
    {207, "Motion", 130, true},
    {208, "NavMeshObstacle", 8, false},
    {212, "SpriteRenderer", 25, false},
    {213, "Sprite", 130, false},
    {220, "LightProbeGroup", 8, false},
    {221, "AnimatorOverrideController", 93, false},
    {222, "CanvasRenderer", 2, false},
    {223, "Canvas", 8, false},
    {224, "RectTransform", 4, false},
    {225, "CanvasGroup", 8, false},
    {229, "AnchoredJoint2D", 230, true},
    {230, "Joint2D", 8, true},
    {231, "SpringJoint2D", 229, false},
    {232, "DistanceJoint2D", 229, false},
    {233, "HingeJoint2D", 229, false},
    {234, "SliderJoint2D", 229, false},
    {235, "WheelJoint2D", 229, false},
};

// The classes of the core list; the rest come from the engine modules.
const std::set<int32_t> kCoreClassIDs = {
    1,   2,   3,   4,   5,   6,   8,   9,   12,  13,  15,  17,  18,  20,  21,  23,  25,  26,  27,  28,  29,
    30,  33,  41,  43,  45,  47,  48,  49,  72,  76,  78,  84,  87,  88,  89,  92,  94,  96,  98,  102, 104,
    108, 109, 114, 115, 116, 117, 119, 120, 121, 122, 123, 124, 125, 127, 128, 129, 130, 131, 132, 133, 137,
    141, 142, 147, 148, 149, 150, 155, 157, 171, 182, 184, 185, 186, 192, 197, 198, 199, 205, 212, 213, 220};

// The check runs from the table to the registry, so a registered class without a row goes
// unnoticed here. The coverage test at the end compares the two sets in both directions.
TEST(CoreClassList, RegistersEveryEngineClassWithItsNameBaseAndAbstractness) {
    EnsureTestClassesRegistered();
    for (const EngineClass& expected : kEngineClasses) {
        const Object::RTTI* record = Object::ClassIDToRTTI(expected.classID);
        // ASSERT ends the test at a missing record because the next lines dereference it. The
        // EXPECT checks let the loop go on, so one run can show several wrong rows.
        ASSERT_NE(record, nullptr) << expected.name;
        EXPECT_EQ(record->className, expected.name);
        EXPECT_EQ(record->isAbstract, expected.isAbstract) << expected.name;
        if (expected.baseClassID < 0) {
            EXPECT_EQ(record->base, nullptr) << expected.name;
        } else {
            // The base is tested for null before its id is read. For Camera, 20, the base record
            // must carry the id 8, Behaviour.
            ASSERT_NE(record->base, nullptr) << expected.name;
            EXPECT_EQ(record->base->classID, expected.baseClassID) << expected.name;
        }
        // The way back from name to id. If two classes shared a name, at least one of them would
        // get the other's id here.
        EXPECT_EQ(Object::StringToClassID(expected.name), expected.classID);
    }
}

TEST(CoreClassList, ProducesTheBuiltClassesAndNoAbstractOnes) {
    EnsureTestClassesRegistered();
    // Three concrete classes with abstract direct bases: 5 under 6, 18 under 0 and 74 under 207.
    // The first two belong to the core list, while 74 comes from a module.
    for (int32_t classID : {5, 18, 74}) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(object, nullptr) << classID;
        EXPECT_EQ(object->GetClassID(), classID);
        // A reference stores an instance id, so the new object must be found again under the id it
        // carries.
        EXPECT_EQ(ResolvePPtr(object->GetInstanceID()), object);
        DestroySingleObject(object);
    }
    // These six are marked abstract in kEngineClasses. Producing one has to give null, not an
    // object of an incomplete class.
    for (int32_t classID : {0, 3, 6, 9, 130, 207})
        EXPECT_EQ(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault), nullptr) << classID;
}

// Filled by RecordReregistration and emptied by ClassIDsOf before each run. It is global because
// the hook is a plain function with no parameter for a list of the caller's.
std::vector<int32_t> g_ReregisteredClassIDs;

// Turns log messages into data: "ClassID: 74 is already registered." appends 74. The unnamed
// parameters only fit the hook's signature.
void RecordReregistration(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                          uint32_t, int32_t) {
    int32_t classID = -1;
    // sscanf returns how many values it read, so 1 means that an id was found. A message that
    // starts differently yields no value and is passed over.
    if (std::sscanf(message, "ClassID: %d is already registered.", &classID) == 1)
        g_ReregisteredClassIDs.push_back(classID);
}

// Registering classes a second time reports each once, in registration order: that names them.
std::vector<int32_t> ClassIDsOf(void (*registerList)()) {
    ConsoleCapture console;
    g_ReregisteredClassIDs.clear();
    SetLogPreprocessHook(&RecordReregistration);
    // Precondition: the classes are registered already, since the messages come from the
    // repetition. In a first registration the new classes would cause no such message and be
    // absent from the result.
    registerList();
    // Taken out before returning, so that later log output no longer reaches the list. The caller
    // gets a copy, which the next run's clear leaves intact.
    SetLogPreprocessHook(nullptr);
    return g_ReregisteredClassIDs;
}

// Gives RegisterModuleClasses, which takes an argument, the form without parameters that
// ClassIDsOf calls.
void WalkModuleTable() {
    RegisterModuleClasses(nullptr);
}

TEST(CoreClassList, BuiltinModulesRegisterThroughTheModuleTableInModuleOrderThenTheirOwnClassOrder) {
    EnsureTestClassesRegistered();
    // Vectors are compared element by element, so order and repetitions count. A base need not
    // come before its derived classes: 74 stands ahead of its base 207 and 60 ahead of 69, while
    // 58 follows its base 53.
    const std::vector<int32_t> expected = {
        // Navigation, animation, 3D physics.
        126, 194, 195, 196, 191, 208, 111, 74, 93, 91, 95, 90, 207, 221, 54, 55, 56, 57, 59, 64, 65, 75, 134,
        135, 136, 138, 140, 143, 144, 145, 146, 153, 183, 160, 161, 163, 154,
        // Terrain, 2D physics, audio, UI.
        156, 193, 19, 50, 53, 58, 60, 69, 61, 68, 230, 229, 231, 232, 233, 234, 235, 62, 11, 81, 82, 83, 180,
        164, 165, 166, 167, 168, 169, 170, 181, 158, 222, 225, 224, 223};
    EXPECT_EQ(ClassIDsOf(&WalkModuleTable), expected);
}

TEST(CoreClassList, ModuleClassesTogetherWithTheCoreListCoverEveryEngineClassOnce) {
    EnsureTestClassesRegistered();
    const std::vector<int32_t> registered = ClassIDsOf(&RegisterEngineClasses);
    const std::set<int32_t> covered(registered.begin(), registered.end());
    // The set drops repeated ids, so equal sizes prove that none was reported twice.
    EXPECT_EQ(covered.size(), registered.size()) << "a class registered twice";
    const std::vector<int32_t> moduleClasses = ClassIDsOf(&WalkModuleTable);
    // Starts with every reported id and loses those of the modules: 157 less the 73 in the module
    // order leaves the 84 of kCoreClassIDs. Here only membership counts, not order.
    std::set<int32_t> core = covered;
    for (int32_t classID : moduleClasses)
        core.erase(classID);
    EXPECT_EQ(core, kCoreClassIDs);
    EXPECT_EQ(registered.size(), 157u);
    std::set<int32_t> all = covered;
    // Object has a row in kEngineClasses but is not among the ids the registration run is expected
    // to report, so its 0 is added by hand before the sets are compared.
    all.insert(0);
    std::set<int32_t> engine;
    for (const EngineClass& engineClass : kEngineClasses)
        engine.insert(engineClass.classID);
    EXPECT_EQ(all, engine);
}

} // namespace
} // namespace Orvex
