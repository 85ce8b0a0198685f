// Assets/net/Wave/IObjectBase.h
#pragma once
#include <cstdint>
#include <memory>

namespace Tovrel::Network {
class Stream;
}

namespace Tovrel::Wave {

class TypeInfo;

// What every protocol record offers, in slot order. Records are shared: nested records, record
// elements of lists and record values of maps are held by shared pointers, and a copy or a merge
// shares them rather than duplicating them. A record is used by one thread at a time.
class IObjectBase {
public:
    virtual ~IObjectBase() = default;

    virtual const TypeInfo& RuntimeTypeInfo() const = 0;
    virtual std::shared_ptr<IObjectBase> NewInstance() const = 0;
    virtual std::shared_ptr<IObjectBase> Clone() const = 0;
    virtual void Clear() = 0;
    virtual bool Initialized() const = 0;
    // The exact byte count Serialize writes.
    virtual int32_t Size() const = 0;
    // From a record of another class both raise the managed invalid-cast error, changing nothing.
    virtual void CopyFrom(const IObjectBase& from) = 0;
    virtual void MergeFrom(const IObjectBase& from) = 0;
    // Both report failure by false only; a failed decode leaves what was read so far.
    virtual bool Serialize(Network::Stream& stream) const = 0;
    virtual bool Deserialize(Network::Stream& stream) = 0;
};

} // namespace Tovrel::Wave
