// OrvexEngine/Api/GameObject.cpp
#include "OrvexEngine/Api/GameObject.h"

#include "OrvexEngine/Api/Transform.h"

namespace OrvexEngine {

Transform GameObject::transform() const {
    return Transform(Members().GetShortcut<Orvex::kTransformShortcut>());
}

} // namespace OrvexEngine
