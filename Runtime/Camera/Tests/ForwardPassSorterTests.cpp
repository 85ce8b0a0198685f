/*
 * Sorts the same pass entries twice, by packed keys and by comparison, and requires both results
 * to agree entry for entry, so that one sort can stand in for the other. Entries point at objects
 * by index, so a list has to stay as it is between building its entries and sorting them.
 * Agreement alone would not notice both sorts being wrong in the same way, so the NaN test also
 * pins absolute orders. The other two tests feed the shared check, one with hand-picked edge
 * values and one with generated lists.
 */
#include "Runtime/Camera/ForwardPassSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Orvex {
namespace {

std::vector<int32_t> ObjectOrder(const std::vector<ForwardPassEntry>& entries) {
    std::vector<int32_t> order;
    for (const ForwardPassEntry& entry : entries)
        order.push_back(entry.objectIndex);
    return order;
}

// Both sorts of the entries, opaque and transparent, give one order, pass for pass.
void ExpectKeyOrderIsComparisonOrder(const std::vector<ForwardPassEntry>& entries,
                                     const RenderObjectList& list, const char* what) {
    for (const bool opaque : {true, false}) {
        // The sorts work in place, so each gets its own copy with the same starting order.
        std::vector<ForwardPassEntry> byKeys = entries;
        std::vector<ForwardPassEntry> byComparison = entries;
        SortForwardPassEntries(byKeys, list, opaque);
        SortForwardPassEntriesByComparison(byComparison, list, opaque);
        ASSERT_EQ(byKeys.size(), byComparison.size());
        for (size_t i = 0; i < byKeys.size(); ++i) {
            // An object can own several entries, so equal object indices do not prove equal order.
            // Comparing the key as well catches two passes of one object that changed places.
            ASSERT_EQ(byKeys[i].objectIndex, byComparison[i].objectIndex)
                << what << " opaque " << opaque << " at " << i;
            ASSERT_EQ(byKeys[i].key, byComparison[i].key) << what << " opaque " << opaque << " at " << i;
        }
    }
}

// One entry per object, first passes, in list order.
std::vector<ForwardPassEntry> FirstPasses(const RenderObjectList& list) {
    std::vector<ForwardPassEntry> entries;
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
        entries.push_back({i, kForwardFirstPassBit});
    return entries;
}

TEST(ForwardPassSorter, KeyOrderIsTheComparisonOrderForEdgeFields) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Object {
        int16_t layer, order, queue;
        uint16_t lightmap;
        int32_t staticBatch;
        uint16_t materialIndex;
        int32_t shader, material;
        float distance;
        uint16_t distanceOrder;
    };
    // Most rows change one field of the first row, so a key that packs that field wrongly, for
    // instance by losing its sign, puts the row elsewhere than the comparison does.
    const Object objects[] = {
        {0, 0, 2000, 255, 0, 0, 10, 20, -4.0f, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, -4.0f, 0},       // equal to the one before
        {0, 0, 2000, 255, 0, 0, 10, 20, -0.0f, 0},       // -0 and 0 are one distance
        {0, 0, 2000, 255, 0, 0, 10, 20, 0.0f, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, 3.5f, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, -inf, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, inf, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, nan, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, -nan, 0},
        {0, 0, 2000, 255, 0, 0, 10, 20, -4.0f, 7},       // distance sorting order
        {0, 0, 2000, 255, 0, 0, -30, 20, -4.0f, 0},      // negative shader ID
        {0, 0, 2000, 255, 0, 0, 10, -20, -4.0f, 0},      // negative material ID
        {0, 0, 2000, 255, 0, 3, 10, 20, -4.0f, 0},       // material index, unbatched
        {0, 0, 2000, 255, 5, 3, 10, 20, -4.0f, 0},       // static batches, where the index is not compared
        {0, 0, 2000, 255, 5, 0, 10, 20, -9.0f, 0},
        {0, 0, 2000, 255, -5, 1, 10, 20, -4.0f, 0},
        {0, 0, 2000, 2, 0, 0, 10, 20, -4.0f, 0},         // lightmapped
        {0, 0, -3, 255, 0, 0, 10, 20, -4.0f, 0},         // negative queue
        {0, 0, 4000, 255, 0, 0, 10, 20, -4.0f, 0},
        {-2, 0, 2000, 255, 0, 0, 10, 20, -4.0f, 0},      // sorting layers and orders
        {3, -7, 2000, 255, 0, 0, 10, 20, -4.0f, 0},
        {3, 7, 2000, 255, 0, 0, 10, 20, -4.0f, 0},
    };
    RenderObjectList list;
    for (const Object& o : objects) {
        RenderObject object;
        object.sortingLayer = o.layer;
        object.sortingOrder = o.order;
        object.queue = o.queue;
        object.lightmapIndex = o.lightmap;
        object.staticBatchId = o.staticBatch;
        object.materialIndex = o.materialIndex;
        object.shaderID = o.shader;
        object.materialID = o.material;
        object.sortDistance = o.distance;
        object.distanceSortingOrder = o.distanceOrder;
        list.push_back(object);
    }
    // Every object with a first pass, the first few with a second one and a later pass.
    std::vector<ForwardPassEntry> entries;
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i) {
        // The 22 objects give 30 entries, since objects 0 to 3 get two more. Objects 0 and 1 are
        // equal in all fields, so their passes tie on everything but the pass bits and the index.
        entries.push_back({i, kForwardFirstPassBit | kForwardSeveralPassesBit | (1u << 8)});
        if (i < 4) {
            entries.push_back({i, kForwardSeveralPassesBit | 1u | (2u << 8)});
            entries.push_back({i, kForwardSeveralPassesBit | 3u | (2u << 8)});
        }
    }
    ExpectKeyOrderIsComparisonOrder(entries, list, "list order");
    // Now object 1 arrives before its equal, object 0. Both sorts must still settle such ties
    // alike, whatever order the entries came in.
    std::reverse(entries.begin(), entries.end());
    ExpectKeyOrderIsComparisonOrder(entries, list, "reversed");
}

TEST(ForwardPassSorter, NaNDistancesAreTheFarthest) {
    RenderObjectList list(4);
    // Distances here are negative in front of the camera, and the greater value is the nearer one:
    // -1 (object 2), -2 (object 0), -3 (object 3), then NaN (object 1).
    const float distances[] = {-2.0f, std::numeric_limits<float>::quiet_NaN(), -1.0f, -3.0f};
    for (size_t i = 0; i < list.size(); ++i)
        list[i].sortDistance = distances[i];
    for (const bool byKeys : {true, false}) {
        std::vector<ForwardPassEntry> entries = FirstPasses(list);
        const auto sort = byKeys ? &SortForwardPassEntries : &SortForwardPassEntriesByComparison;
        sort(entries, list, true);
        EXPECT_EQ(ObjectOrder(entries), (std::vector<int32_t>{2, 0, 3, 1}))
            << "opaque, nearest first " << byKeys;
        // Starts from the opaque result rather than from list order, which makes no difference
        // because no two distances are equal.
        sort(entries, list, false);
        EXPECT_EQ(ObjectOrder(entries), (std::vector<int32_t>{1, 3, 0, 2}))
            << "transparent, farthest first " << byKeys;
    }
}

// Random lists: few values a field (many ties; one-word keys, sorted by comparison when few and by
// digits when many, and two words once the shuffle puts the object index in), more values (two
// words), and fields too wide for two words together (the comparison sort).
TEST(ForwardPassSorter, KeyOrderIsTheComparisonOrderForRandomLists) {
    struct Case {
        const char* what;
        // Fields are drawn from -spread to spread, so a small spread over many objects forces
        // ties.
        int32_t spread;
        bool shuffled;
        size_t objects;
    };
    const Case cases[] = {
        {"ties", 3, false, 60},
        {"ties, digit sort", 3, false, 600},
        {"ties, shuffled", 3, true, 600},
        {"two words", 32, false, 600},
        {"widest", std::numeric_limits<int32_t>::max(), true, 600},
    };
    // The fixed seed repeats the lists from run to run. The cases share the generator, so adding,
    // removing or moving a case changes the lists of those after it.
    std::mt19937 random(5);
    for (const Case& c : cases) {
        std::uniform_int_distribution<int32_t> value(-c.spread, c.spread);
        // With the widest spread nearly all draws lie outside 16 bits, so the clamp leaves these
        // fields mostly at -32768 or 32767.
        const auto small = [&] { return static_cast<int16_t>(std::clamp(value(random), -32768, 32767)); };
        // The absolute value is taken as an int, so -32768 becomes 32768, which still fits the
        // unsigned field.
        const auto unsignedSmall = [&] { return static_cast<uint16_t>(std::abs(small())); };
        RenderObjectList list(c.objects);
        for (RenderObject& object : list) {
            object.sortingLayer = small();
            object.sortingOrder = small();
            object.queue = small();
            object.lightmapIndex = unsignedSmall();
            // Division rounds toward zero: with a spread of 3 the results are -1, 0 and 1, and
            // three of the seven draws give 0, the unbatched value.
            object.staticBatchId = value(random) / 2;
            object.materialIndex = unsignedSmall();
            object.shaderID = value(random);
            object.materialID = value(random);
            object.sortDistance = 100.0f + static_cast<float>(value(random)) * 0.25f;
            object.distanceSortingOrder = unsignedSmall();
        }
        std::vector<ForwardPassEntry> entries;
        // Objects get one, two or three passes in turn, so 600 objects make 1200 entries.
        for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
            for (uint32_t pass = 0; pass < 1 + static_cast<uint32_t>(i % 3); ++pass)
                entries.push_back({i, (pass == 0 ? kForwardFirstPassBit : 0u) | pass});
        if (c.shuffled)
            std::shuffle(entries.begin(), entries.end(), random);
        ExpectKeyOrderIsComparisonOrder(entries, list, c.what);
    }
}

} // namespace
} // namespace Orvex
