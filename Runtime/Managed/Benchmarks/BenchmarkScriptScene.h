// Runtime/Managed/Benchmarks/BenchmarkScriptScene.h
#pragma once
// The script benchmarks' scene: the managed runtime over an engine image and a script image, the
// scripting manager over both, and active game objects with one script component each.
namespace Orvex {

class ManagedClass;
class ManagedImage;

struct BenchmarkScriptImages {
    void (*defineEngine)(ManagedImage& image);
    void (*defineScripts)(ManagedImage& image);
    // Set by defineScripts: the class of every component.
    ManagedClass* const* scriptClass;
};

// Once per program; the console is quiet meanwhile (the images lack most engine classes).
void MakeBenchmarkScriptScene(const char* runtimeName, const BenchmarkScriptImages& images,
                              int componentCount);

} // namespace Orvex
