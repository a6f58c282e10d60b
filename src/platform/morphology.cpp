#include "platform/morphology.h"

#include "platform/reset.h"

#ifdef VAROMIK_HUNSPELL
#include <hunspell/hunspell.hxx>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>
#endif

namespace platform {

#ifdef VAROMIK_HUNSPELL
namespace {

// Each handle holds the whole dictionary (some 8 MB, 20 ms to load), and more threads
// loading more of them spend more on that than they gain: two serve the threads, which
// take turns when both are busy.
constexpr size_t kMostHandles = 2;

// The loaded handles of a language; those not in use are in `idle`.
struct Loaded {
  std::mutex mutex;
  std::condition_variable given;  // back to `idle`
  size_t handles = 0;
  bool tried = false, available = false;
  std::string aff, dic;
  std::vector<std::unique_ptr<Hunspell>> idle;
};

constexpr const char* kSystemFolder = "/usr/share/hunspell";

std::string& Folder() {
  static std::string folder = kSystemFolder;
  return folder;
}

Loaded& Slot(MorphologyLanguage language) {
  static Loaded german, english;
  return language == MorphologyLanguage::German ? german : english;
}

Loaded& Of(MorphologyLanguage language) {
  Loaded& l = Slot(language);
  std::lock_guard lock(l.mutex);
  if (!l.tried) {
    l.tried = true;
    std::string base = Folder() + (language == MorphologyLanguage::German ? "/de_DE" : "/en_US");
    std::error_code ignored;
    l.aff = base + ".aff";
    l.dic = base + ".dic";
    l.available =
        std::filesystem::exists(l.aff, ignored) && std::filesystem::exists(l.dic, ignored);
  }
  return l;
}

// A handle of the language for the time of one call, given back to the idle ones after it.
class Handle {
 public:
  explicit Handle(MorphologyLanguage language) : loaded_(Of(language)) {
    if (!loaded_.available) return;
    std::unique_lock lock(loaded_.mutex);
    loaded_.given.wait(lock,
                       [&] { return !loaded_.idle.empty() || loaded_.handles < kMostHandles; });
    if (!loaded_.idle.empty()) {
      hunspell_ = std::move(loaded_.idle.back());
      loaded_.idle.pop_back();
      return;
    }
    ++loaded_.handles;
    lock.unlock();
    // Loading fills tables Hunspell shares between its handles: one thread at a time loads.
    static std::mutex loading;
    std::lock_guard loadingLock(loading);
    hunspell_ = std::make_unique<Hunspell>(loaded_.aff.c_str(), loaded_.dic.c_str());
  }
  ~Handle() {
    if (!hunspell_) return;
    {
      std::lock_guard lock(loaded_.mutex);
      loaded_.idle.push_back(std::move(hunspell_));
    }
    loaded_.given.notify_one();
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  Hunspell* get() const { return hunspell_.get(); }

 private:
  Loaded& loaded_;
  std::unique_ptr<Hunspell> hunspell_;
};

}  // namespace

std::vector<std::string> BaseForms(MorphologyLanguage language, std::string_view utf8Word) {
  std::vector<std::string> forms;
  if (utf8Word.empty()) return forms;
  Handle handle(language);
  Hunspell* h = handle.get();
  if (h == nullptr) return forms;
  for (std::string& stem : h->stem(std::string(utf8Word)))
    if (stem != utf8Word) forms.push_back(std::move(stem));
  return forms;
}

std::vector<std::string> SpellingSuggestions(MorphologyLanguage language,
                                             std::string_view utf8Word) {
  if (utf8Word.empty()) return {};
  Handle handle(language);
  Hunspell* h = handle.get();
  if (h == nullptr) return {};
  std::string word(utf8Word);
  if (h->spell(word)) return {};
  return h->suggest(word);
}

bool SpeltRight(MorphologyLanguage language, std::string_view utf8Word) {
  if (utf8Word.empty()) return true;
  Handle handle(language);
  Hunspell* h = handle.get();
  return h == nullptr || h->spell(std::string(utf8Word));
}

bool MorphologyAvailable(MorphologyLanguage language) { return Of(language).available; }

void SetMorphologyFolder(const std::string& folder) {
  Folder() = folder.empty() ? kSystemFolder : folder;
  for (MorphologyLanguage language : {MorphologyLanguage::German, MorphologyLanguage::English}) {
    Loaded& l = Slot(language);
    std::lock_guard lock(l.mutex);
    l.tried = false;
    l.handles = 0;
    l.idle.clear();
  }
}

namespace {

// A test that gave a folder of its own leaves the system's to the next.
[[maybe_unused]] const bool registered = RegisterStateReset([] {
  if (Folder() != kSystemFolder) SetMorphologyFolder(kSystemFolder);
});

}  // namespace

#else

std::vector<std::string> BaseForms(MorphologyLanguage, std::string_view) { return {}; }
std::vector<std::string> SpellingSuggestions(MorphologyLanguage, std::string_view) { return {}; }
bool SpeltRight(MorphologyLanguage, std::string_view) { return true; }
bool MorphologyAvailable(MorphologyLanguage) { return false; }
void SetMorphologyFolder(const std::string&) {}

#endif

}  // namespace platform
