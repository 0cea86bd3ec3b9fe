#include "Include/RTTI/ClassFieldImpl.h"
#include "Include/RTTI/Value.h"
#include "Include/RTTI/VariantImpl.h"
#include "core/Source/RTTI/RttiClass.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"

#include <bit>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

struct SExtra
{
    float weight = 0.0f;
    vec2 pivot;
    uint16_t bits = 0;
};

// Any memory works as a field's object; this one holds a member of every kind the fields serve.
struct SSample
{
    int count = 0;
    unsigned int total = 0;
    bool enabled = false;
    float scale = 0.0f;
    std::string title;
    vec2 position;
    vec3 axis;
    color tint;
    quaternion rotation;
    base_reference_ptr target;
    uint32_t flags = 0;
    uint8_t smallFlags = 0;
    std::vector<int> numbers;
    std::vector<char> letters;
    std::vector<std::string> names;
    std::vector<color> tints;
    std::vector<base_reference_ptr> targets;
    SExtra* extra = nullptr;
};

template <class M, class C> uint16_t OffsetOf(M C::*member)
{
    return static_cast<uint16_t>(std::bit_cast<std::ptrdiff_t>(member));
}

std::shared_ptr<CClassField> Initialised(std::shared_ptr<CClassField> field)
{
    EXPECT_TRUE(field->InitField());
    return field;
}

template <class M> std::shared_ptr<CClassField> SimpleOn(M SSample::*member)
{
    return Initialised(MakeSimpleField<M>("", "Value", OffsetOf(member)));
}

template <class E> std::shared_ptr<CClassField> VectorOn(std::vector<E> SSample::*member)
{
    return Initialised(MakeVectorField<E>("", "List", OffsetOf(member)));
}

std::shared_ptr<CClassField> ReferenceField()
{
    return Initialised(
        MakeReferenceField("", "Target", OffsetOf(&SSample::target), &CRttiClass::GetStaticTypeInfo));
}

std::shared_ptr<CClassField> ReferenceVectorField()
{
    return Initialised(
        MakeReferenceVectorField("", "Targets", OffsetOf(&SSample::targets), &CRttiClass::GetStaticTypeInfo));
}

std::shared_ptr<CClassField> FlagField(uint32_t mask)
{
    return Initialised(MakeFlagField<uint32_t>("", "Flag", OffsetOf(&SSample::flags), 0, mask));
}

std::shared_ptr<CClassField> IndirectPivotField()
{
    return Initialised(
        MakeSimpleField<vec2, 1>("", "Pivot", OffsetOf(&SSample::extra), OffsetOf(&SExtra::pivot)));
}

LOOM_GUID SampleGuid(uint32_t copyWord = 0)
{
    return LOOM_GUID{0xFFFFFFFEu, 3, 4, {5, 6, 7, 8, 9, 10, 11, 12}, copyWord};
}

const char* const kSampleGuidText = "-2:3:4:5:6:7:8:9:10:11:12";

base_reference_ptr ReferenceTo(const LOOM_GUID& guid)
{
    base_reference_ptr reference;
    reference.SetGuid(guid);
    return reference;
}

std::string TextOf(const CClassField& field, const SSample& object)
{
    std::string text = "<untouched>";
    EXPECT_TRUE(field.ToString(&object, text));
    return text;
}

/// A stream a field writes into, read back from its start.
class ByteStream
{
public:
    IStreamWriter& Writer() { return *m_writer; }
    std::vector<uint8_t> Bytes()
    {
        return std::vector<uint8_t>(m_stream->GetData(), m_stream->GetData() + m_stream->GetLength());
    }
    IStreamReader& ReadBack()
    {
        m_stream->Seek(0, SeekBegin);
        m_reader = StreamReader::Create(m_stream);
        return *m_reader;
    }

private:
    std::shared_ptr<IStream> m_stream = MemoryStream::CreateEmpty("field");
    std::shared_ptr<IStreamWriter> m_writer = StreamWriter::Create(m_stream);
    std::shared_ptr<IStreamReader> m_reader;
};

/// A reader over hand-written bytes.
class ByteSource
{
public:
    explicit ByteSource(std::vector<uint8_t> bytes)
        : m_bytes(std::move(bytes)),
          m_stream(MemoryStream::CreateFromBuffer(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()),
                                                  false, false)),
          m_reader(StreamReader::Create(m_stream))
    {
    }
    IStreamReader& Reader() { return *m_reader; }

private:
    std::vector<uint8_t> m_bytes;
    std::shared_ptr<IStream> m_stream;
    std::shared_ptr<IStreamReader> m_reader;
};

struct TextCase
{
    const char* label;
    std::function<std::shared_ptr<CClassField>()> make;
    std::function<void(SSample&)> set;
    const char* text;
};

TEST(TypedField, WritesTheTextFormOfEveryValueType)
{
    const TextCase cases[] = {
        {"negative int", [] { return SimpleOn(&SSample::count); }, [](SSample& o) { o.count = -5; }, "-5"},
        {"unsigned beyond int", [] { return SimpleOn(&SSample::total); },
         [](SSample& o) { o.total = 4294967295u; }, "-1"},
        {"bool", [] { return SimpleOn(&SSample::enabled); }, [](SSample& o) { o.enabled = true; }, "1"},
        {"float six digits", [] { return SimpleOn(&SSample::scale); },
         [](SSample& o) { o.scale = 1234567.0f; }, "1.23457e+06"},
        {"float tenth", [] { return SimpleOn(&SSample::scale); }, [](SSample& o) { o.scale = 0.1f; }, "0.1"},
        {"string", [] { return SimpleOn(&SSample::title); }, [](SSample& o) { o.title = "a b:c"; }, "a b:c"},
        {"vec2", [] { return SimpleOn(&SSample::position); },
         [](SSample& o) {
             o.position = {3.0f, -4.5f};
         },
         "3:-4.5"},
        {"vec3", [] { return SimpleOn(&SSample::axis); },
         [](SSample& o) {
             o.axis = {1.0f, 2.5f, -3.0f};
         },
         "1:2.5:-3"},
        {"color", [] { return SimpleOn(&SSample::tint); },
         [](SSample& o) {
             o.tint = {1.0f, 0.5f, 0.0f, 1.0f};
         },
         "1:0.5:0:1"},
        {"reference without its copy word", ReferenceField,
         [](SSample& o) { o.target = ReferenceTo(SampleGuid(7)); }, kSampleGuidText},
        {"int vector", [] { return VectorOn(&SSample::numbers); },
         [](SSample& o) {
             o.numbers = {1, -2, 3};
         },
         "1|-2|3"},
        {"empty vector", [] { return VectorOn(&SSample::numbers); }, [](SSample& o) { o.numbers.clear(); },
         ""},
        {"char vector as numbers", [] { return VectorOn(&SSample::letters); },
         [](SSample& o) {
             o.letters = {'A', '\xFF'};
         },
         "65|-1"},
        {"string vector", [] { return VectorOn(&SSample::names); },
         [](SSample& o) {
             o.names = {"one", "two words"};
         },
         "one|two words"},
        {"color vector", [] { return VectorOn(&SSample::tints); },
         [](SSample& o) {
             o.tints = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.25f, 1.0f, 0.5f}};
         },
         "1:0:0:1|0:0.25:1:0.5"},
        {"reference vector", ReferenceVectorField,
         [](SSample& o) {
             o.targets = {ReferenceTo(SampleGuid(1)), base_reference_ptr()};
         },
         "-2:3:4:5:6:7:8:9:10:11:12|0:0:0:0:0:0:0:0:0:0:0"},
    };
    for (const TextCase& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        SSample object;
        entry.set(object);
        EXPECT_EQ(TextOf(*entry.make(), object), entry.text);
    }
}

struct ReadCase
{
    const char* label;
    std::function<std::shared_ptr<CClassField>()> make;
    const char* text;
    std::function<void(const SSample&)> check;
};

TEST(TypedField, ReadsTextTheWayTheParsersFallBack)
{
    const auto count = [] { return SimpleOn(&SSample::count); };
    const auto enabled = [] { return SimpleOn(&SSample::enabled); };
    const auto position = [] { return SimpleOn(&SSample::position); };
    const ReadCase cases[] = {
        {"int with trailing letters", count, "12abc", [](const SSample& o) { EXPECT_EQ(o.count, 12); }},
        {"int without digits", count, "abc", [](const SSample& o) { EXPECT_EQ(o.count, 0); }},
        {"unsigned from -1", [] { return SimpleOn(&SSample::total); }, "-1",
         [](const SSample& o) { EXPECT_EQ(o.total, 4294967295u); }},
        {"bool TRUE", enabled, "TRUE", [](const SSample& o) { EXPECT_TRUE(o.enabled); }},
        {"bool True", enabled, "True", [](const SSample& o) { EXPECT_TRUE(o.enabled); }},
        {"bool 1", enabled, "1", [](const SSample& o) { EXPECT_TRUE(o.enabled); }},
        {"bool yes", enabled, "yes", [](const SSample& o) { EXPECT_FALSE(o.enabled); }},
        {"bool 2", enabled, "2", [](const SSample& o) { EXPECT_FALSE(o.enabled); }},
        {"float from its six digits", [] { return SimpleOn(&SSample::scale); }, "1.23457e+06",
         [](const SSample& o) { EXPECT_EQ(o.scale, 1234570.0f); }},
        {"vec2 without separator", position, "3",
         [](const SSample& o) { EXPECT_TRUE(ValueTraits<vec2>::Equal(o.position, vec2{})); }},
        {"vec2", position, "3:4",
         [](const SSample& o) {
             EXPECT_TRUE(ValueTraits<vec2>::Equal(o.position, vec2{3.0f, 4.0f}));
         }},
        {"int vector with empty pieces", [] { return VectorOn(&SSample::numbers); }, "1||2|",
         [](const SSample& o) {
             EXPECT_EQ(o.numbers, (std::vector<int>{1, 2}));
         }},
        {"string vector", [] { return VectorOn(&SSample::names); }, "|a b||c",
         [](const SSample& o) {
             EXPECT_EQ(o.names, (std::vector<std::string>{"a b", "c"}));
         }},
    };
    for (const ReadCase& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        SSample object;
        object.enabled = true;
        object.position = {9.0f, 9.0f};
        object.numbers = {7, 7, 7};
        EXPECT_TRUE(entry.make()->FromString(&object, entry.text));
        entry.check(object);
    }
}

TEST(TypedField, ATextItCannotReadLeavesTheValue)
{
    SSample object;
    object.letters = {'x'};
    object.rotation = {1.0f, 2.0f, 3.0f, 4.0f};
    const auto letters = VectorOn(&SSample::letters);
    EXPECT_FALSE(letters->FromString(&object, "65|66"));
    EXPECT_FALSE(letters->FromString(&object, ""));
    EXPECT_EQ(object.letters, std::vector<char>{'x'});

    const auto rotation = SimpleOn(&SSample::rotation);
    std::string text = "kept";
    EXPECT_FALSE(rotation->ToString(&object, text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(rotation->FromString(&object, "0:0:0:0"));
    EXPECT_TRUE(ValueTraits<quaternion>::Equal(object.rotation, quaternion{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST(TypedField, QuaternionHasNoBinaryFormButKnowsItsDefault)
{
    SSample object;
    const auto rotation = SimpleOn(&SSample::rotation);
    EXPECT_EQ(rotation->GetSizeCode(), 0u);
    ByteStream stream;
    EXPECT_EQ(rotation->SaveBinary(&object, stream.Writer()), 0u);
    EXPECT_TRUE(stream.Bytes().empty());
    EXPECT_TRUE(rotation->IsDefault(&object));
    object.rotation.w = 1.0f;
    EXPECT_FALSE(rotation->IsDefault(&object));
}

TEST(TypedField, FloatBinaryFormKeepsAllBits)
{
    SSample object;
    object.scale = 1234567.0f;
    const auto scale = SimpleOn(&SSample::scale);
    ByteStream stream;
    EXPECT_EQ(scale->SaveBinary(&object, stream.Writer()), 4u);
    SSample loaded;
    EXPECT_EQ(scale->LoadBinary(&loaded, stream.ReadBack()), 4u);
    EXPECT_EQ(loaded.scale, 1234567.0f);
}

TEST(TypedField, ColourTravelsAsOnePackedWord)
{
    SSample object;
    object.tint = {1.0f, 0.5f, 0.0f, 1.0f};
    const auto tint = SimpleOn(&SSample::tint);
    EXPECT_EQ(tint->GetSizeCode(), 4u);
    ByteStream stream;
    EXPECT_EQ(tint->SaveBinary(&object, stream.Writer()), 4u);
    const std::vector<uint8_t> bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), 4u);
    // Alpha 255, red 255, green 127 (127.5 truncated), blue 0.
    EXPECT_EQ(Testing::Le32(bytes, 0), 0xFFFF7F00u);

    SSample loaded;
    EXPECT_EQ(tint->LoadBinary(&loaded, stream.ReadBack()), 4u);
    EXPECT_EQ(loaded.tint.a, 255 * 0.003921569f);
    EXPECT_EQ(loaded.tint.r, 255 * 0.003921569f);
    EXPECT_EQ(loaded.tint.g, 127 * 0.003921569f);
    EXPECT_EQ(loaded.tint.b, 0.0f);
}

TEST(TypedField, VectorBinaryFormIsTheCountThenEachElement)
{
    SSample object;
    object.numbers = {1, -2, 3};
    const auto numbers = VectorOn(&SSample::numbers);
    EXPECT_EQ(numbers->GetSizeCode(), kVariableSizeCode);
    ByteStream stream;
    EXPECT_EQ(numbers->SaveBinary(&object, stream.Writer()), 16u);
    const std::vector<uint8_t> bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(Testing::Le32(bytes, 0), 3u);
    EXPECT_EQ(Testing::Le32(bytes, 8), static_cast<uint32_t>(-2));

    SSample loaded;
    loaded.numbers = {9, 9, 9, 9, 9};
    EXPECT_EQ(numbers->LoadBinary(&loaded, stream.ReadBack()), 16u);
    EXPECT_EQ(loaded.numbers, object.numbers);

    ByteStream empty;
    object.numbers.clear();
    EXPECT_EQ(numbers->SaveBinary(&object, empty.Writer()), 4u);
    EXPECT_EQ(empty.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(TypedField, StringAndReferenceVectorsRoundTripInBinary)
{
    SSample object;
    object.names = {"", "alpha", std::string(200, 'z')};
    object.targets = {ReferenceTo(SampleGuid(3)), base_reference_ptr()};
    const auto names = VectorOn(&SSample::names);
    const auto targets = ReferenceVectorField();
    ByteStream stream;
    const uint32_t written =
        names->SaveBinary(&object, stream.Writer()) + targets->SaveBinary(&object, stream.Writer());
    EXPECT_EQ(written, stream.Bytes().size());
    EXPECT_EQ(Testing::Le32(stream.Bytes(), written - 44), 2u) << "count of the references";

    SSample loaded;
    IStreamReader& reader = stream.ReadBack();
    EXPECT_EQ(names->LoadBinary(&loaded, reader) + targets->LoadBinary(&loaded, reader), written);
    EXPECT_EQ(loaded.names, object.names);
    ASSERT_EQ(loaded.targets.size(), 2u);
    EXPECT_EQ(loaded.targets[0].GetGuid(), SampleGuid(3));
    EXPECT_TRUE(loaded.targets[1].IsNull());
}

TEST(TypedField, DamagedVectorCountIsRefusedWithoutAllocating)
{
    std::vector<uint8_t> bytes;
    Testing::AppendLe32(bytes, 0x40000000u); // a count no stream of 12 bytes can hold
    Testing::AppendLe32(bytes, 1);
    Testing::AppendLe32(bytes, 2);
    ByteSource source(bytes);
    SSample object;
    object.numbers = {5};
    Testing::LogCapture log;

    EXPECT_EQ(VectorOn(&SSample::numbers)->LoadBinary(&object, source.Reader()), 4u);
    EXPECT_EQ(object.numbers, std::vector<int>{5});
    EXPECT_EQ(log.Lines('e').size(), 1u);
}

TEST(TypedField, VectorCountThatJustFitsIsRead)
{
    std::vector<uint8_t> bytes;
    Testing::AppendLe32(bytes, 2);
    Testing::AppendLe32(bytes, 10);
    Testing::AppendLe32(bytes, 20);
    ByteSource source(bytes);
    SSample object;
    const auto numbers = VectorOn(&SSample::numbers);
    EXPECT_EQ(numbers->LoadBinary(&object, source.Reader()), 12u);
    EXPECT_EQ(object.numbers, (std::vector<int>{10, 20}));
}

TEST(TypedField, LoadBinaryElementAppendsOneElement)
{
    std::vector<uint8_t> bytes;
    Testing::AppendLe32(bytes, 42);
    ByteSource source(bytes);
    SSample object;
    object.numbers = {1};
    const auto numbers = VectorOn(&SSample::numbers);
    EXPECT_EQ(numbers->LoadBinaryElement(&object, source.Reader()), 4u);
    EXPECT_EQ(numbers->LoadBinaryElement(&object, source.Reader()), 0u) << "nothing left: nothing appended";
    EXPECT_EQ(object.numbers, (std::vector<int>{1, 42}));
}

TEST(TypedField, ReferenceTextSetsTheCopyWordAndDropsTheCache)
{
    SSample object;
    const auto target = ReferenceField();
    EXPECT_TRUE(target->FromString(&object, kSampleGuidText, 7));
    EXPECT_EQ(object.target.GetGuid(), SampleGuid(7));
    EXPECT_FALSE(object.target.HasCache());
    EXPECT_EQ(TextOf(*target, object), kSampleGuidText);
}

TEST(TypedField, RemappedReferenceTextFollowsTheMap)
{
    const LOOM_GUID replacement{99, 1, 2, {3, 3, 3, 3, 3, 3, 3, 3}, 55};
    const GuidMap map{{SampleGuid(0), replacement}};
    const auto target = ReferenceField();

    SSample mapped;
    EXPECT_TRUE(target->FromStringRemapped(&mapped, kSampleGuidText, 3, map));
    LOOM_GUID expected = replacement;
    expected.copyWord = 3;
    EXPECT_EQ(mapped.target.GetGuid(), expected);

    SSample unmapped;
    EXPECT_TRUE(target->FromStringRemapped(&unmapped, "1:2:3:4:5:6:7:8:9:10:11", 3, map));
    EXPECT_EQ(unmapped.target.GetGuid(), (LOOM_GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}, 3}));

    SSample list;
    const auto targets = ReferenceVectorField();
    EXPECT_TRUE(targets->FromStringRemapped(&list, std::string(kSampleGuidText) + "|1:2:3:4:5:6:7:8:9:10:11",
                                            3, map));
    ASSERT_EQ(list.targets.size(), 2u);
    EXPECT_EQ(list.targets[0].GetGuid(), expected);
    EXPECT_EQ(list.targets[1].GetGuid().copyWord, 3u);
}

TEST(TypedField, RemapIdentifiersTakesTheWholeEntry)
{
    const LOOM_GUID replacement{99, 1, 2, {3, 3, 3, 3, 3, 3, 3, 3}, 55};
    const GuidMap map{{SampleGuid(4), replacement}};
    SSample object;
    object.target = ReferenceTo(SampleGuid(4));
    object.targets = {ReferenceTo(SampleGuid(4)), ReferenceTo(SampleGuid(5))};
    ReferenceField()->RemapIdentifiers(&object, map);
    ReferenceVectorField()->RemapIdentifiers(&object, map);
    EXPECT_EQ(object.target.GetGuid(), replacement);
    EXPECT_EQ(object.targets[0].GetGuid(), replacement);
    EXPECT_EQ(object.targets[1].GetGuid(), SampleGuid(5));
}

TEST(TypedField, ReferenceDefaultComparesTheCopyWord)
{
    SSample prototype;
    prototype.target = ReferenceTo(SampleGuid());
    const auto target = ReferenceField();
    EXPECT_TRUE(target->CaptureDefault(&prototype));
    EXPECT_FALSE(target->IsDefault(&prototype)) << "the default of a reference stays null";

    SSample object;
    EXPECT_TRUE(target->IsDefault(&object));
    object.target = ReferenceTo(LOOM_GUID{0, 0, 0, {}, 1});
    EXPECT_FALSE(target->IsDefault(&object));
}

TEST(TypedField, ReferenceSetValueAndBinaryDropTheCache)
{
    SSample object;
    const auto target = ReferenceField();
    const base_reference_ptr source = ReferenceTo(SampleGuid(1));
    EXPECT_TRUE(target->SetValue(&object, &source, 9));
    EXPECT_EQ(object.target.GetGuid(), SampleGuid(9));

    ByteStream stream;
    EXPECT_EQ(target->SaveBinary(&object, stream.Writer()), 20u);
    EXPECT_EQ(Testing::Le32(stream.Bytes(), 16), 9u) << "the copy word travels with the identifier";
    SSample loaded;
    EXPECT_EQ(target->LoadBinary(&loaded, stream.ReadBack()), 20u);
    EXPECT_EQ(loaded.target.GetGuid(), SampleGuid(9));
    EXPECT_EQ(target->GetSizeCode(), 20u);
}

TEST(TypedField, FlagSetsAndClearsOnlyItsBits)
{
    SSample object;
    object.flags = 0x3;
    const auto flag = FlagField(0x4);
    const bool on = true;
    const bool off = false;
    EXPECT_TRUE(flag->SetValue(&object, &on, 0));
    EXPECT_EQ(object.flags, 0x7u);
    EXPECT_EQ(TextOf(*flag, object), "1");
    EXPECT_TRUE(flag->SetValue(&object, &off, 0));
    EXPECT_EQ(object.flags, 0x3u);
    EXPECT_EQ(TextOf(*flag, object), "0");
    // Callers hand over a byte: any value but 0 sets the flag.
    const uint8_t two = 2;
    EXPECT_TRUE(flag->SetValue(&object, &two, 0));
    EXPECT_EQ(object.flags, 0x7u);

    const auto wide = FlagField(0x6);
    object.flags = 0x4;
    EXPECT_EQ(TextOf(*wide, object), "1") << "any masked bit sets the flag";
    EXPECT_TRUE(wide->FromString(&object, "TRUE"));
    EXPECT_EQ(object.flags, 0x6u);
    EXPECT_TRUE(wide->FromString(&object, "yes"));
    EXPECT_EQ(object.flags, 0x0u);
    object.flags = 0x10;
    EXPECT_TRUE(wide->FromString(&object, "1"));
    EXPECT_EQ(object.flags, 0x16u);
    EXPECT_TRUE(wide->FromString(&object, ""));
    EXPECT_EQ(object.flags, 0x10u);
}

TEST(TypedField, FlagComparesAndDefaultsTheMaskedBitOnly)
{
    const auto flag = FlagField(0x2);
    SSample prototype;
    prototype.flags = 0x2;
    EXPECT_TRUE(flag->CaptureDefault(&prototype));
    SSample object;
    object.flags = 0xF0;
    EXPECT_FALSE(flag->IsDefault(&object));
    object.flags = 0xF2;
    EXPECT_TRUE(flag->IsDefault(&object));
    EXPECT_TRUE(flag->EqualsInstances(&object, flag.get(), &prototype));
    object.flags = 0xF0;
    EXPECT_FALSE(flag->EqualsInstances(&object, flag.get(), &prototype));
    EXPECT_FALSE(flag->EqualsInstances(&prototype, FlagField(0x2).get(), &prototype)) << "another field";
}

TEST(TypedField, FlagNeverTravelsInBinary)
{
    const auto flag = FlagField(0x1);
    EXPECT_TRUE((flag->GetFlags() & FieldFlag::NotFromBinary) != 0);
    EXPECT_FALSE(flag->IsLoadedFromBinary());
    EXPECT_EQ(flag->GetSizeCode(), 4u);
    EXPECT_EQ(flag->GetTypeId(), 2u) << "flags show as bool";
    SSample object;
    object.flags = 1;
    ByteStream stream;
    EXPECT_EQ(flag->SaveBinary(&object, stream.Writer()), 0u);
    EXPECT_TRUE(stream.Bytes().empty());
}

TEST(TypedField, SeventeenthFlagReadReusesTheFirstSlot)
{
    const auto set = FlagField(0x1);
    const auto clear = FlagField(0x2);
    SSample object;
    object.flags = 0x1;
    const bool* first = static_cast<const bool*>(set->GetValuePtr(&object));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(*first);
    for (int call = 2; call <= 16; ++call)
        EXPECT_NE(set->GetValuePtr(&object), first);
    EXPECT_TRUE(*first) << "sixteen reads stay readable";
    EXPECT_EQ(clear->GetValuePtr(&object), first);
    EXPECT_FALSE(*first);
}

TEST(TypedField, FlagOverASmallWordKeepsItsWidth)
{
    SSample object;
    object.smallFlags = 0x81;
    const auto flag =
        Initialised(MakeFlagField<uint8_t>("", "Small", OffsetOf(&SSample::smallFlags), 0, uint8_t{0x80}));
    EXPECT_EQ(TextOf(*flag, object), "1");
    const bool off = false;
    EXPECT_TRUE(flag->SetValue(&object, &off, 0));
    EXPECT_EQ(object.smallFlags, 0x01);
    EXPECT_EQ(flag->GetMemberPtr(&object), &object.smallFlags);
}

TEST(TypedField, FlagVariantAndValueSeeABool)
{
    SSample object;
    object.flags = 0x8;
    const auto flag = FlagField(0x8);
    const std::unique_ptr<IVariant> view(flag->CreateVariant(&object));
    ASSERT_NE(view, nullptr);
    int asInt = -1;
    EXPECT_TRUE(view->ToInt(asInt));
    EXPECT_EQ(asInt, 1);
    object.flags = 0;
    EXPECT_TRUE(view->ToInt(asInt));
    EXPECT_EQ(asInt, 0) << "the view follows the word";

    const CVariantValImpl<int> three(3);
    EXPECT_TRUE(flag->SetFromVariant(&object, three, 0));
    EXPECT_EQ(object.flags, 0x8u);
    EXPECT_TRUE(flag->EqualsVariant(&object, three));
    EXPECT_NE(std::dynamic_pointer_cast<CSimpleValue<bool>>(flag->CreateValue()), nullptr);
}

TEST(TypedField, IndirectFieldsWithANullPointerStayAbsent)
{
    SSample prototype;
    SExtra extra;
    extra.pivot = {1.0f, 2.0f};
    prototype.extra = &extra;
    const auto pivot = IndirectPivotField();
    EXPECT_TRUE(pivot->CaptureDefault(&prototype));

    SSample object;
    const vec2 value{5.0f, 6.0f};
    std::string text = "kept";
    EXPECT_EQ(pivot->GetValuePtr(&object), nullptr);
    EXPECT_EQ(pivot->GetMemberPtr(&object), nullptr);
    EXPECT_EQ(pivot->CreateVariant(&object), nullptr);
    EXPECT_FALSE(pivot->SetValue(&object, &value, 0));
    EXPECT_FALSE(pivot->FromString(&object, "5:6"));
    EXPECT_FALSE(pivot->ToString(&object, text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(pivot->IsDefault(&object));
    EXPECT_FALSE(pivot->CaptureDefault(&object));

    ByteStream stream;
    EXPECT_EQ(pivot->SaveBinary(&object, stream.Writer()), 8u) << "the stored default stands in";
    std::vector<uint8_t> expected;
    Testing::AppendLe32(expected, std::bit_cast<uint32_t>(1.0f));
    Testing::AppendLe32(expected, std::bit_cast<uint32_t>(2.0f));
    EXPECT_EQ(stream.Bytes(), expected);

    std::vector<uint8_t> incoming;
    Testing::AppendLe32(incoming, std::bit_cast<uint32_t>(7.0f));
    Testing::AppendLe32(incoming, std::bit_cast<uint32_t>(8.0f));
    ByteSource source(incoming);
    EXPECT_EQ(pivot->LoadBinary(&object, source.Reader()), 8u) << "the record's bytes are consumed";
    EXPECT_TRUE(pivot->IsDefault(&prototype)) << "and dropped: the default is unchanged";
}

TEST(TypedField, IndirectFieldsReachThroughThePointer)
{
    SExtra extra;
    SSample object;
    object.extra = &extra;
    const auto pivot = IndirectPivotField();
    EXPECT_TRUE(pivot->FromString(&object, "5:6"));
    EXPECT_TRUE(ValueTraits<vec2>::Equal(extra.pivot, vec2{5.0f, 6.0f}));
    EXPECT_EQ(pivot->GetMemberPtr(&object), &extra.pivot);
    EXPECT_FALSE(pivot->IsDefault(&object));

    const auto bits = Initialised(MakeFlagField<uint16_t, 1>("", "Bits", OffsetOf(&SSample::extra),
                                                             OffsetOf(&SExtra::bits), uint16_t{0x100}));
    const bool on = true;
    EXPECT_TRUE(bits->SetValue(&object, &on, 0));
    EXPECT_EQ(extra.bits, 0x100);
    object.extra = nullptr;
    EXPECT_EQ(bits->GetValuePtr(&object), nullptr);
    EXPECT_FALSE(bits->SetValue(&object, &on, 0));
    EXPECT_TRUE(bits->IsDefault(&object));
}

TEST(TypedField, VariantsViewTheValueAndConvertIntoIt)
{
    SSample object;
    object.count = 4;
    const auto count = SimpleOn(&SSample::count);
    const std::unique_ptr<IVariant> view(count->CreateVariant(&object));
    ASSERT_NE(view, nullptr);
    object.count = 11;
    std::string text;
    EXPECT_TRUE(view->ToString(text));
    EXPECT_EQ(text, "11");

    EXPECT_TRUE(count->EqualsVariant(&object, CVariantValImpl<float>(11.75f)));
    EXPECT_TRUE(count->SetFromVariant(&object, CVariantValImpl<float>(-2.5f)));
    EXPECT_EQ(object.count, -2);

    object.position = {1.0f, 2.0f};
    const auto position = SimpleOn(&SSample::position);
    EXPECT_FALSE(position->SetFromVariant(&object, CVariantValImpl<bool>(true)));
    EXPECT_FALSE(position->EqualsVariant(&object, CVariantValImpl<bool>(true)));
    EXPECT_TRUE(ValueTraits<vec2>::Equal(object.position, vec2{1.0f, 2.0f}));
}

TEST(TypedField, ReferenceFromAVariantTakesTheCopyWord)
{
    SSample object;
    const auto target = ReferenceField();
    const CVariantValImpl<base_reference_ptr> source(ReferenceTo(SampleGuid(1)));
    EXPECT_TRUE(target->SetFromVariant(&object, source, 6));
    EXPECT_EQ(object.target.GetGuid(), SampleGuid(6));
    EXPECT_FALSE(target->EqualsVariant(&object, source)) << "copy words differ";
    EXPECT_FALSE(target->SetFromVariant(&object, CVariantValImpl<int>(1), 2));
    EXPECT_EQ(object.target.GetGuid(), SampleGuid(6));
}

TEST(TypedField, SimpleFieldsCompareInstancesOfTheSameField)
{
    const auto scale = SimpleOn(&SSample::scale);
    SSample first;
    SSample second;
    first.scale = second.scale = 0.5f;
    EXPECT_TRUE(scale->EqualsInstances(&first, scale.get(), &second));
    EXPECT_FALSE(scale->EqualsInstances(&first, SimpleOn(&SSample::scale).get(), &second));
    EXPECT_FALSE(scale->EqualsInstances(&first, scale.get(), nullptr));
    second.scale = 0.25f;
    EXPECT_FALSE(scale->EqualsInstances(&first, scale.get(), &second));
}

TEST(TypedField, ValuesMatchTheFieldKind)
{
    EXPECT_NE(std::dynamic_pointer_cast<CSimpleValue<std::string>>(SimpleOn(&SSample::title)->CreateValue()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CVectorValue<color>>(VectorOn(&SSample::tints)->CreateValue()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CSimpleValue<base_reference_ptr>>(ReferenceField()->CreateValue()),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<CVectorValue<base_reference_ptr>>(ReferenceVectorField()->CreateValue()),
        nullptr);
}

TEST(TypedField, VectorElementsAreEditedInPlace)
{
    SSample object;
    const auto numbers = VectorOn(&SSample::numbers);
    const int five = 5;
    EXPECT_TRUE(numbers->PushBackFromString(&object, "1"));
    EXPECT_TRUE(numbers->PushBack(&object, &five));
    EXPECT_TRUE(numbers->InsertDefault(&object, 1));
    EXPECT_TRUE(numbers->InsertFromString(&object, 0, "7"));
    EXPECT_TRUE(numbers->Insert(&object, 4, &five));
    EXPECT_EQ(object.numbers, (std::vector<int>{7, 1, 0, 5, 5}));

    EXPECT_TRUE(numbers->SetElementFromString(&object, 2, "3"));
    const int nine = 9;
    EXPECT_TRUE(numbers->SetElement(&object, 4, &nine));
    int element = 0;
    EXPECT_TRUE(numbers->GetElement(&object, 2, &element));
    EXPECT_EQ(element, 3);
    std::string text;
    EXPECT_TRUE(numbers->ElementToString(&object, 4, text));
    EXPECT_EQ(text, "9");

    EXPECT_TRUE(numbers->RemoveAt(&object, 0));
    EXPECT_TRUE(numbers->MoveElementDown(&object, 0));
    EXPECT_TRUE(numbers->MoveElementUp(&object, 3));
    EXPECT_EQ(object.numbers, (std::vector<int>{3, 1, 9, 5}));
    EXPECT_EQ(numbers->GetCount(&object), 4);
    EXPECT_TRUE(numbers->Resize(&object, 6));
    EXPECT_EQ(object.numbers, (std::vector<int>{3, 1, 9, 5, 0, 0}));
    EXPECT_TRUE(numbers->PopBack(&object));
    EXPECT_EQ(numbers->GetCount(&object), 5);
}

TEST(TypedField, VectorElementOperationsRefuseBadIndices)
{
    SSample object;
    object.numbers = {1, 2};
    const auto numbers = VectorOn(&SSample::numbers);
    const int value = 3;
    int element = 0;
    std::string text;
    EXPECT_FALSE(numbers->MoveElementDown(&object, 1)) << "the last element";
    EXPECT_FALSE(numbers->MoveElementUp(&object, 0));
    EXPECT_FALSE(numbers->MoveElementUp(&object, 2));
    EXPECT_FALSE(numbers->InsertDefault(&object, 3));
    EXPECT_FALSE(numbers->InsertDefault(&object, -1));
    EXPECT_FALSE(numbers->Insert(&object, 3, &value));
    EXPECT_FALSE(numbers->SetElement(&object, 2, &value));
    EXPECT_FALSE(numbers->SetElementFromString(&object, -1, "4"));
    EXPECT_FALSE(numbers->GetElement(&object, 2, &element));
    EXPECT_FALSE(numbers->ElementToString(&object, 5, text));
    EXPECT_FALSE(numbers->RemoveAt(&object, 2));
    EXPECT_FALSE(numbers->Resize(&object, -1));
    EXPECT_EQ(object.numbers, (std::vector<int>{1, 2}));

    object.numbers.clear();
    EXPECT_TRUE(numbers->PopBack(&object)) << "an empty vector pops fine";
}

TEST(TypedField, VectorFieldsHaveNoComparisonOrVariant)
{
    SSample object;
    object.numbers = {1};
    const auto numbers = VectorOn(&SSample::numbers);
    EXPECT_TRUE(numbers->IsVector());
    EXPECT_FALSE(numbers->IsDefault(&object));
    EXPECT_EQ(numbers->CreateVariant(&object), nullptr);
    EXPECT_FALSE(numbers->EqualsInstances(&object, numbers.get(), &object));
    EXPECT_FALSE(numbers->SetFromVariant(&object, CVariantValImpl<int>(1)));
    EXPECT_FALSE(numbers->CaptureDefault(&object));
    object.numbers.clear();
    EXPECT_TRUE(numbers->IsDefault(&object));
}

TEST(TypedField, ReferenceVectorElementsTakeTheCopyWord)
{
    SSample object;
    const auto targets = ReferenceVectorField();
    const base_reference_ptr reference = ReferenceTo(SampleGuid());
    EXPECT_TRUE(targets->PushBack(&object, &reference, 4));
    EXPECT_TRUE(targets->InsertFromString(&object, 0, kSampleGuidText, 5));
    const std::vector<base_reference_ptr> replacement{ReferenceTo(SampleGuid()), ReferenceTo(SampleGuid())};
    ASSERT_EQ(object.targets.size(), 2u);
    EXPECT_EQ(object.targets[0].GetGuid().copyWord, 5u);
    EXPECT_EQ(object.targets[1].GetGuid().copyWord, 4u);
    EXPECT_TRUE(targets->SetValue(&object, &replacement, 8));
    EXPECT_EQ(object.targets[0].GetGuid().copyWord, 8u);
    EXPECT_EQ(object.targets[1].GetGuid().copyWord, 8u);
}

TEST(TypedField, StoreFlagTakesTheStoreWidthAndStorage)
{
    const auto store = SimpleOn(&SSample::total);
    const std::shared_ptr<CClassField> flag = MakeStoreFlagField("", "Stored", store);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetFlagStore(), store);
    EXPECT_EQ(flag->GetOffset(), store->GetOffset());
    EXPECT_FALSE(flag->IsLoadedFromBinary());
    flag->SetBitMask(0x80000000u);
    EXPECT_TRUE(flag->InitField());
    SSample object;
    EXPECT_TRUE(flag->FromString(&object, "1"));
    EXPECT_EQ(object.total, 0x80000000u) << "a 32-bit word keeps its top bit";

    Testing::LogCapture log;
    EXPECT_EQ(MakeStoreFlagField("", "Stored", SimpleOn(&SSample::axis)), nullptr);
    EXPECT_EQ(MakeStoreFlagField("", "Stored", nullptr), nullptr);
    EXPECT_EQ(log.Lines('e').size(), 2u);
}

} // namespace
} // namespace Talon
