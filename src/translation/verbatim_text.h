// translation/verbatim_text.h — the parts of a text that are copied into the translation
// as they stand: web addresses, e-mail addresses and file paths.
#pragma once

#include <cstddef>
#include <string>

namespace translation {

// The length of the web address ("https://…", "www.…"), e-mail address ("name@host.org")
// or path ("/var/mail", "~/texte", "C:\TEXTE") that begins at `index` of `line`; 0 when
// none begins there. Such a text begins where a word could (at the line's start, after a
// blank, a bracket or a quote) and ends before the next blank, without the punctuation
// that ends a sentence or closes a bracket after it.
size_t VerbatimLength(const std::string& line, size_t index);

}  // namespace translation
