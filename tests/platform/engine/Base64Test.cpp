#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Base64.h"

namespace orvane {
namespace {

struct Pair {
    std::vector<uint8_t> bytes;
    std::string text;
};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    const std::vector<Pair> cases = {
        {{}, ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0x00, 0xFF, 0xFE}, "AP/+"},
        {{0xFB, 0xEF, 0xBE}, "++++"},
        {Bytes("Привет"), "0J/RgNC40LLQtdGC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(Base64::Encode(std::string_view("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::DecodeText("0J/RgNC40LLQtdGC"), "Привет");
}

TEST(Base64Test, DecodeSkipsWhitespaceAndAcceptsMissingPadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zm9v\nYmFy", "foobar"},
        {" Zm 9v\tYm\r\nFy ", "foobar"},
        {"Zm8=\n", "fo"},
        {"Zg = =", "f"},
        {"Zg", "f"},
        {"Zm8", "fo"},
        {" \n\t", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Base64::DecodeText(text), expected) << text;
}

TEST(Base64Test, RejectsTextTheEncoderCannotProduce) {
    const std::vector<std::string> bad = {
        "Z",          // one character cannot carry a byte
        "Zm9vY",      // nor can five
        "Zg=",        // half the padding
        "Zm9v===",    // too much padding
        "====",       // padding alone
        "Zg==Zg==",   // padding in the middle
        "Zm=9v",      // a character after padding
        "Zm9v!",      // outside the alphabet
        "Zm-_",       // the URL alphabet is another codec
        "Zh==",       // stray bits in the last character
        "Zm9=",       // stray bits with one padding character
        std::string("Zg\0=", 4),
    };
    for (const auto& text : bad) EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

}  // namespace
}  // namespace orvane
