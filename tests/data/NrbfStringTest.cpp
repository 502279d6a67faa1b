/*
 * Checks the byte stream that NrbfString puts around one text: 22 fixed bytes, the length in
 * groups of seven bits, the text and a closing byte 11. What Write produces is compared with that
 * layout and then given to Read whole, cut short or altered, where Read has to refuse the damaged
 * forms with a message.
 */
#include "data/NrbfString.h"

#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"

namespace {

// Built byte by byte because the streams hold zero bytes, at which a string made from a plain
// literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Offsets 0-21 of every stream.
const std::string kHead = Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0});

std::string Encode(const std::string& text) {
    std::string out, err;
    EXPECT_TRUE(NrbfString::Write(text, out, &err)) << err;
    return out;
}

TEST(NrbfString, EmptyRecordBytes) {
    const std::string json =
        "{\"smallObjects\":[],\"smallType\":[],\"smallPrice\":[],\"smallIncome\":[],\"isSmallRepair\":[],"
        "\"isSmall\":[],\"bigObjects\":[],\"bigType\":[],\"bigPrice\":[],\"bigIncome\":[],\"isBigRepair\":[],"
        "\"isBig\":[],\"testArray\":[]}";
    ASSERT_EQ(GameData{}.ToJson(), json);
    ASSERT_GE(json.size(), 128u);  // 200 bytes: two-byte prefix 0xc8 0x01
    EXPECT_EQ(Encode(json), kHead + Bytes({0xc8, 0x01}) + json + Bytes({11}));
}

TEST(NrbfString, LengthPrefixTakesSevenBitsPerByte) {
    // The low seven bits come first, and a set high bit says that more follow: 300 is 44 + 2 *
    // 128, so 44 with the high bit gives 0xac, then comes 0x02. 127/128 and 16383/16384 lie on
    // either side of a step to a longer prefix.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {127, Bytes({0x7f})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xac, 0x02})},
        {16383, Bytes({0xff, 0x7f})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string stream = Encode(text);
        EXPECT_EQ(stream.substr(0, 22), kHead);
        EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix);
        EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(stream.back(), 11);
        std::string back, err;
        ASSERT_TRUE(NrbfString::Read(stream, back, &err)) << err;
        EXPECT_EQ(back, text);
    }
}

TEST(NrbfString, AcceptsAFiveByteLength) {
    // Readers take any 7-bit form, also a padded one.
    std::string text, err;
    // 0x82 carries the 2, the three 0x80 add nothing but continue, and 0x00 ends the length.
    ASSERT_TRUE(NrbfString::Read(kHead + Bytes({0x82, 0x80, 0x80, 0x80, 0x00}) + "ab" + Bytes({11}), text, &err))
        << err;
    EXPECT_EQ(text, "ab");
}

TEST(NrbfString, EveryTruncationIsRejected) {
    // 200 characters need a two-byte prefix, so one of the cuts falls between its bytes.
    const std::string stream = Encode(std::string(200, 'j'));
    for (size_t n = 0; n < stream.size(); ++n) {
        std::string text = "kept", err;
        EXPECT_FALSE(NrbfString::Read(std::string_view(stream).substr(0, n), text, &err)) << n;
        EXPECT_EQ(text, "kept");
        EXPECT_NE(err, "");
    }
}

TEST(NrbfString, GarbledFieldsAreRejected) {
    const std::string good = Encode("{}");  // prefix 0x02 at 22, text at 23-24, end at 25
    // With length 3 the text would swallow the end byte and leave none; with length 1 the closing
    // brace stands where byte 11 must be.
    struct Case {
        const char* what;
        size_t offset;
        int value;
    } cases[] = {
        {"header record", 0, 1},    {"root id", 1, 2},        {"header id", 5, 0xfe}, {"major", 9, 2},
        {"minor", 13, 1},           {"string record", 17, 5}, {"object id", 18, 2},   {"object id high", 21, 1},
        {"length too long", 22, 3}, {"length short", 22, 1},  {"end record", 25, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        bad[c.offset] = static_cast<char>(c.value);
        std::string text, err;
        EXPECT_FALSE(NrbfString::Read(bad, text, &err));
        EXPECT_NE(err, "");
    }
    // A fifth byte of 0x0f makes the length 2^32 - 1. With 0x07 it is 2^31 - 1, which is in range
    // but must still be checked against the two bytes that remain.
    const std::string tails[] = {
        good + Bytes({0}),                                                  // stray byte after the end
        kHead + Bytes({0xff, 0xff, 0xff, 0xff, 0x0f}) + Bytes({11}),        // length beyond 2^31 - 1
        kHead + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + Bytes({11}),  // six-byte length
        kHead + Bytes({0xff, 0xff, 0xff, 0xff, 0x07}) + "x" + Bytes({11}),  // huge length, tiny stream
    };
    for (const std::string& bad : tails) {
        std::string text, err;
        EXPECT_FALSE(NrbfString::Read(bad, text, &err));
        EXPECT_NE(err, "");
    }
}

}  // namespace
