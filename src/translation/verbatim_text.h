// translation/verbatim_text.h — the parts of a text that are copied into the translation
// as they stand because they are not running text: web addresses, e-mail addresses, file
// paths and names, command-line options, identifiers, variables, manual page references,
// version and package names, and letters that stand alone.
#pragma once

#include <cstddef>
#include <string>

namespace translation {

// The length of the text at `index` of `line` that is copied unchanged; 0 when running
// text begins there. Such a text begins where a word could (at the line's start, after a
// blank, a bracket or a quote) and ends before the blank or the punctuation of the
// sentence around it. Copied are:
// - web addresses ("https://…", "www.…"), e-mail addresses ("name@host.org") and paths
//   ("/var/mail", "~/texte", "C:\TEXTE");
// - options ("-l", "-xyz", "--almost-all"); of "--size=SIZE" only the name when the value
//   is a placeholder in capitals, which is translated;
// - file names with an extension ("foad1.sh"), identifiers with "_", with digits next to
//   letters or with inner capitals ("siginfo_t", "x86", "camelCase"), "$VARIABLES" and
//   "${…}", references such as "man(1)", and package names with a part that has no vowel
//   ("procps-ng");
// - a letter standing alone ("show w"), except the one-letter words of English ("a", "I")
//   when `englishSource`; a letter followed by a full stop is left to the dictionary as
//   the start of an abbreviation ("z. B.").
// Where a token could be either a word or one of these, it is copied: a copied word is
// quicker to mend than a changed option.
size_t VerbatimLength(const std::string& line, size_t index, bool englishSource);

// A web address, e-mail address or path divided by a hyphen at the end of a line
// ("<fpolacco@de‐" / "   bian.org>", "/usr/share/doc-" / "base"): its first part, from
// `start` of the line to the line's end with the hyphen, and the first `continuation`
// bytes of the next line after its indentation are copied as they stand, the line end
// and the hyphen kept. Both are 0 when the line ends in no such address.
struct DividedAddress {
  size_t start = 0;
  size_t continuation = 0;
};
DividedAddress FindDividedAddress(const std::string& line, const std::string& nextLine);

}  // namespace translation
