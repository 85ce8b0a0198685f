// Assets/net/Tests/FixedRecord.h
#pragma once
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/net/Wave/TypeInfo.h"

#include <vector>

namespace Tovrel::Tests {

// A record whose encoding is given bytes under a given id: frames can be checked against bytes
// worked out by hand, without the generated classes.
class FixedRecord : public Wave::IObjectBase {
public:
    FixedRecord(uint32_t id, std::vector<uint8_t> encoding) : m_Type(id, 1, "test.fixed_record"), m_Encoding(std::move(encoding)) {}

    const Wave::TypeInfo& RuntimeTypeInfo() const override { return m_Type; }
    std::shared_ptr<Wave::IObjectBase> NewInstance() const override { return nullptr; }
    std::shared_ptr<Wave::IObjectBase> Clone() const override { return nullptr; }
    void Clear() override {}
    bool Initialized() const override { return true; }
    int32_t Size() const override { return static_cast<int32_t>(m_Encoding.size()); }
    void CopyFrom(const Wave::IObjectBase&) override {}
    void MergeFrom(const Wave::IObjectBase&) override {}
    bool Serialize(Network::Stream& stream) const override;
    bool Deserialize(Network::Stream&) override { return false; }

    bool failSerialize = false;

private:
    Wave::TypeInfo m_Type;
    std::vector<uint8_t> m_Encoding;
};

} // namespace Tovrel::Tests
