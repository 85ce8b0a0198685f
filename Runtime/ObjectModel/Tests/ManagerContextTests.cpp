/*
 * Exercises the process-wide table of manager slots: a pointer goes in through SetManagerInContext
 * and must come back through the indexed lookup, the typed getters and the raw context struct. The
 * table outlives a single test, so the fixture nulls its slots after each one; a manager left
 * behind would break the test that expects empty slots. Class IDs are a separate part of the same
 * context, filled by InitializeManagerContext without creating managers. Destroying a manager must
 * also take it out of the table.
 */
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Has no class ID of its own, so its name comes from the base class: the last test expects
// "LevelGameManager".
class SceneManager : public LevelGameManager {
public:
    SceneManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};

// Leaves every slot empty again, whatever a test stored.
class ManagerContextTest : public testing::Test {
protected:
    void SetUp() override { EnsureTestClassesRegistered(); }
    void TearDown() override {
        for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }
};

TEST_F(ManagerContextTest, EverySlotIsEmptyUntilAManagerIsStored) {
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        EXPECT_EQ(GetManagerFromContext(slot), nullptr) << slot;
        EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
        EXPECT_FALSE(HasManagerInContext(slot)) << slot;
    }
    EXPECT_EQ(GetTimeManager(), nullptr);
    EXPECT_EQ(GetBuildSettingsPtr(), nullptr);
}

TEST_F(ManagerContextTest, ClassIDsAreLookedUpByTheSlotsClassNames) {
    // Expected class ID by slot index: slot 5 holds 116 and slot 7, the time manager's, holds 5.
    // Reordering the slots means reordering this list.
    const int32_t classIDs[kManagerContextSlotCount] = {129, 13,  78,  11,  94,  116, 30, 5,   98,  55,  141,
                                                        47,  147, 149, 155, 126, 19,  29, 104, 127, 157, 196};
    InitializeManagerContext();
    const ManagerContext& context = GetManagerContext();
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        EXPECT_EQ(context.m_ManagerClassIDs[slot], classIDs[slot]) << slot;
        // Looking up the IDs must not put a manager in the slot.
        EXPECT_FALSE(HasManagerInContext(slot)) << slot;
    }
}

TEST_F(ManagerContextTest, GettersReadTheirFixedSlots) {
    TimeManager time(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kTimeManagerSlot, &time);
    EXPECT_EQ(GetTimeManager(), &time);
    // The literal 7 pins the slot number itself, which a check through the constant alone would
    // let drift.
    EXPECT_TRUE(HasManagerInContext(7));
    EXPECT_EQ(GetManagerContext().m_Managers[7], &time);

    struct Case {
        int32_t slot;
        GlobalGameManager* (*getter)();
    };
    const Case cases[] = {{5, &GetScriptingManager}};
    for (const Case& c : cases) {
        // The getter hands back the slot's pointer as it is, so the TimeManager can fill slot 5
        // too.
        SetManagerInContext(c.slot, &time);
        EXPECT_EQ(c.getter(), &time) << c.slot;
        SetManagerInContext(c.slot, nullptr);
        EXPECT_EQ(c.getter(), nullptr) << c.slot;
    }

    SetManagerInContext(kTimeManagerSlot, nullptr);
    EXPECT_FALSE(HasManagerInContext(kTimeManagerSlot));

    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    QualitySettings quality(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    SetManagerInContext(kQualitySettingsSlot, &quality);
    EXPECT_EQ(GetPlayerSettings(), &settings);
    EXPECT_EQ(GetQualitySettings(), &quality);
    for (int32_t slot : {kPlayerSettingsSlot, kQualitySettingsSlot})
        SetManagerInContext(slot, nullptr);
    EXPECT_EQ(GetPlayerSettings(), nullptr);
    EXPECT_EQ(GetQualitySettings(), nullptr);
}

TEST_F(ManagerContextTest, DestroyedManagerLeavesEverySlotThatHeldIt) {
    // Heap objects with instance IDs, because DestroySingleObject frees them. One manager sits in
    // two slots, so clearing must not stop at the first match, while the scene manager in a third
    // slot must stay.
    Object* time = Object::AllocateNextInstanceID(
        ORVEX_NEW(TimeManager, kMemManager, kMemManager, kCreateObjectDefault));
    SetManagerInContext(kTimeManagerSlot, time);
    SetManagerInContext(kResourceManagerSlot, time);
    Object* scene = Object::AllocateNextInstanceID(
        ORVEX_NEW(SceneManager, kMemManager, kMemManager, kCreateObjectDefault));
    SetManagerInContext(kRenderSettingsSlot, scene);

    DestroySingleObject(time);
    EXPECT_EQ(GetManagerFromContext(kTimeManagerSlot), nullptr);
    EXPECT_EQ(GetManagerFromContext(kResourceManagerSlot), nullptr);
    EXPECT_EQ(GetManagerFromContext(kRenderSettingsSlot), scene);

    DestroySingleObject(scene);
    EXPECT_EQ(GetManagerFromContext(kRenderSettingsSlot), nullptr);
}

TEST_F(ManagerContextTest, ManagersAreNamedAfterTheirClass) {
    TimeManager time(kMemManager, kCreateObjectDefault);
    EXPECT_STREQ(time.GetName(), "TimeManager");
    SceneManager scene(kMemManager, kCreateObjectDefault);
    EXPECT_STREQ(scene.GetName(), "LevelGameManager");
}

} // namespace
} // namespace Orvex
