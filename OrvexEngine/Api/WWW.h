// OrvexEngine/Api/WWW.h
#pragma once
// OrvexEngine.WWW and OrvexEngine.Caching for compiled game code: a download, or a bundle through
// the versioned disk cache, polled frame by frame until done and then disposed.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/AssetBundle.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/WWWForm.h"
#include "OrvexEngine/Api/WWWTranscoder.h"
#include "OrvexEngine/Interop/WWWMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

class WWW {
public:
    using Layout = Orvex::NativePointerLayout;
    static constexpr const char* kClassName = "WWW";
    static WWW FromManagedReference(Orvex::ManagedObject* object) { return WWW(static_cast<Layout*>(object)); }

    WWW() = default;
    explicit WWW(Layout* layout) : m_Layout(layout) {}

    // "new WWW(url)": the request is under way when it returns.
    static WWW New(String url) {
        WWW request(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<WWW>())));
        EngineFrame<"WWW", ".ctor", 1> frame;
        request.Members().Construct(url);
        return request;
    }
    // "new WWW(url, form)": a POST of the form's body with its headers; a null form raises
    // NullReferenceException before anything is sent.
    static WWW New(String url, WWWForm form) {
        WWW request(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<WWW>())));
        EngineFrame<"WWW", ".ctor", 2> frame;
        request.Members().ConstructWithForm(url, form.GetLayout());
        return request;
    }
    // URL escapes of the text's bytes in the encoding (UTF-8 when none is named): a blank as '+',
    // lower-case hex digits. Null for a null text or encoding.
    static Orvex::ManagedString* EscapeURL(String s) {
        EngineFrame<"WWW", "EscapeURL", 1> frame;
        return Orvex::WWWMembers::EscapeURL(s);
    }
    static Orvex::ManagedString* EscapeURL(String s, Orvex::ManagedEncoding* e) {
        EngineFrame<"WWW", "EscapeURL", 2> frame;
        return Orvex::WWWMembers::EscapeURL(s, e);
    }
    // Null, or a text without '%' and '+', comes back as it is.
    static Orvex::ManagedString* UnEscapeURL(String s) {
        EngineFrame<"WWW", "UnEscapeURL", 1> frame;
        return Orvex::WWWMembers::UnEscapeURL(s);
    }
    static Orvex::ManagedString* UnEscapeURL(String s, Orvex::ManagedEncoding* e) {
        EngineFrame<"WWW", "UnEscapeURL", 2> frame;
        return Orvex::WWWMembers::UnEscapeURL(s, e);
    }
    // From the cache when that version of the URL is there, else downloaded into it; a bundle
    // whose CRC-32 differs from a non-zero crc is refused.
    static WWW LoadFromCacheOrDownload(String url, int32_t version, uint32_t crc) {
        WWW request(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<WWW>())));
        EngineFrame<"WWW", "LoadFromCacheOrDownload", 3> frame;
        request.Members().ConstructCached(url, version, crc);
        return request;
    }

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    // After it every member but Dispose raises NullReferenceException.
    void Dispose() const {
        EngineFrame<"WWW", "Dispose", 0> frame;
        Members().Dispose();
    }
    // Null while there is none.
    Orvex::ManagedString* error() const {
        EngineFrame<"WWW", "get_error", 0> frame;
        return Members().GetError();
    }
    bool isDone() const {
        EngineFrame<"WWW", "get_isDone", 0> frame;
        return Members().IsDone();
    }
    float progress() const {
        EngineFrame<"WWW", "get_progress", 0> frame;
        return Members().GetProgress();
    }
    // A new texture each time: the downloaded picture, or the placeholder.
    Texture2D texture() const {
        EngineFrame<"WWW", "get_texture", 0> frame;
        return Texture2D(Members().GetReadableTexture());
    }
    // Null until done.
    AssetBundle assetBundle() const {
        EngineFrame<"WWW", "get_assetBundle", 0> frame;
        return AssetBundle(Members().GetAssetBundle());
    }

private:
    Orvex::WWWMembers& Members() const {
        Object::RequireReference(m_Layout);
        return static_cast<Orvex::WWWMembers&>(*m_Layout);
    }

    Layout* m_Layout = nullptr;
};

class Caching {
public:
    static constexpr const char* kClassName = "Caching";

    static bool CleanCache() {
        EngineFrame<"Caching", "CleanCache", 0> frame;
        return Orvex::CachingMembers::CleanCache();
    }
    static bool IsVersionCached(String url, int32_t version) {
        EngineFrame<"Caching", "IsVersionCached", 2> frame;
        return Orvex::CachingMembers::IsVersionCached(url, version);
    }
    // Once the cache has scanned its folder.
    static bool ready() {
        EngineFrame<"Caching", "get_ready", 0> frame;
        return Orvex::CachingMembers::IsReady();
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WWW, DeclaredInstance<".ctor", void(String) const, WWW>(),
                  DeclaredInstance<".ctor", void(String, WWWForm) const, WWW>(),
                  Method<"EscapeURL">(Pick<Orvex::ManagedString*(String)>(&WWW::EscapeURL)),
                  Method<"EscapeURL">(Pick<Orvex::ManagedString*(String, Orvex::ManagedEncoding*)>(&WWW::EscapeURL)),
                  Method<"UnEscapeURL">(Pick<Orvex::ManagedString*(String)>(&WWW::UnEscapeURL)),
                  Method<"UnEscapeURL">(Pick<Orvex::ManagedString*(String, Orvex::ManagedEncoding*)>(&WWW::UnEscapeURL)),
                  Method<"LoadFromCacheOrDownload">(&WWW::LoadFromCacheOrDownload),
                  Method<"Dispose">(&WWW::Dispose), Getter<"get_error">(&WWW::error),
                  Getter<"get_isDone">(&WWW::isDone), Getter<"get_progress">(&WWW::progress),
                  Getter<"get_texture">(&WWW::texture), Getter<"get_assetBundle">(&WWW::assetBundle))
ORVEX_API_MEMBERS(Caching, Method<"CleanCache">(&Caching::CleanCache),
                  Method<"IsVersionCached">(&Caching::IsVersionCached), Getter<"get_ready">(&Caching::ready))
