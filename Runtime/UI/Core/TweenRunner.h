// Runtime/UI/Core/TweenRunner.h
#pragma once
// Runs at most one tween at a time for its owner, as a coroutine of the owner stepped once a frame:
// starting a tween stops the one running, and an owner whose object is inactive gets the end state
// at once. T is a tween value: TweenValue(fraction), ValidTarget(), duration(), ignoreTimeScale().
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <algorithm>

namespace OrvexEngine::UI::CoroutineTween {

template <typename T>
class TweenRunner {
public:
    void Init(ScriptBehaviour coroutineContainer) {
        m_CoroutineContainer.Reset(
            static_cast<Orvex::ScriptBehaviourLayout*>(coroutineContainer.GetLayout()));
    }

    void StartTween(T info) {
        const ScriptBehaviour host(m_CoroutineContainer.Get());
        if (!host) {
            Debug::LogWarning(String("Coroutine container not configured... did you forget to call Init?"));
            return;
        }
        if (m_Tween) {
            host.StopCoroutine(IEnumerator(m_Tween.Get()));
            m_Tween.Reset();
        }
        if (!host.gameObject().activeInHierarchy()) {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween.Reset(Start(info).ToManagedObject());
        host.StartCoroutine(IEnumerator(m_Tween.Get()));
    }

private:
    // The frame holds its own copy of the tween; the last timed step and the final one both apply 1.
    static Orvex::ManagedCoroutine Start(T tweenInfo) {
        if (!tweenInfo.ValidTarget())
            co_return;
        float elapsedTime = 0.0f;
        while (elapsedTime < tweenInfo.duration()) {
            elapsedTime += tweenInfo.ignoreTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime();
            tweenInfo.TweenValue(std::clamp(elapsedTime / tweenInfo.duration(), 0.0f, 1.0f));
            co_yield nullptr;
        }
        tweenInfo.TweenValue(1.0f);
    }

    Game::ManagedRef<Orvex::ScriptBehaviourLayout*> m_CoroutineContainer;
    Game::ManagedRef<Orvex::ManagedObject*> m_Tween;
};

} // namespace OrvexEngine::UI::CoroutineTween
