/*
 * Turns a run-time error number into a thrown VbError that carries the number, a description in
 * the program's language and a ready-made what() text. raise() passes on the number alone, the
 * constructor then asks errorDescription() for the text, and that finds it in a table of English
 * and German pairs. The table is built once, on the first call, and only read afterwards. The
 * language is asked for at each successful lookup, and the exception keeps the wording it was
 * built with.
 */
#include "platform/vb_error.h"

#include "platform/platform_language.h"

#include <QHash>

namespace vb {

// Finds the pair for the number first and chooses the language second, so an unknown number gives
// the same result in both languages. That result is a null QString, as for 8017, which has no
// entry between 8016 and 8018.
QString errorDescription(int number)
{
    // Both members point to string literals, which live for the whole run, so the table can hold
    // bare pointers and a QString is made only for the text that is returned.
    struct Texts {
        // These texts are plain ASCII, which is why decoding them as Latin-1 below is enough; a
        // text with characters outside Latin-1 would come out garbled.
        const char* english;
        // A u8 literal holds UTF-8 bytes whatever encoding the compiler uses for ordinary strings,
        // so the umlauts survive. Its element type in C++20 is char8_t, hence the separate pointer
        // type and the cast where it is read.
        const char8_t* german;
    };
    // The descriptions as the runtime gave them on an English and on a German
    // system; the program's language chooses.
    static const QHash<int, Texts> texts = {
        {3, {"Return without GoSub", u8"Return ohne GoSub"}},
        {5, {"Invalid procedure call or argument", u8"Unzulässiger Prozeduraufruf oder ungültiges Argument"}},
        {6, {"Overflow", u8"Überlauf"}},
        {7, {"Out of memory", u8"Nicht genügend Speicher"}},
        {9, {"Subscript out of range", u8"Index außerhalb des gültigen Bereichs"}},
        {10, {"This array is fixed or temporarily locked",
               u8"Datenfeld ist unveränderlich oder vorübergehend gesperrt"}},
        {11, {"Division by zero", u8"Division durch Null"}},
        {13, {"Type mismatch", u8"Typen unverträglich"}},
        {14, {"Out of string space", u8"Nicht genügend Zeichenfolgenspeicher"}},
        {16, {"Expression too complex", u8"Ausdruck zu komplex"}},
        {17, {"Can't perform requested operation", u8"Angeforderte Operation kann nicht durchgeführt werden"}},
        {18, {"User interrupt occurred", u8"Unterbrechung durch Benutzer"}},
        {20, {"Resume without error", u8"Resume ohne Fehler"}},
        {28, {"Out of stack space", u8"Nicht genügend Stapelspeicher"}},
        {35, {"Sub or Function not defined", u8"Sub oder Function nicht definiert"}},
        {47, {"Too many DLL application clients", u8"Zu viele Clients für DLL-Anwendung"}},
        {48, {"Error in loading DLL", u8"Fehler beim Laden einer DLL"}},
        {49, {"Bad DLL calling convention", u8"Falsche DLL-Aufrufkonvention"}},
        {51, {"Internal error", u8"Interner Fehler"}},
        {52, {"Bad file name or number", u8"Dateiname oder -nummer falsch"}},
        {53, {"File not found", u8"Datei nicht gefunden"}},
        {54, {"Bad file mode", u8"Dateimodus falsch"}},
        {55, {"File already open", u8"Datei bereits geöffnet"}},
        {57, {"Device I/O error", u8"Fehler beim Lesen von/Schreiben auf Gerät"}},
        {58, {"File already exists", u8"Datei existiert bereits"}},
        {59, {"Bad record length", u8"Falsche Datensatzlänge"}},
        {61, {"Disk full", u8"Datenträger voll"}},
        {62, {"Input past end of file", u8"Einlesen hinter Dateiende"}},
        {63, {"Bad record number", u8"Falsche Datensatznummer"}},
        {67, {"Too many files", u8"Zu viele Dateien"}},
        {68, {"Device unavailable", u8"Gerät nicht verfügbar"}},
        {70, {"Permission denied", u8"Zugriff verweigert"}},
        {71, {"Disk not ready", u8"Datenträger nicht bereit"}},
        {74, {"Can't rename with different drive",
               u8"Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"}},
        {75, {"Path/File access error", u8"Fehler beim Zugriff auf Pfad/Datei"}},
        {76, {"Path not found", u8"Pfad nicht gefunden"}},
        {91, {"Object variable or With block variable not set",
               u8"Objektvariable oder With-Blockvariable nicht festgelegt"}},
        {92, {"For loop not initialized", u8"For-Schleife nicht initialisiert"}},
        {93, {"Invalid pattern string", u8"Ungültige Musterzeichenfolge"}},
        {94, {"Invalid use of Null", u8"Unzulässige Verwendung von Null"}},
        {340, {"Control array element doesn't exist", u8"Steuerelementdatenfeld-Element existiert nicht"}},
        {380, {"Invalid property value", u8"Unzulässiger Eigenschaftswert"}},
        {381, {"Invalid property array index", u8"Unzulässiger Index für Eigenschaftenfeld"}},
        {383, {"Property is read-only", u8"Eigenschaft ist schreibgeschützt"}},
        {424, {"Object required", u8"Objekt erforderlich"}},
        {438, {"Object doesn't support this property or method",
               u8"Objekt unterstützt diese Eigenschaft oder Methode nicht"}},
        {481, {"Invalid picture", u8"Ungültiges Bild"}},
        // The serial control's own errors.
        {8000, {"Operation not valid while the port is opened",
               u8"Operation bei geöffnetem Anschluss nicht zulässig"}},
        {8001, {"Timeout value must be greater than zero", u8"Zeitüberschreitungswert muss größer als Null sein"}},
        {8002, {"Invalid port number", u8"Ungültige Anschlussnummer"}},
        {8003, {"Property available only at run time", u8"Eigenschaft nur zur Laufzeit verfügbar"}},
        {8004, {"Property is read only at run time", u8"Eigenschaft ist zur Laufzeit schreibgeschützt"}},
        {8005, {"Port already open", u8"Anschluss bereits geöffnet"}},
        {8006, {"The device identifier is invalid or unsupported",
               u8"Die Gerätekennung ist ungültig oder wird nicht unterstützt"}},
        {8007, {"The device's baud rate is unsupported", u8"Die Baudrate des Geräts wird nicht unterstützt"}},
        {8008, {"The specified byte size is invalid", u8"Die angegebene Bytegröße ist ungültig"}},
        {8009, {"The default parameters are in error", u8"Die Standardparameter sind fehlerhaft"}},
        {8010, {"The hardware is not available (locked by another device)",
               u8"Die Hardware ist nicht verfügbar (von einem anderen Gerät gesperrt)"}},
        {8011, {"The function cannot allocate the queues", u8"Die Funktion kann die Warteschlangen nicht zuweisen"}},
        {8012, {"The device is not open", u8"Das Gerät ist nicht geöffnet"}},
        {8013, {"The device is already open", u8"Das Gerät ist bereits geöffnet"}},
        {8014, {"Could not enable comm notification", u8"Die Comm-Benachrichtigung konnte nicht aktiviert werden"}},
        {8015, {"Could not set comm state", u8"Der Comm-Zustand konnte nicht gesetzt werden"}},
        {8016, {"Could not set comm event mask", u8"Die Comm-Ereignismaske konnte nicht gesetzt werden"}},
        {8018, {"Operation valid only when the port is open", u8"Operation nur bei geöffnetem Anschluss zulässig"}},
        {8019, {"Device busy", u8"Gerät belegt"}},
        {8020, {"Error reading comm device", u8"Fehler beim Lesen vom Comm-Gerät"}},
        {8021, {"Internal error retrieving device control block for the port",
               u8"Interner Fehler beim Abrufen des Gerätesteuerblocks für den Anschluss"}},
    };
    // One lookup serves both the presence test and the text. Calling value() instead would give a
    // pair of null pointers for an unknown number, which could not be told from an entry without a
    // further test.
    const auto it = texts.constFind(number);
    // This has to come before the iterator is used, since the end iterator refers to no entry.
    if (it == texts.constEnd())
        return {};
    // German is the one language tested for; with any other value the English text below is
    // returned.
    if (platformLanguage() == PlatformLanguage::German)
        return QString::fromUtf8(reinterpret_cast<const char*>(it->german));
    return QString::fromLatin1(it->english);
}

// A null description, the default, asks for the standard text; an empty but non-null one is kept
// as given. The members are initialised in the order they are declared, and what_ reads
// description_, so description_ must stay declared before it. Number 6 in English gives "run-time
// error 6: Overflow". The description is filled in last, so a "%1" inside it is not taken for a
// place marker. The finished text is stored because what() returns a pointer into it, which must
// stay valid as long as the exception lives.
VbError::VbError(int number, QString description)
    : number_(number),
      description_(description.isNull() ? errorDescription(number) : std::move(description)),
      what_(QStringLiteral("run-time error %1: %2").arg(number).arg(description_).toStdString())
{
}

// Declared noreturn, so code after a guard such as the range test in toInt16 can rely on the value
// having passed, and a caller needs no return statement after the call.
void raise(int number)
{
    // Giving no description makes the constructor fetch the standard one. The exception is thrown
    // by value and can be caught as VbError or as std::exception.
    throw VbError(number);
}

} // namespace vb
