// Assets/ui_common/RequestErrorDoor.h
#pragma once
// The live request-error handler behind the start-up's RequestErrorHandler door, which the areas
// below the screens call; installed while the first handler lives, which also declares the door of
// the lobby's options screen that its unregistration retry calls.
namespace Game {

void InstallRequestErrorDoor();
void RemoveRequestErrorDoor();

} // namespace Game
