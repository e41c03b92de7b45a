#pragma once

#include <pseudocode/diagnostic.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pseudocode {

inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

enum class ValueType : std::uint8_t { Number, Condition };

enum class ExprKind : std::uint8_t {
    Number,    // value
    Variable,  // slot
    Negate,    // -a
    Not,       // not a
    Sum,       // operands[first .. first+count): + and -
    Product,   // operands: * div mod
    And,       // operands
    Or,        // operands
    Compare,   // a op b
};

enum class Operator : std::uint8_t { None, Add, Sub, Mul, Div, Mod, Eq, Ne, Lt, Le, Gt, Ge };

struct Expr {
    ExprKind kind = ExprKind::Number;
    ValueType type = ValueType::Number;
    Operator op = Operator::None;  // Compare
    SourcePos pos;                 // first token
    SourcePos opPos;               // the operator of Negate, Not and Compare; a Variable's name
    std::int64_t value = 0;        // Number: the value; Variable: the slot
    std::uint32_t a = kNone;       // operand, or the first of operands
    std::uint32_t b = kNone;       // second operand, or the count of operands
    std::uint32_t begin = 0;       // bytes of the source it spans
    std::uint32_t end = 0;
};

// One operand of a chain such as a + b - c; the first has Operator::None.
struct Operand {
    std::uint32_t expr = kNone;
    Operator op = Operator::None;
    SourcePos opPos;
};

enum class StmtKind : std::uint8_t { Assign, For, While, Repeat, If, Print, Block };

struct Stmt {
    StmtKind kind = StmtKind::Block;
    bool downto = false;         // For
    SourcePos pos;               // its first token: the keyword, or an assignment's name
    std::uint32_t indent = 1;    // column of the first token on pos's line
    std::uint32_t slot = kNone;  // Assign, For: the variable
    SourcePos namePos;           // Assign, For: the variable's name
    SourcePos untilPos;          // Repeat: its `until`, where its test is
    std::uint32_t e1 = kNone;    // Assign: value; For: from; While, Repeat, If: condition
    std::uint32_t e2 = kNone;    // For: to
    std::uint32_t body = kNone;  // For, While: body; If: then branch
    std::uint32_t elseBody = kNone;
    std::uint32_t first = 0;  // Block, Repeat: children[first..]; Print: items[first..]
    std::uint32_t count = 0;
    std::uint32_t condition = kNone;   // While, Repeat, If: its column of the trace table
    std::uint32_t loopParent = kNone;  // the innermost loop around it
    std::uint32_t loopDepth = 0;       // how many loops are around it
    std::uint32_t lastLine = 1;        // the line of its last token
    bool startsLine = false;           // its first token is the first on its line
};

struct PrintItem {
    std::uint32_t expr = kNone;   // kNone for a text
    std::uint32_t textBegin = 0;  // a text's bytes in Program::source, quotes excluded
    std::uint32_t textLength = 0;
};

// A checked program: immutable, shared by its runs and their traces.
struct Program {
    std::string source;
    std::vector<Expr> exprs;
    std::vector<Operand> operands;
    std::vector<Stmt> stmts;
    std::vector<std::uint32_t> children;  // statement lists
    std::vector<PrintItem> items;
    std::uint32_t topFirst = 0;  // the program's own statement list
    std::uint32_t topCount = 0;
    std::vector<std::string> names;       // by slot, in order of first appearance
    std::vector<std::string> conditions;  // trace columns: condition texts, spaces dropped
    // For each While and Repeat: the slots its condition reads.
    std::vector<std::vector<std::uint32_t>> conditionSlots;
    std::uint32_t maxLoopDepth = 0;

    std::string_view textOf(const Expr& e) const {
        return std::string_view(source).substr(e.begin, e.end - e.begin);
    }
    std::string_view textOf(const PrintItem& item) const {
        return std::string_view(source).substr(item.textBegin, item.textLength);
    }
};

}  // namespace pseudocode
