#include "core/Source/RTTI/FunctionType.h"

#include "core/Source/RTTI/TypeInfo.h"
#include "platform/Source/Utilities/Encoding.h"

namespace Talon
{

namespace
{

bool EntryFromDescriptor(const STypeDescriptor& descriptor, CFunctionTypeImpl::Entry& r_entry)
{
    const std::shared_ptr<CTypeInfo> type = descriptor.type.lock();
    if (!type)
        return false;
    r_entry.qualifier = descriptor.qualifier;
    r_entry.typeId = static_cast<uint32_t>(type->GetUniqueId());
    return true;
}

bool SameEntry(const CFunctionTypeImpl::Entry& first, const CFunctionTypeImpl::Entry& second)
{
    return first.qualifier == second.qualifier && first.typeId == second.typeId;
}

bool SameLeadingArguments(const CFunctionTypeImpl::Block& first, const CFunctionTypeImpl::Block& second,
                          uint32_t count)
{
    for (uint32_t position = 0; position < count; ++position)
    {
        if (!SameEntry(first.arguments[position], second.arguments[position]))
            return false;
    }
    return true;
}

const CFunctionTypeImpl* AsImpl(const std::shared_ptr<CFunctionType>& type)
{
    return dynamic_cast<const CFunctionTypeImpl*>(type.get());
}

} // namespace

bool CFunctionTypeImpl::Build(const STypeDescriptor& returnType, const STypeDescriptor* arguments, int count)
{
    if (count < 0 || count > kMaxArguments || (count > 0 && arguments == nullptr))
        return false;
    Block block;
    block.argumentCount = static_cast<uint32_t>(count);
    if (!EntryFromDescriptor(returnType, block.returnEntry))
        return false;
    for (int position = 0; position < count; ++position)
    {
        if (!EntryFromDescriptor(arguments[position], block.arguments[position]))
            return false;
    }
    block.hash = Util::HashBytes(&block, sizeof(block));
    m_block = block;
    return true;
}

bool CFunctionTypeImpl::IsCompatible(const std::shared_ptr<CFunctionType>& other) const
{
    const CFunctionTypeImpl* callee = AsImpl(other);
    if (callee == nullptr)
        return false;
    const Block& theirs = callee->m_block;
    return theirs.argumentCount <= m_block.argumentCount &&
           SameEntry(theirs.returnEntry, m_block.returnEntry) &&
           SameLeadingArguments(theirs, m_block, theirs.argumentCount);
}

bool CFunctionTypeImpl::IsEqual(const std::shared_ptr<CFunctionType>& other) const
{
    const CFunctionTypeImpl* candidate = AsImpl(other);
    if (candidate == nullptr)
        return false;
    const Block& theirs = candidate->m_block;
    // The count is compared as well: two signatures of different lengths whose hashes collide must
    // not be interned as one.
    return theirs.hash == m_block.hash && theirs.argumentCount == m_block.argumentCount &&
           SameEntry(theirs.returnEntry, m_block.returnEntry) &&
           SameLeadingArguments(theirs, m_block, theirs.argumentCount);
}

} // namespace Talon
