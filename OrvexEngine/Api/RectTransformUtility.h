// OrvexEngine/Api/RectTransformUtility.h
#pragma once
// OrvexEngine.RectTransformUtility for compiled game code: the screen ray UI projections start from
// (the camera's, or straight into the screen without one) and the transpose of a Vector2.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/RectTransformUtilityClass.h"

namespace OrvexEngine {

class RectTransformUtility {
public:
    static constexpr const char* kClassName = "RectTransformUtility";

    static Ray ScreenPointToRay(Camera camera, Orvex::Vector2Layout screenPosition) {
        EngineFrame<"RectTransformUtility", "ScreenPointToRay", 2> frame;
        return Ray(Orvex::RectTransformUtilityMembers::ScreenPointToRay(camera.GetLayout(), screenPosition));
    }
    static Orvex::Vector2Layout GetTransposed(Orvex::Vector2Layout input) {
        EngineFrame<"RectTransformUtility", "GetTransposed", 1> frame;
        return Orvex::RectTransformUtilityMembers::GetTransposed(input);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(RectTransformUtility, Method<"ScreenPointToRay">(&RectTransformUtility::ScreenPointToRay),
                  Method<"GetTransposed">(&RectTransformUtility::GetTransposed))
