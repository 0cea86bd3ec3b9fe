#pragma once

#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

/// The values an editor offers for one property: a display name and a value text per entry,
/// and a typed value when the entry was added through the adder of the list's type.
/// Indexes are not checked: callers pass an index below GetCount.
class IDropDownList
{
public:
    virtual ~IDropDownList() = default;

    virtual int32_t GetCount() const = 0;
    virtual std::string GetItemName(int32_t index) const = 0;
    virtual int32_t GetIntValue(int32_t index) const = 0;
    virtual std::string GetValueText(int32_t index) const = 0;
    virtual double GetDoubleValue(int32_t index) const = 0;
    /// The value text is the identifier's text form.
    virtual void AddItem(const LOOM_GUID& value, const std::string& name) = 0;
    /// The value text is the value formatted with "%g".
    virtual void AddItem(double value, const std::string& name) = 0;
    /// No typed value.
    virtual void AddItem(const std::string& valueText, const std::string& name) = 0;
    /// The value text is the value formatted with "%d".
    virtual void AddItem(int32_t value, const std::string& name) = 0;
    /// Empties every entry; the type stays.
    virtual void Clear() = 0;
    /// The ETypeId given at creation.
    virtual int32_t GetType() const = 0;
    virtual bool QueryFlag() const = 0;
};

class CDropDownList final : public IDropDownList
{
public:
    /// A new list for type ids 5 to 13; any other logs "Creaing DDL with unsupported type: %s"
    /// and gives null.
    static std::unique_ptr<CDropDownList> Create(int32_t typeId);
    /// Create's list as a shared pointer; empty when Create refused.
    static std::shared_ptr<IDropDownList> CreateShared(int32_t typeId);

    int32_t GetCount() const override;
    std::string GetItemName(int32_t index) const override;
    int32_t GetIntValue(int32_t index) const override;
    std::string GetValueText(int32_t index) const override;
    double GetDoubleValue(int32_t index) const override;
    LOOM_GUID GetGuidValue(int32_t index) const;
    void AddItem(const LOOM_GUID& value, const std::string& name) override;
    void AddItem(double value, const std::string& name) override;
    void AddItem(const std::string& valueText, const std::string& name) override;
    void AddItem(int32_t value, const std::string& name) override;
    void Clear() override;
    int32_t GetType() const override { return m_type; }
    bool QueryFlag() const override { return false; }

private:
    explicit CDropDownList(int32_t typeId) : m_type(typeId) {}

    std::vector<std::string> m_names;
    std::vector<int32_t> m_intValues;
    std::vector<std::string> m_valueTexts;
    std::vector<double> m_doubleValues;
    std::vector<LOOM_GUID> m_guidValues;
    int32_t m_type;
};

/// Adds "..." (the entry for "no class"), then the named class and its subclasses, depth first,
/// base classes before their subclasses; abstract classes are left out, deprecated ones marked
/// " [DEPRECATED]" in their display name.
void FillDropDown(IDropDownList& list, const std::string& className);

} // namespace Talon
