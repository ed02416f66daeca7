/*
 * Turns a post or a store link into a web address and opens nothing itself. What differs between
 * the services sits in one constant table, which both the share address and the display name are
 * looked up in. A post's text and link are percent-encoded before they join an address, so their
 * own & or = cannot split the query.
 */
#include "host/desktop/WebPages.h"

#include <array>

namespace host::web {

namespace {

constexpr const char* kStoreScheme = "market://details?";
constexpr const char* kStoreWebPage = "https://play.example.com/store/apps/details?";

struct Service {
    const char* network;
    const char* name;
    const char* page;       // up to the first parameter
    const char* textParam;  // the post's text
    const char* linkParam;  // the post's link
};

constexpr std::array<Service, 3> kServices{{
    {"line", "LINE", "https://social-plugins.line.me/lineit/share", "text", "url"},
    {"facebook", "Facebook", "https://www.facebook.com/sharer/sharer.php", "quote", "u"},
    {"twitter", "Twitter", "https://twitter.com/intent/tweet", "text", "url"},
}};

// The match is exact and case-sensitive; the pointer is into the constant table, null for an
// unknown network.
const Service* serviceOf(const std::string& network) {
    for (const Service& service : kServices) {
        if (network == service.network) return &service;
    }
    return nullptr;
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string encodeQueryValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte becomes three characters.
    out.reserve(value.size() * 3);
    for (const char ch : value) {
        // Plain char may be signed; a negative value would index outside kHex. Byte 0xC3 gives
        // "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string sharePage(const std::string& network, const std::string& text, const std::string& link) {
    const Service* service = serviceOf(network);
    if (!service || (text.empty() && link.empty())) return {};
    std::string page = service->page;
    char separator = '?';
    // The link goes first. Whichever value is written first takes '?', the next '&': twitter with
    // only the text "a b" ends in "tweet?text=a%20b".
    for (const auto& [param, value] :
         {std::pair{service->linkParam, &link}, std::pair{service->textParam, &text}}) {
        if (value->empty()) continue;
        page += separator;
        page += param;
        page += '=';
        page += encodeQueryValue(*value);
        separator = '&';
    }
    return page;
}

std::string networkName(const std::string& network) {
    const Service* service = serviceOf(network);
    return service ? service->name : network;
}

std::string pageFor(const std::string& url) {
    const std::string scheme = kStoreScheme;
    // Searching back from position 0 matches only at the very start.
    if (url.rfind(scheme, 0) != 0) return url;
    return kStoreWebPage + url.substr(scheme.size());
}

}  // namespace host::web
