#include "platform/Source/IO/StreamHolder.h"

#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"

namespace Talon
{

template <typename Interface> StreamHolder<Interface>::~StreamHolder()
{
    if (m_closeOnDestroy && m_stream)
        m_stream->Close();
}

template <typename Interface> std::shared_ptr<Interface> StreamHolder<Interface>::GetSharedThis()
{
    return m_self.lock();
}

template <typename Interface> std::shared_ptr<IStream> StreamHolder<Interface>::GetStream()
{
    return m_stream;
}

template <typename Interface> void StreamHolder<Interface>::Close()
{
    m_stream->Close();
}

template <typename Interface>
bool StreamHolder<Interface>::Initialize(const std::weak_ptr<Interface>& self,
                                         const std::shared_ptr<IStream>& stream, bool closeOnDestroy)
{
    if (self.expired() || !stream)
        return false;
    m_self = self;
    m_stream = stream;
    m_closeOnDestroy = closeOnDestroy;
    return true;
}

template <typename Interface>
std::shared_ptr<IStream> StreamHolder<Interface>::OpenFileStream(const std::string& path, FileOpenMode mode,
                                                                 FileLocation defaultLocation, FileKind kind)
{
    return FileStream::Open(path, mode, defaultLocation, kind);
}

template class StreamHolder<IStreamReader>;
template class StreamHolder<IStreamWriter>;

} // namespace Talon
