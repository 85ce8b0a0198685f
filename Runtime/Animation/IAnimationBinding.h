// Runtime/Animation/IAnimationBinding.h
#pragma once
// What the animation system binds a class's animated properties through: each engine class that
// animates properties of its own kind supplies one object of this interface.

namespace Orvex {

class IAnimationBinding {
public:
    IAnimationBinding() = default;
    IAnimationBinding(const IAnimationBinding&) = delete;
    IAnimationBinding& operator=(const IAnimationBinding&) = delete;
    virtual ~IAnimationBinding() = default;
};

} // namespace Orvex
