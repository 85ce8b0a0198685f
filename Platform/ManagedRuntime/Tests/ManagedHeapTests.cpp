// Platform/ManagedRuntime/Tests/ManagedHeapTests.cpp
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Pins down the memory layout of managed objects, strings, arrays and boxes, and checks what keeps
// objects alive. Layout tests read raw bytes at fixed offsets through ReadAt, which copies with
// memcpy and so needs neither alignment nor a matching type. Lifetime tests create tracked objects
// behind handles, drop or keep references, run collections and then ask whether the object's
// finalizer ran. Collecting and finalizing are separate steps: a collection queues finalizers, and
// RunPendingFinalizers runs them on the main thread. Since stacks are scanned conservatively,
// these tests also control what their own stack memory contains.
template <typename T>
T ReadAt(const void* object, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(object) + offset, sizeof(T));
    return value;
}

TEST(ManagedHeap, NewObjectIsZeroedAfterItsHeader) {
    const TestImageClasses& c = GetTestClasses();
    ManagedObject* player = ManagedHeap::NewObject(c.player);
    ASSERT_NE(player, nullptr);
    // The class pointer is the first word of an object. The loop below starts at 8, so it covers
    // the second header word as well as the fields.
    EXPECT_EQ(ReadAt<ManagedClass*>(player, 0), c.player);
    for (size_t offset = 8; offset < c.player->GetInstanceSize(); offset += 8)
        EXPECT_EQ(ReadAt<uint64_t>(player, offset), 0u) << offset;
    // The engine's reference data: the instance ID at 16 and the native pointer at 24.
    static_cast<TestPlayer*>(player)->m_InstanceID = -42;
    static_cast<TestPlayer*>(player)->m_CachedPtr = player;
    EXPECT_EQ(ReadAt<int32_t>(player, 16), -42);
    EXPECT_EQ(ReadAt<void*>(player, 24), player);
}

TEST(ManagedHeap, RefusesObjectsWithoutAnInstanceLayout) {
    const TestImageClasses& c = GetTestClasses();
    EXPECT_EQ(ManagedHeap::NewObject(c.damageable), nullptr);
    // Strings and arrays vary in size with their length, so they have allocators of their own,
    // NewString and NewArray.
    EXPECT_EQ(ManagedHeap::NewObject(GetCoreClass(kCoreString)), nullptr);
    EXPECT_EQ(ManagedHeap::NewObject(GetCoreClass(kCoreInt32)->GetArrayClass(1)), nullptr);
    EXPECT_EQ(ManagedHeap::NewArray(GetCoreClass(kCoreInt32), -1), nullptr);
    EXPECT_EQ(ManagedHeap::NewArray(GetCoreClass(kCoreVoid), 1), nullptr);
    EXPECT_EQ(ManagedHeap::NewString(nullptr, -1), nullptr);
}

TEST(ManagedHeap, StringsKeepTheirUTF16Units) {
    // "aé€" then the pair for U+1F600 and an unpaired low surrogate.
    const uint16_t units[] = {0x0061, 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0xDC00};
    ManagedString* string = ManagedHeap::NewString(units, 6);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->m_Class, GetCoreClass(kCoreString));
    // The length sits at 16 and the units follow at once at 20, without padding; the unit at index
    // 3 is thus read at offset 26.
    EXPECT_EQ(ReadAt<int32_t>(string, 16), 6);
    for (size_t index = 0; index < 6; ++index)
        EXPECT_EQ(ReadAt<uint16_t>(string, 20 + 2 * index), units[index]) << index;
    EXPECT_EQ(std::memcmp(ManagedStringGetChars(string), units, sizeof(units)), 0);
    // One unit past the length is a zero terminator, which the length of 6 does not count.
    EXPECT_EQ(ManagedStringGetChars(string)[6], 0);

    // Null units are accepted when the length is 0, and the result is a real empty string, not
    // null.
    ManagedString* empty = ManagedHeap::NewString(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_Length, 0);
}

TEST(ManagedHeap, ArrayElementsFollowTheFourWordHeader) {
    const TestImageClasses& c = GetTestClasses();
    struct Case {
        const char* what;
        ManagedClass* elementClass;
        size_t elementSize;
    };
    const Case cases[] = {
        {"byte", GetCoreClass(kCoreByte), 1},
        {"int", GetCoreClass(kCoreInt32), 4},
        {"double", GetCoreClass(kCoreDouble), 8},
        {"string", GetCoreClass(kCoreString), 8},
        {"Player", c.player, 8},
        {"Point", c.point, 16},
    };
    for (const Case& testCase : cases) {
        ManagedArray* array = ManagedHeap::NewArray(testCase.elementClass, 5);
        ASSERT_NE(array, nullptr) << testCase.what;
        EXPECT_EQ(array->m_Class, testCase.elementClass->GetArrayClass(1)) << testCase.what;
        // The third header word is null for these one-dimensional arrays; the length follows at 24
        // and the elements start at 32.
        EXPECT_EQ(ReadAt<void*>(array, 16), nullptr) << testCase.what;
        EXPECT_EQ(ReadAt<uint64_t>(array, 24), 5u) << testCase.what;
        EXPECT_EQ(ManagedArrayGetLength(array), 5) << testCase.what;
        // Player elements are 8-byte references, while Point, a value type, is stored inline with
        // its full 16 bytes.
        EXPECT_EQ(static_cast<size_t>(testCase.elementClass->GetArrayClass(1)->GetArrayElementSize()),
                  testCase.elementSize);
        for (size_t index = 0; index < 5; ++index) {
            char* element =
                static_cast<char*>(ManagedArrayElementAddress(array, index, testCase.elementSize));
            // For Point, index 2 lies at 32 + 2 * 16 = 64 bytes from the start of the array.
            EXPECT_EQ(element, reinterpret_cast<char*>(array) + 32 + index * testCase.elementSize);
            for (size_t byte = 0; byte < testCase.elementSize; ++byte)
                EXPECT_EQ(element[byte], 0) << testCase.what;
        }
    }
    EXPECT_EQ(ManagedArrayGetLength(ManagedHeap::NewArray(GetCoreClass(kCoreInt32), 0)), 0);
}

TEST(ManagedHeap, BoxesCopyTheValueAfterTheHeader) {
    const double value = 2.5;
    ManagedObject* box = ManagedHeap::BoxPrimitive(kManagedElementR8, &value);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_Class, GetCoreClass(kCoreDouble));
    EXPECT_EQ(ReadAt<double>(box, 16), 2.5);
    // A point holds a 4-byte number and, after padding, a reference at 8. Behind the 16-byte
    // header these land at 16 and 24.
    const TestPoint point = {9, box};
    ManagedObject* boxedPoint = ManagedHeap::Box(GetTestClasses().point, &point);
    ASSERT_NE(boxedPoint, nullptr);
    EXPECT_EQ(ReadAt<int32_t>(boxedPoint, 16), 9);
    EXPECT_EQ(ReadAt<ManagedObject*>(boxedPoint, 24), box);
    // Boxing is for value types; a string element type and a class of reference objects are both
    // refused.
    EXPECT_EQ(ManagedHeap::BoxPrimitive(kManagedElementString, &value), nullptr);
    EXPECT_EQ(ManagedHeap::Box(GetTestClasses().player, &point), nullptr);
}

// Tests that watch objects die keep their work in a scenario function whose frame starts in stack
// memory just cleared, so that no word left there by earlier tests holds a dead object's address,
// which the collector, scanning stacks conservatively, would take for a reference.
__attribute__((noinline)) void StrongHandleKeepsItsObjectUntilFreedScenario() {
    int32_t id = 0;
    const uint32_t handle = NewTrackedObjectHandle(&id);
    ASSERT_NE(handle, 0u);
    // Finalizers are run after every collection, because a collection alone would leave a wrongly
    // dropped object merely queued and the check below would miss it.
    for (int round = 0; round < 3; ++round) {
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_FALSE(WasFinalized(id));
    EXPECT_EQ(GetTrackedId(handle), id);
    GetManagedGCHandleTable().Free(handle);
    // A freed handle reads as null at once, before any collection has run.
    EXPECT_EQ(GetManagedGCHandleTable().GetTarget(handle), nullptr);
    EXPECT_TRUE(CollectUntilFinalized(id));
}

// The end of the process: an object a collection already queued finalizes, and so does one still
// held, each when no other object has a finalizer (the first call sees to that).
__attribute__((noinline)) int FinalizeAllScenario() {
    ManagedHeap::FinalizeAll();
    int32_t dropped = 0;
    GetManagedGCHandleTable().Free(NewTrackedObjectHandle(&dropped));
    // A stale word on the stack can keep the object alive through one collection, so the stack is
    // cleared and the collection repeated, up to 20 times, until a finalizer is waiting.
    for (int attempt = 0; attempt < 20 && GC_should_invoke_finalizers() == 0; ++attempt) {
        ClearStackBelow();
        ManagedHeap::Collect();
    }
    // The result 2 means the setup failed: nothing was queued, or the finalizer ran too early. The
    // result 1 means that FinalizeAll itself did not do its work.
    if (GC_should_invoke_finalizers() == 0 || WasFinalized(dropped))
        return 2;
    ManagedHeap::FinalizeAll();
    if (!WasFinalized(dropped))
        return 1;
    // This object is still reachable through its handle, so an ordinary collection would not
    // finalize it; FinalizeAll must, and the handle must still lead to it afterwards.
    int32_t held = 0;
    const uint32_t heldHandle = NewTrackedObjectHandle(&held);
    ManagedHeap::FinalizeAll();
    return GetTrackedId(heldHandle) == held && WasFinalized(held) ? 0 : 1;
}

TEST(ManagedHeapDeathTest, FinalizeAllRunsTheQueuedAndTheReachable) {
    // Finalizing everything would spoil the objects of the tests after it: a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary again for the child, and _Exit ends that child
    // without static destructors or exit handlers, so the scenario's result alone becomes the exit
    // code.
    EXPECT_EXIT(
        {
            ClearStackBelow();
            std::_Exit(FinalizeAllScenario());
        },
        testing::ExitedWithCode(0), "");
}

TEST(ManagedHeap, StrongHandleKeepsItsObjectUntilFreed) {
    // Cleared here, in the caller, because the scenario's frame will occupy the memory just below.
    // The scenario is noinline for the same reason: inlined, it would share this frame.
    ClearStackBelow();
    StrongHandleKeepsItsObjectUntilFreedScenario();
}

__attribute__((noinline)) void FinalizersRunOnlyAtTheMainThreadSafePointScenario() {
    int32_t id = 0;
    GetManagedGCHandleTable().Free(NewTrackedObjectHandle(&id));
    bool finalized = false;
    // Every attempt repeats all the checks, since it is not known which collection will queue the
    // finalizer.
    for (int attempt = 0; attempt < 20 && !finalized; ++attempt) {
        ClearStackBelow();
        ManagedHeap::Collect();
        // Neither a collection nor a safe point on another thread runs a finalizer.
        EXPECT_FALSE(WasFinalized(id));
        // Starts at -1, so the 0 expected below proves that the call on the other thread really
        // ran and returned.
        int32_t ranElsewhere = -1;
        RunOnFreshThread([&] { ranElsewhere = ManagedHeap::RunPendingFinalizers(); });
        EXPECT_EQ(ranElsewhere, 0);
        EXPECT_FALSE(WasFinalized(id));
        ManagedHeap::RunPendingFinalizers();
        finalized = WasFinalized(id);
    }
    EXPECT_TRUE(finalized);
}

TEST(ManagedHeap, FinalizersRunOnlyAtTheMainThreadSafePoint) {
    ClearStackBelow();
    FinalizersRunOnlyAtTheMainThreadSafePointScenario();
}

// Objects reachable only through other objects: a reference field, and a reference inside the
// value-type elements of an array.
__attribute__((noinline)) uint32_t MakeHolderOf(int32_t* fieldId, int32_t* elementId) {
    const TestImageClasses& c = GetTestClasses();
    auto* player = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.player));
    auto* points = ManagedHeap::NewArray(c.point, 3);
    const uint32_t first = NewTrackedObjectHandle(fieldId);
    const uint32_t second = NewTrackedObjectHandle(elementId);
    // The tracked object is not a TestEngineObject; the cast merely gets its address into a
    // reference field for the collector to follow.
    player->m_Target = reinterpret_cast<TestEngineObject*>(GetManagedGCHandleTable().GetTarget(first));
    static_cast<TestPoint*>(ManagedArrayElementAddress(points, 2, 16))->m_Tag =
        GetManagedGCHandleTable().GetTarget(second);
    player->m_Scores = points;
    // The handles are freed only after both references are stored, so neither object is ever
    // without something that holds it.
    GetManagedGCHandleTable().Free(first);
    GetManagedGCHandleTable().Free(second);
    // From here on this handle is the one intended root of the whole graph: player, then points,
    // then the two tracked objects.
    return GetManagedGCHandleTable().New(player);
}

__attribute__((noinline)) void ObjectsReachableFromHeldObjectsStayAliveScenario() {
    int32_t fieldId = 0;
    int32_t elementId = 0;
    uint32_t holder = 0;
    // Building on another thread leaves the addresses of the graph's objects on a stack that is
    // gone by the time the collections start.
    RunOnFreshThread([&] { holder = MakeHolderOf(&fieldId, &elementId); });
    for (int round = 0; round < 3; ++round) {
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_FALSE(WasFinalized(fieldId));
    EXPECT_FALSE(WasFinalized(elementId));
    // Dropping the holder releases everything below it, so both tracked objects must now be
    // finalized too.
    GetManagedGCHandleTable().Free(holder);
    EXPECT_TRUE(CollectUntilFinalized(fieldId));
    EXPECT_TRUE(CollectUntilFinalized(elementId));
}

TEST(ManagedHeap, ObjectsReachableFromHeldObjectsStayAlive) {
    ClearStackBelow();
    ObjectsReachableFromHeldObjectsStayAliveScenario();
}

// Statics of the program keep their objects, zero-initialised or not; a system library's static
// data does not: there the C library's short program name, which this program never refers to and
// so holds no copy of, points at the object while the collections run.
struct HeldByStatic {
    int32_t tag;
    void* object;
};
// The non-zero tag puts this object into the initialised data section, whereas a static that
// starts as null goes into the zero-filled one. The test needs a slot in both.
HeldByStatic g_InitialisedHolder{7, nullptr};

// One static location to test: the address of the pointer, whether the collector should honour it,
// and the id of the object put there, which the scenario fills in.
struct StaticSlot {
    void** slot;
    bool keeps;
    int32_t id = 0;
};

__attribute__((noinline)) void StaticDataKeepsOnlyTheProgramsReferencesScenario(std::vector<StaticSlot>& slots) {
    RunOnFreshThread([&] {
        for (StaticSlot& slot : slots) {
            // The handle bridges the moment between creation and the store into the slot; once it
            // is freed, the static location alone refers to the object.
            const uint32_t handle = NewTrackedObjectHandle(&slot.id);
            *slot.slot = GetManagedGCHandleTable().GetTarget(handle);
            GetManagedGCHandleTable().Free(handle);
        }
    });
    // The slots that must not keep their object go first. The collections this takes run while the
    // other slots are still filled, which gives the survival check in the second loop its weight.
    for (const StaticSlot& slot : slots) {
        if (!slot.keeps) {
            EXPECT_TRUE(CollectUntilFinalized(slot.id)) << slot.slot;
        }
    }
    for (StaticSlot& slot : slots) {
        // Clearing the slot afterwards and seeing the object finalized shows that the slot had
        // been what kept it.
        if (slot.keeps) {
            EXPECT_FALSE(WasFinalized(slot.id)) << slot.slot;
            *slot.slot = nullptr;
            EXPECT_TRUE(CollectUntilFinalized(slot.id)) << slot.slot;
        }
    }
}

TEST(ManagedHeap, StaticDataKeepsOnlyTheProgramsReferences) {
    // Looked up by name at run time, because an ordinary reference could make the linker place a
    // copy of the variable in the program's own data, which the collector does scan.
    auto* const librarySlot = static_cast<void**>(dlsym(RTLD_DEFAULT, "program_invocation_short_name"));
    ASSERT_NE(librarySlot, nullptr);
    // Confirms that the address found really belongs to the C library; a copy elsewhere would test
    // the wrong memory.
    Dl_info owner{};
    ASSERT_NE(dladdr(librarySlot, &owner), 0);
    ASSERT_NE(std::strstr(owner.dli_fname, "libc.so"), nullptr) << owner.dli_fname;
    // Saved so that it can be put back after the scenario: until then the C library's name pointer
    // leads to a managed object instead of text.
    void* const name = *librarySlot;
    static void* localHolder = nullptr;
    std::vector<StaticSlot> slots = {
        {reinterpret_cast<void**>(&g_TestRegistry), true},
        {&g_InitialisedHolder.object, true},
        {&localHolder, true},
        {librarySlot, false},
    };
    ClearStackBelow();
    StaticDataKeepsOnlyTheProgramsReferencesScenario(slots);
    *librarySlot = name;
}

TEST(ManagedHeap, HandlesAreDistinctNonZeroAndIgnoreASecondFree) {
    ManagedObject* object = ManagedHeap::NewObject(GetTestClasses().player);
    ManagedGCHandleTable& table = GetManagedGCHandleTable();
    // Later compared with the count at the end, so handles held by others do not disturb the test.
    const uint32_t used = table.GetUsedCount();
    const uint32_t first = table.New(object);
    const uint32_t second = table.New(object);
    // A handle to null is still a real entry that takes up a place and has to be freed.
    const uint32_t empty = table.New(nullptr);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(table.GetTarget(first), object);
    EXPECT_EQ(table.GetTarget(second), object);
    EXPECT_EQ(table.GetTarget(empty), nullptr);
    EXPECT_EQ(table.GetTarget(0), nullptr);
    // A value far beyond the table reads as null, and freeing it below has no effect.
    EXPECT_EQ(table.GetTarget(0xFFFFFFF0u), nullptr);
    table.Free(first);
    // The repeated free must not touch other entries: the second handle still resolves, and the
    // used count at the end would be off if an entry were released twice.
    table.Free(first);
    table.Free(0xFFFFFFF0u);
    EXPECT_EQ(table.GetTarget(second), object);
    table.Free(second);
    table.Free(empty);
    EXPECT_EQ(table.GetUsedCount(), used);
}

TEST(ManagedHeap, HandleTableGrowsPastItsFirstBlock) {
    ManagedObject* object = ManagedHeap::NewObject(GetTestClasses().player);
    uint32_t handles[600];
    for (uint32_t& handle : handles)
        handle = GetManagedGCHandleTable().New(object);
    // Collecting while all 600 handles are in use checks that entries added by growth hold their
    // objects just like the early ones.
    ManagedHeap::Collect();
    for (uint32_t handle : handles) {
        EXPECT_EQ(GetManagedGCHandleTable().GetTarget(handle), object);
        GetManagedGCHandleTable().Free(handle);
    }
}

// Two threads take turns through the stage number: at 1 the worker's stack alone holds the object
// and the main thread may collect, at 2 the collections are over and the worker may look at it and
// finish. The mutex guards the stage, and the predicates make both waits immune to spurious
// wake-ups and to a notification sent before the wait began.
__attribute__((noinline)) void AttachedThreadKeepsItsObjectsScenario() {
    std::mutex mutex;
    std::condition_variable changed;
    int stage = 0;
    int32_t id = 0;
    bool attachedTwiceIsSame = false;
    bool keptObject = false;
    // The holder runs on a fresh stack, so that after it ends no stale word of its frames is left.
    std::thread worker([&] {
        RunOnFreshThread([&] {
            ManagedThread* thread = ManagedThread::GetCurrent();
            // The thread is attached already when this code runs; attaching it once more has to
            // return the same object instead of a second one.
            attachedTwiceIsSame = thread != nullptr && ManagedThread::Attach() == thread;
            const uint32_t handle = NewTrackedObjectHandle(&id);
            // From here the object is held only by this thread's stack.
            TestTracked* volatile local =
                static_cast<TestTracked*>(GetManagedGCHandleTable().GetTarget(handle));
            // The local is declared volatile, so its value is really stored on the stack where the
            // collector can find it, not optimised away.
            GetManagedGCHandleTable().Free(handle);
            {
                std::unique_lock lock(mutex);
                stage = 1;
                changed.notify_all();
                changed.wait(lock, [&] { return stage == 2; });
            }
            // Reads through the pointer after the collections, so the id also shows that the
            // memory was not reused.
            keptObject = local->m_Id == id;
            local = nullptr;
        });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stage == 1; });
    }
    for (int round = 0; round < 3; ++round) {
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_FALSE(WasFinalized(id));
    {
        std::unique_lock lock(mutex);
        stage = 2;
        changed.notify_all();
    }
    // Joining first makes the worker's writes to the two flags visible here, and ends the stack
    // that held the object, so it can now be finalized.
    worker.join();
    EXPECT_TRUE(attachedTwiceIsSame);
    EXPECT_TRUE(keptObject);
    EXPECT_TRUE(CollectUntilFinalized(id));
}

TEST(ManagedThread, AttachedThreadKeepsItsObjects) {
    ClearStackBelow();
    AttachedThreadKeepsItsObjectsScenario();
}

TEST(ManagedThread, OnlyTheThreadItselfDetaches) {
    ManagedThread* main = ManagedThread::GetCurrent();
    ASSERT_NE(main, nullptr);
    // Detaching the main thread's object from another thread must do nothing; the main thread
    // still finds itself attached afterwards.
    std::thread other([main] { ManagedThread::Detach(main); });
    other.join();
    EXPECT_EQ(ManagedThread::GetCurrent(), main);
}

} // namespace
} // namespace Orvex
