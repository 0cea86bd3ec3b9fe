#include "support/ScopedLoom.h"

namespace Talon::Testing
{

ScopedLoom::ScopedLoom(SCoreInitParams params)
{
    if (params.configFolder == nullptr)
    {
        m_configPath = m_folder.String("test");
        params.configFolder = m_configPath.c_str();
    }
    m_loom = CLoom::Initialize(params);
}

ScopedLoom::~ScopedLoom()
{
    CLoom::Finalize();
}

} // namespace Talon::Testing
