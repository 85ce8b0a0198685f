// Tools/ContentBuilder/GameContent/GaragePartsIcons.cpp
#include "Tools/ContentBuilder/GameContent/GaragePartsIcons.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Draws a small two-coloured square for each parts card number and registers it under the path it
// is loaded by. AddGaragePartsIcons goes through 6 grades of 30 models, 180 icons in all, and
// MakePartsIcon writes each texture's pixels directly, with colours that depend on the grade
// alone.
constexpr int32_t kPartsIconSize = 8;
constexpr int32_t kPartsGrades = 6;
constexpr int32_t kPartsModels = 30;

Texture2D* MakePartsIcon(const std::string& name, int32_t cardNo) {
    Texture2D* icon = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (icon == nullptr || !icon->InitTexture(kPartsIconSize, kPartsIconSize, kTexFormatRGBA32, 0, 1)) {
        PrintfConsole("The parts icon %s cannot be made\n", name.c_str());
        return nullptr;
    }
    icon->SetName(name.c_str());
    const auto grade = static_cast<uint8_t>(cardNo / 1000);
    // Red falls and blue rises with the grade: the rim is 170, 90, 30 for grade 1 and 20, 90, 180
    // for grade 6. The middle adds 50 to both, at most 230, so these grades stay within a byte.
    const uint8_t rim[4] = {static_cast<uint8_t>(200 - 30 * grade), 90, static_cast<uint8_t>(30 * grade), 255};
    const uint8_t middle[4] = {static_cast<uint8_t>(rim[0] + 50), 200, static_cast<uint8_t>(rim[2] + 50), 255};
    uint8_t* pixel = icon->GetRawImageData();
    for (int32_t y = 0; y < kPartsIconSize; ++y)
        for (int32_t x = 0; x < kPartsIconSize; ++x, pixel += 4) {
            // True for x and y from 2 to 5, a 4 by 4 middle inside a rim two pixels wide.
            const bool inner = x >= 2 && y >= 2 && x < kPartsIconSize - 2 && y < kPartsIconSize - 2;
            std::memcpy(pixel, inner ? middle : rim, 4);
        }
    return icon;
}

} // namespace

bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources) {
    for (int32_t grade = 1; grade <= kPartsGrades; ++grade) {
        for (int32_t model = 1; model <= kPartsModels; ++model) {
            // Grade 3, model 12 gives 3121. The model part is at most 301, so dividing by 1000
            // gives the grade back.
            const int32_t cardNo = grade * 1000 + model * 10 + 1;
            const std::string name = "parts_car_" + std::to_string(cardNo);
            Texture2D* icon = MakePartsIcon(name, cardNo);
            if (icon == nullptr)
                return false;
            assets.AddObject(*icon);
            resources.AddResource(("partscar/" + name).c_str(), PPtr<Object>(icon->GetInstanceID()));
        }
    }
    return true;
}

} // namespace Orvex
