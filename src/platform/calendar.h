// platform/calendar.h — days since 1 January 1970 of a date of the Gregorian calendar,
// and back (the civil calendar algorithms of H. Hinnant), for the files that store dates.
#pragma once

#include <cstdint>

namespace platform {

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day);

}  // namespace platform
