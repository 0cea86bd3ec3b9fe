#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Talon::Detail
{

/// A function's qualified name ("Talon::Class::Method"), cut at compile time out of the
/// compiler's pretty signature so that a log call costs nothing extra at run time.
template <std::size_t N> struct FunctionName
{
    std::array<char, N> text{};
};

template <std::size_t N> constexpr FunctionName<N> MakeFunctionName(const char (&pretty)[N])
{
    const std::string_view signature(pretty, N - 1);

    // The name ends at the first '(' outside template brackets; "operator()" keeps its own.
    std::size_t end = signature.size();
    int depth = 0;
    for (std::size_t i = 0; i < signature.size(); ++i)
    {
        const char c = signature[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0)
        {
            const bool callOperator =
                signature.substr(0, i).ends_with("operator") && signature.substr(i).starts_with("()");
            end = callOperator ? i + 2 : i;
            break;
        }
    }

    // It begins after the last space outside template brackets (after the return type).
    std::size_t begin = 0;
    depth = 0;
    for (std::size_t i = end; i-- > 0;)
    {
        const char c = signature[i];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth == 0)
        {
            begin = i + 1;
            break;
        }
    }

    // Anonymous namespaces say nothing to a reader of the log.
    constexpr std::string_view anonymous = "{anonymous}::";
    FunctionName<N> name{};
    std::size_t out = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        if (signature.substr(i, anonymous.size()) == anonymous)
        {
            i += anonymous.size() - 1;
            continue;
        }
        name.text[out++] = signature[i];
    }
    return name;
}

} // namespace Talon::Detail

/// The qualified name of the enclosing function as a C string with static storage.
#define TL_FUNCTION_NAME                                                                                     \
    __extension__({                                                                                          \
        static constexpr auto tl_function_name_ = ::Talon::Detail::MakeFunctionName(__PRETTY_FUNCTION__);    \
        tl_function_name_.text.data();                                                                       \
    })
