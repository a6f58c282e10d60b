#include "platform/morphology.h"

#ifdef VAROMIK_HUNSPELL
#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <memory>
#endif

namespace platform {

#ifdef VAROMIK_HUNSPELL
namespace {

struct Loaded {
  bool tried = false;
  std::unique_ptr<Hunspell> hunspell;
};

Hunspell* Dictionary(MorphologyLanguage language) {
  static Loaded german, english;
  Loaded& l = language == MorphologyLanguage::German ? german : english;
  if (!l.tried) {
    l.tried = true;
    std::string base = std::string("/usr/share/hunspell/") +
                       (language == MorphologyLanguage::German ? "de_DE" : "en_US");
    std::error_code ignored;
    if (std::filesystem::exists(base + ".aff", ignored) &&
        std::filesystem::exists(base + ".dic", ignored))
      l.hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
  }
  return l.hunspell.get();
}

}  // namespace

std::vector<std::string> BaseForms(MorphologyLanguage language, std::string_view utf8Word) {
  Hunspell* h = Dictionary(language);
  std::vector<std::string> forms;
  if (h == nullptr || utf8Word.empty()) return forms;
  for (std::string& stem : h->stem(std::string(utf8Word)))
    if (stem != utf8Word) forms.push_back(std::move(stem));
  return forms;
}

std::vector<std::string> SpellingSuggestions(MorphologyLanguage language,
                                             std::string_view utf8Word) {
  Hunspell* h = Dictionary(language);
  if (h == nullptr || utf8Word.empty()) return {};
  std::string word(utf8Word);
  if (h->spell(word)) return {};
  return h->suggest(word);
}

bool MorphologyAvailable(MorphologyLanguage language) { return Dictionary(language) != nullptr; }

#else

std::vector<std::string> BaseForms(MorphologyLanguage, std::string_view) { return {}; }
std::vector<std::string> SpellingSuggestions(MorphologyLanguage, std::string_view) { return {}; }
bool MorphologyAvailable(MorphologyLanguage) { return false; }

#endif

}  // namespace platform
