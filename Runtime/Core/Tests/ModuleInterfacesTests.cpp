/*
 * Checks the module pointer getters and setters, the flags that filter methods in a search, and
 * the counted attachment of threads to the scripting runtime. For the last, CountingThreadServices
 * is installed as the runtime's thread services, so g_Runtime shows which attaches and detaches
 * got through the per-thread counting. The fixture resets those counters but not the thread
 * entries, so a test has to balance its successful attaches with detaches before it ends.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {

// Complete only here: the registry stores the pointers without looking at them.
class IPhysics {};
class IRaycast {};
class IAnimation {};
class IAnimationStateNetworkProvider {};
class ITerrainManager {};

namespace {

TEST(ModuleInterfaces, GettersAnswerNullUntilAModuleRegisters) {
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIRaycast(), nullptr);
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);

    IPhysics physics;
    IRaycast raycast;
    IAnimation animation;
    IAnimationStateNetworkProvider provider;
    ITerrainManager terrain;
    SetIPhysics(&physics);
    SetIRaycast(&raycast);
    SetIAnimation(&animation);
    SetIAnimationStateNetworkProvider(&provider);
    SetITerrainManager(&terrain);
    EXPECT_EQ(GetIPhysics(), &physics);
    EXPECT_EQ(GetIRaycast(), &raycast);
    EXPECT_EQ(GetIAnimation(), &animation);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), &provider);
    EXPECT_EQ(GetITerrainManager(), &terrain);

    // The objects are locals, so the pointers are taken back before they go out of scope.
    SetIPhysics(nullptr);
    SetIRaycast(nullptr);
    SetIAnimation(nullptr);
    SetIAnimationStateNetworkProvider(nullptr);
    SetITerrainManager(nullptr);
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
}

TEST(MethodFlags, SelectAnyOfTheThreeSearchBits) {
    // The values 0 to 15 cover each combination of the four low bits. For example, 8 alone selects
    // nothing, while 9 does because bit 1 is set.
    for (uint32_t flags = 0; flags < 16; ++flags)
        EXPECT_EQ(MethodFlagsSelectAny(flags), (flags & 7) != 0) << flags;
    EXPECT_FALSE(MethodFlagsSelectAny(0x8 | 0x100));
}

TEST(MethodFlags, MatchStaticnessAndParameterCount) {
    struct Case {
        uint32_t flags;
        bool isStatic;
        int32_t parameterCount;
        bool matches;
    };
    // Each set bit adds a condition, and 0x0 and 0x8 add none. 0x3 asks for instance and static
    // methods at once, so nothing matches. 0x4 accepts a count of 0 or -1 but refuses 1, and 0x6
    // needs a static method that also passes that count test.
    const Case cases[] = {
        {0x0, true, 3, true},   {0x0, false, 0, true},  {0x1, true, 2, false},  {0x1, false, 0, true},
        {0x2, true, 0, true},   {0x2, false, 2, false}, {0x4, true, 0, true},   {0x4, false, 1, false},
        {0x4, false, -1, true}, {0x5, false, 0, true},  {0x5, true, 0, false},  {0x6, true, 0, true},
        {0x6, true, 1, false},  {0x6, false, 0, false}, {0x3, true, 0, false},  {0x3, false, 0, false},
        {0x8, true, 1, true},   {0x9, false, 1, true},  {0xA, false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MethodMatchesFlags(c.flags, c.isStatic, c.parameterCount), c.matches)
            << c.flags << " " << c.isStatic << " " << c.parameterCount;
}

// The managed runtime's look-up reads the same bits: 1 keeps instance methods, 2 keeps static ones.
TEST(MethodFlags, InstanceOnlyRefusesStaticMethodsAndStaticOnlyRefusesInstanceMethods) {
    // Ties the named constants to the raw numbers used in the tables above; a changed value stops
    // the build here.
    static_assert(kMethodSearchInstanceOnly == 0x1 && kMethodSearchStaticOnly == 0x2 &&
                  kMethodSearchNoParameters == 0x4 && kMethodSearchNoParents == 0x8);
    EXPECT_TRUE(MethodMatchesFlags(kMethodSearchInstanceOnly, false, 1));
    EXPECT_FALSE(MethodMatchesFlags(kMethodSearchInstanceOnly, true, 1));
    EXPECT_TRUE(MethodMatchesFlags(kMethodSearchStaticOnly, true, 1));
    EXPECT_FALSE(MethodMatchesFlags(kMethodSearchStaticOnly, false, 1));
}

// Counts the runtime's attaches and detaches; every attach hands out its own handle.
struct RuntimeCalls {
    // Atomic because the holder threads of the last test attach and detach at the same time.
    std::atomic<int> attaches{0};
    std::atomic<int> detaches{0};
    std::atomic<void*> lastDetached{nullptr};
};
RuntimeCalls g_Runtime;
int g_Handles[8];

struct CountingThreadServices : ScriptingThreadServices {
    // fetch_add answers the count before the increment, so the first attach after SetUp gets
    // g_Handles[0]. The modulo keeps the index inside the array; handles repeat only from the
    // ninth attach on.
    void* AttachCurrentThread() override { return &g_Handles[g_Runtime.attaches.fetch_add(1) % 8]; }
    void DetachThread(void* runtimeThread) override {
        g_Runtime.lastDetached = runtimeThread;
        ++g_Runtime.detaches;
    }
};
CountingThreadServices g_ThreadServices;

class ScriptingThreads : public testing::Test {
protected:
    void SetUp() override {
        g_Runtime.attaches = 0;
        g_Runtime.detaches = 0;
        g_Runtime.lastDetached = nullptr;
        InstallModuleInterface<ScriptingThreadServices>(&g_ThreadServices);
    }
    // Empties the slot so that later tests do not reach the counting services.
    void TearDown() override { InstallModuleInterface<ScriptingThreadServices>(nullptr); }
};

TEST_F(ScriptingThreads, NestedAttachesReachTheRuntimeOnceEachWay) {
    const ThreadID self = pthread_self();
    // The first attach reaches the runtime and the next two only raise this thread's count, so
    // three detaches are owed.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pthread_equal(AttachCurrentThreadToScripting(), self));
    EXPECT_EQ(g_Runtime.attaches, 1);
    EXPECT_TRUE(DetachCurrentThreadFromScripting());
    EXPECT_TRUE(DetachCurrentThreadFromScripting());
    // Two of three detaches succeed without reaching the runtime; the third brings the count to
    // zero and passes the handle on.
    EXPECT_EQ(g_Runtime.detaches, 0);
    EXPECT_TRUE(DetachCurrentThreadFromScripting());
    EXPECT_EQ(g_Runtime.detaches, 1);
    EXPECT_EQ(g_Runtime.lastDetached, &g_Handles[0]) << "the handle its attach answered";
    EXPECT_FALSE(DetachCurrentThreadFromScripting()) << "the entry was cleared";
}

TEST_F(ScriptingThreads, DetachingWithoutAttachingChangesNothing) {
    EXPECT_FALSE(DetachCurrentThreadFromScripting());
    EXPECT_EQ(g_Runtime.detaches, 0);
    EXPECT_TRUE(pthread_equal(AttachCurrentThreadToScripting(), pthread_self()));
    // The other thread never attached, so its detach is refused even though an entry exists for
    // the main thread.
    std::thread other([] { EXPECT_FALSE(DetachCurrentThreadFromScripting()); });
    other.join();
    EXPECT_TRUE(DetachCurrentThreadFromScripting()) << "another thread's detach left this entry";
}

TEST_F(ScriptingThreads, AFifthThreadIsRefusedWhileFourAreAttached) {
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i) {
        holders.emplace_back([&] {
            // A refused attach answers ThreadID{}, an accepted one the caller's own id.
            const bool ok = !pthread_equal(AttachCurrentThreadToScripting(), ThreadID{});
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_TRUE(ok);
            // Counted even when the attach was refused, so the main thread's wait for four ends
            // and the failure is reported instead of hanging the test.
            ++attached;
            changed.notify_all();
            // Keeps the entry occupied until the main thread has made its attempt. The predicate
            // covers spurious wake-ups and the notifications sent by other holders.
            changed.wait(lock, [&] { return release; });
            lock.unlock();
            EXPECT_TRUE(DetachCurrentThreadFromScripting());
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Without this wait the main thread could take an entry before the fourth holder and would
        // not be the fifth.
        changed.wait(lock, [&] { return attached == 4; });
    }
    EXPECT_TRUE(pthread_equal(AttachCurrentThreadToScripting(), ThreadID{}));
    EXPECT_EQ(g_Runtime.attaches, 4) << "nothing attached for the fifth";
    // The refused attach left no entry behind, so there is nothing to detach.
    EXPECT_FALSE(DetachCurrentThreadFromScripting());
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so a holder that has just tested the predicate cannot miss the
        // change and sleep on.
        release = true;
    }
    changed.notify_all();
    for (std::thread& holder : holders)
        holder.join();
    // Read after the joins, when each holder has finished its detach.
    EXPECT_EQ(g_Runtime.detaches, 4);
    EXPECT_TRUE(pthread_equal(AttachCurrentThreadToScripting(), pthread_self())) << "entries are free again";
    EXPECT_TRUE(DetachCurrentThreadFromScripting());
}

} // namespace
} // namespace Orvex
