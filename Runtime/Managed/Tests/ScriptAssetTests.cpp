/*
 * Checks how a script asset resolves its names to a managed class, shares the resulting cache,
 * joins the manager's script set and is serialised. NewScript creates an asset that has names but
 * no class; the class, the script type and the cache appear after OnLoadedThreaded or
 * RebuildCacheFromNames. The fixture's manager supplies the script set and the recorded log
 * messages, and m_Scripts holds what the destructor must destroy. That destructor also checks that
 * the shared cache registry ends up empty, so a leaked cache reference fails the test that caused
 * it.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptAssetCacheRegistry.h"
#include "Runtime/Managed/Tests/ScriptAssetTestImage.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Orvex {
namespace {

class ScriptAssetTest : public testing::Test {
protected:
    // Runs before the members go, so the manager is still in its slot while the scripts let go of
    // their caches. A test that destroys a script itself must take it out of m_Scripts, or it
    // would be destroyed twice here.
    ~ScriptAssetTest() override {
        for (ScriptAsset* script : m_Scripts)
            DestroySingleObject(script);
        EXPECT_EQ(GetScriptAssetCacheRegistry().GetCount(), 0u);
    }

    // Makes the asset as a run-time object and leaves its class unresolved: GetScriptClass is null
    // and GetScriptType is -1 until the cache is built.
    ScriptAsset* NewScript(const char* className, const char* nameSpace = "Game",
                           const char* assemblyName = "TestScripts.dll") {
        auto* script = dynamic_cast<ScriptAsset*>(
            Object::Produce(ScriptAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_NE(script, nullptr);
        script->Init("", className, nameSpace, assemblyName, false);
        m_Scripts.push_back(script);
        return script;
    }

    std::vector<int32_t> ScriptIDs() {
        std::vector<int32_t> ids;
        for (const PPtr<ScriptAsset>& script : m_Scripting.GetManager().GetScripts())
            ids.push_back(script.GetInstanceID());
        return ids;
    }

    ScriptingManagerFixture m_Scripting;
    std::vector<ScriptAsset*> m_Scripts;
};

TEST_F(ScriptAssetTest, IsRegisteredAsATextAssetWithoutReferences) {
    ScriptAsset* script = NewScript("Mover");
    EXPECT_TRUE(Object::IsDerivedFrom(ScriptAsset::kClassID, 49));
    EXPECT_STREQ(Object::ClassIDToString(ScriptAsset::kClassID), "ScriptAsset");
    EXPECT_EQ(script->GetClassID(), 115);
    EXPECT_TRUE(script->IsSpecialDependencyClass());
    EXPECT_EQ(script->GetScriptType(), -1);
    EXPECT_EQ(script->GetScriptClass(), nullptr);
}

TEST_F(ScriptAssetTest, FullClassNameJoinsNamespaceAndClass) {
    EXPECT_EQ(NewScript("Mover")->GetFullClassName(), "Game.Mover");
    EXPECT_EQ(NewScript("Mover", "")->GetFullClassName(), "Mover");
}

TEST_F(ScriptAssetTest, LoadingBuildsTheCacheOnceOnTheThreadThatRead) {
    ScriptAsset* script = NewScript("Mover");
    // This load mode alone does not build the cache, as the type staying -1 shows; the threaded
    // step below does.
    script->OnLoaded(3);
    EXPECT_EQ(script->GetScriptType(), -1);
    script->OnLoadedThreaded();
    EXPECT_EQ(script->GetScriptClass(), GetScriptTestClasses().mover);
    EXPECT_EQ(script->GetScriptType(), 0);
    const ScriptAssetCache* cache = script->GetScriptCache();
    script->OnLoaded(3);
    EXPECT_EQ(script->GetScriptCache(), cache);
    // After this mode the class is compared, not the cache pointer, so the cache may be a new one.
    script->OnLoaded(0);
    EXPECT_EQ(script->GetScriptClass(), GetScriptTestClasses().mover);
}

// The type code separates the states: -1 before a cache is built, 0 for a usable class, -7 when
// the names lead to no class.
TEST_F(ScriptAssetTest, MissingClassGivesTheMissingScriptCode) {
    ScriptAsset* script = NewScript("Vanished");
    script->RebuildCacheFromNames();
    EXPECT_EQ(script->GetScriptClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), -7);
}

TEST_F(ScriptAssetTest, ReportsScriptErrorsAgainstItself) {
    ScriptAsset* script = NewScript("BadImage");
    script->RebuildCacheFromNames();
    // An assertion, because the next lines index element 0. The fixture cleared the list, so the
    // one message comes from the rebuild.
    ASSERT_EQ(m_Scripting.GetMessages().size(), 1u);
    EXPECT_EQ(m_Scripting.GetMessages()[0].instanceID, script->GetInstanceID());
    EXPECT_EQ(m_Scripting.GetMessages()[0].mode, 2052u);
}

TEST_F(ScriptAssetTest, ScriptsOfOneClassShareTheCacheUntilTheLastIsDestroyed) {
    ScriptAsset* first = NewScript("Walker");
    ScriptAsset* second = NewScript("Walker");
    first->RebuildCacheFromNames();
    second->RebuildCacheFromNames();
    ASSERT_EQ(first->GetScriptCache(), second->GetScriptCache());
    // Copied while the cache is alive, since the last check needs the key after the cache is gone.
    const uint32_t keyHash = first->GetScriptCache()->keyHash;
    // Two references belong to the scripts and one does not, so the count drops from 3 to 2 when
    // the first script is destroyed; that extra one does not keep the entry alive once the second
    // script drops its class.
    EXPECT_EQ(GetRefCount(first->GetScriptCache()), 3);
    DestroySingleObject(first);
    m_Scripts.erase(m_Scripts.begin());
    EXPECT_EQ(GetRefCount(second->GetScriptCache()), 2);
    second->SetScriptClass(nullptr);
    EXPECT_EQ(GetScriptAssetCacheRegistry().PeekScriptCache(keyHash), nullptr);
}

TEST_F(ScriptAssetTest, CreateForClassMakesALiveScriptInTheSet) {
    ScriptAsset* script = ScriptAsset::CreateForClass(GetScriptTestClasses().walker);
    ASSERT_NE(script, nullptr);
    m_Scripts.push_back(script);
    EXPECT_LT(script->GetInstanceID(), 0);
    EXPECT_EQ(PPtr<ScriptAsset>::Resolve(script->GetInstanceID()), script);
    EXPECT_EQ(script->GetFullClassName(), "Game.Walker");
    EXPECT_EQ(script->GetAssemblyName(), "TestScripts.dll");
    EXPECT_EQ(script->GetText(), "");
    EXPECT_EQ(script->GetScriptType(), 0);
    EXPECT_EQ(ScriptIDs(), std::vector<int32_t>{script->GetInstanceID()});
}

TEST_F(ScriptAssetTest, ScriptSetKeepsEachScriptOnceInInstanceIDOrder) {
    ScriptAsset* first = NewScript("Mover");
    ScriptAsset* second = NewScript("Walker");
    // Initialising again with the same names must not add a second entry for the script.
    first->Init("", "Mover", "Game", "TestScripts.dll", false);
    // Run-time IDs count down.
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{second->GetInstanceID(), first->GetInstanceID()}));
}

TEST_F(ScriptAssetTest, LookupsEraseVanishedScriptsAndFindLaterOnes) {
    ScriptAsset* gone = NewScript("Mover");
    ScriptAsset* mover = NewScript("Mover");
    ScriptAsset* walker = NewScript("Walker", "Game", "Other.dll");
    mover->RebuildCacheFromNames();
    walker->RebuildCacheFromNames();
    // The vanished script sorts last, so that every lookup passes it before its match.
    const int32_t goneID = gone->GetInstanceID();
    DestroySingleObject(gone);
    m_Scripts.erase(m_Scripts.begin());
    ScriptSet& scripts = m_Scripting.GetManager().GetScripts();
    std::reverse(scripts.begin(), scripts.end());
    EXPECT_EQ(scripts.front().GetInstanceID(), goneID);
    // The walk starts at the vanished entry, drops it and goes on to the match, which leaves 2 of
    // the 3 entries.
    EXPECT_EQ(FindScriptByClassName(scripts, "Walker"), walker);
    EXPECT_EQ(scripts.size(), 2u);
    EXPECT_EQ(FindScriptByClass(scripts, GetScriptTestClasses().mover), mover);
    EXPECT_EQ(FindScriptByClass(scripts, nullptr), nullptr);
    EXPECT_EQ(FindScriptByFullName(scripts, "Walker", "Game", "Other.dll"), walker);
    EXPECT_EQ(FindScriptByFullName(scripts, "Walker", "Game", "TestScripts.dll"), nullptr);
    EXPECT_EQ(FindScriptByFullName(scripts, "Walker", "Gam", "Other.dll"), nullptr);
    EXPECT_EQ(FindScriptByClassName(scripts, "Missing"), nullptr);
}

TEST_F(ScriptAssetTest, StoresItsFieldsInOrderWithAlignedStrings) {
    ScriptAsset* script = NewScript("Mover", "Gm", "A.dll");
    script->SetName("ab");
    script->Init("text is not stored", "Mover", "Gm", "A.dll", true);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*script, bytes, 0));
    // A string is a four-byte little-endian length, its characters and zeros up to a multiple of
    // four: "Mover" takes 4 + 5 + 3 = 12 bytes. The closing bool is not padded, so the whole is 49
    // bytes.
    std::vector<uint8_t> expected = {
        2, 0, 0, 0, 'a', 'b', 0,   0,                 // m_Name
        0, 0, 0, 0,                                   // m_ExecutionOrder
        0, 0, 0, 0,                                   // m_PropertiesHash
        5, 0, 0, 0, 'M', 'o', 'v', 'e', 'r', 0, 0, 0, // m_ClassName
        2, 0, 0, 0, 'G', 'm', 0,   0,                 // m_Namespace
        5, 0, 0, 0, 'A', '.', 'd', 'l', 'l', 0, 0, 0, // m_AssemblyName
        1,                                            // m_IsEditorScript
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

    // Execution order -2 and a stored properties hash, read back.
    const uint8_t stored[] = {0xfe, 0xff, 0xff, 0xff, 0x04, 0x03, 0x02, 0x01};
    // Offset 8 is just past m_Name, so the eight bytes replace the order and the hash; 04 03 02 01
    // is read as 0x01020304.
    std::copy(std::begin(stored), std::end(stored), expected.begin() + 8);
    DynamicArray<uint8_t> input;
    for (uint8_t byte : expected)
        input.push_back(byte);
    ScriptAsset* copy = NewScript("");
    ASSERT_TRUE(ReadObjectFromVector(*copy, input, 0));
    EXPECT_STREQ(copy->GetName(), "ab");
    EXPECT_EQ(copy->GetExecutionOrder(), -2);
    EXPECT_EQ(copy->GetPropertiesHash(), 0x01020304u);
    EXPECT_EQ(copy->GetFullClassName(), "Gm.Mover");
    EXPECT_EQ(copy->GetAssemblyName(), "A.dll");
    EXPECT_TRUE(copy->IsEditorScript());
}

TEST_F(ScriptAssetTest, DescribesItsFieldsInVersionFour) {
    TypeTree tree;
    GenerateTypeTree(*NewScript("Mover"), tree, 0);
    EXPECT_EQ(tree.m_Type, "ScriptAsset");
    EXPECT_EQ(tree.m_Version, 4);
    // Same order as the bytes in the test above; a change to the stored fields has to be made in
    // both.
    ExpectTopLevelFields(tree, {
                                   {"m_Name", "string", 0},
                                   {"m_ExecutionOrder", "int", 16},
                                   {"m_PropertiesHash", "unsigned int", 16},
                                   {"m_ClassName", "string", 16},
                                   {"m_Namespace", "string", 16},
                                   {"m_AssemblyName", "string", 16},
                                   {"m_IsEditorScript", "bool", 1},
                               });
}

} // namespace
} // namespace Orvex
