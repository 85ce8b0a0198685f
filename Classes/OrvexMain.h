// Classes/OrvexMain.h
#pragma once

namespace Orvex {

// The program's entry: early process set-up, the engine runtime and the managed runtime, then the
// application with the controller class named by GetAppControllerClassName, in a desktop window
// when a display is there and headless otherwise. The process ends when the application
// terminates (status 0) or fails to launch (1); answers -1 only when the engine pre-start fails.
int OrvexMain(int argc, char** argv);

} // namespace Orvex
