// Runtime/ObjectModel/Serialize/TransferFlags.h
#pragma once
#include <cstdint>

namespace Orvex {

// The option word a pass is set up with, visible to every transfer function.
enum TransferFlags : uint32_t {
    // References in the stream are (file index, path id) pairs, translated to and from instance ids.
    kTransferFileReferences = 0x1,
    // Type-tree pass: fields marked kMetaNoIndex get no index.
    kTransferSkipMarkedIndices = 0x20,
    kTransferFromSerializedFile = 0x100,
    kTransferSwapEndianess = 0x200,
    // An in-memory copy; for example a game object does not transfer its component list.
    kTransferInMemoryCopy = 0x4000,
    kTransferThreadedLoad = 0x800000,
    kTransferHideAndSkipVersionCheck = 0x1000000,
};

// The per-field flag word, recorded in type trees and stacked by the remap pass.
enum TransferMetaFlags : uint32_t {
    kMetaNone = 0,
    // Tools hide the field, or show it read-only; recorded only.
    kMetaHideInEditor = 0x1,
    kMetaNotEditable = 0x10,
    // The reference collector follows this reference.
    kMetaCollectReferences = 0x40,
    // Recorded for a few renderer settings, which tools treat as not editable.
    kMetaNotEditableByHand = 0x800,
    kMetaNoIndex = 0x1000,
    // The stream is aligned to 4 after this field.
    kMetaAlignAfter = 0x4000,
    // Some field inside this node is aligned.
    kMetaAnyChildAligned = 0x8000,
};

} // namespace Orvex
