#include "dictionary/base_forms.h"

namespace dictionary {

bool LookupBaseForms(const std::string&) { return false; }

}  // namespace dictionary
