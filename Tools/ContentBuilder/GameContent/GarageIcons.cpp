// Tools/ContentBuilder/GameContent/GarageIcons.cpp
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <string>

namespace Orvex {
namespace {

constexpr int32_t kIconWidth = 24;
constexpr int32_t kIconHeight = 16;
constexpr int32_t kGrades = 6;
constexpr int32_t kModelsPerGrade = 30;

using PictureStyle::Rgba;

Texture2D* MakeIcon(const std::string& name, const VectorPicture& picture) {
    Texture2D* icon = MakeVectorPicture(name.c_str(), picture);
    if (icon == nullptr)
        PrintfConsole("The garage icon %s cannot be made\n", name.c_str());
    return icon;
}

// The model's body colour, from its grade and model, so that no two models look alike.
Rgba BodyOf(int32_t number) {
    return {static_cast<uint8_t>(40 * (number / 1000)), static_cast<uint8_t>(number / 10 % 100 * 12), 200, 255};
}

} // namespace

// The car as its lists show it: the toy car's side in its own colour, on a clear ground.
Texture2D* MakeCarIcon(int32_t number) {
    VectorPicture picture(kIconWidth, kIconHeight);
    PictureStyle::ToyCar(picture, {12, 2}, 22, BodyOf(number));
    return MakeIcon(std::to_string(number), picture);
}

// The car's parts card: the grade's colour round a pale window with the car's side in it.
Texture2D* MakePartsIcon(int32_t number) {
    constexpr Rgba kGradeColours[] = {{150, 150, 160, 255}, {80, 180, 80, 255},  {60, 120, 220, 255},
                                      {150, 70, 200, 255},  {240, 150, 40, 255}, {220, 50, 50, 255}};
    const Rgba grade = kGradeColours[number / 1000 - 1];
    VectorPicture picture(kIconWidth, kIconHeight);
    picture.Box({12, 8}, {12, 8}, 3, grade);
    picture.Box({12, 8.5f}, {10, 6}, 2, Rgba{236, 238, 244, 255});
    PictureStyle::ToyCar(picture, {12, 3}, 17, BodyOf(number));
    return MakeIcon("parts_car_" + std::to_string(number), picture);
}

namespace {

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
        return std::pair{"caricon/" + std::to_string(carNo), MakeCarIcon(carNo)};
    });
}

bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources) {
    return AddIcons(assets, resources, [](int32_t cardNo) {
        return std::pair{"partscar/parts_car_" + std::to_string(cardNo), MakePartsIcon(cardNo)};
    });
}

} // namespace Orvex
