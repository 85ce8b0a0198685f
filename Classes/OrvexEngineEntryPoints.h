// Classes/OrvexEngineEntryPoints.h
#pragma once
#include "Runtime/Core/Utilities/Log.h"

#include <cstdarg>
#include <cstdint>

namespace Orvex {

class PlayerSettings;

// The flat functions through which the shell drives the engine: process start, the engine start
// without and with graphics, the first scene, focus, pause, the frame steps and shutdown, and the
// present notice the graphics device sends back. All run on the main thread.

// Capability and system-version switches, filled once by OrvexEarlyProcessInit.
struct OrvexSystemFlags {
    uint8_t capabilities[3];
    uint8_t isOS60OrLater;
    uint8_t isOS70OrLater;
    uint8_t isOS80OrLater;
    uint8_t isOS81OrLater;
    uint8_t isOS82OrLater;
};
const OrvexSystemFlags& GetOrvexSystemFlags();

// What the device hands the shell with every presented frame: fourteen words of the frame's
// timing sums, the frame's draw calls, triangles (both counts) and vertices, the fixed-step count,
// then its batches, batched calls, triangles and vertices, the draw and batching times (64-bit, low
// word first) and the two words kept with them. Valid only during the present notice.
struct PresentFrameRecord {
    uint32_t timingWords[14];
    uint32_t deviceFrameStats[4];
    uint32_t fixedStepCount;
    uint32_t deviceCounters[10];
};
static_assert(sizeof(PresentFrameRecord) == 29 * sizeof(uint32_t));

// Console lines through the system log; answers that the line was handled.
int OrvexSystemLogHook(ConsoleOutputKind kind, const char* format, va_list arguments);
void OrvexEarlyProcessInit();
// Answers 1.
int OrvexPreInitEngine(int argc, char** argv);

// Prints a start-up step's failure line ("   " and the text) and ends the process with status 1.
[[noreturn]] void ExitWithStartFailure(const char* text);
// The engine start on the data folder: the bundle's "Data", or the folder the command line named,
// whatever its name. Ends the process with status 1 when it fails.
void OrvexStartEngine(const char* bundlePath, const char* dataFolder);
// Ends the process with status 1 when the device or the graphics start fails.
void OrvexStartGraphics();
void OrvexLoadFirstScene();
void OrvexSetFocus(int focused);
void SetPlayerPausedForModalView(int paused);
bool OrvexIsPaused();
void OrvexShutdownEngine();

// The screen's allowed auto-rotation bits and its requested orientation from the player settings.
void ApplyStartOrientation(const PlayerSettings& settings);
// The orientation code the screen is asked for at start from the player setting
// "defaultScreenOrientation"; a value outside 0 to 4 reads as auto-rotation (5).
int32_t RequestedOrientationFromSetting(int32_t defaultScreenOrientation);

void OrvexUpdateInput();
// One frame unless paused; a quit asked for during the frame ends the process with status 0. A run
// without interaction advances game time by the display link's interval each frame, whatever real
// time did, so that it plays alike however fast the machine runs it.
void OrvexPlayerLoopStep();
// For a test build's player whose presses must drive alike in a window and headless: every run
// then steps game time as a run without interaction does.
void OrvexStepFramesInEveryRun();
void OrvexPlayerLoopStepForced();
// The rate the display link is made for: 30 for an unset target, at most 60.
int32_t OrvexTargetFrameRate();
// The display link's interval, in refreshes of 60 Hz, for a target frame rate: at least 1.
int OrvexFrameIntervalForRate(int32_t rate);
// The device's present notice, sent on to the shell's controller.
void PresentFrameToAppShell();
// Whether the GL extension string names the extension as a whole word; false for an empty name or
// one with a blank.
bool IsGLExtensionSupported(const char* name);

int32_t OrvexAccelerometerFrequency();
int32_t OrvexTargetResolutionSetting();

} // namespace Orvex
