/*
 * Checks halo entries at three levels: the handles a HaloManager gives out, the vertices written
 * for one entry, and the entry a Halo component holds in the shared manager. The first two tests
 * need no component; the last drives the manager through the component and its Transform.
 */
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

using HaloTest = CameraTest;

TEST_F(HaloTest, HandlesFollowTheLastEntry) {
    HaloManager manager(kMemManager, kCreateObjectDefault);
    EXPECT_EQ(manager.AddHalo(), 1);
    EXPECT_EQ(manager.AddHalo(), 2);
    EXPECT_EQ(manager.AddHalo(), 3);
    // A new handle is one more than the last entry's. With 2 gone the last entry is still 3, so 4
    // follows; below, removing 3 leaves 2 last and 3 is given out again.
    manager.RemoveHalo(2);
    EXPECT_EQ(manager.AddHalo(), 4);
    HaloManager other(kMemManager, kCreateObjectDefault);
    for (int i = 0; i < 3; ++i)
        other.AddHalo();
    other.RemoveHalo(3);
    EXPECT_EQ(other.AddHalo(), 3);
    manager.UpdateHalo(99, Vector3f(1, 2, 3), ColorRGBA32(0xFFFFFFFFu), 2, 1);
    EXPECT_EQ(manager.GetEntries().front().size, 1.0f) << "an unknown handle changes nothing";
}

TEST_F(HaloTest, CloseHalosFadeAndTooCloseOnesAreNotDrawn) {
    HaloEntry entry;
    entry.color = ColorRGBA32(0xFFC8C8C8u);
    entry.size = 1;
    struct Case {
        float depth;
        bool drawn;
        uint8_t byte;
    };
    // t = 127.5 rounds to 128: each byte times 129 / 256.
    for (const Case c : {Case{-1.5f, true, 200 * 129 / 256}, Case{-0.5f, false, 0}, Case{-2.0f, true, 200}}) {
        uint8_t vertices[HaloManager::kVerticesPerHalo * 24] = {};
        EXPECT_EQ(HaloManager::WriteHaloVertices(entry, Vector3f(0, 0, c.depth), 1, vertices), c.drawn) << c.depth;
        if (!c.drawn)
            continue;
        // A vertex takes 24 bytes with its position in the first 12, so byte 12 starts the colour.
        // At depth -1.5 it is 200 * 129 / 256 = 100; at -2 it stays 200.
        EXPECT_EQ(vertices[12], c.byte) << c.depth;
        float centre[3];
        std::memcpy(centre, vertices, sizeof(centre));
        EXPECT_FLOAT_EQ(centre[2], c.depth + 0.333f) << "the centre is raised towards the viewer";
        float left[3];
        std::memcpy(left, vertices + 2 * 24, sizeof(left));
        EXPECT_EQ(left[0], -1.0f);
    }
    // Depth -5 is past the fade, so the mask of 2 in place of 1 is what refuses the halo.
    uint8_t vertices[HaloManager::kVerticesPerHalo * 24] = {};
    EXPECT_FALSE(HaloManager::WriteHaloVertices(entry, Vector3f(0, 0, -5), 2, vertices)) << "outside the mask";
}

TEST_F(HaloTest, AHaloComponentKeepsAnEntryWhileEnabled) {
    GameObject& object = MakeObject("glow", Vector3f(1, 2, 3));
    std::string error;
    auto& halo = *static_cast<Halo*>(object.ProduceAndAttachComponent(Halo::kClassID, error));
    // A reference to the manager's own list, so the checks below see the move and the removal
    // without asking again.
    const std::vector<HaloEntry>& entries = GetHaloManager().GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].handle, halo.GetHaloHandle());
    EXPECT_EQ(entries[0].position, Vector3f(1, 2, 3));
    EXPECT_EQ(entries[0].size, 5.0f);
    EXPECT_EQ(entries[0].color.r, 128);
    object.GetTransformComponent()->SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(entries[0].position, Vector3f(4, 5, 6));
    halo.SetEnabled(false);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(halo.GetHaloHandle(), 0);
}

} // namespace
} // namespace Orvex
