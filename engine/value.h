#pragma once
// The one argument a call by name may carry: none, a bool, a number, a text, or a
// handle of a scene object or component.

#include <memory>
#include <string>
#include <variant>

namespace engine {

class GameObject;
class Component;

class Value {
  public:
    using Storage = std::variant<std::monostate, bool, int, float, double, std::string,
                                 std::weak_ptr<GameObject>, std::weak_ptr<Component>>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(GameObject* object);
    Value(Component* component);

    bool IsNone() const { return std::holds_alternative<std::monostate>(data_); }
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

    const Storage& storage() const { return data_; }

  private:
    Storage data_;
};

}  // namespace engine
