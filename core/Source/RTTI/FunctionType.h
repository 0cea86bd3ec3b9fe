#pragma once

#include <cstdint>
#include <memory>

namespace Talon
{

class CTypeInfo;

/// The type of one return value or argument of a function or trigger: a qualifier word (how the
/// type is passed) and the type's record.
struct STypeDescriptor
{
    uint32_t qualifier = 0;
    std::weak_ptr<CTypeInfo> type;
};

/// The interned record of one function signature. The registry keeps one shared record per
/// signature, so equal signatures are the same record and comparing them is a pointer test.
class CFunctionType
{
public:
    static constexpr int kMaxArguments = 10;

    virtual ~CFunctionType() = default;

    /// A function whose signature is other can be called with this signature's arguments: other
    /// takes no more arguments, returns the same, and its arguments equal this one's first ones.
    virtual bool IsCompatible(const std::shared_ptr<CFunctionType>& other) const = 0;
    /// Same hash, same argument count, same return and the same arguments.
    virtual bool IsEqual(const std::shared_ptr<CFunctionType>& other) const = 0;

    virtual uint32_t GetArgumentCount() const = 0;
    virtual uint32_t GetHash() const = 0;
};

/// The signature as one fixed block of 24 words, hashed and compared as raw bytes.
class CFunctionTypeImpl final : public CFunctionType
{
public:
    struct Entry
    {
        uint32_t qualifier = 0;
        /// Unique id of the type's record.
        uint32_t typeId = 0;
    };

    struct Block
    {
        uint32_t argumentCount = 0;
        Entry returnEntry;
        Entry arguments[kMaxArguments];
        /// FNV-1a over all 24 words, computed while this word is 0.
        uint32_t hash = 0;
    };
    static_assert(sizeof(Block) == 24 * sizeof(uint32_t));

    CFunctionTypeImpl() = default;
    explicit CFunctionTypeImpl(const Block& block) : m_block(block) {}

    /// Fills the block from descriptors; false when a record is gone or there are more than ten
    /// arguments. The hash is computed last.
    bool Build(const STypeDescriptor& returnType, const STypeDescriptor* arguments, int count);

    bool IsCompatible(const std::shared_ptr<CFunctionType>& other) const override;
    bool IsEqual(const std::shared_ptr<CFunctionType>& other) const override;
    uint32_t GetArgumentCount() const override { return m_block.argumentCount; }
    uint32_t GetHash() const override { return m_block.hash; }

    const Block& GetBlock() const { return m_block; }

private:
    Block m_block;
};

/// A deleter that does nothing: wraps a signature on the stack in a shared pointer so that the
/// registry's set can be searched without allocating.
struct NullFunctionTypeDeleter
{
    void operator()(CFunctionType*) const {}
};

} // namespace Talon
