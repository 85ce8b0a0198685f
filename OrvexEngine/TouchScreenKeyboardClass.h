// OrvexEngine/TouchScreenKeyboardClass.h
// The scripts' TouchScreenKeyboard class in the engine assembly: its members
// wrap internal calls on the native keyboard the object keeps in m_Ptr.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineTouchScreenKeyboardClass(ManagedImage& image);

} // namespace Orvex
