// Assets/race/car/ImageEffectBase.h
#pragma once
// The base of the race camera's motion blur: the shader its owner sets and the material made from
// it on first use; a device or shader that cannot run the effect switches it off at start.
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"

namespace Game {

struct ImageEffectBase : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Shader shader;
    OrvexEngine::Material m_Material;

    void Start();
    OrvexEngine::Material material();
    void OnDisable();
};

} // namespace Game
