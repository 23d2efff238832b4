#include "platform/storage/Json.h"
#include "tolva/stress/StoreTrial.h"

#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

using namespace platform;

constexpr std::size_t EDGES = 1 << 16;

/// libFuzzer keeps an input that changes these in a new way.
__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t edgeCounts[EDGES];

void collectContainers(Value& value, std::vector<Value>& containers) {
    if (!value.isArray() && !value.isMap())
        return;
    containers.push_back(value);
    if (value.isArray()) {
        for (Value& item : value.array())
            collectContainers(item, containers);
    } else {
        for (auto [key, member] : value.map())
            collectContainers(member, containers);
    }
}

/// Replaces, repeats or removes one value. An error when the text is no JSON.
std::string withOneValueChanged(std::string_view text, std::mt19937& random) {
    const ValueArray oddValues =
        parseJson(R"([null, true, false, 0, -1, 0.5, 2147483647, 4294967295, -2147483648,
        1e308, -1e308, "", "normal", "flood", "player", "checkPoint1", "checkPoint28", "SPACE", [], {}, [{}]])")
            .array();
    Value store = parseJson(text);
    std::vector<Value> containers{ValueArray{}};
    collectContainers(store, containers);
    const Value container = containers[random() % containers.size()];
    const Value odd = random() % 4 == 0 ? parseJson(toJson(containers[random() % containers.size()]))
                                        : oddValues[random() % oddValues.size()];

    if (container.isArray()) {
        ValueArray& items = container.array();
        items.resize(random() % (items.size() + 1));
        items.push_back(items.empty() || random() % 2 == 0 ? odd : Value(items.front()));
    } else if (!container.map().empty()) {
        const std::string key =
            (container.map().begin() + static_cast<int>(random() % container.map().size()))->key;
        random() % 8 == 0 ? container.map().erase(key) : container.set(key, odd);
    }
    return toJson(store);
}

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {

std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// g++ calls this in every basic block, a form of coverage that libFuzzer does not take by itself.
__attribute__((no_sanitize("address", "undefined"))) void __wrap___sanitizer_cov_trace_pc() {
    static std::uintptr_t previous = 0;
    const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    ++edgeCounts[(block ^ previous) % EDGES];
    previous = block >> 1;
}

/// Changing bytes alone would seldom get past the parser, so every other change is to a value.
std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                    unsigned seed) {
    std::mt19937 random(seed);
    if (random() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);

    std::string text;
    try {
        text = withOneValueChanged({reinterpret_cast<const char*>(data), size}, random);
    } catch (const Error&) {
        text = tolva::SOUND_STORE;
    }
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tolva::loadAndSave(bytes);
    if (std::getenv("STRESS_PLAY"))
        tolva::startAndDie(bytes);
    return 0;
}
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
