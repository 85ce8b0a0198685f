// Classes/RenderingApiSelection.h
#pragma once
#include <cstdint>

namespace Orvex {

class EglContext;
class MetalDevice;
class MetalFrameworkBundle;

// Rendering API values shared by the whole shell.
enum RenderingAPI : int32_t {
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// Chooses, once at launch, the one rendering API the process uses for its whole life: the newest
// that the system version, the player setting "targetIOSGraphics" and the hardware allow. Under
// OpenGL ES the context made by the last probe is kept as the launch context, whose share group
// every display's context joins later.
class RenderingApiSelection {
public:
    // Chooses and records the API; a second call is a programming error and stops the program.
    static void SelectRenderingAPI();
    // The recorded API; asking before the choice stops the program.
    static int32_t GetRenderingAPI();

    // Forgets the choice and releases the launch context, so tests can choose again.
    static void Reset();
};

// True when "targetIOSGraphics" is -1 or not less than the API value.
bool IsRenderingAPIAllowed(int32_t api);
// True when a Metal device was made. The framework here is the project's stand-in, which a run
// loads only when its command line asks with "-metal": without it the choice stays OpenGL ES.
bool ProbeMetal();
// True when an OpenGL ES context of that major version (2 or 3) was made; the context, or none,
// becomes the launch context.
bool ProbeGLES(int32_t api);

// The API chosen at launch (0 before the choice), for the rest of the shell and for the engine's
// device creation.
int32_t OrvexSelectedRenderingAPI();
int32_t OrvexSelectedRenderingAPIForEngine();
// The launch context made by the last OpenGL ES probe, or null.
EglContext* OrvexGetGLESContext();
// The Metal framework bundle and device the probe made, or null.
const MetalFrameworkBundle* OrvexGetMetalBundle();
const MetalDevice* OrvexGetMetalDevice();

} // namespace Orvex
