/*
 * Averages the frame rate over each updateInterval and writes it, coloured by speed, to the label
 * on its own game object. Start switches the component off, so Update counts only once something
 * enables it again.
 */
#include "Assets/race_ui/hud/HUDFPS.h"

#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

void HUDFPS::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    self.enabled(false);
    timeleft = updateInterval;
    labelFps = self.gameObject().GetComponent<UILabel>();
}

void HUDFPS::Update() {
    const float frameTime = OrvexEngine::Time::deltaTime();
    timeleft -= frameTime;
    // Delta time is scaled, so dividing the time scale by it gives the real rate: 0.5 / 0.01 is
    // 50.
    accum += OrvexEngine::Time::timeScale() / frameTime;
    ++frames;
    if (timeleft > 0.0f)
        return;
    const float rate = accum / static_cast<float>(frames);
    if (labelFps != nullptr) {
        labelFps->text = Orvex::ManagedStringFromUTF8((Orvex::FormatSingleInvariant(rate, "F2").value_or("") + " FPS").c_str());
        const OrvexEngine::Color colour = rate < 10.0f   ? OrvexEngine::Color::red()
                                          : rate < 30.0f ? OrvexEngine::Color::yellow()
                                                         : OrvexEngine::Color::green();
        labelFps->color = colour;
    }
    // All three restart together, so no frame counts twice.
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

} // namespace Game
