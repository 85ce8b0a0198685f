// Runtime/Renderers/Pipeline.h
#pragma once
#include "Runtime/ObjectModel/Component.h"

namespace Orvex {

// A component without fields or behaviour of its own; files still carry it, so it loads as itself.
class Pipeline : public Component {
public:
    static constexpr int32_t kClassID = 17;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(Pipeline)

} // namespace Orvex
