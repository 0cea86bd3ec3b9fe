#include "core/Source/RTTI/TypeInfo.h"

#include "core/Source/RTTI/ClassTypeInfo.h"

#include <utility>

namespace Talon
{

namespace
{

// Both are constant-initialised, so records built during static initialisation in any translation
// unit find them ready.
CTypeInfo* s_staticListHead = nullptr;
int32_t s_lastUniqueId = 0;

} // namespace

CTypeInfo::CTypeInfo(std::string name, uint32_t size, int32_t kind, int32_t typeId, bool excluded)
    : m_name(std::move(name)), m_kind(kind), m_typeId(typeId), m_size(size), m_uniqueId(++s_lastUniqueId),
      m_excluded(excluded)
{
    if (kind == KindUnlisted || excluded)
        return;
    m_next = s_staticListHead;
    s_staticListHead = this;
    m_listed = true;
}

CTypeInfo::~CTypeInfo()
{
    if (!m_listed)
        return;
    // The registry's start-up walk must never meet a destroyed record.
    for (CTypeInfo** link = &s_staticListHead; *link != nullptr; link = &(*link)->m_next)
    {
        if (*link == this)
        {
            *link = m_next;
            return;
        }
    }
}

bool CTypeInfo::IsKindOf(const std::shared_ptr<CTypeInfo>& other) const
{
    if (!other || !m_registered || !other->m_registered)
        return false;
    return other->m_index - other->m_descendants <= m_index && m_index <= other->m_index;
}

bool CTypeInfo::IsSameType(const std::shared_ptr<CTypeInfo>& other) const
{
    return other.get() == this;
}

int CTypeInfo::GetDerivationDistance(const std::shared_ptr<CTypeInfo>& other) const
{
    if (!other || !m_registered || !other->m_registered)
        return -1;
    const int32_t offset = other->m_index - m_index;
    if (offset < 0 || offset > other->m_descendants)
        return -1;
    return m_depth - other->m_depth;
}

void CTypeInfo::MarkMembersInitialised()
{
    m_membersInitialised = true;
}

bool CTypeInfo::InitBase()
{
    return true;
}

bool CTypeInfo::InitMembers(void* /*scratch*/, size_t /*scratchSize*/)
{
    MarkMembersInitialised();
    return true;
}

std::shared_ptr<CClassTypeInfo> CTypeInfo::AsClassType() const
{
    if (m_kind != KindClass)
        return {};
    // The kind alone does not prove the dynamic type: a kind-3 record need not be a class record.
    return std::dynamic_pointer_cast<CClassTypeInfo>(m_self.lock());
}

std::shared_ptr<CClassTypeInfo> CTypeInfo::GetDerivedClass(int index) const
{
    if (index < 0)
        return {};
    const CTypeInfo* child = m_firstChild;
    for (int step = 0; child != nullptr; ++step, child = child->m_nextSibling)
    {
        if (child->m_kind != KindClass)
            return {};
        if (step == index)
            return child->AsClassType();
    }
    return {};
}

void CTypeInfo::AddDescendant(bool indirect)
{
    ++m_descendants;
    if (!indirect)
        ++m_directChildren;
    if (const std::shared_ptr<CTypeInfo> base = GetBase())
        base->AddDescendant(true);
}

void CTypeInfo::RemoveDescendant(bool indirect)
{
    --m_descendants;
    if (!indirect)
        --m_directChildren;
    if (const std::shared_ptr<CTypeInfo> base = GetBase())
        base->RemoveDescendant(true);
}

CTypeInfo* CTypeInfo::GetStaticListHead()
{
    return s_staticListHead;
}

std::shared_ptr<CTypeInfo> MakeTypeInfo(const char* name, uint32_t size, int32_t editorKind, int32_t typeId)
{
    auto record = std::make_shared<CTypeInfo>(name, size, CTypeInfo::KindValue, typeId);
    record->SetSelf(record);
    record->SetEditorKind(editorKind);
    return record;
}

} // namespace Talon
