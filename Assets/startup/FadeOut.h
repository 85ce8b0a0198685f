// Assets/startup/FadeOut.h
#pragma once
// A GUI texture that fades out by a step of alpha each frame once its delay has passed, then goes,
// leaving another object switched on in its place when it names one.
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct FadeOut : Orvex::ScriptBehaviourLayout {
    // Alpha per frame.
    float speed;
    float startDelay;
    OrvexEngine::GUITexture myTex;
    float alpha;
    bool ready;
    OrvexEngine::GameObject enableOnDeath;

    void Construct();
    void Start();
    void Update();
    Orvex::ManagedCoroutine WaitForStart();
};

} // namespace Game
