#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <cstring>

namespace Orvex {

void TerrainDeviceTest::SetUp() {
    RegisterTerrainTestClasses();
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
    m_Data = &MakeTerrainData(0, Vector3f(1, 10, 1));
}

void TerrainDeviceTest::TearDown() {
    DestroySingleObject(m_Data);
    for (Texture2D* texture : m_Textures)
        DestroySingleObject(texture);
    SetGfxDevice(nullptr);
    m_Device.reset();
}

Texture2D& TerrainDeviceTest::MakeTexture(const std::array<uint8_t, 4>& color) {
    auto* texture = static_cast<Texture2D*>(
        Object::AllocateNextInstanceID(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault)));
    texture->Reset();
    texture->Resize(4, 4, 4, false);
    for (int32_t i = 0; i < 16; ++i)
        std::memcpy(texture->GetRawImageData() + i * 4, color.data(), 4);
    m_Textures.push_back(texture);
    return *texture;
}

} // namespace Orvex
