// OrvexEngine/Api/WWWForm.h
#pragma once
// OrvexEngine.WWWForm for compiled game code: the fields of a POST, sent by WWW::New(url, form) as
// a URL-encoded body, or as a multipart one once a file is among them.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/WWWFormClass.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"

#include <string_view>

namespace OrvexEngine {

class WWWForm {
public:
    using Layout = Orvex::WWWFormLayout;
    static constexpr const char* kClassName = "WWWForm";

    WWWForm() = default;
    explicit WWWForm(Layout* layout) : m_Layout(layout) {}
    static WWWForm New() { return WWWForm(Layout::New()); }

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    // A text field, its value as UTF-8.
    void AddField(String name, std::string_view value, String type = "text/plain; charset=utf-8") const {
        Members().AddField(name, Orvex::NewManagedByteArray(value), nullptr, type);
    }
    void AddFile(String name, std::string_view bytes, String fileName,
                 String type = "application/octet-stream") const {
        Members().AddField(name, Orvex::NewManagedByteArray(bytes), fileName, type);
    }

    // Both made anew on every read.
    Orvex::ManagedHashtable* headers() const {
        EngineFrame<"WWWForm", "get_headers", 0> frame;
        return Members().GetHeaders();
    }
    Orvex::ManagedArray* data() const {
        EngineFrame<"WWWForm", "get_data", 0> frame;
        return Members().GetData();
    }

private:
    Layout& Members() const {
        Object::RequireReference(m_Layout);
        return *m_Layout;
    }

    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WWWForm, Getter<"get_headers">(&WWWForm::headers), Getter<"get_data">(&WWWForm::data))
