#pragma once
// The maker's web site: one host serves the update check, the "What's New?" page and the web links.
#include <string>
#include <string_view>

namespace tools {

// host[:port] from the environment variable NAVWRIGHT_SITE when it is set and not empty (tests point the
// program at a local server this way), else the host the program was built with.
std::string siteHost();

// "http://" + host + path; `path` starts with "/".
std::string siteAddress(std::string_view path);

} // namespace tools
