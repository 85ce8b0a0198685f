// Runtime/NavMesh/Core/NavMeshTypes.h
#pragma once
#include <cstdint>

namespace Orvex {

// The navigation core's result word: one of the three high bits, with detail bits below.
using dtResult = uint32_t;
// A polygon (or runtime link) named by salt, tile slot and polygon index; 0 names nothing.
using dtPolyHandle = uint32_t;
using dtTileHandle = uint32_t;

constexpr dtResult kNavFailure = 0x80000000u;
constexpr dtResult kNavSuccess = 0x40000000u;
constexpr dtResult kNavInProgress = 0x20000000u;
constexpr dtResult kNavWrongMagic = 0x00000001u;
constexpr dtResult kNavWrongVersion = 0x00000002u;
constexpr dtResult kNavOutOfMemory = 0x00000004u;
constexpr dtResult kNavInvalidParam = 0x00000008u;
constexpr dtResult kNavBufferTooSmall = 0x00000010u;
constexpr dtResult kNavOutOfNodes = 0x00000020u;
constexpr dtResult kNavPartialResult = 0x00000040u;
constexpr dtResult kNavDetailMask = 0x00FFFFFFu;

inline bool navFailed(dtResult result) { return (result & kNavFailure) != 0; }
inline bool navSucceeded(dtResult result) { return (result & kNavSuccess) != 0; }
inline bool navInProgress(dtResult result) { return (result & kNavInProgress) != 0; }

} // namespace Orvex
