// Assets/race/car/ImageEffectBase.h
#pragma once
// The base of the race camera's image effects: the shader its owner sets and the material made
// from it. The drawing is the image effects' own; until it exists an effect holds its settings.
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"

namespace Game {

struct ImageEffectBase : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Shader shader;
    OrvexEngine::Material m_Material;
};

} // namespace Game
