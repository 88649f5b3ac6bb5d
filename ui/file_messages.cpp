// The messages about the settings file. They are wide, unlike the window's texts: a path may
// hold letters the ANSI code page cannot spell (a Cyrillic folder on a Western system), and the
// user must see it as typed, not as question marks.
#include "ui/file_messages.h"

#include "settings/settings_file_win.h"
#include "settings/system_error_win.h"
#include "ui/controls.h"
#include "ui/main_window.h"

namespace {

// The texts as the box shows them, "\1" where the file's full path goes. Latin-1, whose bytes
// are the code points of their letters ("\xfc" is u with umlaut): they widen without a table
// and take half the room of wide strings.

// German / English
constexpr const char* saveFailedText[2] = {
    "Die Einstellungen konnten nicht gespeichert werden.\r\n\r\n\1\r\n",
    "The settings could not be saved.\r\n\r\n\1\r\n"};

// The causes a user meets, told in the editor's own words, German / English, each with what to
// do where the user can do something; any other cause is told in the system's words.
struct CauseText {
  FileCause cause;
  const char* reason[2];
  const char* advice[2];
};

constexpr CauseText causeTexts[] = {
    {FileCause::heldByAnotherProgram,
     {"Ein anderes Programm hat die Datei ge\xf6"
      "ffnet.",
      "Another program has the file open."},
     {"Beenden Sie das Programm, das die Datei offen h\xe4lt, zum Beispiel das Spiel, und "
      "speichern Sie dann erneut.",
      "Close the program that has it open, the game for instance, then save again."}},
    {FileCause::accessRefused,
     {"Der Zugriff auf die Datei wird verweigert.", "Access to the file is refused."},
     {nullptr, nullptr}                                                             },
    {FileCause::readOnly,
     {"Die Datei ist schreibgesch\xfctzt.", "The file is read-only."},
     {"Entfernen Sie in den Eigenschaften der Datei das H\xe4kchen bei \"Schreibgesch\xfctzt\" "
      "und speichern Sie erneut.",
      "Clear \"Read-only\" in the file's Properties, then save again."}             },
    {FileCause::folderMissing,
     {"Der Ordner der Datei existiert nicht.", "The file's folder does not exist."},
     {nullptr, nullptr}                                                             },
    {FileCause::diskFull,
     {"Der Datentr\xe4ger ist voll.", "The disk is full."},
     {nullptr, nullptr}                                                             },
};

// The question before Save replaces a file it never read is in both languages, as the start-up
// message is: the language the file holds is still unknown.
constexpr char replaceQuestionText[] =
    "Einstellungen in der Datei ersetzen?\r\n"
    "Replace the settings in the file?\r\n\r\n\1\r\n\r\n"
    "Die Datei konnte beim Start nicht gelesen werden. Das Fenster zeigt daher die "
    "Voreinstellungen, nicht die Einstellungen in der Datei.\r\n"
    "Ja: Die Einstellungen im Fenster ersetzen die in der Datei.\r\n"
    "Nein: Die Datei bleibt, wie sie ist, und das Fenster zeigt ihre Einstellungen.\r\n\r\n"
    "The file could not be read when the editor started, so the window shows the defaults, not "
    "the settings in the file.\r\n"
    "Yes: the settings in the window replace those in the file.\r\n"
    "No: the file stays as it is, and the window shows its settings.";
constexpr char replaceCaption[] = "Einstellungen ersetzen? / Replace the settings?";
constexpr const char* failureCaption[2] = {"Ein Fehler trat auf.", "An error occurred."};
constexpr const wchar_t* errorNumberFormat[2] = {L"Fehler %lu", L"Error %lu"};

// The start-up message is in both languages, German first: the file that would have named the
// language could not be read.
constexpr char loadFailedText[] =
    "Die Einstellungen konnten nicht gelesen werden.\r\n"
    "The settings could not be read.\r\n\r\n\1";
constexpr const char* defaultsShownText[2] = {"Angezeigt werden die Voreinstellungen. ",
                                              "The defaults are shown. "};
// What to do: another program holds the file, so closing it helps; anything else (no
// permission, a folder in the file's place) the user must put right first.
constexpr const char* closeTheHolderText[2] = {
    "Beenden Sie das Programm, das die Datei offen h\xe4lt, zum Beispiel das Spiel, und starten "
    "Sie dann den Editor erneut. ",
    "Close the program that has the file open, the game for instance, then start the editor "
    "again. "};
constexpr const char* onceReadableText[2] = {
    "Starten Sie den Editor erneut, sobald die Datei lesbar ist. ",
    "Start the editor again once the file can be read. "};
constexpr const char* saveAsksText[2] = {"Speichern fragt, bevor es die Datei ersetzt.",
                                         "Save asks before it replaces the file."};
constexpr char loadFailedCaption[] = "Ein Fehler trat auf. / An error occurred.";

constexpr int messageChars = 6 * MAX_PATH;

// A text being put together for one file, always terminated; what does not fit is cut off.
struct Message {
  explicit Message(const wchar_t* file) : path(file), length(0) { text[0] = L'\0'; }
  const wchar_t* path;
  int length;
  wchar_t text[messageChars];
};

// Leaves the terminator to the caller.
void appendLetter(Message& message, wchar_t letter) {
  if (message.length < messageChars - 1) message.text[message.length++] = letter;
}

// The text widened, with the path in its place.
void append(Message& message, const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != '\1') {
      appendLetter(message, static_cast<unsigned char>(*text));
      continue;
    }
    for (const wchar_t* letter = message.path; *letter != L'\0'; ++letter)
      appendLetter(message, *letter);
  }
  message.text[message.length] = L'\0';
}

// The system's own words for the error, in its language, without the line end it ends with.
void appendSystemReason(Message& message, DWORD error, int column) {
  wchar_t* end = message.text + message.length;
  const DWORD length = systemErrorText(error, end, messageChars - message.length);
  message.length += length != 0 ? length : wsprintfW(end, errorNumberFormat[column], error);
}

// The editor's own words for the error's cause; null for a cause told in the system's words.
const CauseText* ownCauseText(DWORD error) {
  const FileCause cause = fileCauseOf(error);
  for (const CauseText& text : causeTexts)
    if (text.cause == cause) return &text;
  return nullptr;
}

// The reason in the column's language and, after a blank line, what to do about it.
void appendReasonAndAdvice(Message& message, DWORD error, int column) {
  const CauseText* own = ownCauseText(error);
  if (own == nullptr) {
    appendSystemReason(message, error, column);
    return;
  }
  append(message, own->reason[column]);
  if (own->advice[column] == nullptr) return;
  append(message, "\r\n\r\n");
  append(message, own->advice[column]);
}

int showMessage(const Message& text, const char* caption, UINT type) {
  Message wideCaption(L"");
  append(wideCaption, caption);
  return MessageBoxW(mainWindow, text.text, wideCaption.text, type);
}

bool isHeldOpen(DWORD error) {
  return fileCauseOf(error) == FileCause::heldByAnotherProgram;
}

}  // namespace

void showSaveFailure(const wchar_t* target, DWORD error) {
  const int column = languageColumn();
  Message text(target);
  append(text, saveFailedText[column]);
  appendReasonAndAdvice(text, error, column);
  showMessage(text, failureCaption[column], MB_OK | MB_ICONERROR);
}

void showLoadFailure(DWORD error) {
  wchar_t path[MAX_PATH];
  settingsFilePath(path);
  Message text(path);
  append(text, loadFailedText);
  const CauseText* own = ownCauseText(error);
  // A reason in the system's words is in its language alone, so it stands once, under the path.
  if (own == nullptr) {
    append(text, "\r\n");
    appendSystemReason(text, error, languageColumn());
  }
  const char* const(&whatToDo)[2] = isHeldOpen(error) ? closeTheHolderText : onceReadableText;
  for (int column = 0; column < 2; ++column) {
    append(text, "\r\n\r\n");
    if (own != nullptr) {
      append(text, own->reason[column]);
      append(text, " ");
    }
    append(text, defaultsShownText[column]);
    append(text, whatToDo[column]);
    append(text, saveAsksText[column]);
  }
  showMessage(text, loadFailedCaption, MB_OK | MB_ICONERROR);
}

bool askToReplaceUnreadFile() {
  wchar_t path[MAX_PATH];
  settingsFilePath(path);
  Message text(path);
  append(text, replaceQuestionText);
  return showMessage(text, replaceCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
