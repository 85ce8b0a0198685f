// The packet bodies' costs: a megabyte of mixed fields through the bit stream, delta packing of a
// thousand transform states, a five-parameter remote call and a master server's host list of a
// thousand rows, each against copying, writing or reading the same bytes alone.
#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/DatabaseTable.h"
#include "Platform/PeerNetwork/PacketTypes.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Network/RPCParameter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kMegabyte = 1u << 20;
// One record of mixed fields: a bool, a 14-bit field, a byte, a whole number and a float: 87 bits.
constexpr size_t kRecordBits = 1 + 14 + 8 + 32 + 32;
constexpr size_t kRecords = kMegabyte * 8 / kRecordBits;
constexpr int kTransforms = 1000;

void BM_BitStreamMixedFieldsWriteAndRead(benchmark::State& state) {
    for (auto _ : state) {
        BitStream stream;
        for (uint32_t i = 0; i < kRecords; ++i) {
            const uint16_t field = static_cast<uint16_t>(i & 0x3FFF);
            stream.WriteBit((i & 1) != 0);
            stream.WriteBits(&field, 14);
            stream.WriteUInt8(static_cast<uint8_t>(i));
            stream.WriteUInt32(i);
            stream.WriteFloat(static_cast<float>(i));
        }
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kRecords; ++i) {
            bool bit = false;
            uint16_t field = 0;
            uint8_t byte = 0;
            uint32_t word = 0;
            float value = 0.0f;
            stream.ReadBit(bit);
            stream.ReadBits(&field, 14);
            stream.ReadUInt8(byte);
            stream.ReadUInt32(word);
            stream.ReadFloat(value);
            sum += word + byte + field + (bit ? 1u : 0u);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMegabyte);
}
BENCHMARK(BM_BitStreamMixedFieldsWriteAndRead)->Unit(benchmark::kMillisecond);

// Copying the megabyte out and back, what moving the same bytes costs at the least.
void BM_MemcpyMegabyteOutAndBack(benchmark::State& state) {
    std::vector<uint8_t> source(kMegabyte, 0x5A), packet(kMegabyte), back(kMegabyte);
    for (auto _ : state) {
        std::memcpy(packet.data(), source.data(), kMegabyte);
        std::memcpy(back.data(), packet.data(), kMegabyte);
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMegabyte);
}
BENCHMARK(BM_MemcpyMegabyteOutAndBack)->Unit(benchmark::kMillisecond);

struct TransformState {
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

std::vector<TransformState> MovingStates(float step) {
    std::vector<TransformState> states(kTransforms);
    for (int i = 0; i < kTransforms; ++i) {
        states[i].position = Vector3f(static_cast<float>(i) + (i % 2 == 0 ? step : 0.0f), 1.0f, 2.0f);
        states[i].scale = Vector3f(1.0f, 1.0f, 1.0f);
    }
    return states;
}

// Every transform against its previous state, half of them moved.
void BM_DeltaPackThousandTransforms(benchmark::State& state) {
    std::vector<TransformState> previous = MovingStates(0.0f), current = MovingStates(0.5f);
    std::vector<std::vector<uint8_t>> bases(kTransforms);
    for (int i = 0; i < kTransforms; ++i) {
        BitStream stream;
        NetworkStreamSerializer serializer(&stream, &bases[i], nullptr, 0, false);
        serializer.SerializeVector3(previous[i].position, 0.00001f);
        serializer.SerializeQuaternion(previous[i].rotation, 0.0001f);
        serializer.SerializeVector3(previous[i].scale, 0.00001f);
    }
    for (auto _ : state) {
        BitStream stream;
        for (int i = 0; i < kTransforms; ++i) {
            std::vector<uint8_t> next;
            NetworkStreamSerializer serializer(&stream, &next, bases[i].data(), static_cast<uint32_t>(bases[i].size()),
                                               false);
            serializer.SerializeVector3(current[i].position, 0.00001f);
            serializer.SerializeQuaternion(current[i].rotation, 0.0001f);
            serializer.SerializeVector3(current[i].scale, 0.00001f);
            benchmark::DoNotOptimize(next.data());
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
}
BENCHMARK(BM_DeltaPackThousandTransforms)->Unit(benchmark::kMicrosecond);

void BM_MemcpyThousandTransforms(benchmark::State& state) {
    const std::vector<TransformState> current = MovingStates(0.5f);
    std::vector<TransformState> packet(kTransforms);
    for (auto _ : state) {
        std::memcpy(packet.data(), current.data(), sizeof(TransformState) * kTransforms);
        benchmark::DoNotOptimize(packet.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyThousandTransforms)->Unit(benchmark::kMicrosecond);

std::vector<RPCParameter> FiveParameters() {
    std::vector<RPCParameter> parameters(5);
    parameters[0].kind = RPCParameterKind::kBool;
    parameters[0].boolValue = true;
    parameters[1].kind = RPCParameterKind::kInt;
    parameters[1].intValue = 123456;
    parameters[2].kind = RPCParameterKind::kFloat;
    parameters[2].floatValue = 2.5f;
    parameters[3].kind = RPCParameterKind::kVector3;
    parameters[3].vector = Vector3f(1.0f, 2.0f, 3.0f);
    parameters[4].kind = RPCParameterKind::kString;
    parameters[4].stringValue = "checkpoint 7";
    return parameters;
}

void BM_RPCPackAndUnpackFiveParameters(benchmark::State& state) {
    const std::vector<RPCParameter> sent = FiveParameters();
    std::vector<RPCParameter> received = FiveParameters();
    for (auto _ : state) {
        BitStream body;
        for (const RPCParameter& parameter : sent)
            parameter.Write(body);
        for (RPCParameter& parameter : received)
            parameter.Read(body);
        benchmark::DoNotOptimize(received.data());
    }
}
BENCHMARK(BM_RPCPackAndUnpackFiveParameters);

void PutBigEndian(uint8_t*& out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
    out += 4;
}

uint32_t TakeBigEndian(const uint8_t*& in) {
    const uint32_t value = (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
                           (static_cast<uint32_t>(in[2]) << 8) | in[3];
    in += 4;
    return value;
}

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The same five values written and read by hand, byte aligned.
void BM_HandWrittenFiveParameters(benchmark::State& state) {
    const std::vector<RPCParameter> sent = FiveParameters();
    uint8_t buffer[64];
    for (auto _ : state) {
        uint8_t* out = buffer;
        *out++ = sent[0].boolValue ? 1 : 0;
        PutBigEndian(out, static_cast<uint32_t>(sent[1].intValue));
        PutBigEndian(out, FloatBits(sent[2].floatValue));
        for (float value : {sent[3].vector.x, sent[3].vector.y, sent[3].vector.z})
            PutBigEndian(out, FloatBits(value));
        const std::string& text = sent[4].stringValue;
        *out++ = static_cast<uint8_t>(text.size());
        std::memcpy(out, text.data(), text.size());
        benchmark::DoNotOptimize(buffer);
        const uint8_t* in = buffer;
        const bool flag = *in++ != 0;
        const uint32_t number = TakeBigEndian(in);
        uint32_t floats[4];
        for (uint32_t& bits : floats)
            bits = TakeBigEndian(in);
        const size_t length = *in++;
        std::string back(reinterpret_cast<const char*>(in), length);
        benchmark::DoNotOptimize(flag);
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(floats);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_HandWrittenFiveParameters);

// A host-list reply of a thousand rows of the master server's 13 columns.
Packet HostListReplyOf(int rows) {
    const DatabaseCellKind kinds[] = {kDatabaseNumeric, kDatabaseText,  kDatabaseNumeric, kDatabaseNumeric,
                                      kDatabaseNumeric, kDatabaseText,  kDatabaseNumeric, kDatabaseNumeric,
                                      kDatabaseNumeric, kDatabaseBlock, kDatabaseNumeric, kDatabaseText,
                                      kDatabaseText};
    DatabaseTable table;
    for (DatabaseCellKind kind : kinds) {
        table.columnNames.push_back("column");
        table.columnKinds.push_back(kind);
    }
    for (int i = 0; i < rows; ++i) {
        DatabaseRow& row = table.rows.emplace_back();
        row.rowID = static_cast<uint32_t>(i + 1);
        for (DatabaseCellKind kind : kinds) {
            DatabaseCell& cell = row.cells.emplace_back();
            cell.kind = kind;
            cell.number = i + 1;
            cell.text = "Toy Cup " + std::to_string(i);
            if (kind == kDatabaseBlock) {
                cell.block.assign(32, 0);
                std::memcpy(cell.block.data(), "10.0.0.7", 8);
                std::memcpy(cell.block.data() + 16, "192.0.2.4", 9);
            }
        }
    }
    BitStream stream;
    stream.WriteUInt8(kIDDatabaseQueryReply);
    table.Serialize(stream);
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}

void BM_MasterServerHostListOfAThousandRows(benchmark::State& state) {
    static const bool registered = [] {
        RegisterAllClasses();
        return true;
    }();
    benchmark::DoNotOptimize(registered);
    const Packet reply = HostListReplyOf(1000);
    MasterServerInterface client(kMemManager, kCreateObjectDefault);
    for (auto _ : state) {
        client.HandleMessage(reply);
        benchmark::DoNotOptimize(client.GetHostList().data());
    }
}
BENCHMARK(BM_MasterServerHostListOfAThousandRows)->Unit(benchmark::kMicrosecond);

// The same cells read from the serialized table, with no host records made of them.
void BM_SerializedHostTableAlone(benchmark::State& state) {
    const Packet reply = HostListReplyOf(1000);
    for (auto _ : state) {
        BitStream stream(reply.data.data(), reply.data.size());
        stream.IgnoreBits(8);
        DatabaseTable table;
        benchmark::DoNotOptimize(table.Deserialize(stream));
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_SerializedHostTableAlone)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
