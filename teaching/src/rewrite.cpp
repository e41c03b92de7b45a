/*
 * Rebuilds a parsed program in the shape a mistaken reader gives it, and finds the loops and
 * statements such a belief concerns. Each rewrite works on a copy: it looks through the statement
 * lists, takes a statement out of one, adds it to the body of a loop or `if`, and at the end
 * renews the loop links and runs the checker. Statements are known by index and lists are ranges
 * of the shared `children` array, so a move adds new ranges and never renumbers a statement. The
 * set `received` tells blocks made by earlier moves from blocks the program was written with.
 */
#include "rewrite.h"

#include <pseudocode/checker.h>

#include <algorithm>
#include <set>

namespace teaching {

using namespace pseudocode;

namespace {

// A list of statements: the program's own (kNone) or a block's or a
// repeat's.
struct ListOwner {
    std::uint32_t stmt = kNone;
};

// The result is a copy, so a caller can keep walking it while setMembers grows `children`.
std::vector<std::uint32_t> members(const Program& p, ListOwner owner) {
    const std::uint32_t first = owner.stmt == kNone ? p.topFirst : p.stmts[owner.stmt].first;
    const std::uint32_t count = owner.stmt == kNone ? p.topCount : p.stmts[owner.stmt].count;
    return {p.children.begin() + first, p.children.begin() + first + count};
}

// The new list goes to the end of `children` and the owner's range is pointed at it; the old range
// stays behind unused. A longer list written in place could run into the entries of another owner.
void setMembers(Program& p, ListOwner owner, const std::vector<std::uint32_t>& list) {
    const auto first = static_cast<std::uint32_t>(p.children.size());
    p.children.insert(p.children.end(), list.begin(), list.end());
    const auto count = static_cast<std::uint32_t>(list.size());
    if (owner.stmt == kNone) {
        p.topFirst = first;
        p.topCount = count;
    } else {
        p.stmts[owner.stmt].first = first;
        p.stmts[owner.stmt].count = count;
    }
}

// Every list of the program with its owner, outermost first.
void collectLists(const Program& p, std::vector<ListOwner>& lists, std::uint32_t stmt);

void collectInList(const Program& p, std::vector<ListOwner>& lists, ListOwner owner) {
    lists.push_back(owner);
    for (const std::uint32_t child : members(p, owner)) collectLists(p, lists, child);
}

void collectLists(const Program& p, std::vector<ListOwner>& lists, std::uint32_t stmt) {
    const Stmt& s = p.stmts[stmt];
    switch (s.kind) {
        case StmtKind::Block:
        case StmtKind::Repeat:
            collectInList(p, lists, {stmt});
            break;
        case StmtKind::For:
        case StmtKind::While:
            // A body of one plain statement belongs to no list, so the walk only passes through it
            // to reach lists further in.
            collectLists(p, lists, s.body);
            break;
        case StmtKind::If:
            collectLists(p, lists, s.body);
            if (s.elseBody != kNone) collectLists(p, lists, s.elseBody);
            break;
        default:
            break;
    }
}

std::vector<ListOwner> allLists(const Program& p) {
    std::vector<ListOwner> lists;
    collectInList(p, lists, {});
    return lists;
}

// The loops and depths around each statement, after statements moved.
void relink(Program& p, std::uint32_t stmt, std::uint32_t loop, std::uint32_t depth) {
    Stmt& s = p.stmts[stmt];
    s.loopParent = loop;
    s.loopDepth = depth;
    const bool isLoop =
        s.kind == StmtKind::For || s.kind == StmtKind::While || s.kind == StmtKind::Repeat;
    // Only a loop changes what its inner statements get; a block or an `if` hands on the values it
    // was given. A repeat at depth 1 gives its statements itself as parent and depth 2.
    const std::uint32_t innerLoop = isLoop ? stmt : loop;
    const std::uint32_t innerDepth = isLoop ? depth + 1 : depth;
    switch (s.kind) {
        case StmtKind::Block:
        case StmtKind::Repeat:
            for (const std::uint32_t child : members(p, {stmt})) {
                relink(p, child, innerLoop, innerDepth);
            }
            break;
        case StmtKind::For:
        case StmtKind::While:
            relink(p, s.body, innerLoop, innerDepth);
            break;
        case StmtKind::If:
            relink(p, s.body, loop, depth);
            if (s.elseBody != kNone) relink(p, s.elseBody, loop, depth);
            break;
        default:
            break;
    }
}

// Links the moved program again and checks it as before a run.
std::shared_ptr<const Program> finish(Program p) {
    // The walk starts outside every loop and overwrites the links copied from the old shape, which
    // are out of date for a statement that moved into a loop.
    for (const std::uint32_t top : members(p, {})) relink(p, top, kNone, 0);
    for (const Diagnostic& d : Checker(p).run()) {
        // One error rejects the whole rewrite; lesser diagnostics do not.
        if (d.severity == Severity::Error) return nullptr;
    }
    return std::make_shared<const Program>(std::move(p));
}

// The body of `owner` becomes a block of its old statement and `moved`.
std::uint32_t appendToBody(Program& p, std::uint32_t owner, std::uint32_t moved,
                           std::set<std::uint32_t>& received) {
    const Stmt& o = p.stmts[owner];
    // With an `else` present the moved statement joins the else branch, the same branch
    // indentedUnder follows.
    const bool elseBranch = o.kind == StmtKind::If && o.elseBody != kNone;
    const std::uint32_t body = elseBranch ? o.elseBody : o.body;
    // A block made by an earlier move is extended, so several moved statements stay in one block
    // in their order instead of nesting block in block.
    if (received.count(body)) {
        std::vector<std::uint32_t> list = members(p, {body});
        list.push_back(moved);
        setMembers(p, {body}, list);
        return body;
    }
    // The copy keeps the old body's place and other fields; its kind is set here and its range by
    // setMembers below.
    Stmt block = p.stmts[body];
    block.kind = StmtKind::Block;
    block.lastLine = std::max(block.lastLine, p.stmts[moved].lastLine);
    const auto index = static_cast<std::uint32_t>(p.stmts.size());
    // Growing `stmts` may move its storage and end the life of the reference `o`, so the owner is
    // looked up by index again afterwards.
    p.stmts.push_back(block);
    setMembers(p, {index}, {body, moved});
    (elseBranch ? p.stmts[owner].elseBody : p.stmts[owner].body) = index;
    received.insert(index);
    return index;
}

void removeFrom(Program& p, ListOwner owner, std::uint32_t stmt) {
    std::vector<std::uint32_t> list = members(p, owner);
    // The statement must be in the list: erasing at the end position is undefined. Both callers
    // pass one they have just read from that list.
    list.erase(std::find(list.begin(), list.end(), stmt));
    setMembers(p, owner, list);
}

// The loop or `if` of P's chain that T is indented under, as the
// indentation warning finds it; kNone for none.
std::uint32_t indentedUnder(const Program& p, std::uint32_t previous, std::uint32_t next,
                            const std::set<std::uint32_t>& received) {
    const Stmt& t = p.stmts[next];
    if (!t.startsLine) return kNone;
    std::uint32_t owner = kNone;
    std::uint32_t x = previous;
    for (;;) {
        const Stmt& s = p.stmts[x];
        std::uint32_t body = kNone;
        if (s.kind == StmtKind::For || s.kind == StmtKind::While) body = s.body;
        if (s.kind == StmtKind::If) body = s.elseBody != kNone ? s.elseBody : s.body;
        // The chain ends at the first statement that is neither a `for`, a `while` nor an `if`.
        if (body == kNone) break;
        const bool block = p.stmts[body].kind == StmtKind::Block;
        // A block from the program itself closes its body, so nothing after it can be drawn in by
        // indentation.
        if (block && !received.count(body)) break;
        // Later matches overwrite earlier ones, so the innermost fitting owner wins. With loops
        // indented at columns 1 and 4, a statement at column 7 goes to the second and one at
        // column 3 to the first.
        if (t.pos.column > s.indent) owner = x;
        // A body that received statements goes on into its last one.
        if (block) {
            const std::vector<std::uint32_t> list = members(p, {body});
            x = list.back();
        } else {
            x = body;
        }
    }
    return owner;
}

}  // namespace

std::shared_ptr<const Program> indentationAsBlocks(const Program& program) {
    Program p = program;
    std::set<std::uint32_t> received;
    bool moved = false;
    // Each move takes one statement out of a list: the count bounds it.
    for (std::size_t round = 0; round <= p.stmts.size(); ++round) {
        std::uint32_t bestOwner = kNone;
        std::uint32_t bestStmt = kNone;
        ListOwner bestList;
        // Of all lists, the candidate that comes first in the text is moved, and then everything
        // is searched again, because a move changes which statement precedes the next one.
        for (const ListOwner list : allLists(p)) {
            const std::vector<std::uint32_t> stmts = members(p, list);
            for (std::size_t i = 1; i < stmts.size(); ++i) {
                const std::uint32_t owner = indentedUnder(p, stmts[i - 1], stmts[i], received);
                if (owner == kNone) continue;
                if (bestStmt == kNone ||
                    p.stmts[stmts[i]].pos.offset < p.stmts[bestStmt].pos.offset) {
                    bestOwner = owner;
                    bestStmt = stmts[i];
                    bestList = list;
                }
                // Later statements of this list wait for a following round, when this one may have
                // become their predecessor's last inner statement.
                break;
            }
        }
        if (bestStmt == kNone) break;
        removeFrom(p, bestList, bestStmt);
        appendToBody(p, bestOwner, bestStmt, received);
        moved = true;
    }
    return moved ? finish(std::move(p)) : nullptr;
}

std::vector<std::uint32_t> loopsFollowedByAStatement(const Program& program) {
    std::vector<std::uint32_t> loops;
    for (const ListOwner list : allLists(program)) {
        const std::vector<std::uint32_t> stmts = members(program, list);
        // Writing the test as `i + 1 < size` keeps it right for an empty list, where `size - 1`
        // would wrap round.
        for (std::size_t i = 0; i + 1 < stmts.size(); ++i) {
            const Stmt& s = program.stmts[stmts[i]];
            if ((s.kind == StmtKind::For || s.kind == StmtKind::While) &&
                program.stmts[s.body].kind != StmtKind::Block) {
                loops.push_back(stmts[i]);
            }
        }
    }
    // Lists come outermost first, so a loop nested early in the text would otherwise stand after a
    // later top-level loop.
    std::sort(loops.begin(), loops.end(), [&](std::uint32_t a, std::uint32_t b) {
        return program.stmts[a].pos.offset < program.stmts[b].pos.offset;
    });
    return loops;
}

std::uint32_t statementAfter(const Program& program, std::uint32_t stmt) {
    for (const ListOwner list : allLists(program)) {
        const std::vector<std::uint32_t> stmts = members(program, list);
        const auto at = std::find(stmts.begin(), stmts.end(), stmt);
        if (at != stmts.end()) return at + 1 == stmts.end() ? kNone : *(at + 1);
    }
    // Also reached for a statement that is in no list, such as the single statement that forms a
    // loop's body.
    return kNone;
}

std::shared_ptr<const Program> nextStatementInLoop(const Program& program, std::uint32_t loop) {
    std::vector<std::uint32_t> loops = loopsFollowedByAStatement(program);
    if (loop != kNone) {
        // A given loop must be one the belief applies to; a repeat, a loop with a block or a loop
        // with nothing after it gives null.
        if (std::find(loops.begin(), loops.end(), loop) == loops.end()) return nullptr;
        loops = {loop};
    }
    if (loops.empty()) return nullptr;
    Program p = program;
    std::set<std::uint32_t> received;
    // From the last loop back, so that each takes the statement that follows
    // it as written.
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        for (const ListOwner list : allLists(p)) {
            const std::vector<std::uint32_t> stmts = members(p, list);
            const auto at = std::find(stmts.begin(), stmts.end(), *it);
            if (at == stmts.end()) continue;
            if (at + 1 != stmts.end()) {
                const std::uint32_t next = *(at + 1);
                removeFrom(p, list, next);
                appendToBody(p, *it, next, received);
            }
            // The list was changed while `allLists` still holds owners from before, and a
            // statement is in one list only, so the search stops here.
            break;
        }
    }
    return finish(std::move(p));
}

}  // namespace teaching
