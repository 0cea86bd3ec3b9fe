#include "core/Source/Loom.h"

// Until the application shell arrives, both programs bring the engine root up for the default
// device and take it down again.
int main()
{
    using namespace Talon;
    if (CLoom::Initialize(SCoreInitParams()) == nullptr)
        return 1;
    CLoom::Finalize();
    return 0;
}
