#pragma once

#include "platform/core/Value.h"

namespace platform {

/// The type of a described member: `std::vector<Point>` is `ValueArray` with the parameter `Point`.
struct DeclaredType {
    /// Null when unspecified.
    const Type* type = nullptr;
    std::vector<DeclaredType> parameters;
};

enum class FieldAccess { Plain, None, Accessor, Method, Rebindable, Inline };

/// One member of a described class.
struct FieldDefinition {
    std::string name;
    bool isPublic = true;
    FieldAccess readAccess = FieldAccess::Plain;
    FieldAccess writeAccess = FieldAccess::Plain;
    DeclaredType declaredType;
    std::function<Value(const Object&)> read;
    /// Null writes the empty value of the member's type; a wrong kind is an error.
    std::function<void(Object&, const Value&)> write;
};

/// The run-time description of a class, by which it is copied and serialised.
struct ClassDefinition {
    std::string name;
    std::optional<std::string> superclassName;
    /// The class's own members, in order of declaration.
    std::vector<FieldDefinition> fields;
};

/// Collects the definition of a class, which opts in with a static function:
///
///     static void describe(Description<Circle>& description) {
///         description.extends<Shape>();
///         description.field("center", &Circle::center);
///         description.property("radius", &Circle::radius, &Circle::setRadius);
///     }
///
/// A class that carries no definition can still be copied and stored whole: its `listMembers`, of the same
/// form, names every variable, the private and the inherited ones too.
template <class T>
class Description {
public:
    static const ClassDefinition* definition() {
        static const ClassDefinition described = collect(&T::describe);
        return &described;
    }

    static const ClassDefinition* members() {
        static const ClassDefinition listed = collect(&T::listMembers);
        return &listed;
    }

    template <class Superclass>
    void extends() {
        static_assert(std::is_base_of_v<Superclass, T>);
        _definition.superclassName = typeOf<Superclass>()->name();
    }

    /// A variable.
    template <class Member, class Owner>
    void field(std::string name, Member Owner::*member) {
        add<Member>(std::move(name), FieldAccess::Plain, member,
                    [member](T& object, Member value) { object.*member = std::move(value); });
    }

    /// A pair of accessors.
    template <class Getter, class Setter>
    void property(std::string name, Getter getter, Setter setter) {
        using Member = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        add<Member>(std::move(name), FieldAccess::Accessor, getter, setter);
    }

private:
    static ClassDefinition collect(void (*describe)(Description&)) {
        Description description;
        description._definition.name = typeOf<T>()->name();
        describe(description);
        return description._definition;
    }

    template <class Member, class Getter, class Setter>
    void add(std::string name, FieldAccess access, Getter getter, Setter setter) {
        _definition.fields.push_back({
            .name = std::move(name),
            .readAccess = access,
            .writeAccess = access,
            .declaredType = declare(static_cast<Member*>(nullptr)),
            .read =
                [getter](const Object& object) {
                    return Value(std::invoke(getter, dynamic_cast<const T&>(object)));
                },
            .write =
                [setter](Object& object, const Value& value) {
                    std::invoke(setter, dynamic_cast<T&>(object),
                                value.isNull() ? Member{} : value.as<Member>());
                },
        });
    }

    template <class Member>
    static DeclaredType declare(Member*) {
        return {typeOf<Member>()};
    }
    template <class Member>
    static DeclaredType declare(std::optional<Member>*) {
        return declare(static_cast<Member*>(nullptr));
    }
    template <class Member>
    static DeclaredType declare(std::shared_ptr<Member>*) {
        return {typeOf<Member>()};
    }
    template <class Element>
    static DeclaredType declare(std::vector<Element>*) {
        return {typeOf<ValueArray>(), {declare(static_cast<Element*>(nullptr))}};
    }

    ClassDefinition _definition;
};

} // namespace platform
