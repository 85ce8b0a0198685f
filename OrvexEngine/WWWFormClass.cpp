// OrvexEngine/WWWFormClass.cpp
#include "OrvexEngine/WWWFormClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/WWWTranscoderClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <random>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

constexpr size_t kBoundaryLength = 40;
constexpr std::string_view kBoundaryCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

ManagedClass* g_FormClass = nullptr;
ManagedClass* g_ByteArrayList = nullptr;
ManagedClass* g_StringList = nullptr;

ManagedList* NewList(ManagedClass* klass) {
    auto* list = static_cast<ManagedList*>(ManagedHeap::NewObject(klass));
    list->Construct();
    return list;
}

// A name as a quoted header parameter: as it is when it is plain seven-bit text, else an encoded
// word. A quote or backslash also makes it one, so no name can end its quotes early.
std::string HeaderName(ManagedString* name) {
    const std::string text = ManagedStringToUTF8(name);
    if (WWWTranscoder::SevenBitClean(text) && text.find("=?") == std::string::npos &&
        text.find_first_of("\"\\") == std::string::npos)
        return text;
    ManagedEncoding* utf8 = ManagedEncoding::GetUTF8();
    return "=?" + ManagedStringToUTF8(utf8->GetWebName()) + "?Q?" +
           ManagedStringToUTF8(WWWTranscoder::QPEncode(name, utf8)) + "?=";
}

std::string TextAt(ManagedList* list, int32_t index) {
    return ManagedStringToUTF8(static_cast<ManagedString*>(list->ReferenceAt(index)));
}

std::string_view BytesAt(ManagedList* list, int32_t index) {
    return ManagedByteArrayView(static_cast<ManagedArray*>(list->ReferenceAt(index)));
}

} // namespace

WWWFormLayout* WWWFormLayout::New() {
    auto* form = static_cast<WWWFormLayout*>(ManagedHeap::NewObject(g_FormClass));
    form->formData = NewList(g_ByteArrayList);
    form->fieldNames = NewList(g_StringList);
    form->fileNames = NewList(g_StringList);
    form->types = NewList(g_StringList);
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, kBoundaryCharacters.size() - 1);
    std::string boundary(kBoundaryLength, '\0');
    for (char& c : boundary)
        c = kBoundaryCharacters[pick(device)];
    form->boundary = NewManagedByteArray(boundary);
    form->containsFiles = false;
    return form;
}

void WWWFormLayout::AddField(ManagedString* name, ManagedArray* data, ManagedString* fileName, ManagedString* type) {
    fieldNames->AddReference(name);
    formData->AddReference(data);
    fileNames->AddReference(fileName);
    types->AddReference(type);
    containsFiles = containsFiles || fileName != nullptr;
}

ManagedHashtable* WWWFormLayout::GetHeaders() {
    ManagedHashtable* headers = ManagedHashtable::New();
    const std::string value = containsFiles
                                  ? "multipart/form-data; boundary=\"" + std::string(ManagedByteArrayView(boundary)) + "\""
                                  : std::string("application/x-www-form-urlencoded");
    headers->SetItem(ManagedStringFromUTF8("Content-Type"), ManagedStringFromUTF8(value.c_str()));
    return headers;
}

ManagedArray* WWWFormLayout::GetData() {
    return NewManagedByteArray(containsFiles ? MultipartBody() : URLEncodedBody());
}

std::string WWWFormLayout::URLEncodedBody() {
    std::string body;
    body.reserve(1024);
    for (int32_t i = 0; i < fieldNames->GetCount(); ++i) {
        if (i != 0)
            body += '&';
        body += WWWTranscoder::URLEncodeBytes(TextAt(fieldNames, i));
        body += '=';
        body += WWWTranscoder::URLEncodeBytes(BytesAt(formData, i));
    }
    return body;
}

std::string WWWFormLayout::MultipartBody() {
    const std::string_view mark = ManagedByteArrayView(boundary);
    std::string body;
    body.reserve(1024);
    for (int32_t i = 0; i < fieldNames->GetCount(); ++i) {
        body.append("\r\n--").append(mark).append("\r\n");
        body.append("Content-Type: ").append(TextAt(types, i)).append("\r\n");
        body.append("Content-disposition: form-data; name=\"")
            .append(HeaderName(static_cast<ManagedString*>(fieldNames->ReferenceAt(i))))
            .append("\"");
        if (auto* fileName = static_cast<ManagedString*>(fileNames->ReferenceAt(i)))
            body.append("; filename=\"").append(HeaderName(fileName)).append("\"");
        body.append("\r\n\r\n").append(BytesAt(formData, i));
    }
    body.append("\r\n--").append(mark).append("--\r\n");
    return body;
}

ManagedClass* DefineWWWFormClass(ManagedImage& image) {
    using F = WWWFormLayout;
    g_FormClass = DefineClass<WWWFormLayout>(image, "WWWForm", GetCoreClass(kCoreObject));
    ManagedClass* list = GetCoreClass(kCoreList);
    g_ByteArrayList = list->MakeGenericInstance(GetCoreClass(kCoreByte)->GetArrayClass(1));
    g_StringList = list->MakeGenericInstance(GetCoreClass(kCoreString));
    constexpr uint32_t field = kManagedFieldPrivate;
    g_FormClass->AddField("formData", &F::formData, g_ByteArrayList->GetType(), field);
    g_FormClass->AddField("fieldNames", &F::fieldNames, g_StringList->GetType(), field);
    g_FormClass->AddField("fileNames", &F::fileNames, g_StringList->GetType(), field);
    g_FormClass->AddField("types", &F::types, g_StringList->GetType(), field);
    g_FormClass->AddField("boundary", &F::boundary, GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType(), field);
    g_FormClass->AddField("containsFiles", &F::containsFiles, GetCoreType(kCoreBoolean), field);
    DefineManagedMethod<&F::GetHeaders>(*g_FormClass, "get_headers", kProperty, GetCoreType(kCoreHashtable), {});
    DefineManagedMethod<&F::GetData>(*g_FormClass, "get_data", kProperty,
                                     GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType(), {});
    return g_FormClass;
}

} // namespace Orvex
