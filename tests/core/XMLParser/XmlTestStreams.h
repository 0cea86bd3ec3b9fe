#pragma once

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"

#include <memory>
#include <string>

namespace Talon::Testing
{

/// One document with every construct the parser knows, for tests that cut it at every byte.
inline const std::string kDocument = "<?xml version=\"1.0\"?>\n"
                                     "<!-- head -->\n"
                                     "<root kind='list' n=\"2\">\n"
                                     "  <item id=\"1\">first &amp; one</item>\n"
                                     "  <item id=\"2\"/>\n"
                                     "  <![CDATA[x>y]]>\n"
                                     "  <group><leaf>deep</leaf></group>\n"
                                     "</root>\n";

/// The inner text wrapped in depth nested "n" elements.
inline std::string NestedXml(int depth, const std::string& inner)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<n>";
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += "</n>";
    return xml;
}

/// A reader over a private copy of the bytes, named as a file would be in messages.
inline std::shared_ptr<IStreamReader> ReaderOver(const std::string& bytes, const char* name = "test.xml")
{
    std::string copy = bytes;
    const std::shared_ptr<IStream> stream =
        MemoryStream::CreateFromBuffer(copy.data(), static_cast<uint32_t>(copy.size()), false, true, name);
    return StreamReader::Create(stream);
}

/// A writer into memory whose bytes can be read back as text.
class WrittenText
{
public:
    WrittenText() : m_stream(MemoryStream::CreateEmpty("out.xml")), m_writer(StreamWriter::Create(m_stream))
    {
    }

    const std::shared_ptr<IStreamWriter>& Writer() const { return m_writer; }
    std::string Text() const
    {
        const uint8_t* data = m_stream->GetData();
        return data == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(data), m_stream->GetLength());
    }

private:
    std::shared_ptr<IStream> m_stream;
    std::shared_ptr<IStreamWriter> m_writer;
};

} // namespace Talon::Testing
