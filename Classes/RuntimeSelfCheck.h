// Classes/RuntimeSelfCheck.h
#pragma once

namespace Orvex {

// Exercises the labelled allocators from a few threads at start-up and answers whether every
// block came back intact and the allocators' accounts balance.
bool RunRuntimeSelfCheck();

} // namespace Orvex
