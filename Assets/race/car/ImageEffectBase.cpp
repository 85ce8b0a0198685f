/*
 * Switches an image effect off at start when it can't run, and owns the material that material()
 * makes on demand and OnDisable destroys.
 */
#include "Assets/race/car/ImageEffectBase.h"

#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/SystemInfo.h"

namespace Game {

void ImageEffectBase::Start() {
    if (!OrvexEngine::SystemInfo::supportsImageEffects() || !shader || !shader.isSupported())
        OrvexEngine::ScriptBehaviour(this).enabled(false);
}

OrvexEngine::Material ImageEffectBase::material() {
    // Made once, then shared by later calls until OnDisable clears it.
    if (!m_Material) {
        m_Material = OrvexEngine::Material::New(shader);
        m_Material.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    }
    return m_Material;
}

void ImageEffectBase::OnDisable() {
    if (m_Material)
        OrvexEngine::Object::DestroyImmediate(m_Material);
    // The emptied handle lets material() build a new one after re-enabling.
    m_Material = OrvexEngine::Material();
}

} // namespace Game
