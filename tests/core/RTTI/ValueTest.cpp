#include "Include/RTTI/Value.h"

#include "core/RTTI/RttiTestSupport.h"
#include "core/Source/RTTI/RttiClass.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
using Testing::MakeGuid;
using Testing::ResolvedReference;
namespace
{

template <class T> const T& Held(IValue& value)
{
    return *static_cast<const T*>(value.GetValuePtr());
}

/// A vector value holding the elements.
template <class T> std::shared_ptr<IValue> VectorOf(std::vector<T> elements)
{
    auto value = std::make_shared<CVectorValue<T>>();
    value->SetValue(&elements, 0);
    return value;
}

// ---- Single values -----------------------------------------------------------------------------

TEST(SimpleValue, StartsFromZeroAndRoundTripsItsText)
{
    CSimpleValue<unsigned int> number;
    EXPECT_EQ(Held<unsigned int>(number), 0u);
    EXPECT_TRUE(number.FromString("-1", 0));
    EXPECT_EQ(Held<unsigned int>(number), 4294967295u);
    std::string text;
    EXPECT_TRUE(number.ToString(text));
    EXPECT_EQ(text, "-1");

    CSimpleValue<vec2> point;
    EXPECT_TRUE(point.FromString("3:4.5", 0));
    EXPECT_EQ(Held<vec2>(point).x, 3.0f);
    EXPECT_EQ(Held<vec2>(point).y, 4.5f);
    EXPECT_TRUE(point.FromString("3", 0));
    EXPECT_EQ(Held<vec2>(point).x, 0.0f);

    CSimpleValue<std::string> words;
    EXPECT_TRUE(words.FromString(" a|b ", 0));
    EXPECT_EQ(Held<std::string>(words), " a|b ");
}

TEST(SimpleValue, QuaternionRefusesTextAndKeepsItsValue)
{
    CSimpleValue<quaternion> rotation;
    const quaternion stored{0.0f, 0.0f, 0.0f, 1.0f};
    rotation.SetValue(&stored, 0);

    std::string text = "unchanged";
    EXPECT_FALSE(rotation.ToString(text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(rotation.FromString("1:2:3:4", 0));
    EXPECT_EQ(Held<quaternion>(rotation).w, 1.0f);
    EXPECT_EQ(Held<quaternion>(rotation).x, 0.0f);
}

TEST(SimpleValue, RefusesEveryElementOperation)
{
    CSimpleValue<int> value;
    const int element = 4;
    int out = 0;
    std::string text;
    EXPECT_EQ(value.GetElementCount(), 0);
    EXPECT_FALSE(value.GetElementString(0, text));
    EXPECT_FALSE(value.AddElementFromString("1"));
    EXPECT_FALSE(value.RemoveLastElement());
    EXPECT_FALSE(value.InsertDefaultElement(0));
    EXPECT_FALSE(value.InsertElementFromString(0, "1"));
    EXPECT_FALSE(value.SetElementFromString(0, "1"));
    EXPECT_FALSE(value.Resize(1));
    EXPECT_FALSE(value.RemoveElement(0));
    EXPECT_FALSE(value.MoveElementDown(0));
    EXPECT_FALSE(value.MoveElementUp(1));
    EXPECT_FALSE(value.GetElement(0, &out));
    EXPECT_FALSE(value.AddElement(&element));
    EXPECT_FALSE(value.InsertElement(0, &element));
    EXPECT_FALSE(value.SetElement(0, &element));
    EXPECT_EQ(Held<int>(value), 0);
}

TEST(SimpleValue, CloneIsIndependent)
{
    CSimpleValue<std::string> original;
    original.FromString("first", 0);
    const std::shared_ptr<IValue> clone = original.Clone();
    original.FromString("second", 0);

    ASSERT_NE(dynamic_cast<CSimpleValue<std::string>*>(clone.get()), nullptr);
    EXPECT_EQ(Held<std::string>(*clone), "first");
}

TEST(ReferenceValue, EveryWriteSetsTheCopyWordAndForgetsTheTarget)
{
    ResolvedReference source(MakeGuid(1, 5));
    CSimpleValue<base_reference_ptr> value;

    EXPECT_TRUE(value.SetValue(&source.reference, 7));
    EXPECT_EQ(Held<base_reference_ptr>(value).GetGuid(), MakeGuid(1, 7));
    EXPECT_FALSE(Held<base_reference_ptr>(value).HasCache());
    EXPECT_TRUE(source.reference.HasCache());

    EXPECT_TRUE(value.FromString(LoomGuidToString(MakeGuid(2)), 3));
    EXPECT_EQ(Held<base_reference_ptr>(value).GetGuid(), MakeGuid(2, 3));
    EXPECT_FALSE(Held<base_reference_ptr>(value).HasCache());
}

TEST(ReferenceValue, RemapFollowsTheMapAndDropsTheCacheEitherWay)
{
    const GuidMap map = {{MakeGuid(1), MakeGuid(9, 2)}};
    for (const LOOM_GUID& stored : {MakeGuid(1), MakeGuid(3)})
    {
        ResolvedReference resolved(stored);
        CSimpleValue<base_reference_ptr> value;
        // Copied as it is, cache included, through the clone of a value holding it.
        static_cast<base_reference_ptr*>(value.GetValuePtr())->CopyFrom(resolved.reference);
        const std::shared_ptr<IValue> clone = value.Clone();
        EXPECT_TRUE(Held<base_reference_ptr>(*clone).HasCache());

        EXPECT_TRUE(value.RemapGuids(map));
        EXPECT_EQ(Held<base_reference_ptr>(value).GetGuid(), stored == MakeGuid(1) ? MakeGuid(9, 2) : stored);
        EXPECT_FALSE(Held<base_reference_ptr>(value).HasCache());
    }
}

TEST(ReferenceValue, OtherTypesIgnoreTheCopyWordAndTheMap)
{
    CSimpleValue<int> number;
    EXPECT_TRUE(number.FromString("12", 99));
    EXPECT_FALSE(number.RemapGuids({{MakeGuid(1), MakeGuid(2)}}));
    EXPECT_EQ(Held<int>(number), 12);

    const std::shared_ptr<IValue> guids = VectorOf(std::vector<LOOM_GUID>{MakeGuid(1)});
    EXPECT_FALSE(guids->RemapGuids({{MakeGuid(1), MakeGuid(2)}}));
    EXPECT_EQ(Held<std::vector<LOOM_GUID>>(*guids)[0], MakeGuid(1));
}

// ---- Vectors -----------------------------------------------------------------------------------

TEST(VectorValue, TextSkipsEmptyPiecesAndNeverTrims)
{
    const struct
    {
        const char* text;
        std::vector<std::string> elements;
        const char* written;
    } cases[] = {
        {"", {}, ""},
        {"|", {}, ""},
        {"1||2|", {"1", "2"}, "1|2"},
        {"|a|", {"a"}, "a"},
        {" a | b", {" a ", " b"}, " a | b"},
    };
    for (const auto& c : cases)
    {
        CVectorValue<std::string> value;
        value.AddElementFromString("old");
        EXPECT_TRUE(value.FromString(c.text, 0));
        EXPECT_EQ(Held<std::vector<std::string>>(value), c.elements) << c.text;
        std::string written = "unchanged";
        EXPECT_TRUE(value.ToString(written));
        EXPECT_EQ(written, c.written);
    }

    CVectorValue<int> numbers;
    EXPECT_TRUE(numbers.FromString("|1||2|", 0));
    EXPECT_EQ(Held<std::vector<int>>(numbers), (std::vector<int>{1, 2}));
}

TEST(VectorValue, EmptyStringElementsDoNotSurviveText)
{
    const std::shared_ptr<IValue> words = VectorOf(std::vector<std::string>{"word", "", "other"});
    std::string text;
    EXPECT_TRUE(words->ToString(text));
    EXPECT_EQ(text, "word||other");
    EXPECT_TRUE(words->FromString(text, 0));
    EXPECT_EQ(words->GetElementCount(), 2);
}

TEST(VectorValue, CharVectorsWriteNumbersAndRefuseEveryParse)
{
    const std::shared_ptr<IValue> chars = VectorOf(std::vector<char>{'A', '\xFF'});
    std::string text;
    EXPECT_TRUE(chars->ToString(text));
    EXPECT_EQ(text, "65|-1");
    EXPECT_TRUE(chars->GetElementString(1, text));
    EXPECT_EQ(text, "-1");

    EXPECT_FALSE(chars->FromString("", 0));
    EXPECT_FALSE(chars->FromString("1|2", 0));
    EXPECT_FALSE(chars->AddElementFromString("1"));
    EXPECT_FALSE(chars->InsertElementFromString(0, "1"));
    EXPECT_FALSE(chars->SetElementFromString(0, "1"));
    EXPECT_EQ(Held<std::vector<char>>(*chars), (std::vector<char>{'A', '\xFF'}));
}

TEST(VectorValue, MovesCheckBothEnds)
{
    const struct
    {
        bool up;
        unsigned index;
        bool moved;
        std::vector<int> expected;
    } cases[] = {
        {true, 1, true, {8, 7, 9}},  {true, 2, true, {7, 9, 8}},         {true, 0, false, {7, 8, 9}},
        {true, 3, false, {7, 8, 9}}, {true, UINT_MAX, false, {7, 8, 9}}, {false, 0, true, {8, 7, 9}},
        {false, 1, true, {7, 9, 8}}, {false, 2, false, {7, 8, 9}},       {false, UINT_MAX, false, {7, 8, 9}},
    };
    for (const auto& c : cases)
    {
        const std::shared_ptr<IValue> value = VectorOf(std::vector<int>{7, 8, 9});
        EXPECT_EQ(c.up ? value->MoveElementUp(c.index) : value->MoveElementDown(c.index), c.moved)
            << (c.up ? "up " : "down ") << c.index;
        EXPECT_EQ(Held<std::vector<int>>(*value), c.expected) << (c.up ? "up " : "down ") << c.index;
    }

    CVectorValue<int> empty;
    EXPECT_FALSE(empty.MoveElementDown(0));
    EXPECT_FALSE(empty.MoveElementUp(0));
}

TEST(VectorValue, RemovingTheLastOfNothingSucceeds)
{
    CVectorValue<float> value;
    EXPECT_TRUE(value.RemoveLastElement());
    EXPECT_EQ(value.GetElementCount(), 0);
}

TEST(VectorValue, InsertionsShiftTheRestUp)
{
    CVectorValue<int> value;
    const int five = 5;
    EXPECT_TRUE(value.InsertElement(0, &five));
    EXPECT_TRUE(value.InsertElementFromString(0, "1"));
    EXPECT_TRUE(value.InsertDefaultElement(1));
    EXPECT_TRUE(value.InsertElementFromString(3, "9"));
    EXPECT_EQ(Held<std::vector<int>>(value), (std::vector<int>{1, 0, 5, 9}));

    // An element of the vector itself can be inserted or appended.
    EXPECT_TRUE(value.InsertElement(0, &Held<std::vector<int>>(value)[3]));
    EXPECT_TRUE(value.AddElement(&Held<std::vector<int>>(value)[0]));
    EXPECT_EQ(Held<std::vector<int>>(value), (std::vector<int>{9, 1, 0, 5, 9, 9}));
}

TEST(VectorValue, IndexedOperationsRefuseIndicesOutsideTheVector)
{
    const std::function<bool(IValue&, int)> operations[] = {
        [](IValue& v, int i)
        {
            std::string text;
            return v.GetElementString(i, text);
        },
        [](IValue& v, int i) { return v.SetElementFromString(i, "4"); },
        [](IValue& v, int i) { return v.RemoveElement(i); },
        [](IValue& v, int i)
        {
            int out = 0;
            return v.GetElement(i, &out);
        },
        [](IValue& v, int i)
        {
            const int element = 4;
            return v.SetElement(i, &element);
        },
    };
    const struct
    {
        std::function<bool(IValue&, int)> insert;
        int inserted;
    } insertions[] = {
        {[](IValue& v, int i) { return v.InsertDefaultElement(i); }, 0},
        {[](IValue& v, int i) { return v.InsertElementFromString(i, "4"); }, 4},
        {[](IValue& v, int i)
         {
             const int element = 4;
             return v.InsertElement(i, &element);
         },
         4},
    };

    for (const auto& operation : operations)
        for (int index : {-1, 2, 3, INT_MIN, INT_MAX})
        {
            const std::shared_ptr<IValue> value = VectorOf(std::vector<int>{1, 2});
            EXPECT_FALSE(operation(*value, index)) << index;
            EXPECT_EQ(Held<std::vector<int>>(*value), (std::vector<int>{1, 2})) << index;
        }
    for (const auto& insertion : insertions)
    {
        for (int index : {-1, 3, INT_MIN, INT_MAX})
        {
            const std::shared_ptr<IValue> value = VectorOf(std::vector<int>{1, 2});
            EXPECT_FALSE(insertion.insert(*value, index)) << index;
            EXPECT_EQ(value->GetElementCount(), 2) << index;
        }
        // The count itself is a valid position: the element is appended.
        const std::shared_ptr<IValue> value = VectorOf(std::vector<int>{1, 2});
        EXPECT_TRUE(insertion.insert(*value, 2));
        EXPECT_EQ(Held<std::vector<int>>(*value), (std::vector<int>{1, 2, insertion.inserted}));
    }
}

TEST(VectorValue, ResizeFillsWithZeroAndRefusesNegativeCounts)
{
    const std::shared_ptr<IValue> colours = VectorOf(std::vector<color>{color{1, 1, 1, 1}});
    EXPECT_TRUE(colours->Resize(3));
    EXPECT_EQ(Held<std::vector<color>>(*colours)[2], color{});
    EXPECT_FALSE(colours->Resize(-1));
    EXPECT_EQ(colours->GetElementCount(), 3);
    EXPECT_TRUE(colours->Resize(0));
    EXPECT_EQ(colours->GetElementCount(), 0);
}

TEST(VectorValue, CloneIsIndependent)
{
    const std::shared_ptr<IValue> original = VectorOf(std::vector<int>{1, 2});
    const std::shared_ptr<IValue> clone = original->Clone();
    original->AddElementFromString("3");
    original->SetElementFromString(0, "7");

    ASSERT_NE(dynamic_cast<CVectorValue<int>*>(clone.get()), nullptr);
    EXPECT_EQ(Held<std::vector<int>>(*clone), (std::vector<int>{1, 2}));
}

TEST(VectorValue, GuidElementsReadTheFallbackAndNoCopyWord)
{
    CVectorValue<LOOM_GUID> guids;
    EXPECT_TRUE(guids.FromString(LoomGuidToString(MakeGuid(4, 8)) + "|1:2:3:4:5:6:7:8:9:10", 5));
    EXPECT_EQ(Held<std::vector<LOOM_GUID>>(guids), (std::vector<LOOM_GUID>{MakeGuid(4), LOOM_GUID{}}));
}

TEST(ReferenceVector, WritesSetTheCopyWordOfEveryElement)
{
    ResolvedReference first(MakeGuid(1, 1));
    ResolvedReference second(MakeGuid(2, 1));
    const std::vector<base_reference_ptr> source = {first.reference, second.reference};

    CVectorValue<base_reference_ptr> value;
    EXPECT_TRUE(value.SetValue(&source, 6));
    const auto& held = Held<std::vector<base_reference_ptr>>(value);
    ASSERT_EQ(held.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(held[i].GetGuid().copyWord, 6u);
        EXPECT_FALSE(held[i].HasCache());
    }

    EXPECT_TRUE(value.FromString(LoomGuidToString(MakeGuid(3)) + "|" + LoomGuidToString(MakeGuid(4)), 2));
    EXPECT_EQ(held[0].GetGuid(), MakeGuid(3, 2));
    EXPECT_EQ(held[1].GetGuid(), MakeGuid(4, 2));

    // Single elements from text keep the text's own copy word.
    EXPECT_TRUE(value.AddElementFromString(LoomGuidToString(MakeGuid(5))));
    EXPECT_EQ(held[2].GetGuid(), MakeGuid(5, 0));
}

TEST(ReferenceVector, RemapCoversEveryElement)
{
    ResolvedReference mapped(MakeGuid(1));
    ResolvedReference kept(MakeGuid(2));
    CVectorValue<base_reference_ptr> value;
    EXPECT_TRUE(value.AddElement(&mapped.reference));
    EXPECT_TRUE(value.AddElement(&kept.reference));

    EXPECT_TRUE(value.RemapGuids({{MakeGuid(1), MakeGuid(7, 3)}}));
    const auto& held = Held<std::vector<base_reference_ptr>>(value);
    EXPECT_EQ(held[0].GetGuid(), MakeGuid(7, 3));
    EXPECT_EQ(held[1].GetGuid(), MakeGuid(2));
    EXPECT_FALSE(held[0].HasCache());
    EXPECT_FALSE(held[1].HasCache());
}

} // namespace
} // namespace Talon
