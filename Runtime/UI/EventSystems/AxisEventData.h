// Runtime/UI/EventSystems/AxisEventData.h
#pragma once
// A navigation event: the move vector of the axes and the direction it stands for.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/UI/EventSystems/BaseEventData.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData : BaseEventData {
    Orvex::Vector2Layout moveVector;
    // A MoveDirection, stored as its number.
    int32_t m_MoveDir;

    static AxisEventData* New(EventSystem* eventSystem) {
        AxisEventData* data = NewEventData<AxisEventData>(eventSystem);
        if (data != nullptr)
            data->moveDir(MoveDirection::None);
        return data;
    }

    MoveDirection moveDir() { return static_cast<MoveDirection>(m_MoveDir); }
    void moveDir(MoveDirection value) { m_MoveDir = static_cast<int32_t>(value); }
};

} // namespace OrvexEngine::EventSystems
