#include "platform/Source/Network/UriBuilder.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/Network/Uri.h"

namespace Talon
{

namespace
{

void ToLowerAscii(std::string& r_text)
{
    for (char& c : r_text)
        c = Layer::Crt::AsciiToLower(c);
}

// Joins two non-empty parts with exactly one separator between them.
std::string JoinOnce(const std::string& head, const std::string& tail, char separator)
{
    const bool headHas = head.ends_with(separator);
    const bool tailHas = tail.starts_with(separator);
    if (headHas && tailHas)
        return head + tail.substr(1);
    if (headHas || tailHas)
        return head + tail;
    return head + separator + tail;
}

std::string EncodedIf(const std::string& text, bool encode, Uri::Component component)
{
    return encode ? Uri::Encode(text, component) : text;
}

} // namespace

void UriBuilder::SetUserInfo(const std::string& userInfo, bool encode)
{
    m_userInfo = EncodedIf(userInfo, encode, Uri::ComponentUserInfo);
}

void UriBuilder::SetHost(const std::string& host, bool encode)
{
    m_host = EncodedIf(host, encode, Uri::ComponentHost);
}

void UriBuilder::SetPath(const std::string& path, bool encode)
{
    m_path = EncodedIf(path, encode, Uri::ComponentPath);
}

void UriBuilder::SetQuery(const std::string& query, bool encode)
{
    m_query = EncodedIf(query, encode, Uri::ComponentQuery);
}

void UriBuilder::SetFragment(const std::string& fragment, bool encode)
{
    m_fragment = EncodedIf(fragment, encode, Uri::ComponentFragment);
}

void UriBuilder::AppendPath(const std::string& segment, bool encode)
{
    if (segment.empty() || segment == "/")
        return;
    const std::string added = EncodedIf(segment, encode, Uri::ComponentPath);
    if (m_path.empty() || m_path == "/")
    {
        m_path = added.starts_with('/') ? added : "/" + added;
        return;
    }
    m_path = JoinOnce(m_path, added, '/');
}

void UriBuilder::AppendQuery(const std::string& parameter, bool encode)
{
    if (parameter.empty())
        return;
    const std::string added = EncodedIf(parameter, encode, Uri::ComponentPath);
    m_query = m_query.empty() ? added : JoinOnce(m_query, added, '&');
}

void UriBuilder::Append(const Uri& other)
{
    AppendPath(other.GetPath(), false);
    AppendQuery(other.GetQuery(), false);
    m_fragment += other.GetFragment();
}

std::string UriBuilder::ToString()
{
    ToLowerAscii(m_scheme);
    ToLowerAscii(m_host);
    if (!m_host.empty() && !m_path.starts_with('/'))
        m_path.insert(0, "/");

    std::string text;
    if (!m_scheme.empty())
        text += m_scheme + ":";
    if (!m_host.empty())
    {
        text += "//" + m_host;
        if (m_port >= 0)
            text += ":" + std::to_string(m_port);
    }
    else if (m_scheme == "file")
    {
        text += "//";
    }
    text += m_path;
    if (!m_query.empty())
        text += "?" + m_query;
    if (!m_fragment.empty())
        text += "#" + m_fragment;
    return text;
}

Uri UriBuilder::ToUri()
{
    return Uri(ToString());
}

bool UriBuilder::IsValid()
{
    return Uri::IsValid(ToString());
}

} // namespace Talon
