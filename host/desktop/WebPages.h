#pragma once

#include <string>

// The web pages the desktop opens where a phone would hand over to an app: a service's
// share page for a post, the store's web page for a store link.
namespace host::web {

// Percent-encoding of a query value: every byte but the unreserved characters.
[[nodiscard]] std::string encodeQueryValue(const std::string& value);

// The share page of "line", "facebook" or "twitter" carrying the post's text and link;
// empty for another network or a post with neither.
[[nodiscard]] std::string sharePage(const std::string& network, const std::string& text,
                                    const std::string& link);

// The name of the network as its players know it ("LINE"); the network itself when unknown.
[[nodiscard]] std::string networkName(const std::string& network);

// A phone's store link ("market://details?id=…") as the store's web page; any other address
// as it is.
[[nodiscard]] std::string pageFor(const std::string& url);

}  // namespace host::web
