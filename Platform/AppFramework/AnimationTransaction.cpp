#include "Platform/AppFramework/AnimationTransaction.h"

#include "Platform/AppFramework/AssertionHandler.h"

namespace Orvex {

namespace {

int s_Depth = 0;

} // namespace

void AnimationTransaction::Begin() {
    ++s_Depth;
}

void AnimationTransaction::Commit() {
    if (s_Depth == 0)
        AssertionHandler::HandleFailure("AnimationTransaction::Commit without Begin");
    --s_Depth;
}

int AnimationTransaction::GetDepth() {
    return s_Depth;
}

} // namespace Orvex
