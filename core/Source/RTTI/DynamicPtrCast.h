#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Talon
{

/// The object as a T when its reflected class is T or derives from it, else empty. The answer
/// comes from the class records (IsKindOf), never from the language's type information. The
/// result shares the source's ownership: a successful cast hands the source's share on, so the
/// object's shared count ends as it was before the source was copied.
template <class T, class Source> std::shared_ptr<T> DynamicPtrCast(std::shared_ptr<Source> source)
{
    static_assert(std::is_base_of_v<Source, T>, "a reflective cast goes from a base to a derived class");
    if (!source || !source->IsKindOf(T::GetStaticTypeInfo()))
        return nullptr;
    return std::static_pointer_cast<T>(std::move(source));
}

} // namespace Talon
