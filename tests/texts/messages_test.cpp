// The message tables: numbered messages, command-station and interface
// replies, and the words of the error handler.

#include "texts_fixture.h"

using namespace kvl;
using namespace kvl::testing;

namespace {

// Checks the message texts after a German and after an English fill. The numbered messages are
// tested from a table of index and two wordings; the reply tables and the error handler's words
// are sampled. Both fills write to the same shared lists, so the second run must replace the first
// one's texts. Each language is filled before its texts are read, and the indices tested as gaps
// must stay empty.
struct Entry {
    int index;
    const char* de;
    const char* en;
};

// The index is the message number and runs with gaps: 10 and 17 to 20 have no message. Wording is
// compared exactly, including the blank at the end of entries 4, 5 and 28, so a changed spelling
// has to change here and in the fill together.
const Entry fehlerTexte[] = {
    {1, "KARVINDOL 2001 allgemeiner Fehler", "KARVINDOL 2001 general error"},
    {2, "Fehler bei CHECKPOINT-DATEN", "Error of CHECKPOINT DATA"},
    {3, "Gleissymbol außerhalb des unterstützten Bereiches", "Track symbol out of supported area"},
    {4, "KARVINDOL 2001 Ablauf-Fehler ", "Runtime error KARVINDOL 2001 "},
    {5, "KARVINDOL 2001 Meldung ", "KARVINDOL 2001 message "},
    {6, "Undefinierter Fehler Code=", "Undefined error code="},
    {7, "Fahrplan zu groß", "Schedule to large"},
    {8, "Arbeitsspeicher zu klein", "RAM to small"},
    {9, "Zu viele Wegbeschreibungen", "To many tracking definitions"},
    {11, "Vorhandenes Gleisbild verwerfen?", "Delete used track layout?"},
    {12, "Datei vorhanden, überschreiben?", "File is existing, overwriting?"},
    {13, "Fehlerhafte Eingabedaten", "Incorrect input data"},
    {14, "Datei nicht vorhanden!", "File not found!"},
    {15, "Adresse im Fahrplan ist nicht definiert!", "Address in schedule is not defined!"},
    {16, "Adresse im Fahrplan ist doppelt definiert!", "Address in schedule is double defined!"},
    {21, "Interface INIT", "Interface INIT"},
    {22, "Interface FREIGABE", "Interface FREE"},
    {23, "Interface NOTHALT", "Interface STOP"},
    {24, "Lok (LGs,LNr,LLi)=", "Loco (LSp,LNo,LLi)="},
    {25, "Magnet (MNr,MSt)=", "Magnetic (MNo,MSt)="},
    {26, "Abfrage RM-Modul", "Query RM-Module"},
    {27, "Interface inaktiv - KURZSCHLUSS?", "Interface not activ - SHORT-CIRCUIT?"},
    {28, "Nicht zugelassene Loknummer ", "Not allowed locomotive number "},
};

} // namespace

TEST_F(TextsTest, FehlerTexteHoldEveryNumberedMessageInBothLanguages)
{
    for (bool german : {true, false}) {
        german ? Texte_Deutsch() : Texte_Englisch();
        for (const Entry& e : fehlerTexte)
            EXPECT_EQ(G().FehlerTexte[e.index], QString::fromUtf8(german ? e.de : e.en))
                << "entry " << e.index << (german ? " German" : " English");
        // Gaps inside the numbering, the unused 0 and the two places after 28; tested in both
        // passes, so neither language may add a message of its own there.
        for (int empty : {0, 10, 17, 18, 19, 20, 29, 30})
            EXPECT_TRUE(G().FehlerTexte[empty].isEmpty()) << "entry " << empty;
    }
}

TEST_F(TextsTest, ReplyTablesWriteOnlyTheirListedEntries)
{
    Texte_Deutsch();
    const Glob& g = G();
    EXPECT_EQ(g.FehlerTexte_Zentrale[14], QStringLiteral("falsche Adresse"));
    EXPECT_EQ(g.FehlerTexte_Zentrale[2], QStringLiteral("ungüliger Parameter"));
    EXPECT_EQ(g.FehlerTexte_Zentrale[64], QStringLiteral("Fifo Magnetartikel 75% voll"));
    // Index 7 has no reply, although numbers up to 64 are in use.
    EXPECT_TRUE(g.FehlerTexte_Zentrale[7].isEmpty());
    EXPECT_EQ(g.Interface_Antworten[3], QStringLiteral("Fehler 'Befehl unbekant'"));
    EXPECT_EQ(g.Interface_Antworten[7], QStringLiteral("Fehler Übertragung"));
    EXPECT_TRUE(g.Interface_Antworten[8].isEmpty());
    // The blanks around the text are part of it.
    EXPECT_EQ(g.DateiFehler_Texte[7], QStringLiteral(" Keine Fahrstraße! "));

    Texte_Englisch();
    EXPECT_EQ(g.FehlerTexte_Zentrale[14], QStringLiteral("false addresse"));
    EXPECT_EQ(g.Interface_Antworten[5], QStringLiteral("Central Unit don't answer"));
    EXPECT_EQ(g.DateiFehler_Texte[1], QStringLiteral("Error"));
    EXPECT_EQ(g.DateiFehler_Texte[7], QStringLiteral(" No switch route! "));
}

TEST_F(TextsTest, ErrorHandlerWordsKeepTheirBlanks)
{
    Texte_Deutsch();
    // The blank after the colon belongs to the text, so a trimmed string would fail here.
    EXPECT_EQ(Txt().Fehler_Doppelpunkt, QStringLiteral("Fehler: "));
    EXPECT_EQ(Txt().FEHLER, QStringLiteral("*** FEHLER ***"));
    EXPECT_EQ(Txt().Wert, QStringLiteral("Wert"));
    Texte_Englisch();
    EXPECT_EQ(Txt().Fehler_Doppelpunkt, QStringLiteral("Error: "));
    EXPECT_EQ(Txt().Nr, QStringLiteral("No."));
    EXPECT_EQ(Txt().Wert, QStringLiteral("value"));
}
