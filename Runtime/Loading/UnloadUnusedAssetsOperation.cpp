/*
 * Lets a collection wait its turn in the preload queue and run on the main thread through a
 * function pointer installed from outside, so this code does not depend on the collector.
 */
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"

#include "Runtime/Loading/PreloadManager.h"

namespace Orvex {

namespace {

UnloadUnusedAssetsOperation::CollectionFunction g_Collection = nullptr;

} // namespace

void UnloadUnusedAssetsOperation::SetCollectionFunction(CollectionFunction collection) {
    g_Collection = collection;
}

void UnloadUnusedAssetsOperation::FinishOnMainThread() {
    if (g_Collection != nullptr)
        g_Collection();
    // Reached with or without a collection installed, so a waiting caller is not left hanging.
    SetProgress(1.0f);
    SetDone();
}

UnloadUnusedAssetsOperation* UnloadUnusedAssetsAsync() {
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

} // namespace Orvex
