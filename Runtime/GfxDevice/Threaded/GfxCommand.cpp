/*
 * Answers, for a command code, the fixed facts about that command: how it is submitted and which
 * of two flags it carries. They stand in one constant table, a row for each listed command,
 * ordered by code. The order is checked while compiling and the lookup relies on it for a binary
 * search. Nothing here changes at run time, so threads can look up codes without a lock. A new
 * command needs its row at the place its number gives it, or the lookup answers null for it.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

// One-letter names for the second column, so that a row fits on one line. D stands on the texture
// uploads, the vertex and index data updates and the data block; S stands on commands such as the
// custom indexed draw, the vertex stream unmap and the dynamic chunk. Neither is a stronger form
// of Y: they are separate values that the users of the table have to tell apart.
constexpr GfxCommandSubmit N = kGfxSubmitNone;
constexpr GfxCommandSubmit Y = kGfxSubmitYes;
constexpr GfxCommandSubmit D = kGfxSubmitData;
constexpr GfxCommandSubmit S = kGfxSubmitStreamed;
// W belongs in the third column and R in the fourth. Both are plain true, so the compiler cannot
// notice one written in the other's place; the column alone decides which flag is set. Rows with W
// also have Y in the second column, and rows with D also have R, which a new row of either kind
// should be checked against.
constexpr bool W = true;
constexpr bool R = true;

// Sorted by code. Commands that release part-way (10047 before mapping its target, 10105 before its
// items, streamed reads after each chunk) do so in their performers and are not marked here.
constexpr GfxCommandInfo kCommands[] = {
    {kGfxCmdInvalidateState, N, false, false},
    {kGfxCmdSetDeviceValue, N, false, false},
    {kGfxCmdClear, Y, false, R},
    {kGfxCmdSetUserBackfaceFlip, N, false, false},
    {kGfxCmdSetInvertProjection, N, false, false},
    {kGfxCmdCreateBlendState, Y, false, R},
    {kGfxCmdCreateDepthState, Y, false, R},
    {kGfxCmdCreateStencilState, Y, false, R},
    {kGfxCmdCreateRasterState, Y, false, R},
    {kGfxCmdSetBlendState, N, false, false},
    {kGfxCmdSetDepthState, N, false, false},
    {kGfxCmdSetStencilState, N, false, false},
    {kGfxCmdSetRasterState, N, false, false},
    {kGfxCmdSetSRGBWrite, N, false, false},
    {kGfxCmdSetWorldMatrix, N, false, false},
    {kGfxCmdSetViewMatrix, N, false, false},
    {kGfxCmdSetProjectionMatrix, N, false, false},
    {kGfxCmdSetScaleParam, N, false, false},
    {kGfxCmdSetTransformType, N, false, false},
    {kGfxCmdSetFixedFunctionLightingFlags, N, false, false},
    {kGfxCmdSetMaterial, N, false, false},
    {kGfxCmdSetColor, N, false, false},
    {kGfxCmdSetViewport, N, false, false},
    {kGfxCmdSetScissorRect, N, false, false},
    {kGfxCmdDisableScissor, N, false, false},
    {kGfxCmdCreateTextureCombiners, N, false, false},
    {kGfxCmdDeleteTextureCombiners, N, false, false},
    {kGfxCmdSetTextureCombiners, Y, false, false},
    {kGfxCmdSetTexture, N, false, false},
    {kGfxCmdSetTextureParams, Y, false, R},
    {kGfxCmdSetTextureTransform, N, false, false},
    {kGfxCmdSetTextureName, N, false, false},
    {kGfxCmdSetMaterialProperties, N, false, false},
    {kGfxCmdCreateGpuProgram, Y, W, R},
    {kGfxCmdSetShaders, N, false, false},
    {kGfxCmdCreateGpuProgramVariant, Y, W, false},
    {kGfxCmdDeleteShaderPassProgram, N, false, false},
    {kGfxCmdRegisterConstantBuffer, N, false, false},
    {kGfxCmdDisableLights, N, false, false},
    {kGfxCmdSetLight, N, false, false},
    {kGfxCmdSetAmbient, N, false, false},
    {kGfxCmdEnableFog, N, false, false},
    {kGfxCmdDisableFog, N, false, false},
    {kGfxCmdBeginSkinning, N, false, false},
    {kGfxCmdSkinMesh, Y, false, false},
    {kGfxCmdEndSkinning, N, false, false},
    {kGfxCmdBeginStaticBatching, N, false, false},
    {kGfxCmdStaticBatchMesh, N, false, R},
    {kGfxCmdEndStaticBatching, Y, false, R},
    {kGfxCmdBeginDynamicBatching, N, false, false},
    {kGfxCmdDynamicBatchMesh, Y, false, R},
    {kGfxCmdDynamicBatchAppendVertices, Y, false, R},
    {kGfxCmdEndDynamicBatching, Y, false, R},
    {kGfxCmdAddBatchingStats, N, false, R},
    {kGfxCmdCreateRenderColorSurface, N, false, R},
    {kGfxCmdCreateRenderDepthSurface, N, false, R},
    {kGfxCmdDestroyRenderSurface, N, false, R},
    {kGfxCmdDiscardContents, N, false, R},
    {kGfxCmdSetRenderTargets, Y, false, R},
    {kGfxCmdSetRenderTargetsWithFlags, Y, false, R},
    {kGfxCmdResolveColorSurface, N, false, R},
    {kGfxCmdResolveDepthIntoTexture, N, false, R},
    {kGfxCmdSetSurfaceFlags, N, false, R},
    {kGfxCmdUploadTexture2D, D, false, R},
    {kGfxCmdUploadTextureSubData2D, D, false, R},
    {kGfxCmdUploadTextureCube, D, false, R},
    {kGfxCmdUploadTexture3D, D, false, R},
    {kGfxCmdDeleteTexture, N, false, R},
    {kGfxCmdQueryValuePair, Y, W, R},
    {kGfxCmdSubmitDataBlock, D, false, R},
    {kGfxCmdBeginFrame, N, false, false},
    {kGfxCmdEndFrame, N, false, false},
    {kGfxCmdPresentFrame, Y, false, R},
    {kGfxCmdHandleInvalidState, N, false, false},
    {kGfxCmdFinishRendering, Y, W, false},
    {kGfxCmdInsertCPUFence, Y, false, R},
    {kGfxCmdImmediateVertex, Y, false, R},
    {kGfxCmdImmediateNormal, N, false, R},
    {kGfxCmdImmediateColor, N, false, R},
    {kGfxCmdImmediateTexCoordAll, N, false, R},
    {kGfxCmdImmediateTexCoord, N, false, R},
    {kGfxCmdImmediateBegin, Y, false, false},
    {kGfxCmdImmediateEnd, Y, false, R},
    {kGfxCmdCaptureScreenshot, Y, W, R},
    {kGfxCmdReadbackImage, Y, W, false},
    {kGfxCmdGrabIntoRenderTexture, Y, false, R},
    {kGfxCmdSyncHook, Y, W, false},
    {kGfxCmdResetFrameStats, N, false, false},
    {kGfxCmdBeginFrameStats, N, false, false},
    {kGfxCmdEndFrameStats, N, false, false},
    {kGfxCmdSaveStats, N, false, false},
    {kGfxCmdRestoreStats, N, false, false},
    {kGfxCmdSynchronizeStats, N, false, false},
    {kGfxCmdSetWireframe, N, false, false},
    {kGfxCmdQuit, Y, W, false},
    {kGfxCmdVBOUpdateVertexData, D, false, R},
    {kGfxCmdVBOUpdateIndexData, D, false, R},
    {kGfxCmdVBODraw, Y, false, R},
    {kGfxCmdVBODrawCustomIndexed, S, false, false},
    {kGfxCmdVBORecreate, N, false, false},
    {kGfxCmdVBOUnmapVertexStream, S, false, false},
    {kGfxCmdVBOSetVertexStreamMode, N, false, false},
    {kGfxCmdVBOSetIndicesDynamic, N, false, false},
    {kGfxCmdVBOConstruct, Y, false, false},
    {kGfxCmdVBODestruct, N, false, false},
    {kGfxCmdVBOPrepareForGPUSkinning, N, false, false},
    {kGfxCmdDynamicVBOChunk, S, false, R},
    {kGfxCmdDynamicVBODrawChunk, Y, false, R},
    {kGfxCmdDisplayListCall, N, false, false},
    {kGfxCmdDisplayListEnd, N, false, false},
    {kGfxCmdReleaseThreadOwnership, Y, W, false},
    {kGfxCmdAcquireThreadOwnership, Y, W, false},
    {kGfxCmdIssueRenderPluginEvent, N, false, false},
    {kGfxCmdCompute1, S, false, false},
    {kGfxCmdCompute2, Y, W, R},
    {kGfxCmdCompute3, N, false, false},
    {kGfxCmdCompute4, N, false, false},
    {kGfxCmdCompute5, N, false, false},
    {kGfxCmdCompute6, N, false, false},
    {kGfxCmdCreateComputeProgram, S, false, false},
    {kGfxCmdDestroyComputeProgram, N, false, false},
    {kGfxCmdCreateComputeConstantBuffers, N, false, R},
    {kGfxCmdDestroyComputeConstantBuffers, N, false, R},
    {kGfxCmdCompute11, N, false, false},
    {kGfxCmdCompute12, N, false, false},
    {kGfxCmdCompute13, S, false, R},
    {kGfxCmdCompute14, N, false, R},
    {kGfxCmdCompute15, N, false, false},
    {kGfxCmdCompute16, N, false, false},
    {kGfxCmdCompute17, N, false, false},
    {kGfxCmdReadCapabilities, Y, false, false},
    {kGfxCmdDeleteGPUSkinningInfo, Y, false, false},
    {kGfxCmdSkinOnGPU, Y, false, false},
    {kGfxCmdUpdateSkinSourceData, Y, false, false},
    {kGfxCmdUpdateSkinBonePoses, Y, false, false},
    {kGfxCmdCompute18, N, false, false},
    {kGfxCmdSetCameraPlatformValue, Y, false, false},
    {kGfxCmdSetRenderPassFlag, N, false, false},
};

// Runs at compile time over neighbouring rows. Since equal codes fail too, a command listed twice
// is caught as well as one out of order: codes 5, 7, 7 stop at the third row. Gaps between codes
// are allowed.
constexpr bool IsSorted() {
    // The length comes from the array itself, so added rows are covered without a count to keep
    // up. Starting at 1 gives the first comparison a row before it.
    for (size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].code >= kCommands[i].code)
            return false;
    return true;
}
// A misplaced row stops the build here; without this check the binary search could pass over rows
// that are present. The order is that of the numbers, not of related names, which is why
// kGfxCmdCompute18 stands apart from the other compute commands.
static_assert(IsSorted(), "the command table is searched by code");

} // namespace

// Gives a pointer into the constant table, valid for the whole run and not to be freed, or null
// for a code without a row, so callers must be ready for null.
const GfxCommandInfo* FindGfxCommandInfo(int32_t code) {
    const GfxCommandInfo* end = std::end(kCommands);
    // Finds the first row whose code is not below the one asked for. With rows 5, 7 and 9, asking
    // for 7 gives its own row, 8 gives the row of 9, and 10 gives the end.
    const GfxCommandInfo* row = std::lower_bound(std::begin(kCommands), end, code,
                                                 [](const GfxCommandInfo& info, int32_t c) { return info.code < c; });
    // The end is tested first because there is no row there to read. The comparison of codes then
    // turns away a neighbour, such as the row of 9 found for 8.
    return row != end && row->code == code ? row : nullptr;
}

} // namespace Orvex
