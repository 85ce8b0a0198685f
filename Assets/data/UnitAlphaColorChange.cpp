// Assets/data/UnitAlphaColorChange.cpp
#include "Assets/data/UnitAlphaColorChange.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

// Writes mainColor into the renderer's material as its _Color when the current race has weather 2
// and the material uses the Custom/UnlitAlpha shader. In other cases, including no race data or no
// renderer, the material keeps its colour.
void UnitAlphaColorChange::Start() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (race == nullptr || race->weather != 2)
        return;
    const OrvexEngine::Renderer renderer = OrvexEngine::ScriptBehaviour(this).renderer();
    if (!renderer)
        return;
    const OrvexEngine::Material material = renderer.material();
    // The shader is compared by its full name, so an object drawn with another shader is left
    // alone.
    if (!material || !material.shader() || OrvexEngine::ToUTF8(material.shader().name()) != kTintedShader)
        return;
    material.SetColor(OrvexEngine::String("_Color"), mainColor);
}

} // namespace Game
