#include "installer/installer.h"

#include "installer/installer_screen.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/private_directory.h"
#include "platform/programs.h"

namespace installer {

using platform::literals::operator""_cp;

std::vector<std::string> FarewellLines;

const std::vector<std::string> kFileList = {
    "varomik",     "varomik.cfg", "varomik.doc", "bereiche.def", "info.txt",
    "beisp_1.txt", "beisp_2.txt", "haeufig.dic", "haeufig.lex",  kLookupProgram};

namespace {

// The target as typed holds at most this many characters, on the row of its prompt.
constexpr size_t kTargetLength = 45;

// Files of the user that a reinstallation leaves as they are.
bool IsUserFile(const std::string& name) { return name == "varomik.cfg"; }

// A step that failed: the message for the status line, empty for an abort without one,
// and the files it concerns (host paths, for the farewell): a missing file is named in
// every place it was looked for.
struct Failure {
  bool failed = false;
  std::string message;
  std::vector<std::string> files;
};
Failure Ok() { return {}; }
Failure Fail(const std::string& message, const std::vector<std::string>& dosFiles = {}) {
  Failure failure{true, message, {}};
  for (const std::string& file : dosFiles)
    failure.files.push_back(platform::HostPath(file));
  return failure;
}

// The directories this installation created (DOS paths, outermost first): an abort
// removes them again with what was put into them.
std::vector<std::string> CreatedDirectories;

// Creates the directory, remembering it for an abort.
bool CreateDirectory(const std::string& dosPath) {
  if (!platform::MakeDirectory(dosPath)) return false;
  CreatedDirectories.push_back(dosPath);
  return true;
}

std::string ParentOf(std::string dosPath) {
  if (dosPath.size() > 3 && (dosPath.back() == '\\' || dosPath.back() == '/')) dosPath.pop_back();
  if (platform::IsListedPath(dosPath)) return dosPath.substr(0, dosPath.find_last_of('/'));
  std::string parent = dosPath.substr(0, dosPath.find_last_of('\\'));
  return parent.size() <= 2 ? parent + "\\" : parent;
}

void RemoveCreatedDirectories() {
  if (CreatedDirectories.empty()) return;
  // Out of them first: the outermost one's parent is still there.
  if (!platform::ChangeDirectory(ParentOf(CreatedDirectories.front()))) platform::IOResult();
  for (auto it = CreatedDirectories.rbegin(); it != CreatedDirectories.rend(); ++it)
    platform::RemoveDirectoryTree(platform::HostPath(*it));
  CreatedDirectories.clear();
}

// The directory of `sources` that holds `name`, else the first (where it is missing).
const std::string& SourceOf(const std::vector<std::string>& sources, const std::string& name) {
  for (const std::string& source : sources)
    if (platform::FileExists(source + name)) return source;
  return sources.front();
}

// A listed path (a name with characters CP437 lacks) goes on with its host's "/".
std::string WithBackslash(std::string path) {
  char separator = platform::IsListedPath(path) ? '/' : '\\';
  if (path.empty() || path.back() != separator) path += separator;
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
Failure EnterTarget(const std::string& typed, const std::vector<std::string>& sources,
                    std::string& target) {
  std::string trimmed = Trimmed(typed);
  const std::string cannotCreate = "Zielverzeichnis nicht anlegbar !"_cp;
  if (trimmed.empty()) return Fail(cannotCreate);
  target = platform::ExpandPath(trimmed);
  for (const std::string& source : sources)
    if (platform::SameFile(target, source))
      return Fail("Zielverzeichnis ist das Quellverzeichnis !"_cp);
  if (!platform::ChangeDirectory(target)) {
    platform::IOResult();  // not there yet: created below
    if (!CreateDirectory(target)) {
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

Failure CopyOne(const std::vector<std::string>& sources, const std::string& target,
                const std::string& name) {
  if (IsUserFile(name) && platform::FileExists(target + name)) {
    crt::WriteLn("  " + name + "  (bleibt erhalten)"_cp);
    return Ok();
  }
  crt::WriteLn("  " + name);
  const std::string& source = SourceOf(sources, name);
  std::string staged;
  platform::CopyResult result = platform::StageFileCopy(source + name, target + name, staged);
  bool copied = result == platform::CopyResult::Copied && platform::CommitStagedFile(staged, target + name);
  platform::IOResult();  // reported as the message below
  if (copied) return Ok();
  switch (result) {
    case platform::CopyResult::SourceUnreadable: {
      if (platform::FileExists(source + name)) return Fail("Lesefehler !"_cp, {source + name});
      std::vector<std::string> places;
      for (const std::string& directory : sources) places.push_back(directory + name);
      return Fail("Datei nicht gefunden !"_cp, places);
    }
    case platform::CopyResult::TargetNotCreatable:
      return Fail("Datei nicht anlegbar !"_cp, {target + name});
    default:
      break;
  }
  return Fail("Datei konnte nicht kopiert werden !"_cp, {target + name});
}

Failure EnterDictionaryDirectory(const std::string& directory) {
  if (platform::ChangeDirectory(directory)) return Ok();
  platform::IOResult();  // not there yet: created below
  if (!CreateDirectory(directory)) {
    platform::IOResult();  // reported as the message
    return Fail("Wörterbuchverzeichnis nicht anlegbar !"_cp, {directory});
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
  RemoveCreatedDirectories();
  FarewellLines.clear();
  if (!failure.message.empty()) FarewellLines.push_back(platform::Cp437ToUtf8(failure.message));
  for (const std::string& file : failure.files) FarewellLines.push_back("  " + file);
  FarewellLines.push_back("Installation abgebrochen !");
  ShowFinalScreen(FarewellLines);
  return 1;
}

}  // namespace

int RunInstaller(const InstallerOptions& options) {
  bool interactive = options.target.empty();
  CreatedDirectories.clear();
  DrawInstallerScreen();
  if (interactive && !Welcome()) return Aborted(Fail(""));
  crt::ClrScr();
  std::vector<std::string> sources = options.sources;
  if (sources.empty()) sources.push_back(platform::CurrentDirectory());
  for (std::string& source : sources) source = WithBackslash(source);

  // The target directory.
  std::string typed = options.target;
  crt::WriteLn();
  crt::Write("  Zielverzeichnis: ");
  if (interactive) {
    Status("ENTER: Eingabe abschließen     ESC: Abbruch"_cp);
    bool cancelled = false;
    typed = platform::PathOfTypedName(InputLine(kDefaultTarget, kTargetLength, cancelled));
    if (cancelled) return Aborted(Fail(""));
  } else {
    crt::WriteLn(typed);
  }
  std::string target;
  if (Failure f = EnterTarget(typed, sources, target); f.failed) return Aborted(f);

  // The files, one by one.
  Status("Kopiere Programmdateien ...");
  crt::WriteLn();
  for (const auto& name : kFileList)
    if (Failure f = CopyOne(sources, target, name); f.failed) return Aborted(f);

  // The dictionary.
  std::string dictionary = target + kDictionaryDirectory;
  if (Failure f = EnterDictionaryDirectory(dictionary); f.failed) return Aborted(f);
  bool unpack = UnpackOverExisting(WithBackslash(dictionary), interactive);
  if (unpack) {
    Status("Entpacke das Wörterbuch ..."_cp);
    platform::ProgramOutcome outcome =
        platform::RunProgram(SourceOf(sources, kUnpacker) + kUnpacker, dictionary);
    if (!outcome.Succeeded()) return Aborted(Fail(UnpackerFailure(outcome)));
  }

  // Done: the target is the current directory, and the user learns how to start there.
  platform::ChangeDirectory(target);
  platform::IOResult();  // staying in "wb" does no harm
  std::string host = platform::HostPath(target);
  if (host.size() > 1 && host.back() == '/') host.pop_back();
  FarewellLines = {"Installation erfolgreich durchgeführt !",
                   "Programmstart mit varomik im Programmverzeichnis:",
                   "  cd " + ShellWord(host) + " && ./varomik",
                   "Das Wörterbuch auf der Kommandozeile:",
                   "  " + ShellWord(host + "/" + kLookupProgram)};
  if (!unpack) FarewellLines.push_back("Das vorhandene Wörterbuch bleibt erhalten.");
  ShowFinalScreen(FarewellLines);
  return 0;
}

}  // namespace installer
