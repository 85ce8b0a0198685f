/*
 * Checks the tables that tie native class IDs to managed classes, and the script set and manager
 * slot around them. The fixture supplies a manager whose tables are already filled, together with
 * the log messages captured along the way. Expected classes are looked up by name in the engine
 * image and the core library, so a match means the same class pointer, not an equal name. Tests
 * that need a missing or replaced manager leave the fixture out and work on the manager slot,
 * which is shared state and has to be put back.
 */
#include "Runtime/Managed/ScriptingManager.h"

#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptAssetTestImage.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class ScriptingManagerTest : public testing::Test {
protected:
    ScriptAssemblyManager& Manager() { return m_Scripting.GetManager(); }

    ScriptingClass* Engine(const char* name, const char* nameSpace = "OrvexEngine") {
        return ScriptingClassFromName(Manager().GetEngineImage(), nameSpace, name);
    }

    ScriptingClass* Core(const char* nameSpace, const char* name) {
        return ScriptingClassFromName(ScriptingGetCorlib(), nameSpace, name);
    }

    // Compares the whole text, so a count of 1 fails both when a message is missing and when it is
    // logged twice.
    size_t CountMessages(const std::string& text) {
        const std::vector<CapturedLogMessage>& messages = m_Scripting.GetMessages();
        return static_cast<size_t>(std::count_if(
            messages.begin(), messages.end(), [&](const CapturedLogMessage& m) { return m.text == text; }));
    }

    ScriptingManagerFixture m_Scripting;
};

TEST_F(ScriptingManagerTest, CommonTableHoldsTheClassesTheAssembliesHave) {
    const ScriptingCommonClasses& common = Manager().GetCommonClasses();
    EXPECT_EQ(common.object, Engine("Object"));
    EXPECT_EQ(common.scriptBehaviour, Engine("ScriptBehaviour"));
    EXPECT_EQ(common.scriptableObject, Engine("ScriptableObject"));
    EXPECT_EQ(common.renderTexture, Engine("RenderTexture"));
    EXPECT_EQ(common.collision, Engine("Collision"));
    EXPECT_EQ(common.systemObject, Core("System", "Object"));
    EXPECT_EQ(common.int32, Core("System", "Int32"));
    EXPECT_EQ(common.iEnumerator, Core("System.Collections", "IEnumerator"));
    ASSERT_NE(common.single, nullptr);
    EXPECT_EQ(common.singleArray, ScriptingArrayClassGet(Core("System", "Single"), 1));
    // A class the test image lacks leaves its entry null and the rest of the table is still
    // filled. Vector3 is reported as missing while WWW is passed over in silence, as the next test
    // checks.
    EXPECT_EQ(common.vector3, nullptr);
    EXPECT_EQ(common.www, nullptr);

    ScriptingMethod* moveNext = nullptr;
    ScriptingFindMethod(&moveNext, Core("System.Collections", "IEnumerator"), "MoveNext", 0);
    // Stops here on null, since two failed look-ups would otherwise compare equal on the next
    // line.
    ASSERT_NE(moveNext, nullptr);
    EXPECT_EQ(common.moveNext, moveNext);
    EXPECT_NE(common.getCurrent, nullptr);
    EXPECT_EQ(common.beginGUI, nullptr);
    EXPECT_EQ(common.extractStackTrace, nullptr);
}

TEST_F(ScriptingManagerTest, MissingEntriesAreReportedUnlessOptional) {
    // The fixture's manager has filled this table once before. Clearing first means that the
    // counts below cover one fill, with one message for each missing entry.
    m_Scripting.ClearMessages();
    Manager().FillCommonClassTable();
    EXPECT_EQ(CountMessages("Unable to find type [OrvexEngine.dll]OrvexEngine.Vector3"), 1u);
    EXPECT_EQ(CountMessages("Unable to find type [OrvexEngine.dll]OrvexEngine.SerializePrivateVariables"),
              1u);
    EXPECT_EQ(CountMessages("Unable to find method BeginGUI in [OrvexEngine.dll]OrvexEngine.GUIUtility"), 1u);
    EXPECT_EQ(CountMessages("Unable to find type [OrvexEngine.dll]OrvexEngine.Display"), 1u);
    EXPECT_EQ(CountMessages(
                  "Unable to find method SetProjectFolder in [OrvexEngine.dll]OrvexEngine.StackTraceUtility"),
              1u);
    // Searches for a fragment, so a report about either a type or a method would be caught. WWW is
    // absent but optional, while ScriptBehaviour and MoveNext are found and have nothing to
    // report.
    for (const CapturedLogMessage& message : m_Scripting.GetMessages()) {
        EXPECT_EQ(message.text.find("WWW"), std::string::npos);
        EXPECT_EQ(message.text.find("BitStream"), std::string::npos);
        EXPECT_EQ(message.text.find("ScriptBehaviour"), std::string::npos);
        EXPECT_EQ(message.text.find("MoveNext"), std::string::npos);
    }
}

// The table has an answer for classes without a managed counterpart too. For example, 28 has none
// and takes Texture from 27, and 64 takes Collider from 56, while 65 has BoxCollider of its own.
TEST_F(ScriptingManagerTest, EachClassIDGetsItsOwnClassElseItsNearestBasesClass) {
    struct Case {
        int32_t classID;
        const char* name;
        const char* nameSpace;
    };
    const Case cases[] = {
        {0, "Object", "OrvexEngine"},
        {27, "Texture", "OrvexEngine"},
        {28, "Texture", "OrvexEngine"},
        {84, "RenderTexture", "OrvexEngine"},
        {56, "Collider", "OrvexEngine"},
        {64, "Collider", "OrvexEngine"},
        {65, "BoxCollider", "OrvexEngine"},
        {114, "ScriptBehaviour", "OrvexEngine"},
        {1, "Object", "OrvexEngine"},
        {83, "AudioClip", "OrvexEngine.Audio"},
        // The managed Mesh is not an engine object.
        {43, "Object", "OrvexEngine"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager().ClassIDToScriptingClass(c.classID), Engine(c.name, c.nameSpace)) << c.classID;
    // IDs on both sides of the valid range must give null instead of reading outside the table.
    EXPECT_EQ(Manager().ClassIDToScriptingClass(-1), nullptr);
    EXPECT_EQ(Manager().ClassIDToScriptingClass(Object::kClassCount + 10), nullptr);
}

TEST_F(ScriptingManagerTest, ExactClassTableListsOwnNamesSortedByClass) {
    using Pair = std::pair<ScriptingClass*, int32_t>;
    // IDs that borrow a base's class are left out, so Texture is paired with 27 and not also with
    // 28. That keeps one ID for each class when the table is read from class to ID.
    std::vector<Pair> expected = {
        {Engine("Object"), 0},
        {Engine("Texture"), 27},
        {Engine("RenderTexture"), 84},
        {Engine("Collider"), 56},
        {Engine("BoxCollider"), 65},
        {Engine("ScriptBehaviour"), 114},
        {Engine("AudioClip", "OrvexEngine.Audio"), 83},
    };
    // The table is ordered by class pointer, and those addresses can differ from run to run. The
    // expected order therefore has to be worked out here; pairs compare by pointer first and by ID
    // second.
    std::sort(expected.begin(), expected.end());
    const ScriptingManager::ExactClassTable& table = Manager().GetExactClassTable();
    EXPECT_EQ(std::vector<Pair>(table.begin(), table.end()), expected);
}

TEST_F(ScriptingManagerTest, NewObjectForAClassIDTakesTheTableClass) {
    ScriptingObject* texture2D = ScriptingObjectNewForClassID(28);
    ASSERT_NE(texture2D, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(texture2D), Engine("Texture"));
    // The table already holds the nearest base's class.
    EXPECT_EQ(ScriptingObjectGetClass(ScriptingObjectNewForClassID(1)), Engine("Object"));
}

// This direction is not the plain inverse of the ID table. ID 43 gives Object, but Object gives 0
// and Mesh gives -1. Script classes and ScriptableObject all give 114, even a script that shares
// its name with an engine class.
TEST_F(ScriptingManagerTest, ManagedClassesMapToTheEngineClassTheyStandFor) {
    const ScriptTestClasses& scripts = GetScriptTestClasses();
    struct Case {
        ScriptingClass* klass;
        int32_t classID;
        const char* what;
    };
    const Case cases[] = {
        {Engine("Object"), 0, "engine object"},
        {Engine("ScriptBehaviour"), 114, "script component"},
        {Engine("ScriptableObject"), 114, "script-created object"},
        {scripts.settings, 114, "ScriptableObject subclass"},
        {scripts.mover, 114, "script"},
        {scripts.walker, 114, "script of a script"},
        {scripts.camera, 114, "script named like an engine class"},
        {Engine("BoxCollider"), 65, "engine class"},
        {Engine("RenderTexture"), 84, "engine class"},
        {Engine("AudioClip", "OrvexEngine.Audio"), 83, "audio class"},
        {Engine("Mesh"), -1, "not an engine object"},
        {Engine("Collision"), -1, "not an engine object"},
        {scripts.plain, -1, "plain class"},
        {Core("System", "String"), -1, "core class"},
        {nullptr, -1, "no class"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingClassToClassID(c.klass), c.classID) << c.what;
}

TEST_F(ScriptingManagerTest, ScriptSetStaysSortedAndUnique) {
    Manager().AddScript(9);
    Manager().AddScript(2);
    Manager().AddScript(9);
    Manager().AddScript(5);
    // These two go straight into the container, behind AddScript's back: a second 2 and a 1 that
    // belongs at the front. NormalizeScripts must sort them in and drop the duplicate, leaving 1,
    // 2, 5, 9.
    Manager().GetScripts().push_back(PPtr<ScriptAsset>(2));
    Manager().GetScripts().push_back(PPtr<ScriptAsset>(1));
    Manager().NormalizeScripts();
    std::vector<int32_t> ids;
    for (const PPtr<ScriptAsset>& script : Manager().GetScripts())
        ids.push_back(script.GetInstanceID());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 5, 9}));
}

// A scripting manager over no assemblies, made where the test puts it.
class BareScriptingManager : public ScriptingManager {
public:
    // Leaves the class tables unbuilt; a test that wants an index calls RebuildClassTables itself.
    // Since FindClass finds nothing, that index then holds no class.
    BareScriptingManager() : ScriptingManager(kMemManager, kCreateObjectDefault) {}
    ScriptingClass* FindClass(const char*, const char*, const char*) const override { return nullptr; }
    ScriptingImage* GetEngineImage() const override { return nullptr; }
};

// The slot's scripting manager is remembered between look-ups; once it goes, another manager made
// in the same storage is not taken for it.
TEST(ScriptingManagerSlotTest, AManagerThatWentIsForgottenEvenAtTheSameAddress) {
    // The second manager is built in the buffer sized for the first, so it must fit.
    static_assert(sizeof(GlobalGameManager) <= sizeof(BareScriptingManager));
    Object* const previous = GetManagerPtrFromContext(kScriptingManagerSlot);
    alignas(BareScriptingManager) unsigned char storage[sizeof(BareScriptingManager)];
    auto* scripting = new (storage) BareScriptingManager;
    SetManagerInContext(kScriptingManagerSlot, scripting);
    EXPECT_EQ(GetScriptingManagerPtr(), scripting);
    // Asked twice on purpose: the first call can store the answer and the second can use the
    // stored one.
    EXPECT_EQ(GetScriptingManagerPtr(), scripting);
    // The slot still holds this address after the destructor has run, so no look-up may come
    // before the slot is set again.
    scripting->~BareScriptingManager();
    auto* other = new (storage) GlobalGameManager(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kScriptingManagerSlot, other);
    // The slot holds the same address as before, so comparing addresses would wrongly hand this
    // object out as a scripting manager.
    EXPECT_EQ(GetScriptingManagerPtr(), nullptr);
    other->~GlobalGameManager();
    SetManagerInContext(kScriptingManagerSlot, previous);
}

// A class keeps the answer it was given, marked with the index it came from: another manager's
// index, or one built later, answers for itself.
TEST_F(ScriptingManagerTest, AClassIsClassifiedByTheIndexAskedNotByOneAskedBefore) {
    ScriptingClass* box = Engine("BoxCollider");
    // This first question leaves the mark on the class that the later ones must not misread.
    EXPECT_EQ(Manager().FindExactClassID(box), 65);
    BareScriptingManager bare;
    bare.RebuildClassTables();
    // The empty index must say -1; an answer of 65 would be the mark left by the other manager's
    // index.
    EXPECT_EQ(bare.FindExactClassID(box), -1);
    EXPECT_EQ(Manager().FindExactClassID(box), 65);
    Manager().RebuildClassTables();
    EXPECT_EQ(Manager().FindExactClassID(box), 65);
    EXPECT_EQ(bare.FindExactClassID(box), -1);
}

TEST(ScriptingManagerAbsentTest, NothingMapsWithoutAManager) {
    // Confirms the precondition for the rest: no fixture has put a manager in the slot, so each
    // mapping falls back to -1 or null.
    EXPECT_EQ(GetScriptingManagerPtr(), nullptr);
    EXPECT_EQ(ScriptingClassToClassID(GetScriptTestClasses().mover), -1);
    EXPECT_EQ(ScriptingObjectNewForClassID(28), nullptr);
}

} // namespace
} // namespace Orvex
