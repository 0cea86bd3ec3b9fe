#pragma once

#include "core/Source/Loom.h"
#include "support/TempFolder.h"

namespace Talon::Testing
{

/// The engine root of one test: initialised with the given start-up record (its configuration file
/// in a temporary folder unless the record names one) and finalised when the object goes.
class ScopedLoom
{
public:
    explicit ScopedLoom(SCoreInitParams params = {});
    ~ScopedLoom();
    ScopedLoom(const ScopedLoom&) = delete;
    ScopedLoom& operator=(const ScopedLoom&) = delete;

    /// Null when initialisation failed.
    ILoom* Get() const { return m_loom; }
    ILoom* operator->() const { return m_loom; }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::string m_configPath;
    ILoom* m_loom = nullptr;
};

} // namespace Talon::Testing
