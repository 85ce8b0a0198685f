// Platform/ManagedRuntime/Tests/ManagedLivenessTests.cpp
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedLiveness.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

// Checks the walk that marks and reports the managed objects reachable from given roots or from
// static fields. The walk hands batches of objects to Record, which gathers them in a Reports
// passed through the user data pointer. Objects stay marked until the walk is destroyed, so the
// tests hold it in an inner block and look at the final state after that block.
struct Reports {
    std::vector<ManagedObject*> objects;
    std::vector<int32_t> batchSizes;
};

void Record(ManagedObject** objects, int32_t count, void* userData) {
    auto* reports = static_cast<Reports*>(userData);
    // Copies the pointers, so the reports do not depend on the batch array after the callback
    // returns.
    reports->objects.insert(reports->objects.end(), objects, objects + count);
    reports->batchSizes.push_back(count);
}

// Demands exactly one occurrence, so an object reported twice fails the check just as a missing
// one does.
bool Contains(const std::vector<ManagedObject*>& objects, const ManagedObject* object) {
    return std::count(objects.begin(), objects.end(), object) == 1;
}

TestPlayer* NewPlayer() {
    return static_cast<TestPlayer*>(ManagedHeap::NewObject(GetTestClasses().player));
}

TEST(ManagedLiveness, ReportsEachReachableObjectOfTheFilterClassOnce) {
    const TestImageClasses& c = GetTestClasses();
    TestPlayer* root = NewPlayer();
    TestPlayer* target = NewPlayer();
    auto* hero = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.hero));
    TestPlayer* unreachable = NewPlayer();
    // The two players point at each other, so the walk ends only if it recognises objects it has
    // already visited.
    root->m_Target = target;
    target->m_Target = root;
    // A value-type element of an array holds the hero.
    ManagedArray* points = ManagedHeap::NewArray(c.point, 2);
    // 16 is the size of one point in the array. The second element is used, so looking at the
    // first alone would miss the hero.
    static_cast<TestPoint*>(ManagedArrayElementAddress(points, 1, 16))->m_Tag = hero;
    target->m_Scores = points;
    // The string and the array are reachable but are not engine objects, so the filter leaves
    // three reports: root, target and hero.
    const uint16_t units[] = {'x'};
    root->m_Name = ManagedHeap::NewString(units, 1);

    Reports reports;
    {
        ManagedLiveness walk(c.engineObject, 10, &Record, &reports);
        walk.FromRoot(root);
        EXPECT_EQ(reports.objects.size(), 3u);
        // A second root already visited adds nothing.
        walk.FromRoot(target);
        walk.FromRoot(nullptr);
        // A nonzero runtime word is the visited mark, still set while the walk exists.
        EXPECT_NE(root->m_RuntimeWord, 0u);
    }
    EXPECT_EQ(reports.objects.size(), 3u);
    EXPECT_TRUE(Contains(reports.objects, root));
    EXPECT_TRUE(Contains(reports.objects, target));
    EXPECT_TRUE(Contains(reports.objects, hero));
    EXPECT_FALSE(Contains(reports.objects, unreachable));
    // The marks are gone once the walk ends.
    for (const ManagedObject* object :
         {static_cast<ManagedObject*>(root), static_cast<ManagedObject*>(target),
          static_cast<ManagedObject*>(hero), static_cast<ManagedObject*>(points)})
        EXPECT_EQ(object->m_RuntimeWord, 0u);
}

TEST(ManagedLiveness, WithoutFilterReportsEveryReachableObject) {
    TestPlayer* root = NewPlayer();
    const uint16_t units[] = {'x'};
    root->m_Name = ManagedHeap::NewString(units, 1);
    root->m_Scores = ManagedHeap::NewArray(GetCoreClass(kCoreInt32), 4);
    Reports reports;
    {
        ManagedLiveness walk(nullptr, 0, &Record, &reports);
        walk.FromRoot(root);
    }
    // The three are the player, its string and its array; the array's integers hold no references
    // to follow.
    EXPECT_EQ(reports.objects.size(), 3u);
    EXPECT_TRUE(Contains(reports.objects, root->m_Name));
    EXPECT_TRUE(Contains(reports.objects, root->m_Scores));
}

TEST(ManagedLiveness, WalksFromStaticFields) {
    const TestImageClasses& c = GetTestClasses();
    TestPlayer* registered = NewPlayer();
    TestPlayer* behind = NewPlayer();
    registered->m_Target = behind;
    // This variable is the storage behind the player's static field s_Registry. Only the first
    // player is stored in it, so the second must be reached through m_Target.
    g_TestRegistry = registered;
    Reports reports;
    {
        ManagedLiveness walk(c.player, 0, &Record, &reports);
        walk.FromStatics();
    }
    // Cleared so that later tests do not find these players through the static field.
    g_TestRegistry = nullptr;
    EXPECT_TRUE(Contains(reports.objects, registered));
    EXPECT_TRUE(Contains(reports.objects, behind));
}

TEST(ManagedLiveness, ReportsInBatchesOfAtLeastAThousand) {
    const TestImageClasses& c = GetTestClasses();
    ManagedArray* players = ManagedHeap::NewArray(c.player, 2500);
    for (size_t index = 0; index < 2500; ++index)
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(players, index, 8)) = NewPlayer();
    Reports reports;
    {
        ManagedLiveness walk(c.player, 5, &Record, &reports);
        walk.FromRoot(players);
    }
    // The requested size of 5 is raised to 1000, and the remainder still arrives as a short batch:
    // 1000 + 1000 + 500 = 2500. The array itself is no player and is not counted.
    EXPECT_EQ(reports.batchSizes, (std::vector<int32_t>{1000, 1000, 500}));
    Reports larger;
    {
        // A size above a thousand is kept, so 2500 objects fit in one batch of up to 3000.
        ManagedLiveness walk(c.player, 3000, &Record, &larger);
        walk.FromRoot(players);
    }
    EXPECT_EQ(larger.batchSizes, (std::vector<int32_t>{2500}));
}

} // namespace
} // namespace Orvex
