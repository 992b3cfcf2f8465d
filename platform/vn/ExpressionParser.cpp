/*
 * Turns a token list into a tree of ExpressionNode by recursive descent. Parse tokenizes the text
 * and runs a temporary Parser over it: Sequence splits the statements, and each goes down from the
 * loosest operator to Primary, one method per precedence level. The methods share one cursor into
 * the tokens, which moves forward and never back, so a choice has to be made by peeking before
 * anything is taken. Errors leave as ExpressionError with a column, and the half-built tree is
 * freed by its unique_ptrs. Two limits use kMaxDepth, one on the parser's recursion and one on the
 * depth of the tree.
 */
#include "platform/vn/ExpressionParser.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/vn/ExpressionLexer.h"

namespace orvane {

namespace {

using Kind = ExpressionTokenKind;
using NodePtr = std::unique_ptr<ExpressionNode>;

// One row of a precedence table: the token to look for and the operator it stands for in the tree.
// Operators in the same table bind equally tightly, so moving a row to another table changes how
// expressions group.
struct BinaryLevel {
    Kind token;
    ExpressionOperator op;
};

constexpr BinaryLevel kEquality[] = {{Kind::Equal, ExpressionOperator::Equal},
                                     {Kind::NotEqual, ExpressionOperator::NotEqual}};
constexpr BinaryLevel kComparison[] = {{Kind::Less, ExpressionOperator::Less},
                                       {Kind::LessEqual, ExpressionOperator::LessEqual},
                                       {Kind::Greater, ExpressionOperator::Greater},
                                       {Kind::GreaterEqual, ExpressionOperator::GreaterEqual}};
constexpr BinaryLevel kAdditive[] = {{Kind::Plus, ExpressionOperator::Add},
                                     {Kind::Minus, ExpressionOperator::Subtract}};
constexpr BinaryLevel kMultiplicative[] = {{Kind::Star, ExpressionOperator::Multiply},
                                           {Kind::Slash, ExpressionOperator::Divide}};

// Good for one parse: the cursor is not rewound, and after an error the object is simply dropped.
class Parser {
public:
    // Keeps `where` by reference, so the location must outlive the parser. Parse meets this by
    // using the parser within a single expression.
    Parser(std::vector<ExpressionToken> tokens, const ExpressionLocation& where)
        : tokens_(std::move(tokens)), where_(where) {}

    // Empty statements are skipped, so ";;a;;b;" gives two children. Text with nothing but
    // semicolons, or no tokens before the end, is an error.
    NodePtr Sequence() {
        auto sequence = Make(ExpressionNode::Kind::Sequence, 1);
        while (Peek().kind != Kind::End) {
            if (Peek().kind == Kind::Semicolon) {
                Take();
                continue;
            }
            Adopt(*sequence, Statement());
            // The semicolon stays for the next round to take. Any other token except the end means
            // two statements without a separator, as in "a b", which is refused at the column of
            // "b".
            if (Peek().kind == Kind::Semicolon) continue;
            if (Peek().kind != Kind::End) throw Error("unexpected " + Peek().Describe(), Peek().column);
        }
        if (sequence->children.empty()) throw Error("empty expression", Peek().column);
        return sequence;
    }

private:
    // Looks one token past the name before taking anything, so a plain expression such as "x + 1"
    // still reaches Or with its name in place. Assignments are recognized only here: "x = y = 1"
    // stops at the second '=' with "unexpected", and "(x = 1)" fails because a ')' is expected
    // after x.
    NodePtr Statement() {
        if (Peek().kind == Kind::Identifier) {
            ExpressionOperator op = AssignmentAfterName(Peek(1).kind);
            if (op != ExpressionOperator::None) {
                ExpressionToken name = Take();
                ExpressionToken symbol = Take();
                // The node carries the column of the operator, not of the name.
                auto assignment = Make(ExpressionNode::Kind::Assignment, symbol.column);
                assignment->op = op;
                assignment->name = name.spelling;
                // `x++` and `x--` have no right side, so their nodes have no children; the other
                // forms hold the value as their one child.
                if (op != ExpressionOperator::Increment && op != ExpressionOperator::Decrement) {
                    Adopt(*assignment, Or());
                }
                return assignment;
            }
        }
        return Or();
    }

    // None means that the token does not start an assignment, and Statement then parses an
    // expression.
    static ExpressionOperator AssignmentAfterName(Kind kind) {
        switch (kind) {
            case Kind::Assign: return ExpressionOperator::Assign;
            case Kind::PlusAssign: return ExpressionOperator::AddAssign;
            case Kind::MinusAssign: return ExpressionOperator::SubtractAssign;
            case Kind::Increment: return ExpressionOperator::Increment;
            case Kind::Decrement: return ExpressionOperator::Decrement;
            default: return ExpressionOperator::None;
        }
    }

    NodePtr Or() {
        NodePtr left = And();
        while (Peek().kind == Kind::Or) {
            // Taken in a statement of its own because the order in which arguments are evaluated
            // is not fixed: the operator must be gone before the right operand is parsed.
            int column = Take().column;
            left = Binary(ExpressionOperator::Or, column, std::move(left), And());
        }
        return left;
    }

    NodePtr And() {
        NodePtr left = Equality();
        while (Peek().kind == Kind::And) {
            int column = Take().column;
            left = Binary(ExpressionOperator::And, column, std::move(left), Equality());
        }
        return left;
    }

    NodePtr Equality() { return Level(kEquality, &Parser::Comparison); }
    NodePtr Comparison() { return Level(kComparison, &Parser::Additive); }
    NodePtr Additive() { return Level(kAdditive, &Parser::Multiplicative); }
    NodePtr Multiplicative() { return Level(kMultiplicative, &Parser::Unary); }

    // Parses one left-grouping level: an operand from `next`, then an operator and operand for as
    // long as the token is in the table. For "1-2-3" the first round makes (1-2), which becomes
    // the left side of the second, giving ((1-2)-3). N is deduced from the table, so a new
    // operator needs only a new row. `next` must be the next tighter level, or the precedence
    // breaks.
    template <size_t N>
    NodePtr Level(const BinaryLevel (&operators)[N], NodePtr (Parser::*next)()) {
        NodePtr left = (this->*next)();
        while (true) {
            const BinaryLevel* match = std::find_if(
                operators, operators + N, [&](const BinaryLevel& level) { return level.token == Peek().kind; });
            if (match == operators + N) return left;
            int column = Take().column;
            left = Binary(match->op, column, std::move(left), (this->*next)());
        }
    }

    NodePtr Unary() {
        // Every way back into the grammar passes here, so this bounds the recursion.
        NestingGuard guard(*this);
        Kind kind = Peek().kind;
        if (kind != Kind::Not && kind != Kind::Minus) return Primary();
        int column = Take().column;
        // Primary refuses integers above the int maximum, so "-2147483648" would fail if its
        // digits were parsed there as a positive literal. The literal takes the column of the
        // minus sign. A minus between operands, as in "a-1", does not come here: Level has already
        // taken it.
        if (kind == Kind::Minus && Peek().kind == Kind::Int) {
            // Folded here so the smallest int can be written.
            ExpressionToken number = Take();
            auto literal = Make(ExpressionNode::Kind::Literal, column);
            literal->value = ScriptValue(static_cast<int>(-number.integer));
            return literal;
        }
        auto node = Make(ExpressionNode::Kind::Unary, column);
        node->op = kind == Kind::Not ? ExpressionOperator::Not : ExpressionOperator::Negate;
        // Calls itself rather than Primary so that prefixes stack, as in "!!x"; each one also
        // counts towards the nesting limit.
        Adopt(*node, Unary());
        return node;
    }

    NodePtr Primary() {
        // The reference stays valid after Take, which moves the cursor but leaves the token list
        // alone, so token.column can still be read below.
        const ExpressionToken& token = Peek();
        switch (token.kind) {
            case Kind::Int: {
                if (token.integer > std::numeric_limits<int>::max()) {
                    throw Error("integer " + token.spelling + " is out of range", token.column);
                }
                return Literal(ScriptValue(static_cast<int>(Take().integer)), token.column);
            }
            case Kind::Float: return Literal(ScriptValue(Take().number), token.column);
            case Kind::Text: return Literal(ScriptValue(Take().text), token.column);
            case Kind::True: Take(); return Literal(ScriptValue(true), token.column);
            case Kind::False: Take(); return Literal(ScriptValue(false), token.column);
            // Only a '(' directly after the name makes it a call.
            case Kind::Identifier: return Peek(1).kind == Kind::LeftParen ? Call() : Variable();
            case Kind::LeftParen: {
                Take();
                // Parentheses leave no node behind: they shape the tree through grouping alone.
                // They still use up parser nesting, since Or leads back to Unary.
                NodePtr inner = Or();
                Expect(Kind::RightParen, "')'");
                return inner;
            }
            default: throw Error("expected a value but found " + token.Describe(), token.column);
        }
    }

    NodePtr Variable() {
        ExpressionToken name = Take();
        auto node = Make(ExpressionNode::Kind::Variable, name.column);
        node->name = name.spelling;
        return node;
    }

    // Expects the cursor on the name with '(' after it, as Primary has checked. The arguments
    // become the children in the order written, and "f()" has none.
    NodePtr Call() {
        ExpressionToken name = Take();
        Take();  // '('
        auto call = Make(ExpressionNode::Kind::Call, name.column);
        call->name = name.spelling;
        if (Peek().kind == Kind::RightParen) {
            Take();
            return call;
        }
        while (true) {
            Adopt(*call, Or());
            if (Peek().kind == Kind::Comma) {
                Take();
                // After a comma another argument is required, so "f(1,)" fails in Primary at the
                // ')'.
                continue;
            }
            if (Peek().kind == Kind::RightParen) {
                Take();
                return call;
            }
            throw Error("expected ',' or ')' but found " + Peek().Describe(), Peek().column);
        }
    }

    NodePtr Literal(ScriptValue value, int column) {
        auto node = Make(ExpressionNode::Kind::Literal, column);
        node->value = std::move(value);
        return node;
    }

    // The left operand is always child 0 and the right one child 1.
    NodePtr Binary(ExpressionOperator op, int column, NodePtr left, NodePtr right) {
        auto node = Make(ExpressionNode::Kind::Binary, column);
        node->op = op;
        Adopt(*node, std::move(left));
        Adopt(*node, std::move(right));
        return node;
    }

    // Long chains such as "1+1+...+1" grow the tree without growing the parser's recursion, so
    // the depth of the tree is bounded too: evaluation and destruction recurse over it.
    void Adopt(ExpressionNode& parent, NodePtr child) {
        // A node is at least one level deeper than its deepest child: in "1+2*3" the '*' is one
        // above its literals and the '+' one above the '*'. A Sequence is left out, so the number
        // or depth of its statements neither raises its own depth nor trips the check a second
        // time.
        if (parent.kind != ExpressionNode::Kind::Sequence) {
            parent.depth = std::max(parent.depth, child->depth + 1);
            if (parent.depth > ExpressionParser::kMaxDepth) {
                throw Error("expression is nested too deeply", parent.column);
            }
        }
        parent.children.push_back(std::move(child));
    }

    NodePtr Make(ExpressionNode::Kind kind, int column) const {
        auto node = std::make_unique<ExpressionNode>();
        node->kind = kind;
        node->column = column;
        return node;
    }

    void Expect(Kind kind, const char* what) {
        if (Peek().kind != kind) {
            throw Error(std::string("expected ") + what + " but found " + Peek().Describe(),
                        Peek().column);
        }
        Take();
    }

    // Reading past the end gives the last token again, so lookahead needs no bounds check. The
    // list must not be empty, as size() - 1 would wrap around, and must end with Kind::End, on
    // which Sequence stops.
    const ExpressionToken& Peek(size_t ahead = 0) const {
        return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
    }

    // Returns a copy and stays put on the last token, so taking the end token repeatedly is
    // harmless.
    ExpressionToken Take() {
        ExpressionToken token = Peek();
        if (index_ < tokens_.size() - 1) ++index_;
        return token;
    }

    // Builds the error without throwing it; callers write the `throw`, which keeps the end of a
    // path visible.
    ExpressionError Error(std::string message, int column) const {
        return ExpressionError(std::move(message), where_, column);
    }

    // Counts the Unary calls now on the stack, not all those made, so operands side by side do not
    // add up. Each parenthesis costs one and the innermost value one more: 199 parentheses around
    // a literal reach 200 and pass, 200 of them throw.
    struct NestingGuard {
        explicit NestingGuard(Parser& parser) : parser(parser) {
            // If this throws, the destructor does not run and the count stays raised, which does
            // not matter because the error ends the parse.
            if (++parser.nesting_ > ExpressionParser::kMaxDepth) {
                throw parser.Error("expression is nested too deeply", parser.Peek().column);
            }
        }
        ~NestingGuard() { --parser.nesting_; }
        Parser& parser;
    };

    std::vector<ExpressionToken> tokens_;
    const ExpressionLocation& where_;
    size_t index_ = 0;
    int nesting_ = 0;
};

}  // namespace

std::unique_ptr<const ExpressionNode> ExpressionParser::Parse(std::string_view text,
                                                              const ExpressionLocation& where) {
    return Parser(ExpressionLexer::Tokenize(text, where), where).Sequence();
}

}  // namespace orvane
