// OrvexEngine/WWWFormClass.h
// OrvexEngine.WWWForm as a request reads it: the fields kept in order with their names, file names
// and content types, and the headers and body built from them on every read, URL-encoded or, once
// a file is among them, multipart.
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <string>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedHashtable;
struct ManagedList;
struct ManagedString;

struct WWWFormLayout : ManagedObject {
    ManagedList* formData;
    ManagedList* fieldNames;
    ManagedList* fileNames;
    ManagedList* types;
    ManagedArray* boundary;
    bool containsFiles;

    // An empty form with a boundary of its own. Scripts have no member that fills a form; compiled
    // game code fills it through these.
    static WWWFormLayout* New();
    // A null file name is a plain field; a file makes the body multipart.
    void AddField(ManagedString* name, ManagedArray* data, ManagedString* fileName, ManagedString* type);

    ManagedHashtable* GetHeaders();
    ManagedArray* GetData();

private:
    std::string URLEncodedBody();
    std::string MultipartBody();
};

// Into the engine image; answers OrvexEngine.WWWForm.
ManagedClass* DefineWWWFormClass(ManagedImage& image);

} // namespace Orvex
