/*
 * Stores one of several kinds of data in a variant and converts it to the type a receiver asks
 * for. Each reader tests the kinds it accepts in turn and otherwise gives the fallback, or null
 * for handles. Objects and components are held weakly, so a value never keeps them alive and every
 * read checks them anew.
 */
#include "engine/core/value.h"

#include "engine/scene/scene.h"

namespace engine {

Value::Value(GameObject* object) {
    // Null leaves the value empty. shared_from_this needs an object already owned by a shared_ptr,
    // so this can't be used inside the object's constructor.
    if (object)
        data_ = std::weak_ptr<GameObject>(object->shared_from_this());
}

Value::Value(Component* component) {
    if (component)
        data_ = std::weak_ptr<Component>(component->shared_from_this());
}

bool Value::AsBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data_))
        return *b;
    // Of the numbers only an int converts here: 2 reads as true, but 2.0f gives the fallback.
    if (auto* i = std::get_if<int>(&data_))
        return *i != 0;
    return fallback;
}

int Value::AsInt(int fallback) const {
    if (auto* i = std::get_if<int>(&data_))
        return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&data_))
        return static_cast<int>(*f);
    if (auto* d = std::get_if<double>(&data_))
        return static_cast<int>(*d);
    if (auto* b = std::get_if<bool>(&data_))
        return *b ? 1 : 0;
    return fallback;
}

float Value::AsFloat(float fallback) const {
    // Going through double loses nothing for a stored float. A bool isn't converted on this path,
    // although AsInt reads true as 1.
    return static_cast<float>(AsDouble(fallback));
}

double Value::AsDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&data_))
        return *d;
    if (auto* f = std::get_if<float>(&data_))
        return *f;
    if (auto* i = std::get_if<int>(&data_))
        return *i;
    return fallback;
}

std::string Value::AsString(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&data_))
        return *s;
    return fallback;
}

GameObject* Value::AsObject() const {
    if (auto* w = std::get_if<std::weak_ptr<GameObject>>(&data_)) {
        auto p = w->lock();
        // An object marked destroyed reads as null even while something still holds it. The lock
        // ends on return, so the raw pointer doesn't keep the object alive.
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    return nullptr;
}

Component* Value::AsComponent() const {
    if (auto* w = std::get_if<std::weak_ptr<Component>>(&data_)) {
        auto p = w->lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
