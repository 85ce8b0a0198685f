// Tools/ContentBuilder/BundleList/GenerateBundleList.cpp
// Refreshes a platform folder's bundle list: reads its "bundle.json" and packaged bundles and
// writes "newbundle.json".
//   OrvexGenerateBundleList <platform folder>
#include "Tools/ContentBuilder/BundleList/BundleListGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <platform folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!Orvex::BundleListGenerator(argv[1]).Run(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("newbundle.json written to %s\n", argv[1]);
    return 0;
}
