// Runtime/UI/EventSystems/Tests/TapProbe.cpp
#include "Runtime/UI/EventSystems/Tests/TapProbe.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::EventSystems {

// The list is built on the first call and shared by all probes for the life of the program, so
// entries from one test stay until someone clears it through the returned reference.
std::vector<std::string>& TapProbe::Heard() {
    static std::vector<std::string> s_Heard;
    return s_Heard;
}

// The object's name is read when the event arrives; an object named "Box" that is pressed adds
// "Box:down".
void TapProbe::Note(Orvex::ScriptBehaviourLayout* probe, const std::string& event) {
    Heard().push_back(ToUTF8(ScriptBehaviour(probe).gameObject().name()) + ":" + event);
}

// The count is joined on without a separator, so a second click in a row reads "click2".
void TapProbe::OnPointerClick(PointerEventData* data) {
    Note(this, "click" + std::to_string(data->clickCount));
}

// Every handler interface listed here is paired with a method registered under the handler's name,
// so a further pointer event needs a line in both groups.
void DefineTapProbe(Orvex::ManagedImage& image) {
    Game::DefineClass<TapProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "TapProbe")
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerClickHandler>()
        .Method<&TapProbe::OnPointerEnter>("OnPointerEnter")
        .Method<&TapProbe::OnPointerExit>("OnPointerExit")
        .Method<&TapProbe::OnPointerDown>("OnPointerDown")
        .Method<&TapProbe::OnPointerUp>("OnPointerUp")
        .Method<&TapProbe::OnPointerClick>("OnPointerClick");
}

} // namespace OrvexEngine::EventSystems
