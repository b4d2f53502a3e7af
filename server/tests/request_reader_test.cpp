// The request reader: line ends, requests split across reads, the send offset taken off from the
// greeting on (bytes already waiting included), object records of every kind, and the limits.
#include "protocol/object_records.h"
#include "protocol/scrambling.h"
#include "server/net/request_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::server {
namespace {

// Copies the characters of a string view into the byte vector that Feed takes in these tests.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Drains every request the reader already holds whole: a line request becomes its text and
// anything else becomes "<n>" with n the record's size, so one vector comparison checks a whole
// read.
std::vector<std::string> Lines(RequestReader& r) {
    std::vector<std::string> out;
    while (auto req = r.Next())
        out.push_back(req->kind == Request::Kind::Line ? req->line
                                                       : "<" + std::to_string(req->record.size()) + ">");
    return out;
}

TEST(RequestReader, CutsLinesAtEveryLineEndAndAcrossReads) {
    RequestReader r(64);
    // The pieces cut "GETTIME" across two reads and its CR from its LF; the four expected lines
    // show that CR LF ends a line once, and that a lone LF or a lone CR ends one too.
    for (const char* piece : {"GET", "TIME\r", "\nGETRANK\nA\rB", "\r\n"})
        r.Feed(Bytes(piece));
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"GETTIME", "GETRANK", "A", "B"}));
    EXPECT_FALSE(r.Partial());
    // Bytes with no line end yet stay held: nothing comes out, and Partial reports the held piece.
    r.Feed(Bytes("half"));
    EXPECT_TRUE(Lines(r).empty());
    EXPECT_TRUE(r.Partial());
}

TEST(RequestReader, TakesTheOffsetOffFromTheGreetingOnIncludingBytesAlreadyWaiting) {
    const std::uint8_t offset = SendOffset(42);
    std::vector<std::uint8_t> after = Bytes("LOGIN Anna,pw,1,2,1024\r\n");
    Scramble(after, offset);
    RequestReader r(128);
    std::vector<std::uint8_t> wire = Bytes("HELLO Corvane Version 1.81i,42,German\r\n");
    wire.insert(wire.end(), after.begin(), after.end());
    // All but the last five bytes: the greeting whole plus most of the scrambled login, which
    // already waits unread when the offset is set below.
    r.Feed(std::span(wire).first(wire.size() - 5)); // the login arrives in two pieces
    auto hello = r.Next();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->line, "HELLO Corvane Version 1.81i,42,German");
    // Set only after the greeting was taken plain; the expected login shows that bytes already
    // waiting are unscrambled too, not just later ones.
    r.SetOffset(offset);
    r.Feed(std::span(wire).last(5));
    auto login = r.Next();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->line, "LOGIN Anna,pw,1,2,1024");
}

TEST(RequestReader, ReadsRecordsOfEveryKindBetweenLines) {
    City city;
    city.id = 7;
    Mine mine;
    mine.id = 8;
    Unit unit;
    unit.id = 300;
    unit.x = 12;
    unit.y = 7;
    std::vector<std::uint8_t> wire = Bytes("BUYBANK 7\r\n");
    for (const auto& rec : {ObjectRecord(city), ObjectRecord(mine), ObjectRecord(unit)})
        wire.insert(wire.end(), rec.begin(), rec.end());
    const auto tail = Bytes("NEXTTURN\r\n");
    wire.insert(wire.end(), tail.begin(), tail.end());
    RequestReader r(64);
    // Byte by byte: no record may be taken before it is whole.
    std::vector<Request> got;
    // One byte per Feed, draining after each, so a record handed out early would show up cut
    // short.
    for (std::uint8_t b : wire) {
        r.Feed(std::span(&b, 1));
        while (auto req = r.Next())
            got.push_back(*req);
    }
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].line, "BUYBANK 7");
    EXPECT_EQ(got[1].record, ObjectRecord(city));
    EXPECT_EQ(got[2].record, ObjectRecord(mine));
    EXPECT_EQ(got[3].record, ObjectRecord(unit));
    EXPECT_EQ(got[4].line, "NEXTTURN");
}

TEST(RequestReader, ReportsAnUnknownRecordKindAndGoesOn) {
    RequestReader r(64);
    // After the UPDUNIT line, 'X' starts no known record kind: the reader reports one Malformed
    // request, drops that byte and reads "GETTIME" as a plain line.
    r.Feed(Bytes("UPDUNIT\r\nXGETTIME\r\n"));
    auto bad = r.Next();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->kind, Request::Kind::Malformed);
    EXPECT_EQ(Lines(r), std::vector<std::string>{"GETTIME"});
}

TEST(RequestReader, StopsAtALineLongerThanTheLimitWithoutKeepingIt) {
    RequestReader r(16);
    r.Feed(Bytes("SHORT\r\n"));
    r.Feed(std::vector<std::uint8_t>(17, 'x'));
    // The short line still comes out, the 17 bytes with no line end become no request, and
    // Overlong is set.
    EXPECT_EQ(Lines(r), std::vector<std::string>{"SHORT"});
    EXPECT_TRUE(r.Overlong());
}

} // namespace
} // namespace corvane::server
