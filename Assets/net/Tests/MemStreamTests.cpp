// Assets/net/Tests/MemStreamTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Tovrel::Network {
namespace {

using Testing::CatchRaised;
using Testing::RaisedError;

// Write takes the array's size apart from the offset and count so that it can check the range;
// here all of the vector is written.
void WriteBytes(MemStream& stream, const std::vector<uint8_t>& bytes) {
    stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()), 0, static_cast<int32_t>(bytes.size()));
}

TEST(MemStream, GrowsToTwoHundredFiftySixThenDoubles) {
    MemStream stream;
    EXPECT_EQ(stream.GetCapacity(), 0);
    stream.WriteByte(7);
    EXPECT_EQ(stream.GetCapacity(), 256);
    // 1 + 256 = 257 bytes no longer fit in 256, so the capacity doubles to 512.
    WriteBytes(stream, std::vector<uint8_t>(256, 1));
    EXPECT_EQ(stream.GetCapacity(), 512);
    EXPECT_EQ(stream.Length(), 257);
    EXPECT_EQ(stream.ToArray()[0], 7);

    MemStream small(256);
    // The larger of the request and twice the capacity wins: 600 beats 2 * 256 = 512, while below
    // 2 * 400 = 800 beats 600.
    EXPECT_EQ(small.CalculateNewCapacity(600), 600);
    MemStream larger(400);
    EXPECT_EQ(larger.CalculateNewCapacity(600), 800);
}

TEST(MemStream, RegainedAndSkippedBytesReadAsZeros) {
    MemStream stream;
    WriteBytes(stream, {1, 2, 3, 4, 5, 6});
    // Shortening pulls the position back from 6 to the new end. Lengthening again must then give
    // zeros, not the 3, 4, 5, 6 written there before.
    stream.SetLength(2);
    EXPECT_EQ(stream.GetPosition(), 2);
    stream.SetLength(6);
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{1, 2, 0, 0, 0, 0}));

    MemStream fresh;
    // Seeking past the end is allowed. The write at 5 then makes the length 6, and the skipped
    // bytes 0 to 4 must read as zeros.
    EXPECT_EQ(fresh.Seek(5, SeekOrigin::Current), 5);
    WriteBytes(fresh, {9});
    EXPECT_EQ(fresh.ToArray(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 9}));
}

TEST(MemStream, SeeksFromEachOrigin) {
    MemStream stream;
    WriteBytes(stream, {1, 2, 3, 4});
    EXPECT_EQ(stream.Seek(0, SeekOrigin::End), 4);
    EXPECT_EQ(stream.Seek(-1, SeekOrigin::Current), 3);
    EXPECT_EQ(stream.ReadByte(), 4);
    // At the end, ReadByte answers -1 and Read answers 0; neither raises an error.
    EXPECT_EQ(stream.ReadByte(), -1);
    uint8_t target[4] = {};
    EXPECT_EQ(stream.Read(target, 4, 0, 4), 0);
    stream.SetPosition(1);
    // The 1 is an offset into the target, not into the stream: bytes 2, 3, 4 from position 1 on
    // land in target[1] to target[3].
    EXPECT_EQ(stream.Read(target, 4, 1, 3), 3);
    EXPECT_EQ(target[1], 2);
    EXPECT_EQ(target[3], 4);

    struct Case {
        int64_t offset;
        SeekOrigin origin;
        const char* className;
        const char* message;
    };
    const Case refusals[] = {
        {-1, SeekOrigin::Begin, "System.IO.IOException", "Attempted to seek before start of MemoryStream."},
        {-5, SeekOrigin::Current, "System.IO.IOException", "Attempted to seek before start of MemoryStream."},
        {int64_t(1) << 31, SeekOrigin::Begin, "System.ArgumentOutOfRangeException", "Offset out of range. 2147483648"},
        {0, static_cast<SeekOrigin>(7), "System.ArgumentException", "Invalid SeekOrigin\nParameter name: loc"},
    };
    for (const Case& c : refusals) {
        // Set again for each case, since the relative one depends on it: 2 - 5 = -3 lies before
        // the start.
        stream.SetPosition(2);
        const RaisedError raised = CatchRaised([&] { stream.Seek(c.offset, c.origin); });
        EXPECT_EQ(raised.className, c.className) << c.offset;
        EXPECT_EQ(raised.message, c.message) << c.offset;
        EXPECT_EQ(stream.GetPosition(), 2) << "a refused seek leaves the position";
    }
}

TEST(MemStream, ViewCopiesNothingAndNeverGrows) {
    uint8_t bytes[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    // The view covers bytes[2] to bytes[5], the values 12 to 15, and its length and position count
    // from bytes[2].
    MemStream view(bytes, 8, 2, 4);
    EXPECT_EQ(view.Length(), 4);
    EXPECT_EQ(view.GetCapacity(), 4);
    EXPECT_EQ(view.ReadByte(), 12);
    // Unlike GetPosition, which counts from the start of the view, Seek returns the index in the
    // caller's array, so the view's start is 2.
    EXPECT_EQ(view.Seek(0, SeekOrigin::Begin), 2) << "Seek answers the absolute index";
    view.WriteByte(99);
    EXPECT_EQ(bytes[2], 99) << "a view writes into the caller's array";

    // The array behind a view is handed out only if the constructor's last argument allows it, as
    // for the visible stream below.
    EXPECT_EQ(CatchRaised([&] { view.GetBuffer(); }).className, "System.UnauthorizedAccessException");
    // One byte is left at position 3, so writing two is refused as a whole: length and position
    // stay, and bytes[5], the view's last byte, keeps its 15.
    view.SetPosition(3);
    const RaisedError raised = CatchRaised([&] { WriteBytes(view, {1, 2}); });
    EXPECT_EQ(raised.className, "System.NotSupportedException");
    EXPECT_EQ(raised.message, "Cannot expand this MemoryStream");
    EXPECT_EQ(view.Length(), 4);
    EXPECT_EQ(view.GetPosition(), 3);
    EXPECT_EQ(bytes[5], 15);

    EXPECT_EQ(CatchRaised([&] { view.SetLength(7); }).message, "Expanding this MemoryStream is not supported");

    MemStream readOnly(bytes, 8, false);
    EXPECT_FALSE(readOnly.CanWrite());
    EXPECT_EQ(CatchRaised([&] { readOnly.WriteByte(1); }).message, "Cannot write to this stream.");
    EXPECT_EQ(CatchRaised([&] { readOnly.SetLength(2); }).message, "Cannot write to this MemoryStream");

    // The two flags at the end are writable and buffer visible, in that order.
    MemStream visible(bytes, 8, 0, 8, true, true);
    EXPECT_EQ(visible.GetBuffer(), bytes);
}

TEST(MemStream, RefusesBadArguments) {
    uint8_t bytes[4] = {};
    MemStream stream;
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* className;
        const char* message;
    };
    // The lambdas only capture here and run in the loop below. The constructor cases build a
    // stream of their own, while the others share one, so no refused call may change it.
    const Case cases[] = {
        {"negative capacity", [] { MemStream s(-1); }, "System.ArgumentOutOfRangeException", "Parameter name: capacity"},
        {"missing view array", [] { MemStream s(nullptr, 0); }, "System.ArgumentNullException", "Parameter name: buffer"},
        {"negative index", [&] { MemStream s(bytes, 4, -1, 2); }, "System.ArgumentOutOfRangeException",
         "index or count is less than 0."},
        {"view past the array", [&] { MemStream s(bytes, 4, 3, 2); }, "System.ArgumentException",
         "The size of the buffer is less than index + count.\nParameter name: index+count"},
        {"read into nothing", [&] { stream.Read(nullptr, 0, 0, 1); }, "System.ArgumentNullException",
         "Parameter name: buffer"},
        {"read negative count", [&] { stream.Read(bytes, 4, 0, -1); }, "System.ArgumentOutOfRangeException",
         "offset or count less than zero."},
        {"read past the array", [&] { stream.Read(bytes, 4, 2, 3); }, "System.ArgumentException",
         "The size of the buffer is less than offset + count.\nParameter name: offset+count"},
        {"write negative offset", [&] { stream.Write(bytes, 4, -1, 1); }, "System.ArgumentOutOfRangeException", ""},
        {"write past the array", [&] { stream.Write(bytes, 4, 1, 4); }, "System.ArgumentException",
         "The size of the buffer is less than offset + count.\nParameter name: offset+count"},
        {"negative position", [&] { stream.SetPosition(-1); }, "System.ArgumentOutOfRangeException",
         "Position cannot be negative\nParameter name: value"},
        {"position past 2^31 - 1", [&] { stream.SetPosition(int64_t(1) << 31); }, "System.ArgumentOutOfRangeException",
         "Position must be non-negative and less than 2^31 - 1 - origin\nParameter name: value"},
        {"negative length", [&] { stream.SetLength(-1); }, "System.ArgumentOutOfRangeException", ""},
        {"capacity below length", [&] { stream.SetCapacity(1); }, "System.ArgumentOutOfRangeException",
         "New capacity cannot be negative or less than the current capacity 1 256\nParameter name: value"},
        {"write to nothing", [&] { stream.WriteTo(nullptr); }, "System.ArgumentNullException", "Parameter name: stream"},
    };
    // Needed before the loop: with 3 bytes held, a capacity of 1 is too small, and the first write
    // has set the capacity to the 256 quoted in that case's message.
    WriteBytes(stream, {1, 2, 3});
    for (const Case& c : cases) {
        const RaisedError raised = CatchRaised(c.call);
        EXPECT_EQ(raised.className, c.className) << c.what;
        EXPECT_EQ(raised.message, c.message) << c.what;
    }
    // After all the refusals, the shared stream still has its bytes and its position at the end.
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(stream.GetPosition(), 3);
}

TEST(MemStream, ClosedStreamRefusesAllButBufferAccess) {
    MemStream stream;
    WriteBytes(stream, {1, 2});
    // An open target and a valid array leave the closed stream as the one reason for each refusal
    // below; a null target would raise an error of its own.
    MemStream target;
    stream.Close();
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.CanSeek());
    EXPECT_FALSE(stream.CanWrite());
    uint8_t bytes[2] = {};
    const std::function<void()> refused[] = {
        [&] { stream.GetCapacity(); },
        [&] { stream.SetCapacity(512); },
        [&] { stream.Length(); },
        [&] { stream.GetPosition(); },
        [&] { stream.SetPosition(0); },
        [&] { stream.Read(bytes, 2, 0, 1); },
        [&] { stream.ReadByte(); },
        [&] { stream.Seek(0, SeekOrigin::Begin); },
        [&] { stream.SetLength(1); },
        [&] { stream.Write(bytes, 2, 0, 1); },
        [&] { stream.WriteByte(1); },
        [&] { stream.WriteTo(&target); },
    };
    for (size_t index = 0; index < std::size(refused); ++index)
        EXPECT_EQ(CatchRaised(refused[index]).className, "System.ObjectDisposedException") << index;
    // Flush raises nothing after Close, and the bytes written before can still be fetched.
    stream.Flush();
    EXPECT_NE(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.ToArray(), (std::vector<uint8_t>{1, 2}));
}

TEST(MemStream, WritesItsBytesToAnotherStream) {
    uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    // Index 1 and count 3 select the values 2, 3, 4; WriteTo must keep to that window and not copy
    // the whole array.
    MemStream view(bytes, 6, 1, 3);
    MemStream target;
    view.WriteTo(&target);
    EXPECT_EQ(target.ToArray(), (std::vector<uint8_t>{2, 3, 4}));
}

} // namespace
} // namespace Tovrel::Network
