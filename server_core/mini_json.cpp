/*
 * Converts between JSON text, trees of Value and nlohmann documents. Encoding walks the tree
 * recursively and appends pure ASCII to one string; decoding is a recursive descent in which one
 * cursor moves through the text and the first failure ends the parse. Two further recursive walks
 * copy a tree to and from an ordered document. Lists and tables sit behind shared pointers, so
 * copies of a Value share their contents, and a tree must not contain itself, since the walks
 * would not end. Tables are entry sequences searched in order, which keeps members in the order
 * they were first set.
 */
#include "server_core/mini_json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Orvanta::mini_json {

// The list moves into a new shared object. Copies of this Value point to that same object, so a
// change made through one copy shows in the others.
Value::Value(List list) : data_(std::make_shared<List>(std::move(list))) {}
Value::Value(Table table) : data_(std::make_shared<Table>(std::move(table))) {}
// A null pointer becomes an empty list, and likewise an empty table below. A Value of type List
// therefore holds a real object, which lets Write and operator== dereference ListIf() after
// checking only the type.
Value::Value(std::shared_ptr<List> list)
    : data_(list ? std::move(list) : std::make_shared<List>()) {}
Value::Value(std::shared_ptr<Table> table)
    : data_(table ? std::move(table) : std::make_shared<Table>()) {}

namespace {

// Indexed both by the position of the alternative in data_ and by the number of Value::Type, so
// all three orders must change together.
constexpr const char* kTypeNames[] = {"null",   "bool", "integer", "double",
                                      "string", "list", "table"};

}  // namespace

const char* Value::TypeName() const {
    return kTypeNames[data_.index()];
}

// Gives a document the same type names as a Value. Signed and unsigned numbers are both "integer",
// even an unsigned one so large that FromDocument would turn it into a double. Kinds without a
// case of their own, such as binary, come out as "null".
const char* TypeName(const nlohmann::ordered_json& document) {
    using Kind = nlohmann::json::value_t;
    switch (document.type()) {
        case Kind::boolean:
            return kTypeNames[static_cast<int>(Value::Type::Bool)];
        case Kind::number_integer:
        case Kind::number_unsigned:
            return kTypeNames[static_cast<int>(Value::Type::Integer)];
        case Kind::number_float:
            return kTypeNames[static_cast<int>(Value::Type::Double)];
        case Kind::string:
            return kTypeNames[static_cast<int>(Value::Type::String)];
        case Kind::array:
            return kTypeNames[static_cast<int>(Value::Type::List)];
        case Kind::object:
            return kTypeNames[static_cast<int>(Value::Type::Table)];
        default:
            return kTypeNames[static_cast<int>(Value::Type::Null)];
    }
}

// Null means that the value has another type. The result shares ownership, so the list outlives
// this Value if the caller keeps the pointer.
std::shared_ptr<List> Value::ListIf() const {
    auto p = std::get_if<std::shared_ptr<List>>(&data_);
    return p ? *p : nullptr;
}

std::shared_ptr<Table> Value::TableIf() const {
    auto p = std::get_if<std::shared_ptr<Table>>(&data_);
    return p ? *p : nullptr;
}

// Types must match first, so integer 1 and double 1.0 are unequal. Lists and tables are then
// compared by content; without those two branches the last line would compare shared pointers, and
// two equal lists built separately would differ.
bool Value::operator==(const Value& other) const {
    if (type() != other.type())
        return false;
    if (auto list = ListIf())
        return *list == *other.ListIf();
    if (auto table = TableIf())
        return *table == *other.TableIf();
    return data_ == other.data_;
}

Table::Table(std::initializer_list<Entry> entries) {
    // Going through Set means that a repeated key keeps its first position and takes its last
    // value.
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

const Value* Table::Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

Value* Table::Find(std::string_view key) {
    // The cast is sound because this overload runs only on a non-const table, so the entry found
    // is not const either.
    return const_cast<Value*>(static_cast<const Table*>(this)->Find(key));
}

void Table::Set(std::string key, Value value) {
    // An existing key is overwritten where it stands, so updating a member does not move it to the
    // end.
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
    } else {
        entries_.emplace_back(std::move(key), std::move(value));
    }
}

bool Table::Erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            // Erasing can invalidate the iterator, so the loop is left at once. One match is
            // enough, as Set does not add a key twice.
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

namespace {

// ---- Writing ----

void AppendUnit(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

// The next code point of UTF-8 text, or U+FFFD for a byte that does not start a valid
// sequence (which then counts as one byte).
std::uint32_t NextCodePoint(std::string_view text, size_t& i) {
    // Plain char may be signed, and the range checks below need values from 0 to 255.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Length 0 marks bytes that cannot lead: continuation bytes 0x80 to 0xBF, and 0xC0 and 0xC1,
    // which could only begin overlong forms. Leads above 0xF4 would pass U+10FFFF. The size test
    // also keeps byte() inside the text when a sequence is cut off.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
    // E1 80 80 the value goes from 1 to 0x40 to 0x1000.
    std::uint32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible start. A quote or letter after a stray lead byte is therefore not lost.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point for each length, indexed by length. It rejects overlong forms: E0 80 80
    // decodes to 0, below 0x800. The surrogate range is refused as well, because UTF-8 may not
    // encode it.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodePoint(text, i);
        // NextCodePoint has already moved i, so each continue goes straight on to the next
        // character, while break leads to the general rule below.
        switch (cp) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        // Only printable ASCII is written as itself. Remaining control characters, 127 and
        // everything beyond ASCII become escapes, so the output does not depend on how a reader
        // treats its encoding.
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            AppendUnit(out, cp);
        } else {  // outside the BMP: its UTF-16 surrogate pair
            // Subtracting 0x10000 leaves 20 bits, ten for each half. U+1F600 leaves 0xF600, whose
            // upper part 0x3D gives d83d and whose lower part 0x200 gives de00.
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        }
    }
    out += '"';
}

void WriteDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";  // JSON has no text for these
        return;
    }
    // The shortest form of a finite double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so the conversion cannot run out of room and ec needs no check.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    // The shortest form of a whole double ("1", "100") would read back as an integer:
    // a fraction keeps it a double.
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

// Appends to out and calls itself for members, giving for example {"a":1, "b":[true, null]}: a
// space after each comma, none after a colon. Each dereference relies on the type just switched
// on.
void Write(std::string& out, const Value& value) {
    switch (value.type()) {
        case Value::Type::Null:
            out += "null";
            return;
        case Value::Type::Bool:
            out += *value.BoolIf() ? "true" : "false";
            return;
        case Value::Type::Integer:
            out += std::to_string(*value.IntegerIf());
            return;
        case Value::Type::Double:
            WriteDouble(out, *value.DoubleIf());
            return;
        case Value::Type::String:
            WriteString(out, *value.StringIf());
            return;
        case Value::Type::List: {
            out += '[';
            bool first = true;
            // ListIf() returns a temporary pointer, but value holds its own reference to the list,
            // so the list stays alive throughout the loop.
            for (const Value& item : *value.ListIf()) {
                if (!first)
                    out += ", ";
                first = false;
                Write(out, item);
            }
            out += ']';
            return;
        }
        case Value::Type::Table: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : *value.TableIf()) {
                if (!first)
                    out += ", ";
                first = false;
                WriteString(out, key);
                out += ':';
                Write(out, member);
            }
            out += '}';
            return;
        }
    }
}

// ---- Reading ----

constexpr int kMaxDepth = 512;

// The cursor rule for the parsing methods: each starts with pos on the first character of its
// token and, on success, leaves it just behind the last. False means that error has been set, and
// callers pass it up without going on.
struct Reader {
    std::string_view text;
    size_t pos = 0;
    std::string error;

    bool Fail(std::string what) {
        // The first message wins, so the offset stays that of the original failure. Returning
        // false lets a caller report and leave in one statement.
        if (error.empty())
            error = what + " at offset " + std::to_string(pos);
        return false;
    }

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    }

    bool Literal(std::string_view word, Value result, Value& out) {
        // substr shortens itself at the end of the text, so a cut-off "tru" simply fails to match.
        // Only the word itself is checked: for "truex" the x is left for the caller to reject.
        if (text.substr(pos, word.size()) != word)
            return Fail("unknown word");
        pos += word.size();
        out = std::move(result);
        return true;
    }

    static bool IsHex(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Appends to out, so callers pass an empty string. Bytes from 0x80 up are copied unchanged
    // without checking that they form valid UTF-8.
    bool String(std::string& out) {
        ++pos;  // the opening quote
        while (pos < text.size()) {
            char c = text[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            // The cast matters where char is signed: UTF-8 bytes would be negative there and be
            // taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                ++pos;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unterminated
            // string.
            if (++pos >= text.size())
                break;
            char e = text[pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::string_view digits = text.substr(pos, 4);
                    if (digits.size() < 4 || !IsHex(digits[0]) || !IsHex(digits[1]) ||
                        !IsHex(digits[2]) || !IsHex(digits[3])) {
                        return Fail("\\u needs four hex digits");
                    }
                    out += "&#x";
                    out += digits;
                    out += ';';
                    pos += 4;
                    break;
                }
                default:
                    // Steps back so that the offset in the message is that of the unknown letter.
                    --pos;
                    return Fail("unknown escape");
            }
        }
        return Fail("unterminated string");
    }

    // Checks the JSON grammar by hand first, because from_chars alone would accept forms such as
    // "01". The checked span is then converted as a whole.
    bool Number(Value& out) {
        const size_t start = pos;
        bool integral = true;
        auto digits = [&] {
            size_t from = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                ++pos;
            return pos > from;
        };
        if (text[pos] == '-')
            ++pos;
        // A leading zero stands alone: "012" reads as 0, and the "12" left over makes the caller
        // fail.
        if (pos < text.size() && text[pos] == '0') {
            ++pos;
        } else if (!digits()) {
            return Fail("bad number");
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            integral = false;
            if (!digits())
                return Fail("bad number");
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            integral = false;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
                ++pos;
            if (!digits())
                return Fail("bad number");
        }
        const char* first = text.data() + start;
        const char* last = text.data() + pos;
        // Without fraction or exponent the number stays an integer, while 1.0 and 1e2 become
        // doubles. Whole numbers beyond 64 bits fall through: 9223372036854775808 fails as an
        // integer and is read as a double.
        if (integral) {
            std::int64_t n = 0;
            auto [end, ec] = std::from_chars(first, last, n);
            if (ec == std::errc() && end == last) {
                out = n;
                return true;
            }
        }
        double d = 0;
        // A number too large for a double, such as 1e999, fails here instead of becoming infinity.
        // The offset reported is then the end of the number.
        auto [end, ec] = std::from_chars(first, last, d);
        if (ec != std::errc() || end != last)
            return Fail("number out of range");
        out = d;
        return true;
    }

    bool Parse(Value& out, int depth) {
        // The outermost value has depth 0, so 512 nested lists are accepted if the innermost is
        // empty, but a value inside that one fails. The limit bounds the recursion, and so the
        // stack that a text can use.
        if (depth >= kMaxDepth)
            return Fail("nesting too deep");
        SkipSpace();
        if (pos >= text.size())
            return Fail("unexpected end");
        char c = text[pos];
        if (c == '{')
            return Object(out, depth);
        if (c == '[')
            return Array(out, depth);
        if (c == '"') {
            std::string s;
            if (!String(s))
                return false;
            out = std::move(s);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return Number(out);
        if (c == 't')
            return Literal("true", true, out);
        if (c == 'f')
            return Literal("false", false, out);
        if (c == 'n')
            return Literal("null", nullptr, out);
        return Fail("unexpected character");
    }

    bool Array(Value& out, int depth) {
        ++pos;
        auto list = std::make_shared<List>();
        SkipSpace();
        // The empty list needs its own test, because the loop expects a value at each turn. That
        // is also why "[1,]" fails: after the comma, Parse meets the bracket.
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            out = list;
            return true;
        }
        for (;;) {
            Value item;
            if (!Parse(item, depth + 1))
                return false;
            // Items gather in a local list that reaches out only at the closing bracket, so a
            // failure part way leaves out as it was.
            list->push_back(std::move(item));
            SkipSpace();
            if (pos >= text.size())
                return Fail("unterminated list");
            if (text[pos] == ']') {
                ++pos;
                out = list;
                return true;
            }
            if (text[pos] != ',')
                return Fail("expected ',' or ']'");
            ++pos;
        }
    }

    bool Object(Value& out, int depth) {
        ++pos;
        auto table = std::make_shared<Table>();
        SkipSpace();
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            out = table;
            return true;
        }
        for (;;) {
            // A key must follow both the opening brace and each comma, so a trailing comma ends in
            // "expected a key".
            SkipSpace();
            if (pos >= text.size() || text[pos] != '"')
                return Fail("expected a key");
            std::string key;
            if (!String(key))
                return false;
            SkipSpace();
            if (pos >= text.size() || text[pos] != ':')
                return Fail("expected ':'");
            ++pos;
            Value member;
            if (!Parse(member, depth + 1))
                return false;
            // For a repeated key the last value wins at the first position: {"a":1,"b":2,"a":3}
            // gives a = 3, then b = 2.
            table->Set(std::move(key), std::move(member));
            SkipSpace();
            if (pos >= text.size())
                return Fail("unterminated table");
            if (text[pos] == '}') {
                ++pos;
                out = table;
                return true;
            }
            if (text[pos] != ',')
                return Fail("expected ',' or '}'");
            ++pos;
        }
    }
};

}  // namespace

std::string Encode(const Value& value) {
    std::string out;
    Write(out, value);
    return out;
}

// Succeeds only if the text is exactly one value with optional white space around it. error may be
// null; otherwise it receives the message on failure and is emptied on success.
std::optional<Value> Decode(std::string_view text, std::string* error) {
    Reader reader{text};
    Value value;
    bool ok = reader.Parse(value, 0);
    if (ok) {
        reader.SkipSpace();
        if (reader.pos != text.size())
            ok = reader.Fail("unexpected text after the value");
    }
    if (!ok) {
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    if (error)
        error->clear();
    return value;
}

nlohmann::ordered_json ToDocument(const Value& value) {
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return *value.BoolIf();
        case Value::Type::Integer:
            return *value.IntegerIf();
        case Value::Type::Double:
            return *value.DoubleIf();
        case Value::Type::String:
            return *value.StringIf();
        case Value::Type::List: {
            // Created as an array explicitly, since a default document is null and an empty list
            // would otherwise turn into null. The table version below does the same with object().
            Json array = Json::array();
            for (const Value& item : *value.ListIf())
                array.push_back(ToDocument(item));
            return array;
        }
        case Value::Type::Table:
            return ToDocument(*value.TableIf());
    }
    return nullptr;
}

nlohmann::ordered_json ToDocument(const Table& table) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : table)
        object[key] = ToDocument(member);
    return object;
}

Value FromDocument(const nlohmann::ordered_json& document) {
    switch (document.type()) {
        case nlohmann::json::value_t::boolean:
            return document.get<bool>();
        case nlohmann::json::value_t::number_integer:
            return document.get<std::int64_t>();
        case nlohmann::json::value_t::number_unsigned: {
            auto n = document.get<std::uint64_t>();
            // Integers in a Value are signed 64-bit. Anything above 9223372036854775807 becomes a
            // double, which keeps its size but may round its last digits.
            if (n <= static_cast<std::uint64_t>(INT64_MAX))
                return static_cast<std::int64_t>(n);
            return static_cast<double>(n);
        }
        case nlohmann::json::value_t::number_float:
            return document.get<double>();
        case nlohmann::json::value_t::string:
            return document.get<std::string>();
        case nlohmann::json::value_t::array: {
            List list;
            for (const auto& item : document)
                list.push_back(FromDocument(item));
            return list;
        }
        case nlohmann::json::value_t::object: {
            Table table;
            for (const auto& [key, member] : document.items())
                table.Set(key, FromDocument(member));
            return table;
        }
        default:
            return nullptr;
    }
}

}  // namespace Orvanta::mini_json
