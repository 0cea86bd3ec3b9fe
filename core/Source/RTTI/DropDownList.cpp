#include "core/Source/RTTI/DropDownList.h"

#include "core/Source/LoomEnums.h"
#include "core/Source/RTTI/ClassTypeInfo.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/ValueText.h"
#include "platform/Source/Utilities/Log.h"

namespace Talon
{
namespace
{

/// Index i addresses element i of a vector that may be shorter than the list (an entry added with a
/// value text alone has no typed value), so an element that is not there reads as the neutral value.
template <class T> T ElementOrDefault(const std::vector<T>& elements, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= elements.size())
        return T{};
    return elements[static_cast<size_t>(index)];
}

void AddClassAndSubclasses(IDropDownList& list, const std::shared_ptr<CClassTypeInfo>& record)
{
    if (!record)
        return;
    if (!record->HasClassFlag(ClassFlag::Abstract))
    {
        const std::string& name = record->GetName();
        const char* mark = record->HasClassFlag(ClassFlag::Deprecated) ? " [DEPRECATED]" : "";
        list.AddItem(name, FormatString("%s%s", name.c_str(), mark));
    }
    for (int index = 0;; ++index)
    {
        const std::shared_ptr<CClassTypeInfo> derived = record->GetDerivedClass(index);
        if (!derived)
            break;
        AddClassAndSubclasses(list, derived);
    }
}

} // namespace

std::unique_ptr<CDropDownList> CDropDownList::Create(int32_t typeId)
{
    if (typeId < ETypeId::Int16 || typeId > ETypeId::Reference)
    {
        TL_LOG_ERROR(0, "Creaing DDL with unsupported type: %s", ETypeId::ToCString(typeId));
        return nullptr;
    }
    return std::unique_ptr<CDropDownList>(new CDropDownList(typeId));
}

std::shared_ptr<IDropDownList> CDropDownList::CreateShared(int32_t typeId)
{
    return Create(typeId);
}

int32_t CDropDownList::GetCount() const
{
    return static_cast<int32_t>(m_names.size());
}

std::string CDropDownList::GetItemName(int32_t index) const
{
    return ElementOrDefault(m_names, index);
}

int32_t CDropDownList::GetIntValue(int32_t index) const
{
    return ElementOrDefault(m_intValues, index);
}

std::string CDropDownList::GetValueText(int32_t index) const
{
    return ElementOrDefault(m_valueTexts, index);
}

double CDropDownList::GetDoubleValue(int32_t index) const
{
    return ElementOrDefault(m_doubleValues, index);
}

LOOM_GUID CDropDownList::GetGuidValue(int32_t index) const
{
    return ElementOrDefault(m_guidValues, index);
}

void CDropDownList::AddItem(const LOOM_GUID& value, const std::string& name)
{
    m_names.push_back(name);
    m_guidValues.push_back(value);
    m_valueTexts.push_back(LoomGuidToString(value));
}

void CDropDownList::AddItem(double value, const std::string& name)
{
    m_names.push_back(name);
    m_doubleValues.push_back(value);
    m_valueTexts.push_back(DoubleToString(value));
}

void CDropDownList::AddItem(const std::string& valueText, const std::string& name)
{
    m_names.push_back(name);
    m_valueTexts.push_back(valueText);
}

void CDropDownList::AddItem(int32_t value, const std::string& name)
{
    m_names.push_back(name);
    m_intValues.push_back(value);
    m_valueTexts.push_back(IntToString(value));
}

void CDropDownList::Clear()
{
    m_names.clear();
    m_intValues.clear();
    m_valueTexts.clear();
    m_doubleValues.clear();
    m_guidValues.clear();
}

void FillDropDown(IDropDownList& list, const std::string& className)
{
    const std::shared_ptr<CClassTypeInfo> record = CRTTISystem::FindClass(className);
    list.AddItem(std::string("..."), std::string("..."));
    AddClassAndSubclasses(list, record);
}

} // namespace Talon
