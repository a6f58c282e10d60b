// The memory's TMX file: what it writes comes back the same, other tools' files are read,
// a damaged file is reported where it breaks, and a failed write leaves the file whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness/disk_full.h"
#include "harness/temp_dir.h"
#include "memory/memory_file.h"
#include "memory/tmx.h"
#include "platform/files.h"

namespace {

using memory::Language;
using memory::TranslationMemory;

// Flattens each unit to "tag|source|target|time", so that two memories compare as plain vectors,
// order included, and a mismatch prints readably.
std::vector<std::string> Describe(const TranslationMemory& m) {
  std::vector<std::string> units;
  for (const memory::Unit& u : m.Units())
    units.push_back(std::string(memory::LanguageTag(u.sourceLanguage)) + "|" + u.source + "|" +
                    u.target + "|" + std::to_string(u.changed));
  return units;
}

TEST(Tmx, WhatIsWrittenIsReadBackTheSame) {
  TranslationMemory m;
  // Markup characters and quotes have to be escaped on writing and restored on reading.
  m.Add(Language::English, "Fish & chips <cheap> \"here\".", "Fisch & Pommes <billig> „hier“.",
        1799083800);
  // Covers characters of two to four UTF-8 bytes, the other direction and a change time of 0.
  m.Add(Language::German, "Größe: 5 € – grün 🌿.", "Size: 5 € – green 🌿.", 0);
  // XML forbids a bare "]]>" in text, so its > must be escaped. The time is the last second of 1
  // January 1970.
  m.Add(Language::English, "A]]>B 'quoted'", "A]]>B 'zitiert'", 86399);
  std::string tmx = memory::WriteTmx(m);
  EXPECT_NE(tmx.find("<tmx version=\"1.4\">"), std::string::npos);
  // The time is written in UTC: 1799083800 seconds after 1970 is 4 January 2027, 17:30:00.
  EXPECT_NE(tmx.find("changedate=\"20270104T173000Z\""), std::string::npos);
  TranslationMemory back;
  memory::TmxFault fault;
  ASSERT_TRUE(memory::ReadTmx(tmx, back, fault)) << fault.line << ": " << fault.reason;
  EXPECT_EQ(Describe(back), Describe(m));
}

TEST(Tmx, ReadsAnotherToolsFile) {
  // Region tags, a header language, properties and notes, inline codes, a third language,
  // TMX 1.1's lang and units in both directions.
  const char* file = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tmx SYSTEM "tmx14.dtd">
<tmx version="1.4">
 <header creationtool="Other" creationtoolversion="9" segtype="sentence" o-tmf="x"
         adminlang="en-US" srclang="en-US" datatype="html">
  <prop type="x-client">ACME</prop>
  <ude name="x"/>
 </header>
 <body>
  <tu tuid="1" changedate="20240101T000000Z">
   <prop type="x-domain">legal</prop>
   <note>checked</note>
   <tuv xml:lang="en-US"><seg>Press <bpt i="1">&lt;b&gt;</bpt>Enter<ept i="1">&lt;/b&gt;</ept> now.</seg></tuv>
   <tuv xml:lang="fr-FR"><seg>Appuyez.</seg></tuv>
   <tuv xml:lang="de-DE"><x-extra>?</x-extra><seg>Drücken Sie <hi type="b">jetzt</hi> Enter.</seg></tuv>
  </tu>
  <tu srclang="*all*">
   <tuv lang="DE"><seg>Haus</seg></tuv>
   <tuv lang="EN"><seg>house</seg></tuv>
  </tu>
  <tu><tuv xml:lang="en"><seg>Only English.</seg></tuv></tu>
  <x-unknown><tu><tuv xml:lang="en"><seg>a</seg></tuv><tuv xml:lang="de"><seg>b</seg></tuv></tu></x-unknown>
 </body>
</tmx>
)";
  TranslationMemory m;
  memory::TmxFault fault;
  ASSERT_TRUE(memory::ReadTmx(file, m, fault)) << fault.line << ": " << fault.reason;
  // The first unit takes its source language from the header, en-US counting as en. The contents
  // of bpt and ept are codes and vanish, while the text inside hi stays; the French variant is
  // dropped, and 20240101T000000Z becomes 1704067200. The unit marked *all* yields one unit per
  // direction, with time 0 for want of a date. The unit with English alone yields none, but the
  // one inside an unknown element is still read.
  EXPECT_EQ(Describe(m),
            (std::vector<std::string>{"en|Press Enter now.|Drücken Sie jetzt Enter.|1704067200",
                                      "de|Haus|house|0", "en|house|Haus|0", "en|a|b|0"}));
}

TEST(Tmx, ADamagedFileIsReportedWithItsLine) {
  struct Case {
    const char* text;
    int64_t line;
  };
  for (Case c : std::initializer_list<Case>{
           {"<tmx version=\"1.4\"><body>\n<tu>\n<tuv "
            "xml:lang=\"en\"><seg>A</seg></tuv>\n</body></tmx>",
            4},
           {"<tmx><body>\n<tu><tuv xml:lang=\"en\"><seg>Fish & chips</seg>", 2},
           {"<?xml version=\"1.0\"?>\n\n<html><body/></html>", 3},  // no TMX
           {"", 1},
           {"<tmx><body><tu>\n", 2},  // cut short
       }) {
    TranslationMemory m;
    memory::TmxFault fault;
    EXPECT_FALSE(memory::ReadTmx(c.text, m, fault)) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text;
    EXPECT_FALSE(fault.reason.empty()) << c.text;
  }
}

// Reads the raw bytes past the platform layer, by the host's file name; a file that cannot be
// opened gives an empty string.
std::string HostFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(MemoryFile, AFailedWriteLeavesTheFileAsItWas) {
  testing_support::TempDir dir;
  TranslationMemory m;
  m.Add(Language::English, "One.", "Eins.", 1);
  ASSERT_TRUE(memory::SaveMemoryFile("C:\\varomik.tmx", m));
  std::string before = HostFile("varomik.tmx");
  // The 200 units add at least 13 bytes of text each, far more than the 100 bytes of room allowed
  // below, so the write is sure to break off partway.
  for (int i = 0; i < 200; ++i)
    m.Add(Language::English, "Line " + std::to_string(i) + ".", "Zeile.", 2);
  {
    // The limit ends with this block, before the checks that follow.
    testing_support::DiskFullAfter full(before.size() + 100);
    EXPECT_FALSE(memory::SaveMemoryFile("C:\\varomik.tmx", m));
  }
  EXPECT_NE(platform::IOResult(), platform::io::Ok);
  EXPECT_EQ(HostFile("varomik.tmx"), before);
  // Nothing but the file is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(MemoryFile, LoadTellsAMissingFromADamagedFile) {
  testing_support::TempDir dir;
  TranslationMemory m;
  EXPECT_EQ(memory::LoadMemoryFile("C:\\varomik.tmx", m).state, memory::MemoryState::Missing);
  std::ofstream("varomik.tmx") << "<tmx>\n<body>\n<tu>\n</body>";
  memory::MemoryLoad load = memory::LoadMemoryFile("C:\\varomik.tmx", m);
  EXPECT_EQ(load.state, memory::MemoryState::Damaged);
  EXPECT_EQ(load.fault.line, 4);
  EXPECT_FALSE(load.Usable());
  // Damage is told through state and fault alone; it must not leave an I/O error behind for the
  // next caller of IOResult.
  EXPECT_EQ(platform::IOResult(), platform::io::Ok);
}

}  // namespace
