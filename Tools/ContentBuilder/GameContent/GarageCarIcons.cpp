// Tools/ContentBuilder/GameContent/GarageCarIcons.cpp
#include "Tools/ContentBuilder/GameContent/GarageCarIcons.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Builds one flat-coloured texture for each car number and registers it for loading by path. Six
// grades of 30 models give 180 icons, and the first failure ends the run with the earlier icons
// already added.
constexpr int32_t kIconSize = 8;
constexpr int32_t kGrades = 6;
constexpr int32_t kModelsPerGrade = 30;

Texture2D* MakeIcon(int32_t carNo) {
    Texture2D* icon = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (icon == nullptr || !icon->InitTexture(kIconSize, kIconSize, kTexFormatRGBA32, 0, 1)) {
        PrintfConsole("The car icon %d cannot be made\n", carNo);
        return nullptr;
    }
    icon->SetName(std::to_string(carNo).c_str());
    // Red comes from the grade and green from the model: car 3051 gets 120 and 60. Green wraps
    // from model 22 on (264 becomes 8), but multiples of 12 repeat modulo 256 only after 64 steps,
    // so 30 models stay distinct.
    const uint8_t colour[4] = {static_cast<uint8_t>(40 * (carNo / 1000)), static_cast<uint8_t>(carNo / 10 % 100 * 12),
                               200, 255};
    uint8_t* pixel = icon->GetRawImageData();
    for (int32_t at = 0; at < kIconSize * kIconSize; ++at, pixel += 4)
        std::memcpy(pixel, colour, 4);
    return icon;
}

} // namespace

bool AddGarageCarIcons(DemoContent& assets, ResourceManager& resources) {
    for (int32_t grade = 1; grade <= kGrades; ++grade) {
        for (int32_t model = 1; model <= kModelsPerGrade; ++model) {
            // Grade 2, model 7 gives 2071. Model 30 adds only 301, so the thousands digit stays
            // the grade that MakeIcon reads back.
            const int32_t carNo = grade * 1000 + model * 10 + 1;
            Texture2D* icon = MakeIcon(carNo);
            if (icon == nullptr)
                return false;
            assets.AddObject(*icon);
            resources.AddResource(("caricon/" + std::to_string(carNo)).c_str(), PPtr<Object>(icon->GetInstanceID()));
        }
    }
    return true;
}

} // namespace Orvex
