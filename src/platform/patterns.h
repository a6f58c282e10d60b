// platform/patterns.h — regular expressions over CP437 text: POSIX extended regular
// expressions (regcomp, regexec), matched byte by byte in the C locale whatever locale the
// program runs in, so that a CP437 umlaut is one character and never a broken UTF-8 one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class RegularExpression {
 public:
  RegularExpression();
  ~RegularExpression();
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;

  // Compiles `pattern` (CP437, extended syntax). False with the system's description of
  // the fault in `error` when the pattern is malformed.
  bool Compile(std::string_view pattern, std::string& error);
  // True when the compiled pattern matches somewhere in `text`.
  bool Matches(std::string_view text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace platform
