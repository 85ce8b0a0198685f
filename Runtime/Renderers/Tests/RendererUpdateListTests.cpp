/*
 * Checks the order and linking of the global list of renderers waiting for an update. The list
 * links nodes the caller owns, so it must be empty before the nodes go out of scope.
 */
#include "Runtime/Renderers/RendererUpdateList.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Orvex {
namespace {

// The list only hands back the owner pointers it was given; distinct addresses stand in for them.
std::vector<const void*> Drain() {
    // Reading empties the list as well: each pop unlinks a node, and null marks the end.
    std::vector<const void*> owners;
    while (const Renderer* owner = RendererUpdateList::PopFront())
        owners.push_back(owner);
    return owners;
}

TEST(RendererUpdateList, NewestComesFirstAndRelinkingMovesToTheHead) {
    std::array<char, 3> storage{};
    std::array<RendererUpdateList::Node, 3> nodes;
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i].owner = reinterpret_cast<Renderer*>(&storage[i]);
    // Pushing 0, 1, 2 gives the order 2, 1, 0. Pushing 2 again changes nothing, pushing 0 moves it
    // to the front for 0, 2, 1, and removing 1 leaves 0, 2.
    for (RendererUpdateList::Node& node : nodes)
        RendererUpdateList::PushFront(node);
    RendererUpdateList::PushFront(nodes[2]);
    EXPECT_TRUE(RendererUpdateList::IsHead(nodes[2])) << "the head stays where it is";
    RendererUpdateList::PushFront(nodes[0]);
    RendererUpdateList::Remove(nodes[1]);
    EXPECT_FALSE(nodes[1].IsLinked());
    EXPECT_EQ(Drain(), (std::vector<const void*>{&storage[0], &storage[2]}));
    EXPECT_FALSE(nodes[0].IsLinked());
    EXPECT_EQ(RendererUpdateList::PopFront(), nullptr);

    RendererUpdateList::PushFront(nodes[1]);
    // Clearing must unlink the nodes too, not just drop the head.
    RendererUpdateList::Clear();
    EXPECT_FALSE(nodes[1].IsLinked());
    EXPECT_EQ(RendererUpdateList::PopFront(), nullptr);
}

} // namespace
} // namespace Orvex
