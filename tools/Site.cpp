/*
 * Builds addresses on the maker's site from the NAVWRIGHT_SITE host, when set and not empty, or
 * else the built-in default host.
 */
#include "tools/Site.h"

#include <cstdlib>

namespace tools {

std::string siteHost()
{
    if (const char* host = std::getenv("NAVWRIGHT_SITE"); host != nullptr && *host != '\0')
        return host;
    return NAVWRIGHT_SITE_HOST_DEFAULT;
}

std::string siteAddress(std::string_view path)
{
    return "http://" + siteHost() + std::string(path);
}

} // namespace tools
