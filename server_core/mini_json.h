#pragma once
// The server client's second JSON codec (its request tables and their text form), on
// key-value tables and lists rather than a document model; ToDocument and FromDocument
// convert at its edge to the one document model of the program.
// Its text form is its own: members and list items are separated by ", ", a key from
// its value by ":" alone, and every character outside printable ASCII is written as
// \u and four lower-case hex digits. Its reader keeps a \u escape as the text "&#x",
// the four digits and ";" (so "\u0040" reads as "&#x0040;").

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Orvanta::mini_json {

class Value;
class Table;
using List = std::vector<Value>;

// A value: nothing (null), a flag, an integer, a floating number, a text, a list or a
// table. Lists and tables are held by shared pointer: copying a value that holds one
// shares it, as a reader that hands out "the same table" needs.
class Value {
  public:
    enum class Type { Null, Bool, Integer, Double, String, List, Table };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : data_(flag) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I number) : data_(static_cast<std::int64_t>(number)) {}
    Value(double number) : data_(number) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(List list);
    Value(Table table);
    Value(std::shared_ptr<List> list);
    Value(std::shared_ptr<Table> table);

    Type type() const { return static_cast<Type>(data_.index()); }
    // "null", "bool", "integer", "double", "string", "list", "table".
    const char* TypeName() const;
    bool IsNull() const { return type() == Type::Null; }

    // The value when it has that type, else null.
    const bool* BoolIf() const { return std::get_if<bool>(&data_); }
    const std::int64_t* IntegerIf() const { return std::get_if<std::int64_t>(&data_); }
    const double* DoubleIf() const { return std::get_if<double>(&data_); }
    const std::string* StringIf() const { return std::get_if<std::string>(&data_); }
    std::shared_ptr<List> ListIf() const;
    std::shared_ptr<Table> TableIf() const;

    // Same type and equal content (lists and tables compared member by member).
    bool operator==(const Value& other) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<Table>>
        data_;
};

// Keys in the order they were first set; setting a key again replaces its value in place.
class Table {
  public:
    using Entry = std::pair<std::string, Value>;

    Table() = default;
    Table(std::initializer_list<Entry> entries);

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Set(std::string key, Value value);
    bool Erase(std::string_view key);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Table& other) const { return entries_ == other.entries_; }

  private:
    std::vector<Entry> entries_;
};

std::string Encode(const Value& value);

// Nothing for text that is not exactly one JSON value (white space around it allowed);
// `error` then says what is wrong and at which byte offset. Numbers without a fraction
// or exponent that fit 64 bits read as integers, others as doubles. Nesting deeper than
// 512 levels is refused.
std::optional<Value> Decode(std::string_view text, std::string* error = nullptr);

// Conversions to and from the document model (a table keeps its key order). Readers
// that take tables convert here, at their edge, and read the document.
nlohmann::ordered_json ToDocument(const Value& value);
nlohmann::ordered_json ToDocument(const Table& table);
// The type name of the value that FromDocument(document) gives, without converting it.
const char* TypeName(const nlohmann::ordered_json& document);
Value FromDocument(const nlohmann::ordered_json& document);

}  // namespace Orvanta::mini_json
