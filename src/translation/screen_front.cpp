#include "translation/screen_front.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "dictionary/suggestions.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/choice_list.h"
#include "translation/dictionary_shown.h"
#include "translation/engine_state.h"
#include "translation/main_screen.h"
#include "translation/memory_segments.h"
#include "translation/suggestion_choice.h"
#include "translation/translation_screen.h"
#include "translation/utf8_text.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace translation {

namespace {

using platform::literals::operator""_cp;

uint8_t SourceWordAttr(bool asking) { return asking ? kRedText : kBlueText; }

class Screen final : public TranslationFront {
 public:
  void Begin(const std::string& source) override {
    lastLook_ = kNeverLooked;
    passedOver_.clear();
    offerShown_ = false;
    DrawTranslationScreen(source);
  }
  void ShowContinued(const std::string& source) override {
    lastLook_ = kNeverLooked;
    passedOver_.clear();
    offerShown_ = false;
    ShowContinuedScreen(source);
  }
  void Finished() override {
    ui::ShowStatus("Übersetzung beendet       bel. Taste drücken"_cp);
    platform::Tone(800, 100);
    platform::Delay(200);
    ui::FlushEvents();
    ui::WaitEvent();
    ui::FlushEvents();
  }
  void GiveBack() override { RestoreMainScreen(); }
  void DiscardInput() override { ui::FlushEvents(); }

  void ShowStatus() override { ShowTranslationStatus(); }
  void ShowLineNumber() override { translation::ShowLineNumber(); }

  void ShowSourceLine(const std::string& line) override { translation::ShowSourceLine(line); }
  void FinishSourceLine() override { translation::FinishSourceLine(); }
  void MarkSourceWord(size_t start, size_t length, const std::string& carried,
                      bool asking) override {
    ShowSourceWord(start, length, carried, SourceWordAttr(asking));
  }

  void ShowOutputChar(std::string_view c) override { translation::ShowOutputChar(c); }
  void ShowOutputText(const std::string& text, bool unknown) override {
    translation::ShowOutputText(text, unknown ? kRedText : kBlueText);
  }
  void ShowMemoryText(const std::string& text) override {
    translation::ShowOutputText(text, kGreenText);
  }
  // On the status line while Ctrl+T takes it in the choice for a word of the segment.
  void ShowSimilarSegment(int percent, const std::string& translation) override {
    ui::ShowUtf8Status("Strg+T: Speicher " + std::to_string(percent) + " %: " + translation);
    offerShown_ = true;
  }
  void StartOutputRow() override { translation::StartOutputRow(); }
  bool OutputAtRowStart() override { return translation::OutputAtRowStart(); }
  void MakeRoomForOutput(size_t length) override { translation::MakeRoomForOutput(length); }

  ChoiceOutcome ChooseTranslation(const std::string& translations, std::string& chosen) override {
    bool offered = SegmentOffered();
    if (offerShown_ && !offered) {
      ShowTranslationStatus();
      offerShown_ = false;
    }
    return translation::ChooseTranslation(translations, chosen, offered);
  }

  std::string AskUnknownTranslation(size_t start, const std::string& sourceForm) override {
    const std::string& carried = Engine.CarriedText;
    ShowSourceWord(start, sourceForm.size(), carried, kRedText);
    std::vector<std::string> suggestions =
        dictionary::SuggestKeys(ToDictionary(sourceForm), ShowDictionaryFault);
    auto startPrompt = [&] {
      StartPrompt("  Übersetzung: "_cp);
      // What Esc does here, at the right end of the row, until the typed text reaches it:
      // it leaves the word as it is, and a second Esc interrupts the translation after it.
      const std::string hint = (suggestions.empty() ? "" : "\x19: Vorschläge  "_cp) +
                               "ESC: Wort übergehen  ESC ESC: Abbruch"_cp;
      ui::WriteAt(hint, static_cast<int>(hint.size()), 80 - static_cast<int>(hint.size()) - 1,
                  24, ui::kBarAttr);
    };
    std::string answer = PromptWithSuggestions(suggestions, startPrompt);
    state::FailureFlag = false;
    ShowTranslationStatus();
    ShowSourceWord(start, sourceForm.size(), carried, kBlueText);
    return answer;
  }

  bool Confirm(Question question) override {
    switch (question) {
      case Question::DiscardInterrupted:
        return ui::ConfirmBox("Unterbrochene Übersetzung verwerfen ?"_cp);
      case Question::ReplaceUnsaved:
        return ui::ConfirmBox("Übersetzung wurde nicht gespeichert. Trotzdem übersetzen ?"_cp);
      case Question::ContinueInCurrentDirection:
        return ui::ConfirmBox(
            "Richtung der Übersetzung unbekannt. Fortsetzen mit "_cp +
            std::string(state::DirectionText(state::Settings.TranslationDirection)) + " ?");
    }
    return false;
  }

  void ReportError(const TranslationFault& fault) override {
    if (fault.error != TranslationError::None) ShowFault(fault);
  }
  // Each file passed over is shown once in a translation, not at every word that needs it.
  void ReportPassedOver(const TranslationFault& fault) override {
    if (passedOver_.insert(fault.file).second) ShowFault(fault);
  }

  Poll PollInterruption() override {
    // The engine polls after every word; looking at the keyboard that often costs a
    // system call per word, while a key is answered just as well within a frame.
    if (!platform::Elapsed(lastLook_, kLookInterval)) return Poll::Nothing;
    lastLook_ = platform::Milliseconds();
    if (!ui::KeyAvailable()) return Poll::Nothing;
    ui::WaitEvent();
    if (ui::EventCode == platform::key::Esc) return Poll::Interrupt;
    Poll poll = ui::EventCode == platform::key::F4 ? Poll::ToggleAsking : Poll::Nothing;
    ui::FlushEvents();
    return poll;
  }

 private:
  static constexpr int kLookInterval = 25;  // ms between two looks at the keyboard
  // Far enough back that the first poll of a run looks.
  static constexpr int64_t kNeverLooked = std::numeric_limits<int64_t>::min() / 2;
  int64_t lastLook_ = kNeverLooked;
  std::set<std::string> passedOver_;
  bool offerShown_ = false;  // ShowSimilarSegment's offer is on the status line
};

}  // namespace

TranslationFront& ScreenFront() {
  static Screen screen;
  return screen;
}

}  // namespace translation
