#include "Runtime/ObjectModel/DefaultCursor.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(DefaultCursor, NullTextureCreatesAnEmptyRecordAndATextureFillsBothCursors) {
    EnsureTestClassesRegistered();
    SetDefaultCursor(nullptr, 1.0f, 2.0f);
    const DefaultCursorRecord* record = GetDefaultCursorRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->hasDefaultCursor);
    EXPECT_EQ(record->current.textureInstanceID, 0);

    Object* texture = Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(texture, nullptr);
    SetDefaultCursor(texture, 3.5f, 4.5f);
    EXPECT_TRUE(record->hasDefaultCursor);
    for (const CursorState* cursor : {&record->current, &record->defaultCursor}) {
        EXPECT_EQ(cursor->kind, 0);
        EXPECT_EQ(cursor->textureInstanceID, texture->GetInstanceID());
        EXPECT_EQ(cursor->hotspotX, 3.5f);
        EXPECT_EQ(cursor->hotspotY, 4.5f);
    }
    DestroySingleObject(texture);
}

// AddressSanitizer's leak check holds the destructor to releasing the references' storage.
TEST(PreloadData, IsProducedByClassAndReleasesItsAssetList) {
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Object* object = Object::Produce(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    PreloadData* preload = dynamic_cast<PreloadData*>(object);
    ASSERT_NE(preload, nullptr);
    EXPECT_TRUE(Object::IsDerivedFrom(PreloadData::kClassID, NamedObject::kClassID));
    for (int32_t id = 1; id <= 100; ++id)
        preload->GetAssets().push_back(PPtr<Object>(id));
    DestroySingleObject(preload);
}

} // namespace
} // namespace Orvex
