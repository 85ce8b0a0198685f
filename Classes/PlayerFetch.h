// Classes/PlayerFetch.h
#pragma once
#include <string>

namespace Orvex {

// The player program's fetch: one web request for the URL on a run loop of its own, with its
// progress, its outcome and, for a web container, the files the container held, printed as they
// become known. Answers the program's exit status: 0 when the request and its container succeeded.
int RunPlayerFetch(const std::string& url);

} // namespace Orvex
