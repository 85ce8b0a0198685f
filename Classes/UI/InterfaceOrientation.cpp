#include "Classes/UI/InterfaceOrientation.h"

#include "Classes/OrvexEngineEntryPoints.h"
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/ViewController.h"

#include <cmath>
#include <numbers>

namespace Orvex {

int32_t OrientationFromInterface(int32_t interfaceOrientation) {
    return interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
}

int32_t OrientationFromInterfaceWithBit(int32_t interfaceOrientation, uint32_t* orientationBit) {
    const int32_t orientation = OrientationFromInterface(interfaceOrientation);
    if (orientationBit != nullptr)
        *orientationBit = 1u << (orientation - 1);
    return orientation;
}

void RotationTransformForOrientation(AffineTransform* transform, int32_t orientation) {
    switch (orientation) {
    case 2:
        *transform = AffineTransform::Rotation(std::numbers::pi);
        break;
    case 3:
        *transform = AffineTransform::Rotation(std::numbers::pi / 2.0);
        break;
    case 4:
        *transform = AffineTransform::Rotation(-std::numbers::pi / 2.0);
        break;
    default:
        *transform = AffineTransform::Identity();
        break;
    }
}

void RelativeRotationTransform(AffineTransform* transform, int32_t fromOrientation, int32_t toOrientation) {
    AffineTransform from;
    AffineTransform to;
    RotationTransformForOrientation(&from, fromOrientation);
    RotationTransformForOrientation(&to, toOrientation);
    *transform = from.Invert().Concat(to);
}

void OrientSplashView(const ViewController& controller, View& view, int32_t orientation) {
    const int32_t current = OrientationFromInterface(controller.GetInterfaceOrientation());
    AffineTransform turned;
    if (GetOrvexSystemFlags().isOS80OrLater)
        RelativeRotationTransform(&turned, current, orientation);
    else
        RotationTransformForOrientation(&turned, orientation);

    const double width = view.GetBounds().size.width;
    const double height = view.GetBounds().size.height;
    const AffineTransform change = view.GetTransform().Invert().Concat(turned);
    view.SetTransform(turned);
    view.SetBounds(Rect{{0.0f, 0.0f},
                        {static_cast<float>(std::fabs(change.a * width + change.c * height)),
                         static_cast<float>(std::fabs(change.b * width + change.d * height))}});
}

} // namespace Orvex
