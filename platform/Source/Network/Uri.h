#pragma once

#include "platform/Source/Network/UriBuilder.h"

#include <map>
#include <string>

namespace Talon
{

/// A parsed URI (scheme, user information, host, port, path, query, fragment) and its
/// normalised text. Every character of every component is checked; components are kept as
/// written (no percent-decoding), the scheme and the host in lower case, an empty path as "/".
class Uri
{
public:
    /// Components that Encode knows.
    enum Component : int
    {
        ComponentUserInfo = 0,
        ComponentHost = 1,
        ComponentPath = 2,
        ComponentQuery = 3,
        ComponentFragment = 4,
    };

    /// A text that does not scan is logged and gives an empty Uri (empty text, components of a
    /// new UriBuilder). A null text counts as empty.
    explicit Uri(const char* text);
    explicit Uri(const std::string& text);

    const std::string& GetScheme() const { return m_components.GetScheme(); }
    const std::string& GetUserInfo() const { return m_components.GetUserInfo(); }
    const std::string& GetHost() const { return m_components.GetHost(); }
    int GetPort() const { return m_components.GetPort(); }
    const std::string& GetPath() const { return m_components.GetPath(); }
    const std::string& GetQuery() const { return m_components.GetQuery(); }
    const std::string& GetFragment() const { return m_components.GetFragment(); }
    const std::string& ToString() const { return m_text; }

    /// The scheme, user information, host and port only.
    Uri GetBase() const;
    /// The path, query and fragment only.
    Uri GetRelative() const;

    /// Two empty (or "/") texts are equal; otherwise the schemes and ports must be equal and the
    /// other components equal once percent-decoded.
    bool operator==(const Uri& other) const;

    /// Whether the text scans; nothing is logged.
    static bool IsValid(const std::string& text);
    /// "%" with two hex digits becomes that byte (a character that is no hex digit counts 0);
    /// "+" stays "+". A "%" without two characters after it is logged and gives "".
    static std::string Decode(const std::string& text);
    /// "%XX" (upper-case hex) for every byte the component may not hold as it is.
    static std::string Encode(const std::string& text, Component component);
    /// "%XX" for every byte that is not a letter, a digit, "-", ".", "_" or "~".
    static std::string EncodeUnreserved(const std::string& text);
    /// Parameters end at "&" or, after the last "&", at ";". A parameter without "=" is ignored,
    /// a repeated key keeps its last value; nothing is decoded.
    static std::map<std::string, std::string> ParseQuery(const std::string& query);

private:
    /// Keeps the components as they are and prints them.
    explicit Uri(UriBuilder components);
    void Parse(const char* text, size_t length);

    std::string m_text;
    UriBuilder m_components;
};

} // namespace Talon
