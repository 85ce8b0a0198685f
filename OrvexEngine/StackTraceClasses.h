// OrvexEngine/StackTraceClasses.h
// OrvexEngine.StackTraceUtility, which makes every stack-trace text the engine shows from the
// runtime's script frames, and OrvexEngine.OrvexException, the exception of engine errors.
#pragma once

#include <string>

namespace Orvex {

class ManagedImage;

void DefineStackTraceClasses(ManagedImage& image);

// The post-processing of StackTraceUtility.PostprocessStacktrace over UTF-8 text, with the project
// folder it strips; an empty folder is refused (false), as the managed replace of an empty text is.
bool PostprocessStackTraceText(const std::string& trace, bool stripEngineInternalInformation,
                               const std::string& projectFolder, std::string& processed);

} // namespace Orvex
