// Runtime/Core/Memory/MemoryLabels.h
#pragma once
#include <cstdint>

namespace Orvex {

// Every engine allocation names one of these labels; the memory manager maps each to an allocator.
// Label n has the value n; the list's order is fixed.
#define ORVEX_MEMORY_LABELS                                                                                  \
    ORVEX_MEMORY_LABEL(Default)                                                                              \
    ORVEX_MEMORY_LABEL(Permanent)                                                                            \
    ORVEX_MEMORY_LABEL(NewDelete)                                                                            \
    ORVEX_MEMORY_LABEL(MallocFree)                                                                           \
    ORVEX_MEMORY_LABEL(Thread)                                                                               \
    ORVEX_MEMORY_LABEL(PVS)                                                                                  \
    ORVEX_MEMORY_LABEL(Manager)                                                                              \
    ORVEX_MEMORY_LABEL(DynamicGeometry)                                                                      \
    ORVEX_MEMORY_LABEL(VertexData)                                                                           \
    ORVEX_MEMORY_LABEL(ImmediateGeometry)                                                                    \
    ORVEX_MEMORY_LABEL(Geometry)                                                                             \
    ORVEX_MEMORY_LABEL(BatchedGeometry)                                                                      \
    ORVEX_MEMORY_LABEL(Particles)                                                                            \
    ORVEX_MEMORY_LABEL(Texture)                                                                              \
    ORVEX_MEMORY_LABEL(Shader)                                                                               \
    ORVEX_MEMORY_LABEL(TextureCache)                                                                         \
    ORVEX_MEMORY_LABEL(GfxDevice)                                                                            \
    ORVEX_MEMORY_LABEL(GfxThread)                                                                            \
    ORVEX_MEMORY_LABEL(Animation)                                                                            \
    ORVEX_MEMORY_LABEL(Audio)                                                                                \
    ORVEX_MEMORY_LABEL(AudioData)                                                                            \
    ORVEX_MEMORY_LABEL(AudioProcessing)                                                                      \
    ORVEX_MEMORY_LABEL(FMOD)                                                                                 \
    ORVEX_MEMORY_LABEL(FMODStream)                                                                           \
    ORVEX_MEMORY_LABEL(FMODSample)                                                                           \
    ORVEX_MEMORY_LABEL(FMODExtraDSP)                                                                         \
    ORVEX_MEMORY_LABEL(Font)                                                                                 \
    ORVEX_MEMORY_LABEL(Physics)                                                                              \
    ORVEX_MEMORY_LABEL(Serialization)                                                                        \
    ORVEX_MEMORY_LABEL(Input)                                                                                \
    ORVEX_MEMORY_LABEL(IO)                                                                                   \
    ORVEX_MEMORY_LABEL(IO2)                                                                                  \
    ORVEX_MEMORY_LABEL(ThreadStack)                                                                          \
    ORVEX_MEMORY_LABEL(TextAsset)                                                                            \
    ORVEX_MEMORY_LABEL(GarbageCollector)                                                                     \
    ORVEX_MEMORY_LABEL(GLib)                                                                                 \
    ORVEX_MEMORY_LABEL(GLibImage)                                                                            \
    ORVEX_MEMORY_LABEL(Managed)                                                                              \
    ORVEX_MEMORY_LABEL(ManagedCode)                                                                          \
    ORVEX_MEMORY_LABEL(BaseObject)                                                                           \
    ORVEX_MEMORY_LABEL(Resource)                                                                             \
    ORVEX_MEMORY_LABEL(Renderer)                                                                             \
    ORVEX_MEMORY_LABEL(Transform)                                                                            \
    ORVEX_MEMORY_LABEL(File)                                                                                 \
    ORVEX_MEMORY_LABEL(TempOverflow)                                                                         \
    ORVEX_MEMORY_LABEL(Network)                                                                              \
    ORVEX_MEMORY_LABEL(WebCam)                                                                               \
    ORVEX_MEMORY_LABEL(Profiler)                                                                             \
    ORVEX_MEMORY_LABEL(MemoryProfiler)                                                                       \
    ORVEX_MEMORY_LABEL(MemoryProfilerString)                                                                 \
    ORVEX_MEMORY_LABEL(Culling)                                                                              \
    ORVEX_MEMORY_LABEL(Skinning)                                                                             \
    ORVEX_MEMORY_LABEL(Terrain)                                                                              \
    ORVEX_MEMORY_LABEL(Shadow)                                                                               \
    ORVEX_MEMORY_LABEL(STL)                                                                                  \
    ORVEX_MEMORY_LABEL(String)                                                                               \
    ORVEX_MEMORY_LABEL(StaticString)                                                                         \
    ORVEX_MEMORY_LABEL(DynamicArray)                                                                         \
    ORVEX_MEMORY_LABEL(UTF16String)                                                                          \
    ORVEX_MEMORY_LABEL(Utility)                                                                              \
    ORVEX_MEMORY_LABEL(Curl)                                                                                 \
    ORVEX_MEMORY_LABEL(PoolAlloc)                                                                            \
    ORVEX_MEMORY_LABEL(Navigation)                                                                           \
    ORVEX_MEMORY_LABEL(AssetServerCache)                                                                     \
    ORVEX_MEMORY_LABEL(TypeTree)                                                                             \
    ORVEX_MEMORY_LABEL(ScriptManager)                                                                        \
    ORVEX_MEMORY_LABEL(Substance)                                                                            \
    ORVEX_MEMORY_LABEL(Sprites)                                                                              \
    ORVEX_MEMORY_LABEL(ClusterRenderer)                                                                      \
    ORVEX_MEMORY_LABEL(EditorGui)                                                                            \
    ORVEX_MEMORY_LABEL(EditorUtility)                                                                        \
    ORVEX_MEMORY_LABEL(VersionControl)                                                                       \
    ORVEX_MEMORY_LABEL(UndoBuffer)                                                                           \
    ORVEX_MEMORY_LABEL(Undo)                                                                                 \
    ORVEX_MEMORY_LABEL(AssetDatabase)                                                                        \
    ORVEX_MEMORY_LABEL(PreviewImage)                                                                         \
    ORVEX_MEMORY_LABEL(AssetImporter)                                                                        \
    ORVEX_MEMORY_LABEL(FBXImporter)                                                                          \
    ORVEX_MEMORY_LABEL(TempAlloc)                                                                            \
    ORVEX_MEMORY_LABEL(PS3VideoMemory)                                                                       \
    ORVEX_MEMORY_LABEL(PS3RingBuffers)                                                                       \
    ORVEX_MEMORY_LABEL(PS3RSXBuffers)                                                                        \
    ORVEX_MEMORY_LABEL(PS3DelayedRelease)                                                                    \
    ORVEX_MEMORY_LABEL(PSP2GXMBuffers)                                                                       \
    ORVEX_MEMORY_LABEL(PSP2GXMVertexData)                                                                    \
    ORVEX_MEMORY_LABEL(WinRTTLS)

using MemLabelId = int32_t;

// The fixed underlying type makes each label the same 32-bit type as MemLabelId, and the unscoped
// enum lets labels convert to it without a cast. Ids outside this list can therefore travel
// through the same parameters, which is why GetMemoryLabelName checks both ends of the range
// before it indexes its table.
enum : MemLabelId {
// The list macro names ORVEX_MEMORY_LABEL without defining it; the meaning is looked up where the
// list is expanded. Here each entry becomes an enumerator with a trailing comma, so Default turns
// into kMemDefault. MemoryLabels.cpp expands the same list into strings. The macro has to be
// undefined after each use, or the next definition would clash with this one.
#define ORVEX_MEMORY_LABEL(name) kMem##name,
    // Values count up from 0 in list order: kMemDefault is 0, kMemPermanent 1, kMemNewDelete 2,
    // and the last entry, kMemWinRTTLS, is 85. The enumerator after the list thus gets 86, the
    // number of labels, and can size arrays indexed by label. An entry inserted in the middle
    // would shift the value of each later label; one added at the end moves only kMemLabelCount
    // and kMemNoLabel. As kMemNoLabel equals the count, it lies one past the end of such an array
    // and must be tested before indexing.
    ORVEX_MEMORY_LABELS
#undef ORVEX_MEMORY_LABEL
        kMemLabelCount,
    // Stands for no label; it has no allocator and must not be used for allocation.
    kMemNoLabel = kMemLabelCount,
};

// The label's report name; ids outside the built-in range are "Custom".
const char* GetMemoryLabelName(MemLabelId label);

} // namespace Orvex
