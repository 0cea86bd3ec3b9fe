#pragma once

namespace Talon
{

/// How a file is opened; the numbers are those callers pass. Any other number fails the open.
enum FileOpenMode : int
{
    FileModeRead = 0,
    FileModeWrite = 1,
    FileModeReadWrite = 2,
    FileModeAppend = 3,
};

/// Which file object backs a handle: 0 and 1 the buffered C stream, anything else a descriptor.
enum FileKind : int
{
    FileKindDefault = 0,
    FileKindBuffered = 1,
    FileKindUnbuffered = 2,
};

/// Where a path scheme places a file; the numbers are those the file layer stores.
enum FileLocation : int
{
    FileLocationDefault = 0,
    FileLocationCache = 1,
    FileLocationData = 2,
    FileLocationAssets = 3,
    FileLocationSdcard = 4,
    FileLocationMedia = 5,
    FileLocationCloud = 6,
};

} // namespace Talon
