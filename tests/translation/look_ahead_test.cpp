// The translations of an entry as the translation uses them: without their remarks.
#include "translation/look_ahead.h"

#include <gtest/gtest.h>

namespace {

// A remark runs from its "#" to the next "/" or the end; the slashes between the
// translations stay, also after a remark and at the ends.
TEST(WithoutRemarks, DropsEveryRemarkAndKeepsTheSlashes) {
  struct Case {
    const char* translations;
    const char* without;
  };
  for (const Case& c : {
           Case{"Haus/Gebäude", "Haus/Gebäude"},
           Case{"Haus#alt/Gebäude", "Haus/Gebäude"},
           Case{"Haus/Gebäude#Bauwesen", "Haus/Gebäude"},
           Case{"#nur Bemerkung", ""},
           Case{"#a/b#c/d#e", "/b/d"},
           Case{"Haus#a#b/Heim//Hütte#", "Haus/Heim//Hütte"},
           Case{"/", "/"},
           Case{"", ""},
       })
    EXPECT_EQ(translation::WithoutRemarks(c.translations), c.without) << c.translations;
}

}  // namespace
