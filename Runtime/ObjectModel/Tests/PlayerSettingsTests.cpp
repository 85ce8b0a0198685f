#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/DefaultCursor.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The values of the stored record that the tests vary; everything else keeps the new-object value.
struct StoredSettings {
    int32_t targetIOSGraphics = -1;
    int32_t targetResolution = 0;
    int32_t cursorInstanceID = 0;
    bool aspect4x3 = true, aspect5x4 = true, aspect16x10 = true, aspect16x9 = true, aspectOthers = true;
};

// The record laid out field by field from the stored order, with its alignments.
const DynamicArray<uint8_t>& StoreSettings(StoredRecordBytes& b, const StoredSettings& s) {
    const auto flags = [&b](std::initializer_list<bool> values) {
        for (bool value : values)
            b.Byte(value ? 1 : 0);
    };
    flags({false});
    b.Align();
    b.Int32(4).Int32(2).Int32(1).Int32(s.targetIOSGraphics).Int32(s.targetResolution).Int32(60).Align();
    b.String("").String("");
    b.Int32(s.cursorInstanceID).Int32(0);
    b.Float(0.0f).Float(0.0f);
    b.Int32(1024).Int32(768).Int32(960).Int32(600);
    b.Int32(1).Int32(1).Int32(0);
    flags({true, false, true, false});
    b.Align();
    b.Int32(-1).Int32(-1).Int32(1);
    // 26 to 32: auto-rotations, OS auto-rotation, display and depth buffers.
    flags({true, true, true, true, true, true, true});
    b.Align();
    // 33 to 51: full screen, native resolution, then the rest off except statistics and player log.
    flags({true, true, false, false, false, false, true, true, false, false});
    flags({false, false, false, false, false, false, false, false, false});
    b.Align();
    b.Int32(2).Int32(1);
    flags({false});
    b.Align();
    b.UInt32(0);
    flags({false, false});
    b.Align();
    b.Int32(0);
    flags({s.aspect4x3, s.aspect5x4, s.aspect16x10, s.aspect16x9, s.aspectOthers});
    b.Align();
    b.String("com.Company.ProductName");
    flags({false, false});
    return b.Align().Get();
}

TEST(PlayerSettings, NewObjectHoldsTheDefaultConfiguration) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    EXPECT_EQ(settings.m_IPhoneBundleIdentifier, "com.Company.ProductName");
    EXPECT_EQ(settings.m_DefaultScreenWidth, 1024);
    EXPECT_EQ(settings.m_DefaultScreenHeight, 768);
    EXPECT_EQ(settings.m_DefaultScreenWidthWeb, 960);
    EXPECT_EQ(settings.m_DefaultScreenHeightWeb, 600);
    EXPECT_EQ(settings.m_AccelerometerFrequency, 60);
    EXPECT_EQ(settings.m_DefaultScreenOrientation, 4);
    EXPECT_EQ(settings.m_TargetIOSGraphics, -1);
    for (int32_t index = 0; index < 4; ++index)
        EXPECT_TRUE(settings.IsOrientationAllowed(index)) << index;
    const PlayerSettings::AspectRatios& ratios = settings.m_SupportedAspectRatios;
    EXPECT_TRUE(ratios.ratio4x3 && ratios.ratio5x4 && ratios.ratio16x10 && ratios.ratio16x9 && ratios.others);
}

TEST(PlayerSettings, WritesTheRecordInStoredOrder) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(settings, bytes));
    StoredRecordBytes expected;
    EXPECT_EQ(HexOf(bytes), HexOf(StoreSettings(expected, {})));
    // 62 fields and their alignments, counted by hand.
    EXPECT_EQ(bytes.size(), 188u);
}

TEST(PlayerSettings, AspectRatiosAreStoredWithOthersLast) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_SupportedAspectRatios.others = false;
    settings.m_SupportedAspectRatios.ratio5x4 = false;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(settings, bytes));
    StoredSettings stored;
    stored.aspectOthers = false;
    stored.aspect5x4 = false;
    StoredRecordBytes expected;
    EXPECT_EQ(HexOf(bytes), HexOf(StoreSettings(expected, stored)));

    PlayerSettings back(kMemManager, kCreateObjectDefault);
    stored = StoredSettings();
    stored.aspect4x3 = false;
    stored.aspect16x9 = false;
    StoredRecordBytes input;
    ASSERT_TRUE(ReadObjectRecord(back, StoreSettings(input, stored)));
    const PlayerSettings::AspectRatios& ratios = back.m_SupportedAspectRatios;
    EXPECT_FALSE(ratios.ratio4x3);
    EXPECT_TRUE(ratios.ratio5x4);
    EXPECT_TRUE(ratios.ratio16x10);
    EXPECT_FALSE(ratios.ratio16x9);
    EXPECT_TRUE(ratios.others);
}

TEST(PlayerSettings, OldGraphicsAndResolutionNumbersAreConvertedOnRead) {
    struct Case {
        int32_t storedGraphics, storedResolution;
        int32_t expectedGraphics, expectedResolution;
    };
    const Case cases[] = {
        {9000, 2, 4, 0}, {-1, 1, -1, 6}, {3, 3, 3, 3}, {4, 0, 4, 0}, {9001, 6, 9001, 6},
    };
    for (const Case& c : cases) {
        StoredSettings stored;
        stored.targetIOSGraphics = c.storedGraphics;
        stored.targetResolution = c.storedResolution;
        PlayerSettings settings(kMemManager, kCreateObjectDefault);
        StoredRecordBytes bytes;
        ASSERT_TRUE(ReadObjectRecord(settings, StoreSettings(bytes, stored)));
        EXPECT_EQ(settings.m_TargetIOSGraphics, c.expectedGraphics) << c.storedGraphics;
        EXPECT_EQ(settings.m_TargetResolution, c.expectedResolution) << c.storedResolution;
    }
}

TEST(PlayerSettings, TruncatedRecordFailsTheRead) {
    StoredRecordBytes stored;
    const DynamicArray<uint8_t>& full = StoreSettings(stored, {});
    DynamicArray<uint8_t> truncated;
    ASSERT_TRUE(truncated.resize_uninitialized(full.size() - 8));
    std::memcpy(truncated.data(), full.data(), truncated.size());
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    ConsoleCapture console;
    EXPECT_FALSE(ReadObjectRecord(settings, truncated));
    EXPECT_NE(console.GetText().find("corrupted"), std::string::npos);
}

class AnswerFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        m_Seen.push_back(instanceID);
        return 77;
    }
    std::vector<int32_t> m_Seen;
};

TEST(PlayerSettings, RemapConvertsAndRewritesTheCursorReference) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_TargetIOSGraphics = 9000;
    settings.m_TargetResolution = 1;
    settings.m_DefaultCursor = PPtr<Object>(12);
    AnswerFunctor functor;
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    settings.TransferRemap(remap);
    EXPECT_EQ(functor.m_Seen, std::vector<int32_t>{12});
    EXPECT_EQ(settings.m_DefaultCursor.GetInstanceID(), 77);
    EXPECT_EQ(settings.m_TargetIOSGraphics, 4);
    EXPECT_EQ(settings.m_TargetResolution, 6);
}

TEST(PlayerSettings, ConsistencyClampsRenderingPathAndColorSpace) {
    struct Case {
        int32_t path, colorSpace, expectedPath, expectedColorSpace;
    };
    const Case cases[] = {{7, 5, 2, 1}, {-1, -3, 0, 0}, {1, 1, 1, 1}, {2, 0, 2, 0}};
    for (const Case& c : cases) {
        PlayerSettings settings(kMemManager, kCreateObjectDefault);
        settings.m_RenderingPath = c.path;
        settings.m_ActiveColorSpace = c.colorSpace;
        settings.CheckConsistency();
        EXPECT_EQ(settings.m_RenderingPath, c.expectedPath) << c.path;
        EXPECT_EQ(settings.m_ActiveColorSpace, c.expectedColorSpace) << c.colorSpace;
    }
}

class DeviceWithSRGB : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return true; }
    bool HasSRGBReadWrite() const override { return true; }
};

TEST(PlayerSettings, ActiveColorSpaceIsLinearOnlyWhenTheDeviceCanDoIt) {
    EXPECT_EQ(GetActiveColorSpace(), -1);
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_ActiveColorSpace = 1;
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    EXPECT_EQ(GetActiveColorSpace(), 0);
    DeviceWithSRGB device;
    InstallModuleInterface<GfxDeviceQueries>(&device);
    EXPECT_EQ(GetActiveColorSpace(), 1);
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    EXPECT_EQ(GetActiveColorSpace(), 0);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
}

TEST(PlayerSettings, OrientationOutsideTheFourIsReportedAndRefused) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_AllowedAutorotateToPortraitUpsideDown = false;
    settings.m_AllowedAutorotateToLandscapeLeft = false;
    EXPECT_TRUE(settings.IsOrientationAllowed(0));
    EXPECT_FALSE(settings.IsOrientationAllowed(1));
    EXPECT_TRUE(settings.IsOrientationAllowed(2));
    EXPECT_FALSE(settings.IsOrientationAllowed(3));
    for (int32_t index : {4, -1}) {
        ConsoleCapture console;
        EXPECT_FALSE(settings.IsOrientationAllowed(index));
        EXPECT_NE(console.GetText().find("orientation out of range"), std::string::npos) << index;
    }
}

TEST(PlayerSettings, UnresolvedDefaultCursorLeavesTheCursorAlone) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_DefaultCursor = PPtr<Object>(123456);
    const DefaultCursorRecord* before = GetDefaultCursorRecord();
    const bool hadCursor = before != nullptr && before->hasDefaultCursor;
    settings.ApplyDefaultCursor();
    const DefaultCursorRecord* after = GetDefaultCursorRecord();
    EXPECT_EQ(after != nullptr && after->hasDefaultCursor, hadCursor);
}

TEST(PlayerSettings, RegistersTheOldWebScreenSizeNames) {
    RegisterPlayerSettingsClassCallbacks();
    Object::CallInitializeClassCallbacks();
    EXPECT_TRUE(IsRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"));
    EXPECT_TRUE(IsRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"));
}

TEST(PlayerSettings, TypeTreeNamesTheStoredFields) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &settings, sizeof(settings));
    settings.TransferTypeTree(transfer);
    EXPECT_EQ(tree.m_Type, "PlayerSettings");
    EXPECT_EQ(tree.m_Version, 3);
    EXPECT_EQ(tree.m_Children.size(), 62u);

    const TypeTree* cursor = FindTypeTreeChildByPath(tree, "defaultCursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->m_Type, "PPtr<Texture2D>");
    const TypeTree* hotspot = FindTypeTreeChildByPath(tree, "cursorHotspot");
    ASSERT_NE(hotspot, nullptr);
    EXPECT_EQ(hotspot->m_Type, "Vector2f");
    EXPECT_EQ(hotspot->m_MetaFlag, 0x200000u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "cursorHotspot.x")->m_MetaFlag, 0u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "cursorHotspot.y")->m_Type, "float");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "xboxSpeechDB")->m_Type, "unsigned int");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "Override IPod Music")->m_ByteSize, 1);

    const TypeTree* ratios = FindTypeTreeChildByPath(tree, "m_SupportedAspectRatios");
    ASSERT_NE(ratios, nullptr);
    EXPECT_EQ(ratios->m_Type, "AspectRatios");
    std::vector<std::string> names;
    for (const TypeTree& child : ratios->m_Children)
        names.emplace_back(child.m_Name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}));
}

} // namespace
} // namespace Orvex
