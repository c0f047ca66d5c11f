/*
 * Parses a regular expression over UTF-16 units into a tree of nodes and replaces its matches by
 * backtracking over that tree. Compile runs the parser, then derives facts from the tree, such as
 * the units a match can begin with, which let a caller or the scan skip work. Syntax the parser
 * does not cover makes Compile return nullopt instead of an approximate pattern. SetReplacement
 * checks group numbers against the compiled groups, so it comes after Compile. ReplaceAll then
 * walks the text, uses the derived units to pass over hopeless positions, and asks the matcher at
 * the others.
 */
#include "myanmar_text/rule_pattern.h"

namespace Quenlith::Ventext {

namespace {

// Marks a group that took no part in the match. As the largest size_t it cannot be a position in a
// text.
constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// A continuation of the matcher: called with the position reached, true when the rest of
// the pattern matched from there. A plain function pointer and context, so that the
// recursive matcher needs no allocation and no template per level.
struct Cont {
    bool (*fn)(const void*, std::size_t);
    const void* ctx;
    bool operator()(std::size_t pos) const { return fn(ctx, pos); }
};

// The result holds only the address of `f`, so `f` must outlive every call through it. Callers
// therefore name their lambda as a local and pass it on within the same scope.
template <class F>
Cont Ref(const F& f) {
    return Cont{[](const void* c, std::size_t pos) { return (*static_cast<const F*>(c))(pos); },
                &f};
}

using Node = RulePattern::Node;
using Kind = RulePattern::Node::Kind;
using Sequence = RulePattern::Sequence;

// Recursive-descent parser with a sticky failure flag: once `ok` is false, More() is false too, so
// every loop winds down and callers need only test `ok`. Classes go into the shared vector and
// nodes keep an index, not a pointer, because the vector may reallocate as it grows.
struct Parser {
    std::u16string_view p;
    std::vector<UnitClass>& classes;
    int& groups;
    std::size_t i = 0;
    bool ok = true;

    bool More() const { return ok && i < p.size(); }
    void Fail() { ok = false; }

    int AddClass(UnitClass c) {
        classes.push_back(std::move(c));
        return static_cast<int>(classes.size()) - 1;
    }
    static UnitClass Single(char16_t c) {
        UnitClass out;
        out.AddRange(c, c);
        return out;
    }

    std::vector<Sequence> Alternatives() {
        // Starts with one empty sequence, so an empty pattern or group still has one alternative,
        // and `a|` yields two, the second matching the empty string.
        std::vector<Sequence> alts(1);
        // The closing parenthesis is left unread for Atom to check. At the top level nobody takes
        // it, and Compile rejects the pattern because `i` stopped short of its end.
        while (More() && p[i] != u')') {
            if (p[i] == u'|') {
                ++i;
                alts.emplace_back();
                continue;
            }
            Atom(alts.back());
        }
        return alts;
    }

    // A unit written in a pattern or class: itself, or an escaped punctuation mark.
    bool Unit(char16_t& out) {
        if (!More())
            return false;
        char16_t c = p[i++];
        // The matcher compares one 16-bit unit at a time, so half of a surrogate pair would be
        // treated as a character of its own. Such patterns are refused.
        if (IsSurrogate(c))
            return false;
        if (c == u'\\') {
            if (!More())
                return false;
            c = p[i++];
            // Only an ASCII mark may follow the backslash: `\.` gives a plain dot, while a letter
            // or digit would carry a special meaning.
            if (!(c < 0x80 && !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                                (c >= u'a' && c <= u'z'))))
                return false;  // \d, \s, \u and the like: not covered.
        }
        out = c;
        return true;
    }

    int Class() {
        ++i;  // '['
        UnitClass c;
        if (More() && p[i] == u'^') {
            c.negated = true;
            ++i;
        }
        bool first = true;
        // A `]` straight after `[` or `[^` is a member, not the end, so `[]a]` holds `]` and `a`.
        while (More() && (p[i] != u']' || first)) {
            first = false;
            char16_t lo = 0;
            if (!Unit(lo)) {
                Fail();
                return -1;
            }
            char16_t hi = lo;
            // A hyphen makes a range only when something other than `]` follows it. In `[a-c]` it
            // joins a to c; in `[a-]` it is left for the next round and becomes a member itself.
            if (i + 1 < p.size() && p[i] == u'-' && p[i + 1] != u']') {
                ++i;
                if (!Unit(hi) || hi < lo) {
                    Fail();
                    return -1;
                }
            }
            c.AddRange(lo, hi);
        }
        // The pattern ended, or parsing failed, before the closing bracket. The index -1 returned
        // here must not be used; Atom tests `ok` before it keeps the node.
        if (!More()) {
            Fail();
            return -1;
        }
        ++i;  // ']'
        return AddClass(std::move(c));
    }

    bool Number(int& out) {
        if (!More() || p[i] < u'0' || p[i] > u'9')
            return false;
        out = 0;
        // The bound keeps `out` within six digits, so it cannot overflow. A seventh digit stays
        // unread, and the caller then fails because it finds no closing brace.
        while (More() && p[i] >= u'0' && p[i] <= u'9' && out < 100000)
            out = out * 10 + (p[i++] - u'0');
        return true;
    }

    // Sets the repeat bounds of the node just parsed, with a `max` of -1 for no upper limit.
    // Without a repeat sign the node is left as it is. Thus `{2}` gives 2 and 2, `{2,}` gives 2
    // and -1, and `{2,5}` gives 2 and 5.
    void Quantifier(Node& n) {
        if (!More())
            return;
        const char16_t c = p[i];
        if (c == u'?') {
            n.min = 0, n.max = 1;
        } else if (c == u'*') {
            n.min = 0, n.max = -1;
        } else if (c == u'+') {
            n.min = 1, n.max = -1;
        } else if (c == u'{') {
            const std::size_t start = i;
            ++i;
            int lo = 0;
            int hi = 0;
            if (!Number(lo)) {
                i = start;  // A brace that is no repeat count is a literal in PCRE.
                Fail();
                return;
            }
            hi = lo;
            if (More() && p[i] == u',') {
                ++i;
                hi = -1;
                if (More() && p[i] != u'}' && !Number(hi)) {
                    Fail();
                    return;
                }
            }
            if (!More() || p[i] != u'}' || (hi >= 0 && hi < lo)) {
                Fail();
                return;
            }
            n.min = lo, n.max = hi;
        } else {
            return;
        }
        ++i;
        if (More() && (p[i] == u'?' || p[i] == u'+'))
            Fail();  // Lazy and possessive repeats: not covered.
        // Reached only when a repeat was read. Anchors and looks take no units, and the matcher
        // runs them exactly once, so a repeat on them is refused.
        if (n.kind != Kind::Class && n.kind != Kind::Group)
            Fail();
    }

    void Atom(Sequence& seq) {
        Node n;
        const char16_t c = p[i];
        if (c == u'(') {
            ++i;
            if (More() && p[i] == u'?') {
                ++i;
                if (!More()) {
                    Fail();
                    return;
                }
                const char16_t k = p[i];
                if (k == u':') {
                    n.kind = Kind::Group;
                    ++i;
                } else if (k == u'=' || k == u'!') {
                    n.kind = Kind::Look;
                    n.negative = k == u'!';
                    // The unit after `<` must be looked at as well: `(?<=` and `(?<!` look behind,
                    // whereas a named group such as `(?<x>` falls through to the failure below.
                    ++i;
                } else if (k == u'<' && i + 1 < p.size() &&
                           (p[i + 1] == u'=' || p[i + 1] == u'!')) {
                    n.kind = Kind::Look;
                    n.ahead = false;
                    n.negative = p[i + 1] == u'!';
                    i += 2;
                } else {
                    Fail();
                    return;
                }
            } else {
                n.kind = Kind::Group;
                // Numbered before the contents are parsed, so groups count by their opening
                // parenthesis: in `((a)b)` the outer one is 1 and the inner one 2.
                n.capture = ++groups;
            }
            n.alts = Alternatives();
            if (!More() || p[i] != u')') {
                Fail();
                return;
            }
            ++i;
            // A look behind is matched forwards from a computed start, so each alternative needs a
            // known length. `lengths` runs parallel to `alts`: `(?<=ab|c)` stores 2 and 1, and
            // `(?<=a+)` is refused.
            if (n.kind == Kind::Look && !n.ahead) {
                for (const Sequence& alt : n.alts) {
                    const int length = FixedLength(alt);
                    if (length < 0) {
                        Fail();
                        return;
                    }
                    n.lengths.push_back(length);
                }
            }
        } else if (c == u'[') {
            n.kind = Kind::Class;
            // `\A` and `\z` are tested ahead of the general escape path, since Unit refuses every
            // escaped letter.
            n.cls = Class();
        } else if (c == u'\\' && i + 1 < p.size() && (p[i + 1] == u'A' || p[i + 1] == u'z')) {
            n.kind = p[i + 1] == u'A' ? Kind::Start : Kind::End;
            i += 2;
        } else if (c == u'.' || c == u'^' || c == u'$' || c == u'?' || c == u'*' || c == u'+' ||
                   c == u'{' || c == u'}' || c == u']') {
            Fail();  // Any-unit, line anchors and stray repeats: not covered.
            return;
        } else {
            char16_t unit = 0;
            if (!Unit(unit)) {
                Fail();
                return;
            }
            n.kind = Kind::Class;
            n.cls = AddClass(Single(unit));
        }
        if (!ok)
            return;
        Quantifier(n);
        seq.push_back(std::move(n));
    }

    // The length every match of `seq` has, or -1 when it varies.
    static int FixedLength(const Sequence& seq) {
        int total = 0;
        for (const Node& n : seq) {
            switch (n.kind) {
                case Kind::Class:
                    if (n.min != n.max)
                        return -1;
                    total += n.min;
                    break;
                case Kind::Group: {
                    if (n.min != n.max)
                        return -1;
                    int length = -1;
                    // All alternatives of a nested group must agree on one length: `(?:ab|cd){3}`
                    // gives 2 times 3, or 6, while `(?:a|bc)` varies and gives -1.
                    for (const Sequence& alt : n.alts) {
                        const int l = FixedLength(alt);
                        if (l < 0 || (length >= 0 && l != length))
                            return -1;
                        length = l;
                    }
                    total += length * n.min;
                    break;
                }
                // Anchors and looks take no units, so they add nothing to the length.
                default:
                    break;
            }
        }
        return total;
    }
};

enum class FirstResult { Consumes, MayBeEmpty, Unknown };

// Adds to `acc` the units a match of `seq` may begin with.
FirstResult First(const Sequence& seq, const std::vector<UnitClass>& classes, UnitClass& acc) {
    // Walks on past each element that may match nothing, collecting as it goes: `a?b` gathers a
    // and b and reports Consumes. Looks and anchors are passed over, which can only leave the set
    // too wide, never too narrow, so it is fit for skipping positions.
    for (const Node& n : seq) {
        switch (n.kind) {
            case Kind::Class: {
                const UnitClass& c = classes[static_cast<std::size_t>(n.cls)];
                // A negated class admits nearly every unit, which `acc` cannot express by adding
                // units. The caller must then discard whatever was gathered so far.
                if (c.negated)
                    return FirstResult::Unknown;
                acc.Add(c);
                if (n.min >= 1)
                    return FirstResult::Consumes;
                break;
            }
            case Kind::Group: {
                bool empty = false;
                for (const Sequence& alt : n.alts) {
                    const FirstResult r = First(alt, classes, acc);
                    if (r == FirstResult::Unknown)
                        return r;
                    // One alternative that can be empty is enough for the group to be passed
                    // without taking a unit, so the elements after it count as possible beginnings
                    // too.
                    empty = empty || r == FirstResult::MayBeEmpty;
                }
                if (!empty && n.min >= 1)
                    return FirstResult::Consumes;
                break;
            }
            default:
                break;
        }
    }
    return FirstResult::MayBeEmpty;
}

// A sequence seen from some element on, followed by what comes after it.
using Tail = std::vector<std::pair<const Sequence*, std::size_t>>;

// Like First, over a tail: the units a match of the tail may begin with.
FirstResult FirstOfTail(const Tail& tail, const std::vector<UnitClass>& classes, UnitClass& acc) {
    // The innermost sequence was pushed last and comes next in the text, so the tail is read
    // backwards. An outer one matters only while everything inside it may be empty.
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) {
        const Sequence rest(it->first->begin() + static_cast<std::ptrdiff_t>(it->second),
                            it->first->end());
        const FirstResult r = First(rest, classes, acc);
        if (r != FirstResult::MayBeEmpty)
            return r;
    }
    return FirstResult::MayBeEmpty;
}

// The units that may stand second in a match, when the match begins with one element that
// takes exactly one unit (inside plain groups too) and more must follow.
std::optional<UnitClass> SecondUnits(const Sequence& seq, const std::vector<UnitClass>& classes,
                                     Tail tail) {
    for (std::size_t i = 0; i < seq.size(); ++i) {
        const Node& n = seq[i];
        if (n.kind == Kind::Look)
            return std::nullopt;  // Keep it simple: a look before the first unit.
        if (n.kind == Kind::Class) {
            if (n.min != 1 || n.max != 1)
                return std::nullopt;
            // Records where each enclosing sequence resumes. For `(ab?)c` the tail holds the outer
            // sequence from `c` and the inner one from `b?`, which gives b and c as the possible
            // second units.
            tail.emplace_back(&seq, i + 1);
            UnitClass acc;
            // Unless more must follow, the match could be a single unit long, and a test on the
            // second unit would wrongly rule it out.
            if (FirstOfTail(tail, classes, acc) != FirstResult::Consumes)
                return std::nullopt;
            return acc;
        }
        if (n.kind == Kind::Group) {
            if (n.min != 1 || n.max != 1 || n.alts.size() != 1)
                return std::nullopt;
            tail.emplace_back(&seq, i + 1);
            return SecondUnits(n.alts[0], classes, std::move(tail));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The classes of `seq` that every match must meet.
void CollectNeeds(const Sequence& seq, const std::vector<UnitClass>& classes,
                  std::vector<BlockBits>& out) {
    for (const Node& n : seq) {
        if (n.kind == Kind::Class && n.min >= 1) {
            const UnitClass& c = classes[static_cast<std::size_t>(n.cls)];
            // A need is stored as block bits only, so a class with units outside the block, or a
            // negated one, cannot be stated as a need and is left out.
            if (!c.negated && c.others.empty())
                out.push_back(c.block);
        } else if ((n.kind == Kind::Group && n.min >= 1) || (n.kind == Kind::Look && !n.negative)) {
            // With several alternatives no single class is certain to be met, so such a group
            // contributes nothing. A positive look does contribute, since its units must stand in
            // the text even though the match does not take them.
            if (n.alts.size() == 1)
                CollectNeeds(n.alts[0], classes, out);
        }
    }
}

bool LooksAtEnds(const Sequence& seq) {
    for (const Node& n : seq) {
        if (n.kind == Kind::Start || n.kind == Kind::End)
            return true;
        for (const Sequence& alt : n.alts) {
            if (LooksAtEnds(alt))
                return true;
        }
    }
    return false;
}

}  // namespace

void UnitClass::AddRange(char16_t lo, char16_t hi) {
    // `c` is wider than char16_t so that stepping past a `hi` of 0xFFFF ends the loop instead of
    // wrapping to 0. The range 0x0FFE to 0x1101 is split into 0x0FFE-0x0FFF in `others`, the units
    // 0x1000 to 0x10FF as bits, and 0x1100-0x1101 in `others`.
    for (unsigned c = lo; c <= hi;) {
        if (BlockBits::InBlock(static_cast<char16_t>(c))) {
            block.Set(static_cast<char16_t>(c));
            ++c;
            continue;
        }
        // The part of [c, hi] outside the block, as one range.
        unsigned end = hi;
        if (c < 0x1000 && end >= 0x1000)
            end = 0x0FFF;
        others.emplace_back(static_cast<char16_t>(c), static_cast<char16_t>(end));
        c = end + 1;
    }
}

void UnitClass::Add(const UnitClass& other) {
    block |= other.block;
    others.insert(others.end(), other.others.begin(), other.others.end());
}

// Backtracking matcher for one pattern and one text. It always sees the whole original text, so
// looks can read units before the start of the match, including those already replaced in the
// output.
struct RulePattern::Matcher {
    Matcher(const RulePattern& p, std::u16string_view text) : pattern(p), s(text) {}

    const RulePattern& pattern;
    std::u16string_view s;
    // The groups' spans; only groups 0 to `groups_` are set (by MatchAt).
    std::pair<std::size_t, std::size_t> caps[10];

    // Matches `seq` from element `i` at `pos`, then hands the position reached to `k`. A false
    // from `k` means the rest failed, and other choices are tried. Elements with one possible
    // outcome advance in the loop; only real choices recurse.
    bool Run(const Sequence& seq, std::size_t i, std::size_t pos, Cont k) {
        while (true) {
            if (i == seq.size())
                return k(pos);
            const Node& n = seq[i];
            switch (n.kind) {
                case Kind::Start:
                    if (pos != 0)
                        return false;
                    ++i;
                    continue;
                case Kind::End:
                    if (pos != s.size())
                        return false;
                    ++i;
                    continue;
                case Kind::Look:
                    if (Look(n, pos) == n.negative)
                        return false;
                    ++i;
                    continue;
                case Kind::Class: {
                    const UnitClass& c = pattern.classes_[static_cast<std::size_t>(n.cls)];
                    // The limit is the smaller of what remains of the text and `max`, so the scan
                    // below cannot read past the end.
                    std::size_t limit = s.size() - pos;
                    if (n.max >= 0 && static_cast<std::size_t>(n.max) < limit)
                        limit = static_cast<std::size_t>(n.max);
                    std::size_t j = 0;
                    while (j < limit && c.Has(s[pos + j]))
                        ++j;
                    const auto min = static_cast<std::size_t>(n.min);
                    if (j < min)
                        return false;
                    // Exactly the minimum was found, so there is nothing to give back and the loop
                    // can go on without recursing.
                    if (j == min) {
                        pos += j;
                        ++i;
                        continue;
                    }
                    // Gives units back one at a time, longest first. For `a*ab` on "aab", j is 2;
                    // the rest fails at 2, then m drops to 1 and `ab` matches. The test against
                    // `min` comes before the decrement, so `m` cannot wrap below zero.
                    for (std::size_t m = j;; --m) {
                        if (Run(seq, i + 1, pos + m, k))
                            return true;
                        if (m == min)
                            return false;
                    }
                }
                case Kind::Group: {
                    const auto rest = [&](std::size_t p) { return Run(seq, i + 1, p, k); };
                    return Repeat(n, 0, pos, Ref(rest));
                }
            }
        }
    }

    // Greedy: one more pass of the group if allowed, else the rest of the pattern.
    bool Repeat(const Node& n, int count, std::size_t pos, Cont rest) {
        if (n.max < 0 || count < n.max) {
            for (const Sequence& alt : n.alts) {
                const auto after = [&](std::size_t end) {
                    // Without this, `(a*)*` would repeat an empty pass forever. Empty passes are
                    // still allowed until the minimum is met, so `(a?){2}` can match an empty
                    // text.
                    if (end == pos && count >= n.min)
                        return false;  // An empty pass cannot repeat.
                    std::pair<std::size_t, std::size_t> saved{};
                    if (n.capture > 0 && n.capture < 10) {
                        saved = caps[static_cast<std::size_t>(n.capture)];
                        caps[static_cast<std::size_t>(n.capture)] = {pos, end};
                    }
                    // The span is set before going on, because the continuation may finish the
                    // match and the replacement reads it. If the rest fails, the earlier span is
                    // put back before another choice is tried.
                    if (Repeat(n, count + 1, end, rest))
                        return true;
                    if (n.capture > 0 && n.capture < 10)
                        caps[static_cast<std::size_t>(n.capture)] = saved;
                    return false;
                };
                if (Run(alt, 0, pos, Ref(after)))
                    return true;
            }
        }
        // Reached when no further pass is allowed or none led to a match: the group stops here,
        // provided it has run often enough.
        return count >= n.min && rest(pos);
    }

    bool Look(const Node& n, std::size_t pos) {
        for (std::size_t a = 0; a < n.alts.size(); ++a) {
            if (n.ahead) {
                const auto any = [](std::size_t) { return true; };
                if (Run(n.alts[a], 0, pos, Ref(any)))
                    return true;
            } else {
                const auto length = static_cast<std::size_t>(n.lengths[a]);
                // The alternative is longer than the text before `pos`, so it cannot match; the
                // test also keeps the subtraction below from wrapping.
                if (pos < length)
                    continue;
                const auto here = [pos](std::size_t end) { return end == pos; };
                if (Run(n.alts[a], 0, pos - length, Ref(here)))
                    return true;
            }
        }
        return false;
    }

    bool MatchAt(std::size_t pos, std::size_t& end) {
        // Spans from an attempt at an earlier position must not leak into this one.
        for (int g = 0; g <= pattern.groups_; ++g)
            caps[static_cast<std::size_t>(g)] = {kUnset, kUnset};
        const auto done = [&end](std::size_t e) {
            end = e;
            return true;
        };
        // The first alternative that matches wins, even if a later one would match more: `a|ab` on
        // "ab" takes only a.
        for (const Sequence& alt : pattern.alternatives_) {
            if (Run(alt, 0, pos, Ref(done)))
                return true;
        }
        return false;
    }

    void Append(std::u16string& out) const {
        for (const Piece& piece : pattern.replacement_) {
            if (piece.group < 0) {
                out.append(piece.text);
            } else if (piece.group < 10) {
                const auto [b, e] = caps[static_cast<std::size_t>(piece.group)];
                // A group that took no part adds nothing, as for $2 when `(a)|(b)` matched a.
                if (b != kUnset)
                    out.append(s.substr(b, e - b));
            }
        }
    }
};

std::optional<RulePattern> RulePattern::Compile(std::u16string_view pattern) {
    RulePattern out;
    Parser parser{pattern, out.classes_, out.groups_};
    out.alternatives_ = parser.Alternatives();
    // Leftover input means an unmatched closing parenthesis. Ten or more groups are refused
    // because the matcher has slots for indexes 0 to 9 only.
    if (!parser.ok || parser.i != pattern.size() || out.groups_ >= 10)
        return std::nullopt;

    UnitClass first;
    bool known = true;
    for (const Sequence& alt : out.alternatives_) {
        // The filter must hold for every alternative. If one may be empty or begins with a negated
        // class, `first_` stays unset and the scan tries each position.
        if (First(alt, out.classes_, first) != FirstResult::Consumes)
            known = false;
    }
    if (known) {
        // Read before `first` is moved from on the next line.
        out.first_in_block_ = first.others.empty();
        out.first_ = std::move(first);
    }
    if (out.alternatives_.size() == 1) {
        const std::optional<UnitClass> second = SecondUnits(out.alternatives_[0], out.classes_, {});
        if (second && second->others.empty() && !second->negated)
            out.second_ = second->block;
    }
    if (out.alternatives_.size() == 1) {
        std::u16string literal;
        for (const Node& n : out.alternatives_[0]) {
            // Only a class node has a class to look at (a group's index is -1).
            if (n.kind != Kind::Class || n.min != 1 || n.max != 1)
                break;
            const UnitClass& c = out.classes_[static_cast<std::size_t>(n.cls)];
            if (c.negated)
                break;
            if (c.others.empty()) {
                int count = 0;
                for (unsigned u = 0x1000; u <= 0x10FF && count < 2; ++u) {
                    if (c.block.Test(static_cast<char16_t>(u))) {
                        ++count;
                        literal.push_back(static_cast<char16_t>(u));
                    }
                }
                if (count != 1)
                    break;
            } else if (c.block.Empty() && c.others.size() == 1 &&
                       c.others[0].first == c.others[0].second) {
                literal.push_back(c.others[0].first);
            } else {
                break;
            }
        }
        if (literal.size() == out.alternatives_[0].size() && !literal.empty())
            out.literal_ = std::move(literal);
    }
    // With several alternatives a class needed by one may be absent from a match of another, so
    // `needs_` stays empty.
    if (out.alternatives_.size() == 1)
        CollectNeeds(out.alternatives_[0], out.classes_, out.needs_);
    for (const UnitClass& c : out.classes_) {
        // A negated class can match units the pattern does not name, and an anchor depends on
        // where the text ends. Either one marks the pattern as reaching beyond its named units.
        if (c.negated) {
            out.beyond_named_ = true;
        } else {
            out.named_.Add(c);
        }
    }
    for (const Sequence& alt : out.alternatives_)
        out.beyond_named_ = out.beyond_named_ || LooksAtEnds(alt);
    // Gives the pattern a valid replacement from the start: until another is set, matches are
    // deleted.
    out.SetReplacement(u"");
    return out;
}

// Parses into local pieces first and stores them only at the end, so a false return leaves the
// previous replacement in force. `$$` writes one dollar sign; a lone `$` or a group the pattern
// lacks is refused.
bool RulePattern::SetReplacement(std::u16string_view replacement) {
    std::vector<Piece> pieces;
    std::u16string literal;
    const auto flush = [&] {
        if (!literal.empty())
            pieces.push_back({-1, std::move(literal)});
        // A moved-from string has no specified contents, so it is emptied explicitly before it
        // collects the next literal.
        literal.clear();
    };
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        if (c != u'$') {
            literal.push_back(c);
            continue;
        }
        if (i + 1 >= replacement.size())
            return false;
        if (replacement[i + 1] == u'$') {
            literal.push_back(u'$');
            ++i;
            continue;
        }
        const bool braced = replacement[i + 1] == u'{';
        std::size_t j = i + (braced ? 2 : 1);
        int group = 0;
        const std::size_t digits = j;
        // Takes as many digits as follow, so `$12` asks for group 12 and is refused, while `${1}2`
        // is group 1 followed by a 2. The bound on `group` prevents overflow on long digit runs.
        while (j < replacement.size() && replacement[j] >= u'0' && replacement[j] <= u'9' &&
               group < 100)
            group = group * 10 + (replacement[j++] - u'0');
        if (j == digits || group > groups_)
            return false;
        if (braced) {
            if (j >= replacement.size() || replacement[j] != u'}')
                return false;
            ++j;
        }
        flush();
        pieces.push_back({group, {}});
        // The loop's own increment then lands on the unit after the reference: for `${1}a`, j is
        // 4, i becomes 3, and the next round reads a.
        i = j - 1;
    }
    flush();
    replacement_ = std::move(pieces);
    writes_ = BlockBits{};
    plain_replacement_ = true;
    plain_text_.clear();
    for (const Piece& piece : replacement_) {
        // Only literal text counts as written here. Units brought in through a group are copies of
        // matched text and are not recorded.
        writes_.AddUnits(piece.text);
        if (piece.group >= 0)
            plain_replacement_ = false;
        plain_text_ += piece.text;
    }
    return true;
}

// Returns the class when the whole pattern is one unit from it, else null. A group around the
// class, a repeat or a negation all give null. The pointer refers into this pattern, so it must
// not outlive it.
const UnitClass* RulePattern::SingleClass() const {
    if (alternatives_.size() != 1 || alternatives_[0].size() != 1)
        return nullptr;
    const Node& n = alternatives_[0][0];
    if (n.kind != Kind::Class || n.min != 1 || n.max != 1)
        return nullptr;
    const UnitClass& c = classes_[static_cast<std::size_t>(n.cls)];
    return c.negated ? nullptr : &c;
}

const std::u16string* RulePattern::PlainReplacement() const {
    return plain_replacement_ ? &plain_text_ : nullptr;
}

// Returns false and leaves `out` untouched when nothing matches. `text` must not view the contents
// of `out`, because `out` is cleared at the first match while `text` is still being read.
bool RulePattern::ReplaceAll(std::u16string_view text, std::u16string& out) const {
    const std::size_t n = text.size();
    std::size_t pos = 0;
    std::size_t copied = 0;
    bool any = false;
    std::optional<Matcher> matcher;  // Made at the first place a match may start.
    const UnitClass* first = first_ ? &*first_ : nullptr;
    const BlockBits* first_block = first_in_block_ ? &first_->block : nullptr;
    // Includes the position at the end of the text, where a pattern that can be empty may still
    // match. When the first units are known, a match takes at least one, so the scans below leave
    // the loop there.
    while (pos <= n) {
        if (first_block != nullptr) {
            while (pos < n && !(BlockBits::InBlock(text[pos]) && first_block->Test(text[pos])))
                ++pos;
            if (pos >= n)
                break;
        } else if (first != nullptr) {
            while (pos < n && !first->Has(text[pos]))
                ++pos;
            if (pos >= n)
                break;
        }
        // `second_` is set only for patterns whose matches have at least two units, so a position
        // with no unit after it can be passed over too.
        if (second_ && (pos + 1 >= n ||
                        !(BlockBits::InBlock(text[pos + 1]) && second_->Test(text[pos + 1])))) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        if (!matcher) {
            matcher.emplace(*this, text);
        }
        if (matcher->MatchAt(pos, end)) {
            if (!any) {
                out.clear();
                any = true;
            }
            out.append(text.substr(copied, pos - copied));
            matcher->Append(out);
            copied = end;
            // An empty match must still move on, or the loop would stay put. `copied` remains at
            // the match, so the unit stepped over is copied later: `a*` replaced by "-" turns "ab"
            // into "--b-".
            pos = end > pos ? end : pos + 1;
        } else {
            ++pos;
        }
    }
    if (any)
        out.append(text.substr(copied));
    return any;
}

}  // namespace Quenlith::Ventext
