// Runtime/Terrain/TerrainTransfer.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex {

// Every node inside a terrain data's blocks carries meta flag 1; vector nodes also 0x200000.
constexpr uint32_t kTerrainMetaFlags = 1;
constexpr uint32_t kTerrainVectorFlag = 0x200000;

// A stored count that the bytes left cannot hold refuses the read, and the report names the field.
template <class TransferFunction, class Array>
void TransferTerrainArray(TransferFunction& transfer, Array& array, const char* name, bool alignAfter) {
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        const bool failedBefore = transfer.HasFailed();
        transfer.Transfer(array, name);
        if (!failedBefore && transfer.HasFailed())
            ReportLogMessage((std::string("Terrain data field ") + name + " holds more than its bytes").c_str(), 0,
                             __FILE__, __LINE__, kLogError, 0, 0);
    } else {
        transfer.Transfer(array, name);
    }
    if (alignAfter)
        transfer.Align();
}

inline const char* TerrainVectorTypeName(const Vector3f&) {
    return "Vector3f";
}
inline const char* TerrainVectorTypeName(const Vector2f&) {
    return "Vector2f";
}

// A 2- or 3-float field; its type-tree node and children carry the vector flag.
template <class TransferFunction, class Vector>
void TransferTerrainVector(TransferFunction& transfer, Vector& value, const char* name) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, TerrainVectorTypeName(value), &value, kTerrainVectorFlag);
        value.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(value, name);
    }
}

// An array of vectors: stored as plain floats, described with vector elements.
template <class TransferFunction, class Vector>
void TransferTerrainVectorArray(TransferFunction& transfer, std::vector<Vector>& array, const char* name) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "vector", &array, kMetaNone);
        transfer.BeginArray("Array", "Array", nullptr, kMetaNone);
        Vector element{};
        TransferTerrainVector(transfer, element, "data");
        transfer.EndArray();
        transfer.EndField();
    } else {
        TransferTerrainArray(transfer, array, name, false);
    }
}

// A box as centre and half size, each a vector node.
template <class TransferFunction>
void TransferTerrainBounds(TransferFunction& transfer, AABB& bounds, const char* name) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "AABB", &bounds, kMetaNone);
        TransferTerrainVector(transfer, bounds.m_Center, "m_Center");
        TransferTerrainVector(transfer, bounds.m_Extent, "m_Extent");
        transfer.EndField();
    } else {
        transfer.Transfer(bounds, name);
    }
}

} // namespace Orvex
