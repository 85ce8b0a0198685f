// Assets/garage/CarIconDelivery.cpp
#include "Assets/garage/CarIconDelivery.h"

#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"

namespace Game {

OnTextureLoaded* DeliverCarIconTo(UITexture* widget) {
    // The handle answers false once the widget went, with a rebuilt grid or a closed pop-up.
    const OrvexEngine::ScriptBehaviour target(widget);
    return MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D icon) {
        if (!target)
            return;
        UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
        texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        texture.material.mainTexture(icon);
        target.gameObject().SetActive(true);
    });
}

} // namespace Game
