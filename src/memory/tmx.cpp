/*
 * Converts between TMX text and a TranslationMemory. For reading, ReadTmx hands the bytes to
 * expat, whose callbacks drive a Reader: Start opens units, variants and segments, Text gathers
 * the characters, and End stores the text and, at the close of a unit, adds the pair. Units go
 * straight into the caller's memory, so those before a fault stay there. WriteTmx builds the
 * document as one string and gives every unit its own source language, so that it reads back in
 * the same direction.
 */
#include "memory/tmx.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "memory/segments.h"
#include "platform/calendar.h"
#include "platform/program_information.h"

namespace memory {

namespace {

// Expat takes its input in pieces of at most this many bytes.
constexpr size_t kParsePiece = size_t{1} << 24;

// The element names the reader acts on; any other is passed over.
bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Inline markup whose content is no text of the segment.
bool IsInlineCode(const char* name) {
  return Is(name, "bpt") || Is(name, "ept") || Is(name, "it") || Is(name, "ph") || Is(name, "ut") ||
         Is(name, "sub");
}

// Expat passes attributes as name and value in turn, ended by a null pointer, hence the step of
// two.
const char* Attribute(const char** attributes, const char* name) {
  for (const char** a = attributes; *a; a += 2)
    if (Is(a[0], name)) return a[1];
  return nullptr;
}

// What the reader collects while expat walks the document.
struct Reader {
  XML_Parser parser = nullptr;
  TranslationMemory* memory = nullptr;
  bool sawRoot = false;
  std::string fault;  // a TMX fault found in well-formed XML
  std::string headerSource;
  // The unit being read.
  bool inUnit = false;
  std::string unitSource;
  // The newest date of the unit and of its German and English variants; 0 when none could be read.
  int64_t unitChanged = 0;
  std::optional<std::string> german, english;
  // The variant being read.
  std::optional<Language> variantLanguage;
  int64_t variantChanged = 0;
  int segDepth = 0;   // inside <seg>
  // Counts every element open from the outermost inline code inward, so that text is taken up
  // again only when that code closes.
  int codeDepth = 0;  // inside inline code within <seg>
  std::string text;

  void Fail(const std::string& why) {
    if (fault.empty()) fault = why;
    // Stopping for good makes XML_Parse return an error, which ends the loop in ReadTmx. Only the
    // first reason is kept, and ReadTmx prefers it to expat's own message about the stop.
    XML_StopParser(parser, XML_FALSE);
  }

  void Start(const char* name, const char** attributes) {
    if (!sawRoot) {
      sawRoot = true;
      if (!Is(name, "tmx"))
        Fail("the document is no TMX (its root is <" + std::string(name) + ">)");
      return;
    }
    if (segDepth > 0) {
      // Inside inline code any element counts, known or not, because End takes one off for each
      // closing tag. Other markup such as <hi> is not counted, so its text is kept.
      if (codeDepth > 0 || IsInlineCode(name)) ++codeDepth;
      return;
    }
    if (Is(name, "header")) {
      if (const char* s = Attribute(attributes, "srclang")) headerSource = s;
    } else if (Is(name, "tu")) {
      inUnit = true;
      const char* s = Attribute(attributes, "srclang");
      // The header comes before the units, so its language is already known here as the fallback.
      unitSource = s ? s : headerSource;
      unitChanged = DateOf(attributes);
      german.reset();
      english.reset();
    } else if (Is(name, "tuv") && inUnit) {
      const char* lang = Attribute(attributes, "xml:lang");
      if (!lang) lang = Attribute(attributes, "lang");  // TMX 1.1
      // A variant in a third language leaves this empty, and its <seg> is then ignored.
      variantLanguage = lang ? LanguageOfTag(lang) : std::nullopt;
      variantChanged = DateOf(attributes);
    } else if (Is(name, "seg") && variantLanguage) {
      segDepth = 1;
      text.clear();
    }
  }

  void End(const char* name) {
    if (segDepth > 0) {
      if (codeDepth > 0) {
        --codeDepth;
        return;
      }
      if (!Is(name, "seg")) return;
      segDepth = 0;
      (*variantLanguage == Language::German ? german : english) = text;
      // The date counts only once the variant has given a segment, so a newer French variant does
      // not make the pair look newer.
      unitChanged = std::max(unitChanged, variantChanged);
    } else if (Is(name, "tuv")) {
      variantLanguage.reset();
    } else if (Is(name, "tu") && inUnit) {
      inUnit = false;
      // A unit without both languages gives nothing.
      if (!german || !english) return;
      // "*all*" is no language tag and gives no language here, so it is tested separately. A unit
      // whose source is neither German nor English nor "*all*" adds nothing, even with both
      // variants present.
      std::optional<Language> source = LanguageOfTag(unitSource);
      bool both = unitSource == "*all*";
      if (both || source == Language::German)
        memory->Add(Language::German, *german, *english, unitChanged);
      if (both || source == Language::English)
        memory->Add(Language::English, *english, *german, unitChanged);
    }
  }

  void Text(const char* s, int length) {
    // Expat may deliver one run of text in several calls, so each piece is appended; Start clears
    // `text` at the opening <seg>.
    if (segDepth > 0 && codeDepth == 0) text.append(s, static_cast<size_t>(length));
  }

  static int64_t DateOf(const char** attributes) {
    const char* date = Attribute(attributes, "changedate");
    if (!date) date = Attribute(attributes, "creationdate");
    return date ? ParseTmxDate(date) : 0;
  }
};

// Quotation marks need escaping only inside an attribute. A carriage return is written as a
// character reference because an XML parser would turn a bare one into a line feed.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      default:
        // XML 1.0 has no place for the other control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
          out += c;
        else if (c == '\r')
          out += "&#13;";
    }
  }
}

}  // namespace

std::string TmxDate(int64_t seconds) {
  // Rounds down for times before 1970 as well: -1 gives day -1 with 86399 seconds left, which is
  // 23:59:59 of the day before. Plain division would give day 0 and a negative rest.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  int64_t y, m, d;
  platform::CivilFromDays(days, y, m, d);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04lld%02lld%02lldT%02lld%02lld%02lldZ",
                static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return buffer;
}

int64_t ParseTmxDate(std::string_view date) {
  // Fifteen characters reach to the end of the seconds, so the reads below stay within the text;
  // whatever follows, such as the "Z", is not looked at.
  if (date.size() < 15 || date[8] != 'T') return 0;
  auto number = [&](size_t at, size_t length, int64_t& value) {
    value = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (date[i] < '0' || date[i] > '9') return false;
      value = value * 10 + (date[i] - '0');
    }
    return true;
  };
  int64_t y, m, d, h, min, s;
  if (!number(0, 4, y) || !number(4, 2, m) || !number(6, 2, d) || !number(9, 2, h) ||
      !number(11, 2, min) || !number(13, 2, s) || m < 1 || m > 12 || d < 1 || d > 31)
    return 0;
  // For "20270103T193000Z" the days up to 3 January 2027 are counted in seconds, and 19 * 3600 +
  // 30 * 60 = 70200 is added.
  return platform::DaysFromCivil(y, m, d) * 86400 + h * 3600 + min * 60 + s;
}

bool ReadTmx(std::string_view bytes, TranslationMemory& memory, TmxFault& fault) {
  Reader reader;
  reader.memory = &memory;
  // Naming the encoding here overrides the one the document declares.
  XML_Parser parser = XML_ParserCreate("UTF-8");
  reader.parser = parser;
  // Expat hands this pointer back as the first argument of each callback. `reader` must therefore
  // stay in place until parsing has ended.
  XML_SetUserData(parser, &reader);
  XML_SetElementHandler(
      parser,
      [](void* r, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Reader*>(r)->Start(name, attributes);
      },
      [](void* r, const XML_Char* name) { static_cast<Reader*>(r)->End(name); });
  XML_SetCharacterDataHandler(parser, [](void* r, const XML_Char* s, int length) {
    static_cast<Reader*>(r)->Text(s, length);
  });
  bool ok = true;
  size_t at = 0;
  // The body runs at least once, so empty text also reaches expat as a last piece and is refused
  // there. Expat takes the length as an int, which a whole large file might not fit.
  do {
    size_t piece = std::min(kParsePiece, bytes.size() - at);
    bool last = at + piece == bytes.size();
    if (XML_Parse(parser, bytes.data() + at, static_cast<int>(piece), last) != XML_STATUS_OK) {
      ok = false;
      break;
    }
    at += piece;
  } while (at < bytes.size());
  if (ok && !reader.sawRoot) {
    reader.fault = "the file holds no XML document";
    ok = false;
  }
  if (!ok) {
    // Line and error code belong to the parser and must be fetched before it is freed.
    fault.line = static_cast<int64_t>(XML_GetCurrentLineNumber(parser));
    fault.reason = reader.fault.empty() ? XML_ErrorString(XML_GetErrorCode(parser)) : reader.fault;
  }
  XML_ParserFree(parser);
  return ok;
}

std::string WriteTmx(const TranslationMemory& memory) {
  // The header names one source language when all units share it, as most tools expect.
  std::optional<Language> common;
  bool mixed = false;
  for (const Unit& unit : memory.Units()) {
    // `common` follows the latest unit, while `mixed` stays true once two neighbours have
    // differed.
    if (common && *common != unit.sourceLanguage) mixed = true;
    common = unit.sourceLanguage;
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE tmx SYSTEM \"tmx14.dtd\">\n"
      "<tmx version=\"1.4\">\n"
      "  <header creationtool=\"Varomik\" creationtoolversion=\"";
  out += platform::ProgramVersion();
  out +=
      "\" datatype=\"plaintext\"\n"
      "          segtype=\"sentence\" adminlang=\"de\" srclang=\"";
  // An empty memory has no common language and is given "en".
  out += mixed ? "*all*" : LanguageTag(common.value_or(Language::English));
  out += "\" o-tmf=\"Varomik\"/>\n  <body>\n";
  for (const Unit& unit : memory.Units()) {
    Language target =
        unit.sourceLanguage == Language::German ? Language::English : Language::German;
    out += "    <tu srclang=\"";
    out += LanguageTag(unit.sourceLanguage);
    out += '"';
    // Time 0 stands for no date and is left out; reading the unit back gives 0 again.
    if (unit.changed != 0) out += " changedate=\"" + TmxDate(unit.changed) + '"';
    out += ">\n      <tuv xml:lang=\"";
    out += LanguageTag(unit.sourceLanguage);
    out += "\"><seg>";
    AppendEscaped(out, unit.source, false);
    out += "</seg></tuv>\n      <tuv xml:lang=\"";
    out += LanguageTag(target);
    out += "\"><seg>";
    AppendEscaped(out, unit.target, false);
    out += "</seg></tuv>\n    </tu>\n";
  }
  out += "  </body>\n</tmx>\n";
  return out;
}

}  // namespace memory
