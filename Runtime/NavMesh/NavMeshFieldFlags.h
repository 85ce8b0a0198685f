// Runtime/NavMesh/NavMeshFieldFlags.h
#pragma once
#include <cstdint>

namespace Orvex {

// Type-tree flags of navigation's stored fields: hidden, and not editable.
constexpr uint32_t kNavFieldHidden = 0x01;
constexpr uint32_t kNavFieldNotEditable = 0x10;

} // namespace Orvex
