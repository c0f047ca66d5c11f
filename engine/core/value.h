#pragma once
// The one argument a call by name may carry: none, a bool, a number, a text, a
// handle of a scene object or component, or a record of any copyable type (such as a
// touch: finger, position, object) that the receiver reads back by its type.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>

namespace engine {

class GameObject;
class Component;

class Value {
  public:
    // A copy of a record, shared by the copies of the value that carries it.
    struct RecordData {
        std::type_index type;
        std::shared_ptr<const void> data;
    };
    using Storage = std::variant<std::monostate, bool, int, float, double, std::string,
                                 std::weak_ptr<GameObject>, std::weak_ptr<Component>, RecordData>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(GameObject* object);
    Value(Component* component);

    // A value that carries a copy of `record`.
    template <typename T>
    static Value Record(T record) {
        Value value;
        value.data_ = RecordData{typeid(T), std::make_shared<const T>(std::move(record))};
        return value;
    }

    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(data_);
    }

    // Readers that never fail: a value of another kind reads as the fallback, numbers
    // convert between each other.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    std::string AsString(const std::string& fallback = "") const;
    GameObject* AsObject() const;
    Component* AsComponent() const;
    // The record carried, or null when the value holds something else (a record of
    // another type included).
    template <typename T>
    const T* AsRecord() const {
        if (auto* record = std::get_if<RecordData>(&data_)) {
            if (record->type == typeid(T))
                return static_cast<const T*>(record->data.get());
        }
        return nullptr;
    }

    const Storage& storage() const { return data_; }

  private:
    Storage data_;
};

}  // namespace engine
