/*
 * Gives each test its own freshly reset quality settings and remembers the device capabilities and
 * global keywords, so a test may change all of them. TearDown undoes this before the base fixture
 * is taken down.
 */
#include "Runtime/Camera/Tests/ShadowTest.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

namespace Orvex {

void ShadowTest::SetUp() {
    CameraTest::SetUp();
    m_SavedCaps = GetGfxDeviceCaps();
    m_SavedKeywords = GetGlobalKeywordSet();
    m_Quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Quality->Reset();
    SetManagerInContext(kQualitySettingsSlot, m_Quality);
}

void ShadowTest::TearDown() {
    // The slot is cleared first, so the context never points at a destroyed object.
    SetManagerInContext(kQualitySettingsSlot, nullptr);
    DestroySingleObject(m_Quality);
    static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
    SetGlobalKeywordSet(m_SavedKeywords);
    CameraTest::TearDown();
}

QualitySettings::QualitySetting& ShadowTest::Level() {
    // The level belongs to the test's own settings object; only the accessor is const.
    return const_cast<QualitySettings::QualitySetting&>(m_Quality->GetCurrent());
}

} // namespace Orvex
