#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Talon
{

/// Names the bits of a flags property and keeps its current combined value. Flags are listed by
/// name (byte-wise order), whatever order they were added in.
class IFlagList
{
public:
    virtual ~IFlagList() = default;

    virtual int32_t GetCount() const = 0;
    /// Empty when the index is not below the count.
    virtual std::string GetFlagName(int32_t index) const = 0;
    /// A bit value of 0 takes the next bit (1, 2, 4 ... in the order of adding). A name or bit value
    /// that is already listed is taken over by the new pair.
    virtual void AddFlag(const std::string& name, uint32_t bitValue) = 0;
    /// Forgets the flags and the value; the bit names stay, so SetValue still finds them.
    virtual void Clear() = 0;
    virtual void SetFlagByIndex(int32_t index, bool on) = 0;
    /// Turning on an unlisted name does nothing; turning off a flag that is not on keeps the value.
    virtual void SetFlag(const std::string& name, bool on) = 0;
    virtual uint32_t GetValue() const = 0;
    virtual const std::string& GetCaption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool IsSet(const std::string& name) const = 0;
    virtual bool IsSetByIndex(int32_t index) const = 0;
    /// Stores the value and turns on every named flag whose bit it holds; bits without a name stay
    /// in the value without turning anything on.
    virtual void SetValue(uint32_t value) = 0;
};

class CFlagList final : public IFlagList
{
public:
    CFlagList() = default;
    explicit CFlagList(std::string caption) : m_caption(std::move(caption)) {}

    int32_t GetCount() const override;
    std::string GetFlagName(int32_t index) const override;
    void AddFlag(const std::string& name, uint32_t bitValue) override;
    void Clear() override;
    void SetFlagByIndex(int32_t index, bool on) override;
    void SetFlag(const std::string& name, bool on) override;
    uint32_t GetValue() const override { return m_value; }
    const std::string& GetCaption() const override { return m_caption; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    bool IsSet(const std::string& name) const override;
    bool IsSetByIndex(int32_t index) const override;
    void SetValue(uint32_t value) override;

private:
    std::map<std::string, uint32_t> m_flags;
    std::map<uint32_t, std::string> m_bitNames;
    std::map<std::string, uint32_t> m_setFlags;
    uint32_t m_value = 0;
    std::string m_caption;
};

} // namespace Talon
