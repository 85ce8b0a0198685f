// Assets/kit/ScriptMessages.h
#pragma once
// The engine's messages to scripts, each with the parameters it is sent with, so that a game class
// declaring a message with other parameters is a compile error; the rule by which a C++ parameter
// accepts a managed type: the same type, a pointer to a base layout of its class, or a façade class
// it derives from; and a probe per message for whether a class declares a method of its name.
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

// The engine's messages, each name with what it is sent: the list the constants below and the
// detection of a class's own message methods both read. OnRenderImage goes to a camera's
// components after it drew its frame into the source (a null destination is the screen); the
// legacy networking's go to every script of the scene; OnDrawGizmos is sent by the editor's scene
// view alone: the player never draws gizmos.
#define ORVEX_ENGINE_MESSAGES(X)                                                                             \
    X(Awake)                                                                                                 \
    X(OnEnable)                                                                                              \
    X(Start)                                                                                                 \
    X(Update)                                                                                                \
    X(FixedUpdate)                                                                                           \
    X(LateUpdate)                                                                                            \
    X(OnDisable)                                                                                             \
    X(OnDestroy)                                                                                             \
    X(OnApplicationQuit)                                                                                     \
    X(OnApplicationPause, bool)                                                                              \
    X(OnApplicationFocus, bool)                                                                              \
    X(OnLevelWasLoaded, int32_t)                                                                             \
    X(OnGUI)                                                                                                 \
    X(OnBecameVisible)                                                                                       \
    X(OnBecameInvisible)                                                                                     \
    X(OnMouseDown)                                                                                           \
    X(OnCollisionEnter, OrvexEngine::Collision)                                                              \
    X(OnCollisionStay, OrvexEngine::Collision)                                                               \
    X(OnCollisionExit, OrvexEngine::Collision)                                                               \
    X(OnTriggerEnter, OrvexEngine::Collider)                                                                 \
    X(OnTriggerExit, OrvexEngine::Collider)                                                                  \
    X(OnTriggerStay, OrvexEngine::Collider)                                                                  \
    X(OnCollisionEnter2D, OrvexEngine::Collision2D)                                                          \
    X(OnCollisionStay2D, OrvexEngine::Collision2D)                                                           \
    X(OnCollisionExit2D, OrvexEngine::Collision2D)                                                           \
    X(OnTriggerEnter2D, OrvexEngine::Collider2D)                                                             \
    X(OnTriggerExit2D, OrvexEngine::Collider2D)                                                              \
    X(OnTriggerStay2D, OrvexEngine::Collider2D)                                                              \
    X(OnRenderImage, OrvexEngine::RenderTexture, OrvexEngine::RenderTexture)                                 \
    X(OnServerInitialized)                                                                                   \
    X(OnPlayerConnected, OrvexEngine::NetworkPlayer)                                                         \
    X(OnConnectedToServer)                                                                                   \
    X(OnPlayerDisconnected, OrvexEngine::NetworkPlayer)                                                      \
    X(OnDisconnectedFromServer)                                                                              \
    X(OnDrawGizmos)

namespace Messages {
#define ORVEX_DECLARE_MESSAGE(Name, ...) inline constexpr MessageName<__VA_ARGS__> Name{#Name};
ORVEX_ENGINE_MESSAGES(ORVEX_DECLARE_MESSAGE)
#undef ORVEX_DECLARE_MESSAGE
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

// Whether a class declares a method of a message's name: a probe deriving from the class and from
// a marker with a member of that name finds the name ambiguous exactly when the class or a base has
// one; the member's pointer then says which class declared it, and does not form when the name is
// overloaded.
namespace MessageProbes {
#define ORVEX_MESSAGE_PROBE(Name, ...)                                                                       \
    struct Name##Marker {                                                                                    \
        int Name;                                                                                            \
    };                                                                                                       \
    template <typename Layout>                                                                               \
    struct Name##Probe {                                                                                     \
        struct Both : Layout, Name##Marker {};                                                               \
        static constexpr bool kNamed = !requires { &Both::Name; };                                           \
        static constexpr bool kSingle = requires { &Layout::Name; };                                         \
        static constexpr auto Member() { return &Layout::Name; }                                             \
    };
ORVEX_ENGINE_MESSAGES(ORVEX_MESSAGE_PROBE)
#undef ORVEX_MESSAGE_PROBE
} // namespace MessageProbes

} // namespace Game
