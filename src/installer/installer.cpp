#include "installer/installer.h"

#include "installer/installer_screen.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/programs.h"
#include "platform/file_staging.h"

namespace installer {

using platform::literals::operator""_cp;

std::vector<std::string> FarewellLines;

const std::vector<std::string> kFileList = {"varomik",      "varomik.cfg", "varomik.doc",
                                            "bereiche.def", "info.txt",    "beisp_1.txt",
                                            "beisp_2.txt",  "haeufig.dic", "haeufig.lex"};

namespace {

// The target as typed holds at most this many characters, on the row of its prompt.
constexpr size_t kTargetLength = 45;

// Files of the user that a reinstallation leaves as they are.
bool IsUserFile(const std::string& name) { return name == "varomik.cfg"; }

// A step that failed: the message for the status line, empty for an abort without one.
struct Failure {
  bool failed = false;
  std::string message;
};
Failure Ok() { return {}; }
Failure Fail(const std::string& message) { return {true, message}; }

std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The welcome screen; false when the user leaves it with Esc.
bool Welcome() {
  static const char* const kWelcome[] = {
      "",
      "      Willkommen zur Installation des Varomiks 2.2 !",
      "",
      "  Systemanforderungen:",
      "  - AT-kompatibler PC (Prozessor 80286 oder höher)",
      "  - Betriebssystem DOS oder OS/2",
      "  - mind. 400 KB freier Hauptspeicher",
      "  - ca. 1 MB freie Festplattenkapazität",
      "",
      "  Um Erweiterungsspeicher nutzen zu können, muß ein",
      "  XMS-Speichermanager (z.B. HIMEM.SYS) installiert sein.",
      "",
      "  Damit das Programm per Maus bedient werden kann, muß ein",
      "  Microsoft-kompatibler Maustreiber geladen sein.",
  };
  for (const char* line : kWelcome) crt::WriteLn(platform::Utf8ToCp437(line));
  Status("ENTER: Beginn der Installation      ESC: Abbruch");
  // Any key but Esc begins, a function key too.
  return ReadInstallerKey(false).code != platform::key::Esc;
}

// The target, made absolute, so that it stays the same directory after changing into it.
// Entered if it exists, created otherwise; never the directory the files come from.
Failure EnterTarget(const std::string& typed, const std::string& source, std::string& target) {
  std::string trimmed = Trimmed(typed);
  const std::string cannotCreate = "Zielverzeichnis nicht anlegbar !"_cp;
  if (trimmed.empty()) return Fail(cannotCreate);
  target = platform::ExpandPath(trimmed);
  if (platform::SameFile(target, source))
    return Fail("Zielverzeichnis ist das Quellverzeichnis !"_cp);
  if (!platform::ChangeDirectory(target)) {
    platform::IOResult();  // not there yet: created below
    if (!platform::MakeDirectory(target)) {
      platform::IOResult();  // reported as the message
      return Fail(cannotCreate);
    }
    if (!platform::ChangeDirectory(target)) {
      platform::IOResult();  // an abort without a message
      return Fail("");
    }
  }
  target = WithBackslash(target);
  return Ok();
}

Failure CopyOne(const std::string& source, const std::string& target, const std::string& name) {
  if (IsUserFile(name) && platform::FileExists(target + name)) {
    crt::WriteLn("  " + name + "  (bleibt erhalten)"_cp);
    return Ok();
  }
  crt::WriteLn("  " + name);
  std::string staged;
  platform::CopyResult result = platform::StageFileCopy(source + name, target + name, staged);
  bool copied = result == platform::CopyResult::Copied && platform::CommitStagedFile(staged, target + name);
  platform::IOResult();  // reported as the message below
  if (copied) return Ok();
  switch (result) {
    case platform::CopyResult::SourceUnreadable:
      return Fail(platform::FileExists(source + name) ? "Lesefehler !"_cp : "Datei nicht gefunden !"_cp);
    case platform::CopyResult::TargetNotCreatable:
      return Fail("Datei nicht anlegbar !"_cp);
    default:
      break;
  }
  return Fail("Datei konnte nicht kopiert werden !"_cp);
}

Failure EnterDictionaryDirectory(const std::string& directory) {
  if (platform::ChangeDirectory(directory)) return Ok();
  platform::IOResult();  // not there yet: created below
  if (!platform::MakeDirectory(directory)) {
    platform::IOResult();  // reported as the message
    return Fail("Wörterbuchverzeichnis nicht anlegbar !"_cp);
  }
  if (!platform::ChangeDirectory(directory)) {
    platform::IOResult();  // an abort without a message
    return Fail("");
  }
  return Ok();
}

// A dictionary is there already (the user may have extended it): unpacked again only
// when the user says so; without questions it stays.
bool UnpackOverExisting(const std::string& dictionary, bool interactive) {
  // An unpacker stopped while it put its files in place left the switch to complete.
  platform::TidyDirectory(dictionary);
  if (!platform::FileExists(dictionary + "dic.idx") &&
      !platform::FileExists(dictionary + "lex.idx"))
    return true;
  bool again = false;
  if (interactive) {
    Status("Wörterbuch vorhanden. Neu entpacken und damit ersetzen (J/N) ?"_cp);
    again = ReadInstallerKey(true).code == platform::key::J;
  }
  if (!again) crt::WriteLn("  wb  (vorhandenes Wörterbuch bleibt erhalten)"_cp);
  return again;
}

std::string UnpackerFailure(const platform::ProgramOutcome& outcome) {
  std::string name = kUnpacker;
  if (!outcome.started) return name + " nicht startbar !";
  if (outcome.signal != 0)
    return name + " durch Signal " + std::to_string(outcome.signal) + " beendet !";
  return name + " endete mit Fehler " + std::to_string(outcome.exitCode) + " !";
}

// A path as a shell command line takes it.
std::string ShellWord(const std::string& path) {
  if (path.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
      std::string::npos)
    return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int Aborted(const Failure& failure) {
  if (!failure.message.empty()) ShowFailure(failure.message);
  FarewellLines.clear();
  if (!failure.message.empty()) FarewellLines.push_back(failure.message);
  FarewellLines.push_back("Installation abgebrochen !");
  ShowFinalScreen(FarewellLines);
  return 1;
}

}  // namespace

int RunInstaller(const InstallerOptions& options) {
  bool interactive = options.target.empty();
  DrawInstallerScreen();
  if (interactive && !Welcome()) return Aborted(Fail(""));
  crt::ClrScr();
  std::string source = WithBackslash(platform::CurrentDirectory());

  // The target directory.
  std::string typed = options.target;
  crt::WriteLn();
  crt::Write("  Zielverzeichnis: ");
  if (interactive) {
    Status("ENTER: Eingabe abschließen     ESC: Abbruch"_cp);
    bool cancelled = false;
    typed = InputLine(kDefaultTarget, kTargetLength, cancelled);
    if (cancelled) return Aborted(Fail(""));
  } else {
    crt::WriteLn(typed);
  }
  std::string target;
  if (Failure f = EnterTarget(typed, source, target); f.failed) return Aborted(f);

  // The files, one by one.
  Status("Kopiere Programmdateien ...");
  crt::WriteLn();
  for (const auto& name : kFileList)
    if (Failure f = CopyOne(source, target, name); f.failed) return Aborted(f);

  // The dictionary.
  std::string dictionary = target + kDictionaryDirectory;
  if (Failure f = EnterDictionaryDirectory(dictionary); f.failed) return Aborted(f);
  bool unpack = UnpackOverExisting(WithBackslash(dictionary), interactive);
  if (unpack) {
    Status("Entpacke das Wörterbuch ..."_cp);
    platform::ProgramOutcome outcome = platform::RunProgram(source + kUnpacker, dictionary);
    if (!outcome.Succeeded()) return Aborted(Fail(UnpackerFailure(outcome)));
  }

  // Done: the target is the current directory, and the user learns how to start there.
  platform::ChangeDirectory(target);
  platform::IOResult();  // staying in "wb" does no harm
  std::string host = platform::Utf8ToCp437(platform::HostPath(target));
  if (host.size() > 1 && host.back() == '/') host.pop_back();
  FarewellLines = {"Installation erfolgreich durchgeführt !"_cp,
                   "Programmstart mit varomik im Programmverzeichnis:",
                   "  cd " + ShellWord(host) + " && ./varomik"};
  if (!unpack) FarewellLines.push_back("Das vorhandene Wörterbuch bleibt erhalten."_cp);
  ShowFinalScreen(FarewellLines);
  return 0;
}

}  // namespace installer
