// OrvexEngine/TimeClasses.h
// The scripts' clocks and saved preferences: the static classes Time and PlayerPrefs, and the
// exception a refused preference raises. Every member is one internal call; the script side adds
// the default arguments and turns a refused store into the exception.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineTimeClasses(ManagedImage& image);

} // namespace Orvex
