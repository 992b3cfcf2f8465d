/*
 * Checks how GUIDs are generated, printed and parsed. Generation is tested both with the default
 * source and with a seeded Random, which must be repeatable. Parsing accepts either letter case,
 * while printing gives lowercase, and any other layout yields an empty optional.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/engine/Guid.h"
#include "platform/engine/Random.h"

namespace orvane {
namespace {

TEST(GuidTest, NewGuidsAreVersionFourInLowercaseText) {
    // The fixed 4 is the version digit; [89ab] covers the four digits whose top two bits are 10,
    // the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    Random source(42);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Odd rounds use the default source and even rounds the seeded one, so the set also
        // catches a clash between the two.
        const auto text = (i % 2 ? Guid::NewGuid() : Guid::NewGuid(source)).ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidTest, TheSameSeedGivesTheSameGuids) {
    Random a(7);
    Random b(7);
    EXPECT_EQ(Guid::NewGuid(a), Guid::NewGuid(b));
}

TEST(GuidTest, ParsesItsTextInEitherCase) {
    const auto guid = Guid::NewGuid();
    // Parse returns an optional, and an empty one never equals a value, so this also proves that
    // parsing succeeded.
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    const auto upper = Guid::Parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->ToString(), "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    // Bytes follow the order of the text: the first pair, "3F", is byte 0.
    EXPECT_EQ(upper->Bytes()[0], 0x3F);
    EXPECT_EQ(Guid::Parse("00000000-0000-0000-0000-000000000000"), Guid());
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(guid.IsEmpty());
}

// Several of these keep the full 36 characters, so a length check alone would let them through.
// The moved hyphen is one: it keeps four hyphens but has one at index 17 in place of 13.
TEST(GuidTest, RejectsOtherForms) {
    for (const char* text : {
             "",
             "3f2504e0-4f89-41d3-9a0c-0305e82c330",     // short
             "3f2504e0-4f89-41d3-9a0c-0305e82c33011",   // long
             "3f2504e04f8941d39a0c0305e82c3301",        // no hyphens
             "{3f2504e0-4f89-41d3-9a0c-0305e82c3301}",  // braces
             "3f2504e0-4f89-41d3-9a0c-0305e82c330g",    // not hex
             "3f2504e0-4f8941d3--9a0c-0305e82c3301",    // hyphen moved
             " 3f2504e0-4f89-41d3-9a0c-0305e82c330",
         }) {
        EXPECT_EQ(Guid::Parse(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace orvane
