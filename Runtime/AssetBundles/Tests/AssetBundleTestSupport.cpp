/*
 * Gives the bundle tests their shared groundwork: class registration, text assets to pack,
 * containers built from them and web streams that have already taken a container. MakeText and
 * FinishedStream record what they create and the destructor gives it all up, so a test must not
 * destroy those assets or drop the fixture's stream reference itself.
 */
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"

#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <algorithm>

namespace Orvex {

// Runs before PersistentFileTest's constructor because it is the first base of AssetBundleTest;
// base order decides this. The lookup below keeps later fixtures from registering the script asset
// class twice.
AssetBundleClassRegistration::AssetBundleClassRegistration() {
    RegisterAssetBundleClassUnlessRegistered();
    // The script host's asset class too, which the object model's list knows without a factory.
    if (GetRegisteredClassCallback(ScriptAsset::kClassID) == nullptr)
        RegisterScriptAssetClassCallbacks();
}

AssetBundleTest::AssetBundleTest() {
    EnsurePersistentTestClassesRegistered();
}

AssetBundleTest::~AssetBundleTest() {
    for (Object* object : m_Made)
        DestroySingleObject(object);
    for (OrvexWebStream* stream : m_Streams)
        stream->Release();
}

TextAsset& AssetBundleTest::MakeText(const char* name, const char* text) {
    auto* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetName(name);
    asset->SetScript(text);
    m_Made.push_back(asset);
    return *asset;
}

OrvexWebStream* AssetBundleTest::FinishedStream(const std::string& container) {
    auto* stream = new OrvexWebStream(nullptr, 0, 0);
    // This reference belongs to the fixture and is paired with the Release in its destructor.
    stream->Retain();
    stream->Feed(reinterpret_cast<const uint8_t*>(container.data()), container.size(), true);
    stream->WaitAndUpdate();
    m_Streams.push_back(stream);
    return stream;
}

// The tag "unload" gives the file "CAB-unload" with the texts "first of unload" and "second of
// unload".
std::string AssetBundleTest::TwoTextBundle(const std::string& tag, AssetBundleBuilder::Layout layout) {
    AssetBundleBuilder builder("CAB-" + tag, layout);
    builder.AddAsset("first", MakeText("first", ("first of " + tag).c_str()));
    builder.AddAsset("second", MakeText("second", ("second of " + tag).c_str()));
    return builder.WriteContainer(false);
}

std::string AssetBundleTest::TextOf(int32_t instanceID) {
    auto* text = PPtr<TextAsset>::Resolve(instanceID);
    // The placeholder lets a missing object fail as a readable comparison instead of a null
    // access.
    return text != nullptr ? std::string(text->GetText().c_str()) : std::string("<none>");
}

size_t AssetBundleTest::CountReports(const std::string& text) {
    return static_cast<size_t>(std::count_if(Reports().begin(), Reports().end(), [&](const std::string& report) {
        return report.find(text) != std::string::npos;
    }));
}

} // namespace Orvex
