#pragma once

#include <string>

namespace Talon
{

class Uri;

/// The mutable components of a URI. Setters can percent-encode their component on request;
/// printing lower-cases the scheme and the host in place and never writes the user information.
class UriBuilder
{
public:
    const std::string& GetScheme() const { return m_scheme; }
    const std::string& GetUserInfo() const { return m_userInfo; }
    const std::string& GetHost() const { return m_host; }
    /// -1 when there is none.
    int GetPort() const { return m_port; }
    const std::string& GetPath() const { return m_path; }
    /// Without the "?".
    const std::string& GetQuery() const { return m_query; }
    /// Without the "#".
    const std::string& GetFragment() const { return m_fragment; }

    void SetScheme(const std::string& scheme) { m_scheme = scheme; }
    void SetUserInfo(const std::string& userInfo, bool encode);
    void SetHost(const std::string& host, bool encode);
    void SetPort(int port) { m_port = port; }
    void SetPath(const std::string& path, bool encode);
    void SetQuery(const std::string& query, bool encode);
    void SetFragment(const std::string& fragment, bool encode);

    /// Adds a path segment with exactly one "/" at the joint; an empty segment or "/" changes
    /// nothing.
    void AppendPath(const std::string& segment, bool encode);
    /// Adds a query parameter with exactly one "&" at the joint; encoding uses the path rule, so
    /// a "?" inside the parameter is encoded too.
    void AppendQuery(const std::string& parameter, bool encode);
    /// Appends the other's path and query unencoded and its fragment to this one's.
    void Append(const Uri& other);

    std::string ToString();
    /// The printed text parsed again (which drops the user information).
    Uri ToUri();
    bool IsValid();

private:
    std::string m_scheme;
    std::string m_userInfo;
    std::string m_host;
    int m_port = -1;
    std::string m_path = "/";
    std::string m_query;
    std::string m_fragment;
};

} // namespace Talon
