/*
 * Checks how a script class becomes a cache of its message methods, how such caches are shared
 * through a registry, and which text a load failure gives. Most caches are made through the
 * fixture, which releases them after the test and then expects an empty registry, so a leaked
 * reference to a registered cache fails the test that caused it. Slot contents are checked by
 * method name or declaring class, and refusals by comparing captured log messages. The sharing
 * tests call CreateScriptAssetCache directly because they count and release each reference
 * themselves.
 */
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptAssetCacheRegistry.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptAssetTestImage.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Each captured message must carry exactly this mode; ScriptErrors checks it along with collecting
// the texts.
constexpr uint32_t kScriptErrorMode = 2052;

class ScriptAssetCacheTest : public testing::Test {
protected:
    // The caches are released in the destructor body, while m_Scripting is still alive. The
    // registry count is checked for the tests that manage their own references as well.
    ~ScriptAssetCacheTest() override {
        for (ScriptAssetCache* cache : m_Caches)
            Release(cache);
        EXPECT_EQ(GetScriptAssetCacheRegistry().GetCount(), 0u);
    }

    // The returned reference belongs to m_Caches, so a test must not release it. Creating the same
    // class twice here is fine, since each call adds an entry and a reference.
    ScriptAssetCache* Create(ScriptingClass* klass) {
        ScriptAssetCache* cache = CreateScriptAssetCache(klass, false, nullptr);
        m_Caches.push_back(cache);
        return cache;
    }

    // Gives null for an empty slot. EXPECT_STREQ treats null as different from any text, so a
    // missing method is a failed check and not a crash.
    const char* SlotName(const ScriptAssetCache& cache, size_t slot) {
        ScriptingMethod* method = cache.GetMethod(slot);
        return method != nullptr ? ScriptingMethodGetName(method) : nullptr;
    }

    // Gives the class that declares the method, which is how a test tells an override from an
    // inherited method of the same name.
    ScriptingClass* SlotClass(const ScriptAssetCache& cache, size_t slot) {
        ScriptingMethod* method = cache.GetMethod(slot);
        return method != nullptr ? ScriptingMethodGetClass(method) : nullptr;
    }

    std::vector<std::string> ScriptErrors() const {
        std::vector<std::string> texts;
        for (const CapturedLogMessage& message : m_Scripting.GetMessages()) {
            EXPECT_EQ(message.mode, kScriptErrorMode) << message.text;
            texts.push_back(message.text);
        }
        return texts;
    }

    // Engine messages follow the fixed slots in one array, in order of message ID: ID 0 is at
    // kFixedMethodSlotCount, ID 3 three places further.
    static size_t MessageSlot(const MessageRecord& record) {
        return kFixedMethodSlotCount + static_cast<size_t>(record.GetMessageID());
    }

    // Declared before the caches so that it is constructed first and destroyed last.
    ScriptingManagerFixture m_Scripting;
    std::vector<ScriptAssetCache*> m_Caches;
};

TEST_F(ScriptAssetCacheTest, ClassifiesScriptClasses) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    struct Case {
        ScriptingClass* klass;
        int32_t expected;
    };
    const Case cases[] = {
        {c.mover, 0},           {c.settings, 1},       {c.plain, -2},
        {c.abstractScript, -4}, {c.genericScript, -6}, {nullptr, -7},
    };
    for (const Case& test : cases) {
        const ScriptAssetCache* cache = Create(test.klass);
        EXPECT_EQ(cache->scriptType, test.expected);
        EXPECT_EQ(cache->klass, test.klass);
        // A refused class, even a null one, still gets a cache that records its class and the
        // reason; it just has no method slots.
        if (test.expected < 0) {
            EXPECT_EQ(cache->methods.size(), 0u);
        }
    }
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(ScriptAssetCacheTest, FillsFixedSlotsOfWellFormedScripts) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    const ScriptAssetCache& mover = *Create(c.mover);
    // There is a slot for each message in the table whether or not the script handles it, so the
    // size does not depend on the class.
    ASSERT_EQ(mover.methods.size(),
              kFixedMethodSlotCount + static_cast<size_t>(GetMessageHandlerTable()->GetMessageCount()));
    EXPECT_STREQ(SlotName(mover, kUpdateSlot), "Update");
    EXPECT_STREQ(SlotName(mover, kFixedUpdateSlot), "FixedUpdate");
    // A coroutine Start lives in the coroutine slot only; a plain Main in both.
    EXPECT_EQ(mover.GetMethod(kStartSlot), nullptr);
    EXPECT_STREQ(SlotName(mover, kCoroutineStartSlot), "Start");
    EXPECT_STREQ(SlotName(mover, kMainSlot), "Main");
    EXPECT_STREQ(SlotName(mover, kCoroutineMainSlot), "Main");
    // Static methods are not messages.
    EXPECT_EQ(mover.GetMethod(kAwakeSlot), nullptr);
    EXPECT_STREQ(SlotName(mover, kRenderImageSlot), "OnRenderImage");
    EXPECT_STREQ(SlotName(mover, kSerializeNetworkViewSlot), "OnSerializeNetworkView");
    EXPECT_EQ(mover.GetMethod(kLateUpdateSlot), nullptr);
    EXPECT_EQ(mover.GetMethod(kGUISlot), nullptr);
    EXPECT_STREQ(SlotName(mover, MessageSlot(kOnCollisionEnter)), "OnCollisionEnter");
    EXPECT_STREQ(SlotName(mover, MessageSlot(kOnTriggerEnter)), "OnTriggerEnter");
    EXPECT_EQ(mover.GetMethod(MessageSlot(kOnCollisionExit)), nullptr);
    // Ten of its own and the core object's constructor and finalizer.
    EXPECT_EQ(mover.methodsByName.size(), 12u);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(ScriptAssetCacheTest, DerivedMethodsHideBaseMethodsOfTheSameName) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    const ScriptAssetCache& walker = *Create(c.walker);
    // Walker declares its own Update but no FixedUpdate, so the latter is still the one found in
    // its base.
    EXPECT_EQ(SlotClass(walker, kUpdateSlot), c.walker);
    EXPECT_EQ(SlotClass(walker, kFixedUpdateSlot), c.mover);
    // The derived Start returns nothing: both Start slots, hiding the base coroutine.
    EXPECT_EQ(SlotClass(walker, kStartSlot), c.walker);
    EXPECT_EQ(SlotClass(walker, kCoroutineStartSlot), c.walker);
    // Both network-view forms are accepted; a parameter of a base of the expected class is too.
    EXPECT_EQ(SlotClass(walker, kSerializeNetworkViewSlot), c.walker);
    EXPECT_EQ(SlotClass(walker, kRenderImageSlot), c.walker);
    // Methods of the same name share an entry. Mover has 12 names, so 13 means that the walker
    // adds just one new name to them.
    EXPECT_EQ(walker.methodsByName.size(), 13u);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(ScriptAssetCacheTest, RefusesMisdeclaredMessagesWithScriptErrors) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    const ScriptAssetCache& faulty = *Create(c.faulty);
    // Misdeclared messages cost the class only those messages; it remains a valid script type.
    EXPECT_EQ(faulty.scriptType, 0);
    for (size_t slot : {kUpdateSlot, kLateUpdateSlot, kMainSlot, kRenderImageSlot, kNetworkInstantiateSlot})
        EXPECT_EQ(faulty.GetMethod(slot), nullptr) << slot;
    // Main may be a coroutine, so it is missing from the plain slot but present here, and no error
    // about it is expected below. Update has no such second slot and is refused.
    EXPECT_STREQ(SlotName(faulty, kCoroutineMainSlot), "Main");
    EXPECT_STREQ(SlotName(faulty, kAudioFilterReadSlot), "OnAudioFilterRead");
    for (const MessageRecord* record : {&kOnCollisionEnter, &kOnBecameVisible, &kOnLevelWasLoaded})
        EXPECT_EQ(faulty.GetMethod(MessageSlot(*record)), nullptr) << record->GetName();
    EXPECT_STREQ(SlotName(faulty, MessageSlot(kOnApplicationPause)), "OnApplicationPause");

    const std::vector<std::string> expected = {
        "Script error (Faulty): Update() can not be a coroutine.",
        "Script error (Faulty): LateUpdate() can not take parameters.",
        "Script error (Faulty): OnRenderImage.\nThe function must have exactly 2 parameters.\n"
        "The function will be ignored.",
        "Script error(Faulty): OnNetworkInstantiate.\nThe function parameters have to be of type: "
        "NetworkMessageInfo.\nThe function will be ignored.",
        "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe message will be "
        "ignored.",
        "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\n"
        "The message will be ignored.",
        "Script error: OnLevelWasLoaded\nThe message must have 0 or 1 parameters.\nThe message will be "
        "ignored.",
    };
    // Fixed slots in slot order, then engine messages in the table's order, which is by name.
    EXPECT_EQ(ScriptErrors(), expected);
}

TEST_F(ScriptAssetCacheTest, TypeErrorListsEveryExpectedClass) {
    // Both parameters are checked together, so there is one message that joins the expected types
    // with "and" instead of one message per parameter.
    const ScriptAssetCache& bad = *Create(GetScriptTestClasses().badImage);
    EXPECT_EQ(bad.GetMethod(kRenderImageSlot), nullptr);
    const std::vector<std::string> expected = {
        "Script error(BadImage): OnRenderImage.\nThe function parameters have to be of type: RenderTexture "
        "and "
        "RenderTexture.\nThe function will be ignored.",
    };
    EXPECT_EQ(ScriptErrors(), expected);
}

TEST_F(ScriptAssetCacheTest, KeysClassesByImageNamespaceAndName) {
    // The image part is the file name with its extension. A null class has a fixed key, so it can
    // be hashed and cached like the others.
    EXPECT_EQ(GetScriptClassKey(GetScriptTestClasses().mover), "TestScripts.dll:Game:Mover");
    EXPECT_EQ(GetScriptClassKey(nullptr), "ClassNotFound");
}

TEST_F(ScriptAssetCacheTest, HoldersShareOneCacheThatDiesWithTheLastOfThem) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    ScriptAssetCache* first = CreateScriptAssetCache(c.mover, false, nullptr);
    // The differing second argument does not lead to a second cache: the class alone decides.
    ScriptAssetCache* second = CreateScriptAssetCache(c.mover, true, nullptr);
    ASSERT_EQ(first, second);
    // Two holders and the registry.
    EXPECT_EQ(GetRefCount(first), 3);
    EXPECT_EQ(GetScriptAssetCacheRegistry().PeekScriptCache(first->keyHash), first);
    // Copied now because the cache may no longer be read after the last release, while the hash is
    // still needed for the lookup.
    const uint32_t keyHash = first->keyHash;
    Release(first);
    EXPECT_EQ(GetRefCount(second), 2);
    EXPECT_EQ(GetScriptAssetCacheRegistry().GetCount(), 1u);
    // Leaves the registry's reference as the only one, at which point the entry must go as well;
    // otherwise the registry would keep the cache alive for good.
    Release(second);
    EXPECT_EQ(GetScriptAssetCacheRegistry().PeekScriptCache(keyHash), nullptr);
    EXPECT_EQ(GetScriptAssetCacheRegistry().GetCount(), 0u);
}

TEST_F(ScriptAssetCacheTest, ClassWhoseKeyHashIsTakenByAnotherGetsItsOwnUnregisteredCache) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    const uint32_t moverHash = ComputeScriptClassKeyHash(GetScriptClassKey(c.mover));
    // Simulates a hash collision: a handmade cache for another class is registered under the hash
    // of Mover's key.
    ScriptAssetCache* other = ORVEX_NEW(ScriptAssetCache, kMemScriptManager);
    other->klass = c.settings;
    other->keyHash = moverHash;
    ASSERT_EQ(GetScriptAssetCacheRegistry().RegisterScriptCache(other), other);
    EXPECT_EQ(GetRefCount(other), 2);

    ScriptAssetCache* mover = CreateScriptAssetCache(c.mover, false, nullptr);
    // The hash alone must not decide a match. Returning the registered cache would give Mover the
    // methods of an unrelated class.
    EXPECT_NE(mover, other);
    EXPECT_EQ(mover->klass, c.mover);
    EXPECT_STREQ(SlotName(*mover, kUpdateSlot), "Update");
    // One reference, the caller's: the registry entry is taken, so the registry holds none on this
    // cache.
    EXPECT_EQ(GetRefCount(mover), 1);
    EXPECT_EQ(GetScriptAssetCacheRegistry().PeekScriptCache(moverHash), other);
    Release(mover);
    // Releasing the unregistered cache must not remove the entry of the other cache that has the
    // same hash.
    EXPECT_EQ(GetScriptAssetCacheRegistry().PeekScriptCache(moverHash), other);
    Release(other);
}

// A drop racing with a find must never free a cache the finder goes on to use.
TEST_F(ScriptAssetCacheTest, CachesSurviveConcurrentFindAndRelease) {
    const ScriptTestClasses& c = GetScriptTestClasses();
    ScriptingClass* classes[] = {c.mover, c.walker};
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it. Threads 0 and 2 start with
        // the mover and 1 and 3 with the walker, and each alternates, so two threads keep asking
        // for the same class.
        threads.emplace_back([&classes, t] {
            // Each thread attaches before it touches managed classes and detaches once its last
            // cache is released.
            ScriptingThread* thread = ScriptingThreadAttach();
            for (int32_t i = 0; i < 1000; ++i) {
                ScriptingClass* klass = classes[(t + i) % 2];
                ScriptAssetCache* cache = CreateScriptAssetCache(klass, false, nullptr);
                EXPECT_EQ(cache->klass, klass);
                EXPECT_NE(cache->GetMethod(kUpdateSlot), nullptr);
                // Released straight away, so that the count often drops to the registry's own
                // reference while another thread is looking up the same cache.
                Release(cache);
            }
            ScriptingThreadDetach(thread);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, when no thread holds a cache; an entry left over would mean that a
    // release lost the race.
    EXPECT_EQ(GetScriptAssetCacheRegistry().GetCount(), 0u);
}

TEST(ScriptLoadError, MessagesNameTheScriptClass) {
    struct Case {
        int32_t code;
        const char* name;
        const char* expected;
    };
    // An empty name is shown as "Unknown". The text for -7 does not use the name, and codes
    // without a text, here -1 and 0, give an empty string.
    const Case cases[] = {
        {-2, "Game.Mover",
         "The class named 'Game.Mover' is not derived from ScriptBehaviour or ScriptableObject!"},
        {-4, "Base", "The class named 'Base' is abstract. The script class can't be abstract!"},
        {-6, "", "The class named 'Unknown' is generic. Generic ScriptBehaviours are not supported!"},
        {-7, "Game.Mover", "The referenced script on this Behaviour is missing!"},
        {-1, "Game.Mover", ""},
        {0, "Game.Mover", ""},
        // A class name is never a format.
        {-4, "%s%n", "The class named '%s%n' is abstract. The script class can't be abstract!"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(GetScriptLoadErrorMessage(test.code, test.name), test.expected) << test.code;
    // Checks both valid types and the nearest value on either side of them.
    EXPECT_TRUE(IsValidScriptType(0));
    EXPECT_TRUE(IsValidScriptType(1));
    EXPECT_FALSE(IsValidScriptType(-1));
    EXPECT_FALSE(IsValidScriptType(2));
}

} // namespace
} // namespace Orvex
