// Assets/startup/InitialButtonEventThrower.cpp
#include "Assets/startup/InitialButtonEventThrower.h"

#include "Assets/startup/InitialDialogController.h"

namespace Game {

void InitialButtonEventThrower::OnClick() {
    if (listener != nullptr)
        listener->OnClick(type);
}

} // namespace Game
