/*
 * Checks ScriptParser by parsing short scripts held in strings and comparing the lines, errors,
 * labels and block jumps that come back. The Describe overloads turn parsed values into compact
 * text, so whole results can be compared as strings in tables of cases. Later tests look at single
 * fields, at how '@if' blocks are linked, and at whether a copy stands on its own. The last part
 * feeds random and cut-off text to the parser, where no exact result is known, and
 * ExpectConsistent checks general rules instead. Two index spaces run through the tests: source
 * line numbers start at 1, while jumps and labels use 0-based indexes into Lines(), which has no
 * entry for blank, comment or rejected lines.
 */
#include "platform/vn/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Renders a parsed line compactly: `label x`, `@alias _=nameless name=value #id`,
// `print Author: text #id`. Quoted items show as q"...", lists as list(a;b), keyframes as
// keys(a;b), and expressions as $(...), so escaped braces and interpolations differ.
std::string Describe(std::span<const ScriptTextPart> parts) {
    std::string out;
    for (const ScriptTextPart& part : parts) {
        // Text parts arrive with their escapes already resolved, so `\{x\} {name}` renders as `{x}
        // $(name)`.
        out += part.isExpression ? "$(" + std::string(part.text) + ")" : std::string(part.text);
    }
    return out;
}

std::string Describe(const ScriptArgument& value) {
    std::string out;
    for (size_t i = 0; i < value.items.size(); ++i) {
        const ScriptArgumentItem& item = value.items[i];
        // The separator depends on position, not content, so empty items stay visible: `,50`
        // becomes list(;50) and `{x}|13|` becomes keys($(x);13;).
        if (i > 0) out += ';';
        out += item.quoted ? "q\"" + Describe(item.parts) + "\"" : Describe(item.parts);
    }
    switch (value.kind) {
        case ScriptArgumentKind::Single: return out;
        case ScriptArgumentKind::List: return "list(" + out + ")";
        case ScriptArgumentKind::Keyframes: return "keys(" + out + ")";
    }
    // The kinds named above have all returned by now; this gives the function a result for any
    // other value.
    return out;
}

std::string Describe(const ScriptLine& line) {
    std::string out;
    switch (line.kind) {
        // Returns at once, so the id suffix below is not added for labels.
        case ScriptLineKind::Label: return "label " + std::string(line.label);
        case ScriptLineKind::Command:
            out = "@" + std::string(line.alias);
            // An absent nameless value and an empty one differ: `@stop` shows no `_=`, while
            // `@back ""` shows `_=q""`.
            if (line.nameless) out += " _=" + Describe(*line.nameless);
            for (const ScriptParameter& parameter : line.parameters) {
                out += " " + std::string(parameter.name) + "=" + Describe(parameter.value);
            }
            break;
        case ScriptLineKind::Print:
            // Narration has an empty author and comes out as `print : text`.
            out = "print " + std::string(line.author) + ": " + Describe(line.text);
            break;
    }
    if (!line.localizationId.empty()) out += " #" + std::string(line.localizationId);
    return out;
}

std::string Describe(const ScriptParseError& error) {
    // Leaves the file name out, unlike ScriptParseError::ToString, so expectations can read `2:1
    // message`.
    return std::to_string(error.line) + ":" + std::to_string(error.column) + " " + error.message;
}

std::vector<std::string> DescribeErrors(const Script& script) {
    std::vector<std::string> out;
    for (const ScriptParseError& error : script.Errors()) out.push_back(Describe(error));
    return out;
}

std::vector<std::string> DescribeLines(const Script& script) {
    std::vector<std::string> out;
    // The source line number goes in front, so gaps left by blank, comment and rejected lines show
    // up in the comparison.
    for (const ScriptLine& line : script.Lines()) out.push_back(std::to_string(line.number) + " " + Describe(line));
    return out;
}

// Pairs one source line with the Describe text expected for its parse.
struct WellFormedCase {
    std::string source;
    std::string expected;
};

TEST(ScriptParserTest, ParsesWellFormedLines) {
    // Several cases sit right at the edge of a rule. `Tovren: ` with a space names an author,
    // while `Note:no space` stays narration. `12:30` remains one nameless value instead of a
    // parameter called 12. A `|` inside quotes does not split the value. `@if` and `@set` take
    // everything up to the first named parameter as one value, spaces and semicolons included, and
    // a colon inside a quoted string there does not start a parameter. A lone `#` at the end is
    // text, not an empty id.
    const std::vector<WellFormedCase> cases = {
        {"# start", "label start"},
        {"#start", "label start"},
        {"  # hug_2  ", "label hug_2"},
        {"@back Corridor", "@back _=Corridor"},
        {"\t@back   Corridor  ", "@back _=Corridor"},
        {"@stop", "@stop"},
        {"@char Tovren.Smile backpos:left", "@char _=Tovren.Smile backpos=left"},
        {"@choice \"Обнять его\" group:CH1 analid:CH1.Hug goto:.hug #c001",
         "@choice _=q\"Обнять его\" group=CH1 analid=CH1.Hug goto=.hug #c001"},
        {"@choice \"Hi, {name}|you\" #c2", "@choice _=q\"Hi, $(name)|you\" #c2"},
        {"@back \"\"", "@back _=q\"\""},
        {"@wait 1.5 wait:true if:g_x>3", "@wait _=1.5 wait=true if=g_x>3"},
        {"@debug 12:30", "@debug _=12:30"},
        {"@loveEffect Tovren.Smile count:{x + 1}", "@loveEffect _=Tovren.Smile count=$(x + 1)"},
        {"@char Tovren.{mood} tint:{Color(\"a b\")}", "@char _=Tovren.$(mood) tint=$(Color(\"a b\"))"},
        {"@animate Tovren posX:87|13|50", "@animate _=Tovren posX=keys(87;13;50)"},
        {"@hide Tovren,Miral,\"Da ro\"", "@hide _=list(Tovren;Miral;q\"Da ro\")"},
        {"@char Tovren pos:,50", "@char _=Tovren pos=list(;50)"},
        {"@animate a posX:{x}|13|", "@animate _=a posX=keys($(x);13;)"},
        {"@debug \"Say \\\"hi\\\" \\{x\\} {name}!\"", "@debug _=q\"Say \"hi\" {x} $(name)!\""},
        {"@debug a\\,b\\|c\\\\d", "@debug _=a,b|c\\d"},
        {"@goto CH2.start", "@goto _=CH2.start"},
        {"@gosub .after", "@gosub _=.after"},
        {"@if g_TovrenRelationship > 3", "@if _=g_TovrenRelationship > 3"},
        {"@if name == \"a b: c\"", "@if _=name == \"a b: c\""},
        {"@set x = 1; y += 2 if:g_flag wait:false", "@set _=x = 1; y += 2 if=g_flag wait=false"},
        {"@set", "@set"},
        {"Tovren: Ты пришла. #l001", "print Tovren: Ты пришла. #l001"},
        {"Tovren:   spaced   #l1", "print Tovren: spaced #l1"},
        {"Narration with {count} items and \\{braces\\}.", "print : Narration with $(count) items and {braces}."},
        {"Tovren: {Name(\"a}\")} waves #l002", "print Tovren: $(Name(\"a}\")) waves #l002"},
        {"Note:no space, so no author", "print : Note:no space, so no author"},
        {"Price is \\#1, see \\#x", "print : Price is #1, see #x"},
        {"Ends with a bare #", "print : Ends with a bare #"},
        {"Two\\nlines", "print : Two\nlines"},
        {"\\@not a command", "print : @not a command"},
        {"\\; not a comment", "print : ; not a comment"},
        {"\"Quoted\" narration, stray } kept", "print : \"Quoted\" narration, stray } kept"},
    };
    for (const WellFormedCase& test : cases) {
        // An open '@if' is an error in itself, so those cases get a closing '@endif' and must give
        // two lines instead of one.
        const bool opensBlock = test.source.starts_with("@if ");
        const Script script = ScriptParser::Parse("Test", test.source + (opensBlock ? "\n@endif" : ""));
        EXPECT_TRUE(script.Errors().empty()) << test.source << "\n" << ::testing::PrintToString(DescribeErrors(script));
        // Has to stop the test on a mismatch, because the checks below read the first line.
        ASSERT_EQ(script.Lines().size(), opensBlock ? 2u : 1u) << test.source;
        EXPECT_EQ(Describe(script.Lines()[0]), test.expected) << test.source;
        // The line's source keeps indentation and trailing spaces, as in `  # hug_2  `, even
        // though the parsed label is trimmed.
        EXPECT_EQ(script.Lines()[0].source, test.source);
        EXPECT_EQ(script.Lines()[0].number, 1);
    }
}

// The column starts at 1 and counts characters, not bytes: in `Привет \ж` the backslash is the
// fourteenth byte but column 8.
struct MalformedCase {
    std::string source;
    int column;
    std::string message;
};

TEST(ScriptParserTest, ReportsMalformedLinesAndSkipsThem) {
    // The column marks where the rule breaks. `@back x:` gives 9, just past the colon where the
    // value should start, and `@back a:1 a:2` gives 11, the second `a`. An unclosed quote or brace
    // is reported where it opens, so `@debug "open` gives 8. In `@debug {a "}"` the brace belongs
    // to a string inside the expression and does not close it. An id counts only at the end of the
    // line, so in `@debug "a" #c1 x` the `#c1` is read as a misplaced value at column 12.
    const std::vector<MalformedCase> cases = {
        {"#", 2, "Missing label name"},
        {"# -x", 3, "Missing label name"},
        {"# start here", 9, "Unexpected text after the label name"},
        {"@", 2, "Missing command alias"},
        {"@ back", 2, "Missing command alias"},
        {"@1back", 2, "Missing command alias"},
        {"@back\"x\"", 6, "Invalid character in the command alias"},
        {"@back.x", 6, "Invalid character in the command alias"},
        {"@back x:", 9, "Missing value for parameter 'x'"},
        {"@back x: y", 9, "Missing value for parameter 'x'"},
        {"@back a:1 a:2", 11, "Parameter 'a' is given twice"},
        {"@back a:1 Room", 11, "A nameless value must come right after the command alias"},
        {"@back Room Hall", 12, "A nameless value must come right after the command alias"},
        {"@debug \"a\" #c1 x", 12, "A nameless value must come right after the command alias"},
        {"@debug \"open", 8, "Missing closing quote"},
        {"@debug \"open #c1", 8, "Missing closing quote"},
        {"@debug \"a\"b", 11, "Unexpected character after the closing quote"},
        {"@debug a\"b\"", 9, "Unexpected quote in a value"},
        {"@debug {x", 8, "Missing closing brace"},
        {"@debug {a \"}\"", 8, "Missing closing brace"},
        {"@debug {}", 8, "Empty expression"},
        {"@debug x:{ \t}", 10, "Empty expression"},
        {"@debug a\\q", 9, "Invalid escape sequence"},
        {"@debug \"a\\", 10, "Invalid escape sequence"},
        {"Text ends \\", 11, "Invalid escape sequence"},
        {"Привет \\ж", 8, "Invalid escape sequence"},
        {"Привет {x", 8, "Missing closing brace"},
        {"@animate x:1,2|3", 15, "A value cannot mix ',' and '|'"},
        {"@animate x:1|2,3", 15, "A value cannot mix ',' and '|'"},
        {"Tovren:", 8, "Missing text"},
        {"Tovren:   #l001", 11, "Missing text"},
        {"@if", 4, "'@if' needs a condition"},
        {"@elseif  #x", 8, "'@elseif' needs a condition"},
        {"@if x wait:true", 7, "'@if' takes no named parameters"},
        {"@else", 1, "'@else' without '@if'"},
        {"  @elseif x", 3, "'@elseif' without '@if'"},
        {"@endif", 1, "'@endif' without '@if'"},
        {"@endif now", 8, "'@endif' takes no parameters"},
        {"@else x:1", 7, "'@else' takes no parameters"},
        {"Hi \xFF there", 4, "Invalid UTF-8 text"},
        {"Ты \xD0", 4, "Invalid UTF-8 text"},
        {"@back \xC0\x80", 7, "Invalid UTF-8 text"},          // overlong
        {"@back \xED\xA0\x80", 7, "Invalid UTF-8 text"},      // surrogate
        {"@back \xF4\x90\x80\x80", 7, "Invalid UTF-8 text"},  // past the last code point
    };
    for (const MalformedCase& test : cases) {
        const Script script = ScriptParser::Parse("CH1", "@back Room\n" + test.source + "\nAfter.");
        // Exactly one error also means that a rejected line has no side effects: if `@if x
        // wait:true` still opened a block, a second error about the missing '@endif' would appear.
        ASSERT_EQ(script.Errors().size(), 1u) << test.source << "\n" << ::testing::PrintToString(DescribeErrors(script));
        const ScriptParseError& error = script.Errors()[0];
        EXPECT_EQ(error.file, "CH1") << test.source;
        EXPECT_EQ(error.line, 2) << test.source;
        EXPECT_EQ(error.column, test.column) << test.source;
        EXPECT_EQ(error.message, test.message) << test.source;
        // The bad line is left out; the lines around it play.
        EXPECT_EQ(DescribeLines(script), (std::vector<std::string>{"1 @back _=Room", "3 print : After."})) << test.source;
    }
}

TEST(ScriptParserTest, ErrorTextNamesScriptLineAndColumn) {
    const Script script = ScriptParser::Parse("CH1", "Fine.\n\n  @back x:");
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_EQ(script.Errors()[0].ToString(), "CH1:3:11: Missing value for parameter 'x'");
}

TEST(ScriptParserTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    // Line ends of both kinds are mixed here. Of the seven source lines, 1, 2, 3 and 5 are blank
    // or comments, so the three parsed lines keep the numbers 4, 6 and 7.
    const Script script = ScriptParser::Parse(
        "CH1", "; CH1, the start script\n\n   \n# start\r\n  ; indented comment\r\n@back Corridor\r\nTovren: Hi. #l001\r\n");
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(DescribeLines(script),
              (std::vector<std::string>{"4 label start", "6 @back _=Corridor", "7 print Tovren: Hi. #l001"}));
    // The carriage return goes with the line end and must not remain in the source text.
    EXPECT_EQ(script.Lines()[1].source, "@back Corridor");
}

TEST(ScriptParserTest, ByteOrderMarkIsNotPartOfTheFirstLine) {
    // The leading mark takes up no column: `@` is column 1, so the missing alias is reported at 2.
    // On the second line the mark stands before the `#`, which therefore no longer opens a label,
    // and the line becomes narration.
    const Script script = ScriptParser::Parse("CH1", "\xEF\xBB\xBF@\n\xEF\xBB\xBF# start");
    EXPECT_EQ(DescribeErrors(script), (std::vector<std::string>{"1:2 Missing command alias"}));
    // Only a mark at the very start is skipped; elsewhere it is text.
    EXPECT_EQ(DescribeLines(script), (std::vector<std::string>{"2 print : \xEF\xBB\xBF# start"}));
}

TEST(ScriptParserTest, ArgumentsKeepRawTextAndKnowLiteralsFromExpressions) {
    // The value of `pos` mixes an expression, a quoted item with an escaped quote, and a trailing
    // comma that adds a third, empty item.
    const Script script =
        ScriptParser::Parse("CH1", "@loveEffect Tovren.Smile count:{x+1} duration:\"2.5\" pos:{a},\"b\\\"\",");
    ASSERT_TRUE(script.Errors().empty()) << ::testing::PrintToString(DescribeErrors(script));
    const ScriptLine& line = script.Lines()[0];

    ASSERT_TRUE(line.nameless);
    // Raw text is the value exactly as typed, with braces, quotes and backslashes, while Text()
    // gives the content with quotes removed and escapes resolved. For a plain word like this one
    // they are equal.
    EXPECT_EQ(line.nameless->raw, "Tovren.Smile");
    EXPECT_TRUE(line.nameless->IsLiteral());
    EXPECT_EQ(line.nameless->Text(), "Tovren.Smile");
    EXPECT_EQ(line.nameless->Named(), (ScriptNamedValue{"Tovren", "Smile", true}));

    const ScriptArgument* count = line.FindParameter("count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->raw, "{x+1}");
    EXPECT_FALSE(count->IsLiteral());
    ASSERT_EQ(count->items[0].parts.size(), 1u);
    // The part holds only what is between the braces, and its flag tells it from literal text that
    // reads the same.
    EXPECT_EQ(count->items[0].parts[0], (ScriptTextPart{"x+1", true}));

    const ScriptArgument* duration = line.FindParameter("duration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->raw, "\"2.5\"");
    EXPECT_TRUE(duration->items[0].quoted);
    EXPECT_EQ(duration->Text(), "2.5");

    const ScriptArgument* pos = line.FindParameter("pos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->raw, "{a},\"b\\\"\",");
    EXPECT_EQ(pos->kind, ScriptArgumentKind::List);
    // One expression among the items is enough to set the flag on the whole argument, while each
    // item keeps its own, as the checks on items 0 and 1 show.
    EXPECT_TRUE(pos->hasExpression);
    ASSERT_EQ(pos->items.size(), 3u);
    EXPECT_TRUE(pos->items[0].hasExpression);
    EXPECT_EQ(pos->items[1].raw, "\"b\\\"\"");
    EXPECT_EQ(pos->items[1].Text(), "b\"");
    EXPECT_FALSE(pos->items[1].hasExpression);
    EXPECT_TRUE(pos->items[2].IsEmpty());

    // An unknown name gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(line.FindParameter("missing"), nullptr);
    EXPECT_TRUE(line.IsCommand("loveEffect"));
    // Aliases match by exact case.
    EXPECT_FALSE(line.IsCommand("LoveEffect"));
}

TEST(ScriptParserTest, NamedValuesSplitAtTheLastDot) {
    // The third field says whether a dot was found, which is the only difference between `CH1.`
    // and `CH1`, as both have an empty second part. Splitting at the last dot lets the first part
    // contain dots itself: `CH3.Main.start` gives `CH3.Main` and `start`.
    const std::vector<std::pair<std::string_view, ScriptNamedValue>> cases = {
        {"Tovren.Smile", {"Tovren", "Smile", true}},
        {".hug", {"", "hug", true}},
        {"CH3.Main.start", {"CH3.Main", "start", true}},
        {"CH1.", {"CH1", "", true}},
        {"CH1", {"CH1", "", false}},
        {"", {"", "", false}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ScriptNamedValue::Split(text), expected) << text;
}

TEST(ScriptParserTest, BlockLinesKnowWhereToJump) {
    // The number after each source line is its index in Lines(), which the expected jumps refer
    // to.
    const Script script = ScriptParser::Parse("CH1",
                                              "@if a\n"        // 0
                                              "A\n"            // 1
                                              "@elseif b\n"    // 2
                                              "B\n"            // 3
                                              "@if c\n"        // 4
                                              "Inner\n"        // 5
                                              "@endif\n"       // 6
                                              "@else\n"        // 7
                                              "C\n"            // 8
                                              "@endif\n"       // 9
                                              "@if d\n"        // 10
                                              "@endif\n"       // 11
                                              "After\n");      // 12
    ASSERT_TRUE(script.Errors().empty()) << ::testing::PrintToString(DescribeErrors(script));
    constexpr size_t None = ScriptBlockJump::None;
    // Each pair is next and end: the following branch of the same block, or its '@endif' if there
    // is none, and then the '@endif'. The '@if' at 0 gets {2, 9}. The '@elseif' at 2 gets {7, 9},
    // passing over the inner block at 4 to 6. The '@else' at 7 has no later branch, so both are 9.
    // Plain lines and '@endif' carry None.
    const std::vector<std::pair<size_t, size_t>> expected = {
        {2, 9}, {None, None}, {7, 9}, {None, None}, {6, 6}, {None, None}, {None, None},
        {9, 9}, {None, None}, {None, None}, {11, 11}, {None, None}, {None, None},
    };
    // Without this stop, a shorter result would make the loop read past the end of Lines().
    ASSERT_EQ(script.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.Lines()[i].jump.next, expected[i].first) << "line index " << i;
        EXPECT_EQ(script.Lines()[i].jump.end, expected[i].second) << "line index " << i;
    }
}

struct BlockErrorCase {
    std::string name;
    std::string source;
    std::vector<std::string> errors;
    std::vector<std::pair<size_t, size_t>> jumps;  // next and end of each kept line
};

TEST(ScriptParserTest, ReportsUnbalancedBlocks) {
    constexpr size_t None = ScriptBlockJump::None;
    // In "two unclosed" the one '@endif' closes the innermost open block, `@if b`, which gets {2,
    // 3}. `@if a` and `@if d` stay open and point to 6, the number of lines and so one past the
    // last index. A rejected second '@else' or late '@elseif' leaves the block intact: the first
    // '@else' still leads to the '@endif' at 2.
    const std::vector<BlockErrorCase> cases = {
        {"second else", "@if a\n@else\n@else\n@endif", {"3:1 Second '@else' in one '@if' block"},
         {{1, 2}, {2, 2}, {None, None}}},
        {"elseif after else", "@if a\n@else\n@elseif b\n@endif", {"3:1 '@elseif' after '@else'"},
         {{1, 2}, {2, 2}, {None, None}}},
        {"endif without if", "Text\n@endif\n@if a\n@endif\n@endif", {"2:1 '@endif' without '@if'", "5:1 '@endif' without '@if'"},
         {{None, None}, {2, 2}, {None, None}}},
        // An open block leads to the end of the script so play falls off it rather than into it.
        {"unclosed if", "Before\n  @if a\nA\n@else\nB", {"2:3 '@if' without '@endif'"},
         {{None, None}, {3, 5}, {None, None}, {5, 5}, {None, None}}},
        {"two unclosed", "@if a\n@if b\n@elseif c\n@endif\n@if d\nText",
         {"1:1 '@if' without '@endif'", "5:1 '@if' without '@endif'"},
         {{6, 6}, {2, 3}, {3, 3}, {None, None}, {6, 6}, {None, None}}},
        // A skipped @if leaves its @endif without a partner.
        {"bad if", "@if\nA\n@endif", {"1:4 '@if' needs a condition", "3:1 '@endif' without '@if'"}, {{None, None}}},
    };
    for (const BlockErrorCase& test : cases) {
        const Script script = ScriptParser::Parse("CH1", test.source);
        // The whole list is compared, so order matters too: errors are expected by line, even
        // where a missing '@endif' can only be known once the script has ended.
        EXPECT_EQ(DescribeErrors(script), test.errors) << test.name;
        std::vector<std::pair<size_t, size_t>> jumps;
        for (const ScriptLine& line : script.Lines()) jumps.emplace_back(line.jump.next, line.jump.end);
        EXPECT_EQ(jumps, test.jumps) << test.name;
    }
}

TEST(ScriptParserTest, LabelsMapToTheirLines) {
    const Script script = ScriptParser::Parse("CH1", "# start\n@back Room\n# hug\nHug.\n# start\n# after\n");
    EXPECT_EQ(DescribeErrors(script), (std::vector<std::string>{"5:3 Label 'start' is already defined on line 1"}));
    EXPECT_EQ(script.FindLabel("start"), 0u);
    EXPECT_EQ(script.FindLabel("hug"), 2u);
    EXPECT_EQ(script.FindLabel("after"), 4u);
    // Label lookup respects case, and a failed lookup gives nullopt, which can't be confused with
    // index 0.
    EXPECT_EQ(script.FindLabel("Start"), std::nullopt);
    EXPECT_EQ(script.FindLabel("missing"), std::nullopt);
    EXPECT_EQ(script.Labels().size(), 3u);
    for (const auto& [name, index] : script.Labels()) EXPECT_EQ(script.Lines()[index].label, name);
}

TEST(ScriptParserTest, LocalizationIdsAreUniqueWithinAScript) {
    // Printed lines and commands share one set of ids, so `l001` on a choice clashes with the
    // `l001` on a printed line. The column points at the `#`: 16 in the third line, 15 in the
    // fourth.
    const Script script = ScriptParser::Parse("CH1",
                                              "Tovren: Hi. #l001\n"
                                              "@choice \"Hug\" goto:.hug #c001\n"
                                              "@choice \"Wait\" #l001\n"
                                              "Miral: Again. #c001\n"
                                              "No id here.\n"
                                              "Tovren: Bye. #l002");
    EXPECT_EQ(DescribeErrors(script), (std::vector<std::string>{"3:16 Localization id 'l001' is already used on line 1",
                                                                "4:15 Localization id 'c001' is already used on line 2"}));
    std::vector<std::string_view> ids;
    for (const ScriptLine& line : script.Lines()) ids.push_back(line.localizationId);
    // A clash removes the whole line, not just its id, so four of the six lines remain. The empty
    // entry is the line written without an id.
    EXPECT_EQ(ids, (std::vector<std::string_view>{"l001", "c001", "", "l002"}));
}

TEST(ScriptParserTest, CopiesShareTheSourceAndOutliveTheOriginal) {
    // A default-made Script is valid and empty, and can be assigned to later.
    Script copy;
    EXPECT_TRUE(copy.Lines().empty());
    EXPECT_TRUE(copy.Name().empty());
    {
        std::string source = "Tovren: A line with \\{escapes\\} and {name}. #l1\n@choice \"Hug \\\"me\\\"\" #c1";
        const Script original = ScriptParser::Parse("CH1", std::move(source));
        // The original is destroyed at the end of this block. If the copied lines still pointed
        // into text that only the original owned, the checks below would read freed memory.
        copy = original;
    }
    EXPECT_EQ(copy.Name(), "CH1");
    EXPECT_EQ(DescribeLines(copy), (std::vector<std::string>{"1 print Tovren: A line with {escapes} and $(name). #l1",
                                                             "2 @choice _=q\"Hug \"me\"\" #c1"}));
}

// Checks what the player relies on: valid numbers, columns and jumps, and views into the source.
void ExpectConsistent(const Script& script, int lineCount, const std::string& context) {
    const std::string_view source = script.Source();
    const auto inSource = [&](std::string_view view) {
        // An empty view passes wherever it points, since an absent field need not refer to the
        // source. Any other view must lie entirely within the script's own text, or it could
        // dangle.
        return view.empty() || (view.data() >= source.data() && view.data() + view.size() <= source.data() + source.size());
    };
    int previous = 0;
    for (const ScriptLine& line : script.Lines()) {
        // Strictly rising numbers mean that no two parsed lines come from the same source line.
        ASSERT_GT(line.number, previous) << context;
        ASSERT_LE(line.number, lineCount) << context;
        previous = line.number;
        ASSERT_TRUE(inSource(line.source) && inSource(line.alias) && inSource(line.label) && inSource(line.author) &&
                    inSource(line.localizationId))
            << context;
        for (const size_t target : {line.jump.next, line.jump.end}) {
            // None marks a line that does not jump, so there is no target to check.
            if (target == ScriptBlockJump::None) continue;
            ASSERT_TRUE(line.IsCommand("if") || line.IsCommand("elseif") || line.IsCommand("else")) << context;
            // Equality is allowed: an unclosed block points one past the last line. The next check
            // keeps that value from being used as an index.
            ASSERT_LE(target, script.Lines().size()) << context;
            if (target < script.Lines().size()) {
                const ScriptLine& to = script.Lines()[target];
                // A jump inside the script has to land on a branch or the '@endif', not on an
                // '@if' or an ordinary line.
                ASSERT_TRUE(to.IsCommand("elseif") || to.IsCommand("else") || to.IsCommand("endif")) << context;
            }
        }
        for (const ScriptParameter& parameter : line.parameters) ASSERT_TRUE(inSource(parameter.value.raw)) << context;
    }
    for (const ScriptParseError& error : script.Errors()) {
        ASSERT_GE(error.line, 1) << context;
        ASSERT_LE(error.line, lineCount) << context;
        ASSERT_GE(error.column, 1) << context;
        ASSERT_FALSE(error.message.empty()) << context;
    }
    // Labels must still match after rejected lines have shifted the indexes.
    for (const auto& [name, index] : script.Labels()) ASSERT_EQ(script.Lines()[index].label, name) << context;
}

// Counts a final newline as starting one more, empty line, so "a\n" gives 2. The callers use the
// result as an upper limit for line numbers.
int CountLines(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ScriptParserTest, SurvivesRandomAndTruncatedInput) {
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    // Made mostly of characters that mean something to the parser, so random text often hits its
    // rules. Picking is by byte, so the Cyrillic letter can be split, and together with the two
    // loose high bytes this yields invalid UTF-8.
    const std::string alphabet = "@#;:\"{}\\,|. \t\nabcif_0123TovrenХ\xD0\xFF";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 119, so empty text is covered as well.
        std::string text(random() % 120, '\0');
        // Every third round draws from all 256 byte values, including zero bytes; the others use
        // the alphabet.
        const bool anyBytes = round % 3 == 0;
        for (char& c : text) {
            c = anyBytes ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        const Script script = ScriptParser::Parse("Fuzz", text);
        // The text is passed as context in printable form, because raw control bytes would be hard
        // to read in a failure message.
        ExpectConsistent(script, CountLines(text), ::testing::PrintToString(text));
    }

    // Combines labels, commands, ids, escapes, expressions, keyframes, a list and a full '@if'
    // block, so that cuts fall inside each of them.
    const std::string valid =
        "# start\n@back Corridor\n@char Tovren.Smile backpos:left\nTovren: Ты {name}, \\{ok\\}. #l001\n"
        "@choice \"Обнять \\\"его\\\"\" group:CH1 analid:CH1.Hug goto:.hug #c001\n@if g_x > 3 && f(\"}\")\n"
        "@animate Tovren posX:87|13|50 pos:{a},\"b\"\n@elseif y\nText\n@else\n@set x = 1\n@endif\n";
    // Runs through the full length, so both the empty and the complete text are tried. Cuts are by
    // byte and can split a Cyrillic letter, leave a quote or brace open, or lose the '@endif'.
    for (size_t cut = 0; cut <= valid.size(); ++cut) {
        const std::string text = valid.substr(0, cut);
        const Script script = ScriptParser::Parse("Cut", text);
        ExpectConsistent(script, CountLines(text), ::testing::PrintToString(text));
    }
    // Confirms that the sample itself is valid. Otherwise the cuts might all stop at the same
    // early mistake and test little.
    const Script whole = ScriptParser::Parse("Whole", valid);
    EXPECT_TRUE(whole.Errors().empty()) << ::testing::PrintToString(DescribeErrors(whole));
    EXPECT_EQ(whole.Lines().size(), 12u);
}

}  // namespace
}  // namespace orvane
