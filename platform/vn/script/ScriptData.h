#pragma once
// The body of a Script, shared by its copies. Only the parser writes it.
#include <cstring>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/vn/script/ScriptLine.h"
#include "platform/vn/script/ScriptParseError.h"

namespace orvane {

struct ScriptData {
    ScriptData(std::string scriptName, std::string text)
        : name(std::move(scriptName)), source(std::move(text)), arena(source.size() + 256) {}
    ScriptData(const ScriptData&) = delete;
    ScriptData& operator=(const ScriptData&) = delete;

    std::string name;
    std::string source;
    // Parts, items, parameters and unescaped texts live here; nothing in it moves once written.
    std::pmr::monotonic_buffer_resource arena;
    std::vector<ScriptLine> lines;
    std::unordered_map<std::string_view, size_t> labels;
    std::vector<ScriptParseError> errors;

    template <typename T>
    std::span<const T> Keep(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if (values.empty()) return {};
        void* memory = arena.allocate(values.size_bytes(), alignof(T));
        std::memcpy(memory, values.data(), values.size_bytes());
        return {static_cast<const T*>(memory), values.size()};
    }

    std::string_view Keep(std::string_view text) {
        if (text.empty()) return {};
        char* memory = static_cast<char*>(arena.allocate(text.size(), 1));
        std::memcpy(memory, text.data(), text.size());
        return {memory, text.size()};
    }
};

}  // namespace orvane
