#include "platform/core/Type.h"

#include "platform/core/Error.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>

namespace platform {
namespace {

auto& registry() {
    static std::map<std::string, const Type*, std::less<>> types;
    return types;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string dottedName(const std::type_info& info) {
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : info.name();
    replaceAll(name, "(anonymous namespace)::", "");
    replaceAll(name, "::", ".");
    return name;
}

} // namespace

Type::Type(const std::type_info& info, const Operations& operations, EnumTags enumConstructors)
    : _name(dottedName(info)), _operations(operations), _enumConstructors(std::move(enumConstructors)) {
    registry()[_name] = this;
}

const Type* Type::find(std::string_view name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

const Type* Type::of(const Object& object) {
    return find(nameOf(object));
}

std::string Type::nameOf(const Object& object) {
    return dottedName(typeid(object));
}

bool Type::isA(const Type& base) const {
    return this == &base ||
           (isClass() && base.isClass() && base._operations.catchesPointer(_operations.throwPointer));
}

const ClassDefinition* Type::definition() const {
    return _operations.definition ? _operations.definition() : nullptr;
}

const ClassDefinition* Type::members() const {
    return _operations.members ? _operations.members() : nullptr;
}

int Type::enumIndex(std::string_view tag) const {
    for (std::size_t index = 0; index < _enumConstructors.size(); ++index) {
        if (_enumConstructors[index].tag == tag)
            return static_cast<int>(index);
    }
    throw Error(_name + " has no value " + std::string(tag));
}

void Type::failToCreate(const std::type_info& base) const {
    throw Error("Cannot create " + _name + " as " + dottedName(base));
}

} // namespace platform
