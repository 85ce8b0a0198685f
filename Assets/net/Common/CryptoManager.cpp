// Assets/net/Common/CryptoManager.cpp
#include "Assets/net/Common/CryptoManager.h"

#include "Assets/net/Common/EngineCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using Common::EngineCalls;
using namespace Orvex;

const ManagedType* Text() {
    return GetCoreType(kCoreString);
}
const ManagedType* Int() {
    return GetCoreType(kCoreInt32);
}
const ManagedType* Single() {
    return GetCoreType(kCoreSingle);
}

ManagedString* Managed(std::string_view text) {
    return ManagedStringFromUTF8(text.data(), text.size());
}

const ManagedMethod* Prefs(const char* name, std::initializer_list<const ManagedType*> parameters) {
    return EngineCalls::Bind("PlayerPrefs", name, parameters);
}

std::string TextOf(ManagedObject* result) {
    return ManagedStringToUTF8(static_cast<ManagedString*>(result));
}

} // namespace

void CryptoManager::SetInt(std::string_view key, int32_t val) {
    static const ManagedMethod* const member = Prefs("SetInt", {Text(), Int()});
    EngineCalls::Call(member, {Managed(key), &val});
}

int32_t CryptoManager::GetInt(std::string_view key) {
    static const ManagedMethod* const member = Prefs("GetInt", {Text()});
    return EngineCalls::CallFor<int32_t>(member, {Managed(key)});
}

int32_t CryptoManager::GetInt(std::string_view key, int32_t defaultValue) {
    static const ManagedMethod* const member = Prefs("GetInt", {Text(), Int()});
    return EngineCalls::CallFor<int32_t>(member, {Managed(key), &defaultValue});
}

void CryptoManager::SetString(std::string_view key, std::string_view val) {
    static const ManagedMethod* const member = Prefs("SetString", {Text(), Text()});
    EngineCalls::Call(member, {Managed(key), Managed(val)});
}

std::string CryptoManager::GetString(std::string_view key) {
    static const ManagedMethod* const member = Prefs("GetString", {Text()});
    return TextOf(EngineCalls::Call(member, {Managed(key)}));
}

std::string CryptoManager::GetString(std::string_view key, std::string_view defaultValue) {
    static const ManagedMethod* const member = Prefs("GetString", {Text(), Text()});
    return TextOf(EngineCalls::Call(member, {Managed(key), Managed(defaultValue)}));
}

void CryptoManager::SetFloat(std::string_view key, float val) {
    static const ManagedMethod* const member = Prefs("SetFloat", {Text(), Single()});
    EngineCalls::Call(member, {Managed(key), &val});
}

float CryptoManager::GetFloat(std::string_view key) {
    static const ManagedMethod* const member = Prefs("GetFloat", {Text()});
    return EngineCalls::CallFor<float>(member, {Managed(key)});
}

float CryptoManager::GetFloat(std::string_view key, float defaultValue) {
    static const ManagedMethod* const member = Prefs("GetFloat", {Text(), Single()});
    return EngineCalls::CallFor<float>(member, {Managed(key), &defaultValue});
}

bool CryptoManager::HasKey(std::string_view key) {
    static const ManagedMethod* const member = Prefs("HasKey", {Text()});
    return EngineCalls::CallFor<bool>(member, {Managed(key)});
}

void CryptoManager::DeleteKey(std::string_view key) {
    static const ManagedMethod* const member = Prefs("DeleteKey", {Text()});
    EngineCalls::Call(member, {Managed(key)});
}

void CryptoManager::Save() {
    static const ManagedMethod* const member = Prefs("Save", {});
    EngineCalls::Call(member, {});
}

} // namespace Game
