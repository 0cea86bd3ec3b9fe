#pragma once

#include "platform/Source/File/FileTypes.h"

#include <memory>
#include <string>

namespace Talon
{

class IStream;

/// What a stream reader and a stream writer share: the stream they work on, the weak pointer to
/// themselves that lets them hand out shared pointers, and closing the stream when they go if
/// they were made to. Interface is IStreamReader or IStreamWriter.
template <typename Interface> class StreamHolder : public Interface
{
public:
    /// Closes the stream first when made with close-on-destroy, even if others still hold it.
    ~StreamHolder() override;

    std::shared_ptr<Interface> GetSharedThis() override;
    std::shared_ptr<IStream> GetStream() override;
    void Close() override;

    /// Fails when self is empty or stream is null; the factories return null then.
    virtual bool Initialize(const std::weak_ptr<Interface>& self, const std::shared_ptr<IStream>& stream,
                            bool closeOnDestroy);

protected:
    StreamHolder() = default;

    /// A new Impl over the stream; null when the stream is null.
    template <typename Impl>
    static std::shared_ptr<Interface> CreateOver(const std::shared_ptr<IStream>& stream, bool closeOnDestroy)
    {
        auto object = std::make_shared<Impl>();
        if (!object->Initialize(object, stream, closeOnDestroy))
            return nullptr;
        return object;
    }

    /// A new Impl over the opened file that closes it when the Impl goes; null when the file does
    /// not open.
    template <typename Impl>
    static std::shared_ptr<Interface> OpenFileAs(const std::string& path, FileOpenMode mode,
                                                 FileLocation defaultLocation, FileKind kind)
    {
        return CreateOver<Impl>(OpenFileStream(path, mode, defaultLocation, kind), true);
    }

    std::shared_ptr<IStream> m_stream;

private:
    static std::shared_ptr<IStream> OpenFileStream(const std::string& path, FileOpenMode mode,
                                                   FileLocation defaultLocation, FileKind kind);

    std::weak_ptr<Interface> m_self;
    bool m_closeOnDestroy = false;
};

} // namespace Talon
