#include "platform/patterns.h"

#include <locale.h>
#include <regex.h>

namespace platform {

namespace {

// The C locale for the calls of this thread while a guard lives, so that bytes are
// characters; the program's own locale (UTF-8 for the terminal) comes back afterwards.
class ByteLocale {
 public:
  ByteLocale() : previous_(uselocale(CLocale())) {}
  ~ByteLocale() { uselocale(previous_); }
  ByteLocale(const ByteLocale&) = delete;
  ByteLocale& operator=(const ByteLocale&) = delete;

 private:
  static locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
};

}  // namespace

struct RegularExpression::Compiled {
  regex_t regex;
};

RegularExpression::RegularExpression() = default;

RegularExpression::~RegularExpression() {
  if (compiled_) regfree(&compiled_->regex);
}

bool RegularExpression::Compile(std::string_view pattern, std::string& error) {
  if (compiled_) regfree(&compiled_->regex);
  compiled_.reset();
  auto compiled = std::make_unique<Compiled>();
  ByteLocale bytes;
  int code = regcomp(&compiled->regex, std::string(pattern).c_str(), REG_EXTENDED | REG_NOSUB);
  if (code != 0) {
    char message[256];
    regerror(code, &compiled->regex, message, sizeof message);
    error = message;
    return false;
  }
  compiled_ = std::move(compiled);
  return true;
}

bool RegularExpression::Matches(std::string_view text) const {
  if (!compiled_) return false;
  ByteLocale bytes;
  // REG_STARTEND spares a terminated copy of the text.
  regmatch_t range[1];
  range[0].rm_so = 0;
  range[0].rm_eo = static_cast<regoff_t>(text.size());
  return regexec(&compiled_->regex, text.data(), 1, range, REG_STARTEND) == 0;
}

}  // namespace platform
