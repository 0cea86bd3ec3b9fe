#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/Log.h"

// Until the application shell arrives, both programs only announce the platform they run on.
int main()
{
    using namespace Talon;
    TL_LOG_INFO(0, "OS:           %s", Platform::GetOSName().c_str());
    TL_LOG_INFO(0, "OS Version:   %s", Platform::GetOSVersionName().c_str());
    TL_LOG_INFO(0, "Device:       %s", Platform::GetDeviceKind().c_str());
    TL_LOG_INFO(0, "Architecture: %s", Platform::GetArchitecture().c_str());
    return 0;
}
