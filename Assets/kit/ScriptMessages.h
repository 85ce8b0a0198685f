// Assets/kit/ScriptMessages.h
#pragma once
// The engine's messages to scripts, each with the parameters it is sent with, so that a game class
// declaring a message with other parameters is a compile error, and the rule by which a C++
// parameter accepts a managed type: the same type, a pointer to a base layout of its class, or a
// façade class it derives from.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/Api/Network.h"
#include "OrvexEngine/Api/Physics2D.h"
#include "OrvexEngine/Api/RenderTexture.h"

#include <type_traits>

namespace Game {

template <typename... Parameters>
struct MessageName {
    const char* name;
};

namespace Messages {
inline constexpr MessageName<> Awake{"Awake"};
inline constexpr MessageName<> OnEnable{"OnEnable"};
inline constexpr MessageName<> Start{"Start"};
inline constexpr MessageName<> Update{"Update"};
inline constexpr MessageName<> FixedUpdate{"FixedUpdate"};
inline constexpr MessageName<> LateUpdate{"LateUpdate"};
inline constexpr MessageName<> OnDisable{"OnDisable"};
inline constexpr MessageName<> OnDestroy{"OnDestroy"};
inline constexpr MessageName<> OnApplicationQuit{"OnApplicationQuit"};
inline constexpr MessageName<bool> OnApplicationPause{"OnApplicationPause"};
inline constexpr MessageName<bool> OnApplicationFocus{"OnApplicationFocus"};
inline constexpr MessageName<int32_t> OnLevelWasLoaded{"OnLevelWasLoaded"};
inline constexpr MessageName<> OnGUI{"OnGUI"};
inline constexpr MessageName<> OnBecameVisible{"OnBecameVisible"};
inline constexpr MessageName<> OnBecameInvisible{"OnBecameInvisible"};
inline constexpr MessageName<> OnMouseDown{"OnMouseDown"};
inline constexpr MessageName<OrvexEngine::Collision> OnCollisionEnter{"OnCollisionEnter"};
inline constexpr MessageName<OrvexEngine::Collision> OnCollisionStay{"OnCollisionStay"};
inline constexpr MessageName<OrvexEngine::Collision> OnCollisionExit{"OnCollisionExit"};
inline constexpr MessageName<OrvexEngine::Collider> OnTriggerEnter{"OnTriggerEnter"};
inline constexpr MessageName<OrvexEngine::Collider> OnTriggerExit{"OnTriggerExit"};
inline constexpr MessageName<OrvexEngine::Collider> OnTriggerStay{"OnTriggerStay"};
inline constexpr MessageName<OrvexEngine::Collision2D> OnCollisionEnter2D{"OnCollisionEnter2D"};
inline constexpr MessageName<OrvexEngine::Collision2D> OnCollisionStay2D{"OnCollisionStay2D"};
inline constexpr MessageName<OrvexEngine::Collision2D> OnCollisionExit2D{"OnCollisionExit2D"};
inline constexpr MessageName<OrvexEngine::Collider2D> OnTriggerEnter2D{"OnTriggerEnter2D"};
inline constexpr MessageName<OrvexEngine::Collider2D> OnTriggerExit2D{"OnTriggerExit2D"};
inline constexpr MessageName<OrvexEngine::Collider2D> OnTriggerStay2D{"OnTriggerStay2D"};
// To a camera's components after it drew its frame into the source; a null destination is the screen.
inline constexpr MessageName<OrvexEngine::RenderTexture, OrvexEngine::RenderTexture> OnRenderImage{"OnRenderImage"};
// The legacy networking's, to every script of the scene.
inline constexpr MessageName<> OnServerInitialized{"OnServerInitialized"};
inline constexpr MessageName<OrvexEngine::NetworkPlayer> OnPlayerConnected{"OnPlayerConnected"};
inline constexpr MessageName<> OnConnectedToServer{"OnConnectedToServer"};
inline constexpr MessageName<OrvexEngine::NetworkPlayer> OnPlayerDisconnected{"OnPlayerDisconnected"};
inline constexpr MessageName<> OnDisconnectedFromServer{"OnDisconnectedFromServer"};
// Sent by the editor's scene view alone: the player never draws gizmos.
inline constexpr MessageName<> OnDrawGizmos{"OnDrawGizmos"};
} // namespace Messages

template <typename T>
concept HandleClass = OrvexEngine::ApiClass<T> && requires(const T& handle) {
    handle.ToManagedObject();
};

// Whether a C++ parameter of type Parameter can receive a managed value of the type Declared stands for.
template <typename Parameter, typename Declared>
constexpr bool AcceptsManaged() {
    using P = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_same_v<P, Declared>) {
        return true;
    } else if constexpr (std::is_pointer_v<P> &&
                         std::is_base_of_v<Orvex::ManagedObject, std::remove_pointer_t<P>>) {
        using Base = std::remove_pointer_t<P>;
        if constexpr (std::is_pointer_v<Declared>)
            return std::is_base_of_v<Base, std::remove_pointer_t<Declared>>;
        else if constexpr (HandleClass<Declared>)
            return std::is_base_of_v<Base, typename Declared::Layout>;
        else
            return false;
    } else if constexpr (HandleClass<P> && HandleClass<Declared>) {
        return std::is_base_of_v<P, Declared>;
    } else {
        return false;
    }
}

template <typename... Parameters>
struct ParameterList {
    template <typename... Declared>
    static constexpr bool Accept() {
        if constexpr (sizeof...(Declared) != sizeof...(Parameters))
            return false;
        else
            return (AcceptsManaged<Parameters, Declared>() && ...);
    }
};

template <typename Function>
struct FunctionParameters;
template <typename Class, typename Result, typename... Parameters>
struct FunctionParameters<Result (Class::*)(Parameters...)> : ParameterList<Parameters...> {};
template <typename Result, typename... Parameters>
struct FunctionParameters<Result (*)(Parameters...)> : ParameterList<Parameters...> {};

} // namespace Game
