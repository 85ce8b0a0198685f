// expect: cannot convert.*float.*to.*OrvexEngine::GameObject
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/GameObject.h"

// Passes a float where the signature wants a GameObject, which must not convert.
struct Notify : Game::Delegate<void(OrvexEngine::GameObject, bool)> {};

void Send(Notify* notify) {
    notify->Invoke(1.5f, true);
}
