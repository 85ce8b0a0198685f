// Tools/ContentBuilder/GameContent/GarageIcons.cpp
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

constexpr int32_t kIconSize = 8;
constexpr int32_t kGrades = 6;
constexpr int32_t kModelsPerGrade = 30;

using Colour = uint8_t[4];

// A square of the rim's colour whose middle, two pixels in, has the middle's.
Texture2D* MakeIcon(const std::string& name, const Colour& rim, const Colour& middle) {
    Texture2D* icon = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (icon == nullptr || !icon->InitTexture(kIconSize, kIconSize, kTexFormatRGBA32, 0, 1)) {
        PrintfConsole("The garage icon %s cannot be made\n", name.c_str());
        return nullptr;
    }
    icon->SetName(name.c_str());
    uint8_t* pixel = icon->GetRawImageData();
    for (int32_t y = 0; y < kIconSize; ++y)
        for (int32_t x = 0; x < kIconSize; ++x, pixel += 4) {
            const bool inner = x >= 2 && y >= 2 && x < kIconSize - 2 && y < kIconSize - 2;
            std::memcpy(pixel, inner ? middle : rim, 4);
        }
    return icon;
}

// Adds an icon for every model's normal form, named and coloured by its number.
template <typename Icon>
bool AddIcons(DemoContent& assets, ResourceManager& resources, Icon makeIcon) {
    for (int32_t grade = 1; grade <= kGrades; ++grade) {
        for (int32_t model = 1; model <= kModelsPerGrade; ++model) {
            const int32_t number = grade * 1000 + model * 10 + 1;
            const auto [resource, icon] = makeIcon(number);
            if (icon == nullptr)
                return false;
            assets.AddObject(*icon);
            resources.AddResource(resource.c_str(), PPtr<Object>(icon->GetInstanceID()));
        }
    }
    return true;
}

} // namespace

bool AddGarageCarIcons(DemoContent& assets, ResourceManager& resources) {
    return AddIcons(assets, resources, [](int32_t carNo) {
        const std::string name = std::to_string(carNo);
        const Colour colour = {static_cast<uint8_t>(40 * (carNo / 1000)), static_cast<uint8_t>(carNo / 10 % 100 * 12),
                               200, 255};
        return std::pair{"caricon/" + name, MakeIcon(name, colour, colour)};
    });
}

bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources) {
    return AddIcons(assets, resources, [](int32_t cardNo) {
        const std::string name = "parts_car_" + std::to_string(cardNo);
        const auto grade = static_cast<uint8_t>(cardNo / 1000);
        const Colour rim = {static_cast<uint8_t>(200 - 30 * grade), 90, static_cast<uint8_t>(30 * grade), 255};
        const Colour middle = {static_cast<uint8_t>(rim[0] + 50), 200, static_cast<uint8_t>(rim[2] + 50), 255};
        return std::pair{"partscar/" + name, MakeIcon(name, rim, middle)};
    });
}

} // namespace Orvex
