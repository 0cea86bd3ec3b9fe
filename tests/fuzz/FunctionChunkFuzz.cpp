// Feeds arbitrary bytes to the two binary readers of stored connections: the first byte picks the
// reader (even: one stored function, odd: one trigger with its connections), the rest is the chunk.
#include "Include/RTTI/TriggerDef.h"
#include "core/Source/FunctionInfo/Function.h"
#include "core/Source/FunctionInfo/Trigger.h"
#include "core/Source/RTTI/RTTISystem.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Utilities/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

bool Prepare()
{
    // Damaged input logs on every run; the fuzzer needs none of it.
    Talon::DisableLogOutputs(~0u);
    return Talon::CRTTISystem::_RegisterStaticTypes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_prepared = Prepare();
    static const std::shared_ptr<Talon::CTriggerDef> s_definition =
        Talon::MakeTriggerDef<void(bool)>("OnFuzz");
    if (!s_prepared || size == 0 || !s_definition->InitType())
        return 0;
    std::vector<uint8_t> chunk(data + 1, data + size);
    const std::shared_ptr<Talon::IStream> stream =
        Talon::MemoryStream::CreateFromBuffer(chunk.data(), static_cast<uint32_t>(chunk.size()), false, true);
    const std::shared_ptr<Talon::IStreamReader> reader = Talon::StreamReader::Create(stream);
    if ((data[0] & 1) == 0)
    {
        Talon::Function<void()> delegate;
        delegate.LoadFromStream(*reader, nullptr);
        return 0;
    }
    const std::shared_ptr<Talon::CTrigger> trigger = s_definition->CreateTrigger();
    trigger->Load(*reader, nullptr);
    return 0;
}
