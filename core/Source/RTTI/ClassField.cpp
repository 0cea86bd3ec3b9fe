#include "core/Source/RTTI/ClassField.h"

#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"

#include <cstddef>
#include <cstring>

namespace Talon
{

namespace
{

// Registration runs on one thread before anything reads ids, so a plain counter is enough.
uint32_t s_lastFieldId = 0;

constexpr uint32_t kTypeIdBool = 2;
constexpr uint32_t kTypeIdFloat = 9;
constexpr uint32_t kTypeIdDouble = 10;
constexpr uint32_t kTypeIdText = 11;

constexpr uint32_t kEditorKindNoValue = 1;
constexpr uint32_t kEditorKindReference = 7;
constexpr uint32_t kEditorKindVector = 0x80;

/// Qualifier bits (unusable ones, reference, vector) whose values are no plain number.
constexpr uint32_t kNotPlainNumber = 0x1F4;
/// The byte pattern of memory no constructor wrote.
constexpr uint8_t kUnwrittenByte = 0xFE;

bool IsFloatingTypeId(uint32_t typeId)
{
    return typeId == kTypeIdFloat || typeId == kTypeIdDouble;
}

} // namespace

CClassField::CClassField(const char* group, const char* name, uint16_t offset, uint16_t subOffset)
    : m_id(++s_lastFieldId), m_offset(offset), m_subOffset(subOffset), m_name(name), m_group(group)
{
    m_nameHash = Util::HashString(m_name.c_str());
    if (m_group.empty())
    {
        m_fullName = m_name;
        m_fullNameHash = m_nameHash;
        return;
    }
    m_fullName = m_group + "." + m_name;
    m_fullNameHash = Util::HashString(m_fullName.c_str());
}

CClassField::CClassField(const char* group, const char* name) : CClassField(group, name, 0, 0)
{
    m_flags = FieldFlag::NotLoaded | FieldFlag::XmlLoadOnly;
}

CClassField::~CClassField() = default;

bool CClassField::IsVector() const
{
    return false;
}

bool CClassField::IsDefault(const void* /*object*/) const
{
    return true;
}

bool CClassField::EqualsVariant(const void* /*object*/, const ICastInterface& /*value*/) const
{
    return false;
}

bool CClassField::EqualsInstances(const void* /*first*/, const CClassField* /*field*/,
                                  const void* /*second*/) const
{
    return false;
}

void* CClassField::GetValuePtr(void* /*object*/) const
{
    return nullptr;
}

bool CClassField::SetValue(void* /*object*/, const void* /*value*/, uint32_t /*copyWord*/) const
{
    return false;
}

void CClassField::RemapIdentifiers(void* /*object*/, const GuidMap& /*map*/) const {}

bool CClassField::IsInitialized(const void* object) const
{
    if (m_typeId > kTypeIdDouble || m_typeId < kTypeIdBool || (m_qualifier & kNotPlainNumber) != 0)
        return true;
    // Only read through the address; the signature is shared with the writing operations.
    const auto* bytes = static_cast<const uint8_t*>(GetMemberPtr(const_cast<void*>(object)));
    const std::shared_ptr<CTypeInfo> type = GetValueType();
    if (bytes == nullptr || !type)
        return true;
    for (uint32_t i = 0; i < type->GetSize(); ++i)
    {
        if (bytes[i] != kUnwrittenByte)
            return true;
    }
    return false;
}

bool CClassField::SetFromVariant(void* /*object*/, const ICastInterface& /*value*/,
                                 uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::FromStringRemapped(void* /*object*/, const std::string& /*text*/, uint32_t /*copyWord*/,
                                     const GuidMap& /*map*/) const
{
    return false;
}

bool CClassField::FromString(void* /*object*/, const std::string& /*text*/, uint32_t /*copyWord*/) const
{
    return false;
}

IVariant* CClassField::CreateVariant(void* /*object*/) const
{
    return nullptr;
}

bool CClassField::ToString(const void* /*object*/, std::string& /*r_out*/) const
{
    return false;
}

std::shared_ptr<IValue> CClassField::CreateValue() const
{
    return nullptr;
}

bool CClassField::CaptureDefault(const void* /*prototype*/)
{
    return false;
}

uint32_t CClassField::LoadBinary(void* /*object*/, IStreamReader& /*reader*/) const
{
    return 0;
}

uint32_t CClassField::LoadBinaryElement(void* /*object*/, IStreamReader& /*reader*/) const
{
    return 0;
}

uint32_t CClassField::SaveBinary(const void* /*object*/, IStreamWriter& /*writer*/) const
{
    return 0;
}

bool CClassField::InsertDefault(void* /*object*/, int /*index*/) const
{
    return false;
}

bool CClassField::InsertFromString(void* /*object*/, int /*index*/, const std::string& /*text*/,
                                   uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::Insert(void* /*object*/, int /*index*/, const void* /*element*/,
                         uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::PushBackFromString(void* /*object*/, const std::string& /*text*/,
                                     uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::PushBack(void* /*object*/, const void* /*element*/, uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::SetElementFromString(void* /*object*/, int /*index*/, const std::string& /*text*/,
                                       uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::SetElement(void* /*object*/, int /*index*/, const void* /*element*/,
                             uint32_t /*copyWord*/) const
{
    return false;
}

bool CClassField::ElementToString(const void* /*object*/, int /*index*/, std::string& /*r_out*/) const
{
    return false;
}

bool CClassField::GetElement(const void* /*object*/, int /*index*/, void* /*r_element*/) const
{
    return false;
}

bool CClassField::PopBack(void* /*object*/) const
{
    return false;
}

bool CClassField::Resize(void* /*object*/, int /*count*/) const
{
    return false;
}

bool CClassField::RemoveAt(void* /*object*/, int /*index*/) const
{
    return false;
}

bool CClassField::MoveElementDown(void* /*object*/, unsigned /*index*/) const
{
    return false;
}

bool CClassField::MoveElementUp(void* /*object*/, unsigned /*index*/) const
{
    return false;
}

int CClassField::GetCount(const void* /*object*/) const
{
    return 0;
}

bool CClassField::InitField()
{
    m_editorKind = 0;
    m_typeId = 0;
    ApplyNoValue(m_flags);
    // An unusable field stays listed (the editor still shows it) but no loader or saver touches it.
    const std::shared_ptr<CTypeInfo> type = GetValueType();
    if (!type)
    {
        m_flags |= FieldFlag::Unusable;
        return true;
    }
    const auto typeId = static_cast<uint32_t>(type->GetTypeId());
    if (IsFloatingTypeId(typeId))
        m_editStep = 0.01f;
    if ((m_qualifier & FieldQualifier::Invalid) != 0)
    {
        m_flags |= FieldFlag::Unusable;
        return true;
    }
    if ((m_qualifier & FieldQualifier::Vector) != 0)
    {
        m_flags |= FieldFlag::Marked;
        m_editorKind = kEditorKindVector;
    }
    if ((m_qualifier & FieldQualifier::Reference) != 0)
    {
        m_editorKind |= kEditorKindReference;
        m_typeId = kReferenceTypeId;
        return true;
    }
    m_editorKind |= static_cast<uint32_t>(type->GetEditorKind());
    m_typeId = typeId;
    ApplyTextKinds(m_flags);
    if (IsFloatingTypeId(m_typeId))
    {
        m_editorByte = 2;
        m_editStep = 0.1f;
    }
    return true;
}

void* CClassField::GetMemberPtr(void* /*object*/) const
{
    return nullptr;
}

const LOOM_GUID& CClassField::GetContextGuid(const GuidMap& map, const LOOM_GUID& id)
{
    const auto found = map.find(id);
    return found == map.end() ? id : found->second;
}

void CClassField::SetOwner(const std::shared_ptr<CClassTypeInfo>& owner)
{
    m_owner = owner;
    m_ownerPointer = owner.get();
}

void CClassField::AddFlags(uint32_t flags)
{
    ApplyTextKinds(flags);
    ApplyNoValue(flags);
    m_flags |= flags;
}

void CClassField::BindValueType(const std::shared_ptr<CTypeInfo>& type, uint32_t qualifier)
{
    m_valueType = type;
    m_qualifier = qualifier;
}

bool CClassField::InitTypedField(const std::shared_ptr<CTypeInfo>& type, uint32_t qualifier)
{
    BindValueType(type, qualifier);
    if (!GetValueType())
    {
        TL_LOG_ERROR(0, "Can't init field %s type", m_fullName.c_str());
        return false;
    }
    return CClassField::InitField();
}

void* CClassField::LocateValue(const void* object, bool indirect) const
{
    if (object == nullptr)
        return nullptr;
    // Fields write through the object they are handed; constness is the operation's, not the memory's.
    auto* member = static_cast<std::byte*>(const_cast<void*>(object)) + m_offset;
    if (!indirect)
        return member;
    std::byte* holder = nullptr;
    std::memcpy(&holder, member, sizeof(holder));
    return holder == nullptr ? nullptr : holder + m_subOffset;
}

void CClassField::ApplyTextKinds(uint32_t& r_flags)
{
    // The text kinds need the type id InitField gives; before it, and on other types, they are dropped.
    if (m_typeId != kTypeIdText)
    {
        r_flags &= ~FieldFlag::TextKinds;
        return;
    }
    if ((r_flags & FieldFlag::TextKind12) != 0)
        m_editorKind = 12;
    else if ((r_flags & FieldFlag::TextKind14) != 0)
        m_editorKind = 14;
    else if ((r_flags & FieldFlag::TextKind13) != 0)
        m_editorKind = 13;
    if ((m_qualifier & FieldQualifier::Vector) != 0)
        m_editorKind |= kEditorKindVector;
}

void CClassField::ApplyNoValue(uint32_t& r_flags)
{
    if ((r_flags & FieldFlag::NoValue) == 0)
        return;
    m_editorKind = kEditorKindNoValue;
    r_flags |= FieldFlag::Marked;
}

namespace
{

/// Every builder step: change a field that exists, pass the pointer on either way.
template <class Value, class Parameter>
std::shared_ptr<CClassField> ApplyStep(std::shared_ptr<CClassField> field,
                                       void (CClassField::*setter)(Parameter), const Value& value)
{
    if (field)
        (field.get()->*setter)(value);
    return field;
}

} // namespace

std::shared_ptr<CClassField> SetFieldFlags(std::shared_ptr<CClassField> field, const uint32_t& flags)
{
    return ApplyStep(std::move(field), &CClassField::AddFlags, flags);
}

std::shared_ptr<CClassField> SetFieldDescription(std::shared_ptr<CClassField> field, const char* text)
{
    return ApplyStep(std::move(field), &CClassField::SetDescription, text);
}

std::shared_ptr<CClassField> SetFieldEditorText(std::shared_ptr<CClassField> field, const char* text)
{
    return ApplyStep(std::move(field), &CClassField::SetEditorText, text);
}

std::shared_ptr<CClassField> SetFieldExtraText(std::shared_ptr<CClassField> field, const char* text)
{
    return ApplyStep(std::move(field), &CClassField::SetExtraText, text);
}

std::shared_ptr<CClassField> SetFieldCategory(std::shared_ptr<CClassField> field, const char* text)
{
    return ApplyStep(std::move(field), &CClassField::SetCategory, text);
}

std::shared_ptr<CClassField> SetFieldEditorByte(std::shared_ptr<CClassField> field, const uint8_t& value)
{
    return ApplyStep(std::move(field), &CClassField::SetEditorByte, value);
}

std::shared_ptr<CClassField> SetFieldEditStep(std::shared_ptr<CClassField> field, const float& step)
{
    return ApplyStep(std::move(field), &CClassField::SetEditStep, step);
}

std::shared_ptr<CClassField> SetFieldCreator(std::shared_ptr<CClassField> field,
                                             const CClassField::Creator& creator)
{
    return ApplyStep(std::move(field), &CClassField::SetCreator, creator);
}

void FieldHandle::Assign(const std::shared_ptr<CClassField>& field)
{
    m_field = field;
    m_id = field ? field->GetId() : 0;
}

} // namespace Talon
