// Runtime/Loading/UnusedAssetCollector.h
#pragma once
// The mark-and-sweep that frees every loaded object nothing live refers to: scene objects,
// managers, DontSave objects and the objects scripts still reach keep what they reference.

namespace Orvex {

// Main thread only, while the loading thread is idle. Deletes every unreferenced object of the
// loaded-object map, closes the serialized files opened from disk and prints what it freed.
void UnloadUnusedAssets();

// Makes UnloadUnusedAssets the collection that queued unload operations run.
void InstallUnusedAssetCollection();

} // namespace Orvex
