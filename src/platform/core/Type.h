#pragma once

#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

struct ClassDefinition;
template <class T>
class Description;

/// One value of an enumeration type, or one family of values when it takes parameters.
struct EnumConstructor {
    EnumConstructor(const char* tag, std::size_t parameterCount = 0)
        : tag(tag), parameterCount(parameterCount) {}

    std::string tag;
    std::size_t parameterCount;
};

/// An enumeration counts as described when a function beside it lists its tags in order:
///
///     inline EnumTags describeEnum(Season) { return {"SPRING", "SUMMER"}; }
using EnumTags = std::vector<EnumConstructor>;

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T value) {
    describeEnum(value);
};

/// A class, interface, enumeration or basic type as a value, so that tables can name it.
/// `typeOf` makes and registers the one `Type` of each; they are compared by address.
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    /// The type registered under a dotted name, or null.
    static const Type* find(std::string_view name);
    /// The type of an object's own class, or null when no `typeOf` has named that class.
    static const Type* of(const Object& object);
    /// The dotted name of an object's own class, registered or not.
    static std::string nameOf(const Object& object);

    /// Namespaces and class joined by dots: "kiv.PhysicsBehavior".
    const std::string& name() const { return _name; }

    bool isClass() const { return _operations.isInstance != nullptr; }
    bool isEnum() const { return !_enumConstructors.empty(); }
    bool isInstance(const Object& object) const { return isClass() && _operations.isInstance(object); }
    /// Whether `base` is this class, an ancestor or an interface. Slow: not for every frame.
    bool isA(const Type& base) const;

    /// The field table of a class with a `describe` function (see `Description`), else null.
    const ClassDefinition* definition() const;
    /// The field table of a class with a `listMembers` function, else null.
    const ClassDefinition* members() const;
    const EnumTags& enumConstructors() const { return _enumConstructors; }
    /// The position of a tag among the constructors; an unknown tag is an error.
    int enumIndex(std::string_view tag) const;

    /// A new instance, made with the `ConstructorArguments` of `Base`.
    /// It is an error when this is not a concrete kind of `Base`.
    template <class Base = Object, class... Given>
    std::shared_ptr<Base> create(Given&&... arguments) const {
        auto instance =
            as<Base>(construct(typename Base::ConstructorArguments{}, std::forward<Given>(arguments)...));
        if (!instance)
            failToCreate(typeid(Base));
        return instance;
    }

private:
    template <class T>
    friend const Type* typeOf();

    struct Operations {
        bool (*isInstance)(const Object&) = nullptr;
        void (*throwPointer)() = nullptr;
        bool (*catchesPointer)(void (*throwPointer)()) = nullptr;
        void (*construct)() = nullptr;
        const std::type_info* constructorArguments = nullptr;
        const ClassDefinition* (*definition)() = nullptr;
        const ClassDefinition* (*members)() = nullptr;
    };

    Type(const std::type_info& info, const Operations& operations, EnumTags enumConstructors = {});

    template <class T, class... Parameters>
    static Operations operationsOf(Arguments<Parameters...>);

    template <class... Parameters>
    std::shared_ptr<Object> construct(Arguments<Parameters...> list,
                                      std::type_identity_t<Parameters>... arguments) const {
        if (!_operations.construct || *_operations.constructorArguments != typeid(list))
            return nullptr;
        using Construct = std::shared_ptr<Object> (*)(Parameters...);
        return reinterpret_cast<Construct>(_operations.construct)(std::forward<Parameters>(arguments)...);
    }

    [[noreturn]] void failToCreate(const std::type_info& base) const;

    std::string _name;
    Operations _operations;
    EnumTags _enumConstructors;
};

template <class T, class... Parameters>
Type::Operations Type::operationsOf(Arguments<Parameters...>) {
    Operations operations;
    operations.isInstance = [](const Object& object) {
        return std::is_same_v<T, Object> || as<const T>(&object);
    };
    // A handler matches a thrown pointer to any derived class: the language's only question about
    // two types that needs no instance and no list of bases kept by hand.
    operations.throwPointer = [] { throw static_cast<T*>(nullptr); }; // NOLINT
    operations.catchesPointer = [](void (*throwPointer)()) {
        try {
            throwPointer();
        } catch (T*) { // NOLINT
            return true;
        } catch (...) {
        }
        return false;
    };
    if constexpr (std::is_constructible_v<T, Parameters...>) {
        operations.constructorArguments = &typeid(Arguments<Parameters...>);
        operations.construct = reinterpret_cast<void (*)()>(+[](Parameters... arguments) {
            return std::shared_ptr<Object>(
                static_cast<Object*>(new T(std::forward<Parameters>(arguments)...)));
        });
    }
    if constexpr (requires(Description<T> & description) { T::describe(description); })
        operations.definition = &Description<T>::definition;
    if constexpr (requires(Description<T> & description) { T::listMembers(description); })
        operations.members = &Description<T>::members;
    return operations;
}

/// The type of `T`. The first call registers it under its name.
template <class T>
const Type* typeOf() {
    if constexpr (std::is_base_of_v<Object, T>) {
        static const Type type(typeid(T), Type::operationsOf<T>(typename T::ConstructorArguments{}));
        return &type;
    } else if constexpr (DescribedEnum<T>) {
        static const Type type(typeid(T), {}, describeEnum(T{}));
        return &type;
    } else {
        static const Type type(typeid(T), {});
        return &type;
    }
}

/// The name of an enumeration value.
template <DescribedEnum Enum>
const std::string& tagOf(Enum value) {
    return typeOf<Enum>()->enumConstructors().at(static_cast<std::size_t>(value)).tag;
}

} // namespace platform
