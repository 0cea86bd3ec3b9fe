#pragma once

#include "Include/RTTI/ValueTraits.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The element operations that vector values and vector fields share. Every operation that takes
// an index checks it and answers false outside the vector (inserts accept the count itself): the
// index often comes from data or an editor, and must not reach past the elements.

namespace Talon::VectorElements
{

template <class E> bool IsElement(const std::vector<E>& elements, int index)
{
    return index >= 0 && static_cast<size_t>(index) < elements.size();
}

template <class E> E* At(std::vector<E>& elements, int index)
{
    return IsElement(elements, index) ? &elements[static_cast<size_t>(index)] : nullptr;
}

template <class E> const E* At(const std::vector<E>& elements, int index)
{
    return IsElement(elements, index) ? &elements[static_cast<size_t>(index)] : nullptr;
}

/// Appends, then rotates the new element into place: the elements from index on move up one.
template <class E> bool InsertAt(std::vector<E>& elements, int index, E element)
{
    if (index < 0 || static_cast<size_t>(index) > elements.size())
        return false;
    elements.push_back(std::move(element));
    std::rotate(elements.begin() + index, elements.end() - 1, elements.end());
    return true;
}

template <class E> bool RemoveAt(std::vector<E>& elements, int index)
{
    if (!IsElement(elements, index))
        return false;
    elements.erase(elements.begin() + index);
    return true;
}

template <class E> bool Resize(std::vector<E>& elements, int count)
{
    if (count < 0)
        return false;
    elements.resize(static_cast<size_t>(count), ValueTraits<E>::Zero());
    return true;
}

/// True also when there is nothing to remove.
template <class E> bool PopBack(std::vector<E>& elements)
{
    if (!elements.empty())
        elements.pop_back();
    return true;
}

template <class E> bool MoveDown(std::vector<E>& elements, unsigned index)
{
    if (static_cast<size_t>(index) + 1 >= elements.size())
        return false;
    std::swap(elements[index], elements[index + 1]);
    return true;
}

template <class E> bool MoveUp(std::vector<E>& elements, unsigned index)
{
    if (index == 0 || index >= elements.size())
        return false;
    std::swap(elements[index - 1], elements[index]);
    return true;
}

/// One element from its text; references take the copy word.
template <class E> bool Parse(const std::string& text, uint32_t copyWord, E& r_element)
{
    if (!ValueTraits<E>::FromText(text, r_element))
        return false;
    ValueTraits<E>::SetCopyWord(r_element, copyWord);
    return true;
}

/// One element copied from the caller's value; references take the copy word.
template <class E> bool Copy(const void* source, uint32_t copyWord, E& r_element)
{
    if (source == nullptr)
        return false;
    r_element = *static_cast<const E*>(source);
    ValueTraits<E>::SetCopyWord(r_element, copyWord);
    return true;
}

template <class E> void SetCopyWords(std::vector<E>& elements, uint32_t copyWord)
{
    for (E& element : elements)
        ValueTraits<E>::SetCopyWord(element, copyWord);
}

template <class E> void Remap(std::vector<E>& elements, const GuidMap& map)
{
    for (E& element : elements)
        ValueTraits<E>::Remap(element, map);
}

/// The elements' texts joined by '|'; the empty text for no elements. False (r_out untouched)
/// when the element type has no text form.
template <class E> bool ToListText(const std::vector<E>& elements, std::string& r_out)
{
    std::string text;
    std::string piece;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (!ValueTraits<E>::ToText(elements[i], piece))
            return false;
        if (i > 0)
            text += '|';
        text += piece;
    }
    r_out = std::move(text);
    return true;
}

/// Splits at every '|' and reads each non-empty piece (never trimmed), so a text element can
/// neither hold '|' nor stay empty through a round trip. The whole list is read before r_elements
/// is replaced: a piece that does not parse leaves it as it was. References follow the map, when
/// given, before they take the copy word (the map holds identifiers as the document wrote them).
template <class E>
bool FromListText(const std::string& text, uint32_t copyWord, const GuidMap* map, std::vector<E>& r_elements)
{
    if (!ValueTraits<E>::kReadsText)
        return false;
    std::vector<E> parsed;
    for (size_t start = 0; start <= text.size();)
    {
        const size_t end = std::min(text.find('|', start), text.size());
        if (end > start)
        {
            E element = ValueTraits<E>::Zero();
            if (!ValueTraits<E>::FromText(text.substr(start, end - start), element))
                return false;
            if (map != nullptr)
                ValueTraits<E>::Remap(element, *map);
            ValueTraits<E>::SetCopyWord(element, copyWord);
            parsed.push_back(std::move(element));
        }
        start = end + 1;
    }
    r_elements = std::move(parsed);
    return true;
}

} // namespace Talon::VectorElements
