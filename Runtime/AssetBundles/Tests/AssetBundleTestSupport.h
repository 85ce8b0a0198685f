// Runtime/AssetBundles/Tests/AssetBundleTestSupport.h
#pragma once
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/AssetBundles/Tests/AssetBundleBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {

class OrvexWebStream;

// Puts the bundle class and the script asset class in the class callback table before the engine's
// class list runs, which would otherwise list them without a factory.
struct AssetBundleClassRegistration {
    AssetBundleClassRegistration();
};

// A persistent manager of the test's own with the bundle class registered; text assets made for
// building bundles, and the web streams the test feeds, go with the test.
class AssetBundleTest : private AssetBundleClassRegistration, public PersistentFileTest {
protected:
    AssetBundleTest();
    ~AssetBundleTest() override;

    TextAsset& MakeText(const char* name, const char* text);
    // A web stream that has taken the whole container, its files in memory.
    OrvexWebStream* FinishedStream(const std::string& container);
    // A first file "CAB-<tag>" holding the bundle and two text assets, "first" and "second".
    std::string TwoTextBundle(const std::string& tag, AssetBundleBuilder::Layout layout);
    static std::string TextOf(int32_t instanceID);
    // Counts the reports holding the text.
    static size_t CountReports(const std::string& text);

private:
    std::vector<Object*> m_Made;
    std::vector<OrvexWebStream*> m_Streams;
};

} // namespace Orvex
