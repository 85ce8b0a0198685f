/*
 * Round-trips the always-included shader list of GraphicsSettings through its stored record and
 * runs it through a reference remap. ShaderIDs turns the list into plain instance ids so that both
 * tests can compare it in order.
 */
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Tests/RecordingIDFunctor.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Orvex {
namespace {

std::vector<int32_t> ShaderIDs(GraphicsSettings& settings) {
    std::vector<int32_t> ids;
    for (const PPtr<Shader>& shader : settings.GetAlwaysIncludedShaders())
        ids.push_back(shader.GetInstanceID());
    return ids;
}

TEST(GraphicsSettingsRecord, TheShaderListReadsAndWritesBackWordForWord) {
    for (const std::vector<int32_t>& ids : {std::vector<int32_t>{}, std::vector<int32_t>{31, 44}}) {
        SCOPED_TRACE(ids.size());
        StoredRecordBytes stored;
        // The record is a count and then two words per shader, the id and a zero: ids 31 and 44
        // store 2, 31, 0, 44, 0, and an empty list stores just the count 0.
        stored.Int32(static_cast<int32_t>(ids.size()));
        for (const int32_t id : ids)
            stored.Int32(id).Int32(0);
        GraphicsSettings settings(kMemManager, kCreateObjectDefault);
        ASSERT_TRUE(ReadObjectRecord(settings, stored.Get()));
        EXPECT_EQ(ShaderIDs(settings), ids);
        DynamicArray<uint8_t> written;
        ASSERT_TRUE(WriteObjectRecord(settings, written));
        EXPECT_EQ(HexOf(written), HexOf(stored.Get()));
    }
}

TEST(GraphicsSettingsRecord, RemapVisitsEveryShaderInOrderAndRewritesOnlyWhenReading) {
    for (const bool readReferences : {false, true}) {
        SCOPED_TRACE(readReferences);
        GraphicsSettings settings(kMemManager, kCreateObjectDefault);
        settings.GetAlwaysIncludedShaders() = {PPtr<Shader>(3), PPtr<Shader>(8)};
        RecordingIDFunctor functor;
        RemapPPtrTransfer transfer(0, readReferences);
        transfer.SetGenerateIDFunctor(&functor);
        settings.TransferRemap(transfer);
        // The functor sees the ids as they were before any rewrite, whether or not the transfer
        // reads.
        EXPECT_EQ(functor.m_Seen,
                  (std::vector<std::pair<int32_t, uint32_t>>{{3, kMetaNone}, {8, kMetaNone}}));
        // When reading, the functor's answers replace the stored ids, 3 by 30 and 8 by 80;
        // otherwise the list stays as it was.
        EXPECT_EQ(ShaderIDs(settings),
                  readReferences ? (std::vector<int32_t>{30, 80}) : (std::vector<int32_t>{3, 8}));
    }
}

} // namespace
} // namespace Orvex
