// Platform/AppFramework/AnimationTransaction.h
#pragma once

namespace Orvex {

// Groups changes of the layer tree that show together. Nothing here animates, so a transaction is
// only a nesting count; Begin and Commit must pair.
class AnimationTransaction {
public:
    static void Begin();
    static void Commit();
    static int GetDepth();
};

} // namespace Orvex
