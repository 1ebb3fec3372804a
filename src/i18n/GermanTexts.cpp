/*
 * Holds the built-in German texts as UTF-16 literals compiled into the program and turns them into
 * QString on request. The position of a literal is its entry number, so inserting or removing one
 * in the middle shifts the number of every later text. Single texts are read through a range
 * check; the whole set can also be written over the start of a list, which is how the table held
 * by languageTable() is renewed in German. Marks such as <VAR1> and <CR> pass through unchanged,
 * as nothing here fills them in.
 */
#include "i18n/GermanTexts.h"

#include "core/TextTable.h"
#include "i18n/LanguageTable.h"

#include <array>
#include <string_view>

namespace kvr::i18n {

namespace {

// UTF-8 source: umlauts are written as letters; the invisible U+FEFF of entry 26 and the
// combining diaeresis U+0308 of the entries that store their umlauts decomposed are escapes.
// "<CR>" marks a line break, "<VAR1>" and "<VAR2>" the values filled in by the user of a text.
constexpr std::array<std::u16string_view, kGermanTextCount> kGermanTexts{
    /* 0 */ u"Springe zu  Record",
    /* 1 */ u"Keine GEDCOM-Datei vorhanden.",
    /* 2 */ u"Analyse der Datei",
    /* 3 */ u"Über",
    /* 4 */ u"Version:",
    /* 5 */ u"Hersteller:",
    /* 6 */ u"Hier muss noch die Angabe zum Submitter eingetragen werden",
    /* 7 */ u"Nachname, Vorname",
    /* 8 */ u"Strasse 11",
    /* 9 */ u"12345 Musterstadt",
    /* 10 */
    u"Die angegebene Zeichenkodierung ist nach GEDCOM-Definition unzulässig. Zulässige Angaben "
    u"sind 'ASCII', 'ANSEL', 'UNICODE' und (seit GEDCOM 5.5.1) 'UTF-8'.",
    /* 11 */ u"Datei wird eingelesen ...",
    /* 12 */ u"Es wurden <VAR1> Leerzeilen entfernt.",
    /* 13 */ u"Encoding nicht erkannt.",
    /* 14 */ u"Abbruch durch Benutzer.",
    /* 15 */ u"Speichern",
    /* 16 */ u"Nicht speichern",
    /* 17 */ u"Die Kodierung der GEDCOM-Datei wird in UTF-8 geändert!",
    /* 18 */
    u"Wenn Sie nicht sicher sind, ob das importierende Programm mit UTF-8 zurechtkommt, sollten "
    u"Sie einen anderen Dateinamen wählen als zuvor.",
    /* 19 */ u"Suchen",
    /* 20 */ u"Weiter",
    /* 21 */ u"Kein Suchtext angegeben.",
    /* 22 */ u"OK",
    /* 23 */ u"Abbruch",
    /* 24 */ u"Abbrechen",
    /* 25 */ u"Fehlerhaftes Suchmuster",
    /* 26 */
    u"Die Zeichen \uFEFF( ) [ ] ^ $ . * + ? { } | \\ haben eine besondere Bedeutung. Wenn Sie "
    u"eines dieser Zeichen suchen wollen, so müssen Sie diesem einen Backslash \\ voranstellen.",
    /* 27 */ u"Beenden",
    /* 28 */ u"Die veränderten Daten wurden nicht gesichert!",
    /* 29 */
    u"Wenn Sie die geänderte Datei noch sichern wollen, klicken Sie bitte auf 'Abbrechen'.",
    /* 30 */ u"Speichermangel",
    /* 31 */ u"korrekt",
    /* 32 */ u"Zu 'BET' (=zwischen) gehört eine Angabe 'AND' (=und)",
    /* 33 */ u"Zu einem interpretierten Datum (INT) gehört der Freitext in Klammern",
    /* 34 */ u"Jahresangaben vor unserer Zeitrechnung sind mit 'B.C.' zu kennzeichnen.",
    /* 35 */ u"Nur die Angabe eines Monats ist unzulässig",
    /* 36 */ u"Die Monatsangabe fehlt oder ist nicht GEDCOM-konform",
    /* 37 */ u"Die Jahresangabe fehlt",
    /* 38 */ u"Die Monatsangabe ist in GEDCOM unzulässig",
    /* 39 */ u"Die Angabe des Tages darf nur aus Ziffern bestehen",
    /* 40 */ u"Das Datum besteht aus mehr als drei Bestandteilen",
    /* 41 */ u"Leere Datumsangabe",
    /* 42 */ u"Diese Datei wurde aufgrund eines Fehlers in dem Programm Kalvora geschrieben.",
    /* 43 */ u"Bitte schicken Sie die Daten an den Entwickler: <" KVR_SUPPORT_ADDRESS u">",
    /* 44 */ u"Datum",
    /* 45 */ u"Uhrzeit",
    /* 46 */ u"Betriebssystem:",
    /* 47 */ u"Kalvora, Build-Version:",
    /* 48 */
    u"Jahreszahl darf nur aus Ziffern bestehen oder das Datum muss in Klammern gesetzt werden",
    /* 49 */
    u"Jahresangaben mit '/' dürfen nur die Unsicherheit beim englischen Kalender bezüglich des "
    u"Jahresbeginns vor 1752 kennzeichnen",
    /* 50 */ u"Jahresangabe fehlerhaft",
    /* 51 */
    u"Hinter einem '/' in der Jahresangabe müssen zwingend zwei Ziffern folgen, eine solche "
    u"Jahresangabe darf nur die Unsicherheit beim englischen Kalender bezüglich des Jahresbeginns "
    u"vor 1752 kennzeichnen",
    /* 52 */
    u"Hinweis: Jahresangaben mit '/' dürfen nur die Unsicherheit beim englischen Kalender "
    u"bezüglich des Jahresbeginns vor 1752 kennzeichnen",
    /* 53 */ u"Voreinstellungen-Datei konnte nicht zum Lesen geöffnet werden!",
    /* 54 */ u"Voreinstellungen-Datei konnte nicht zum Schreiben geöffnet werden!",
    /* 55 */ u"Bitte einen Suchtext eingeben",
    /* 56 */ u"Header",
    /* 57 */ u"Fundstellen",
    /* 58 */ u"Keine Fundstellen",
    /* 59 */ u"Analyse",
    /* 60 */ u"Fehlerhafte Regular Expression.",
    /* 61 */ u"Es wurden <VAR1> Zeilen verändert.",
    /* 62 */ u"Analyse mit <VAR1> Hinweisen abgeschlossen.",
    /* 63 */ u"Fehler",
    /* 64 */ u"Header nicht vorhanden oder nicht erkannt",
    /* 65 */ u"Analyse abgebrochen. Header nicht vorhanden oder nicht erkannt.",
    /* 66 */ u"Hinweis",
    /* 67 */ u"Zeile",
    /* 68 */ u"korrigiert",
    /* 69 */ u"Daten der Tabelle ins Clipboard kopieren",
    /* 70 */ u"Prüfung",
    /* 71 */ u"Ergebnis",
    /* 72 */ u"Kommentar",
    /* 73 */ u"Springe zu Zeile",
    /* 74 */ u"Datum korrigieren",
    /* 75 */ u"Alle Datumsangaben korrigieren",
    /* 76 */ u"Änderung aller fehlerhaften Datumsangaben!",
    /* 77 */
    u"Alle Zeilen mit Datumsangaben, die nicht dem GEDCOM-Standard entsprechen, werden verändert. "
    u"Dazu werden Annahmen gemacht, die nicht zwingend korrekt sein müssen (Datumsschreibweise "
    u"TT.MM.JJJJ). Überprüfen Sie die Änderungen!",
    /* 78 */ u"Korrigieren",
    /* 79 */ u"Convert",
    /* 80 */ u"Personen",
    /* 81 */ u"Zeile ausblenden.",
    /* 82 */ u"Alle Zeilen mit diesem Kennzeichen ausblenden.",
    /* 83 */ u"Analyse abbrechen",
    /* 84 */ u"Analyse fortsetzen",
    /* 85 */ u"Die Analyse der GEDCOM-Datei ist noch nicht abgeschlossen.",
    /* 86 */ u"Hier klicken oder Ordner hineinziehen",
    /* 87 */ u"Zähle Dateien ...",
    /* 88 */ u"<VAR1> Dateien konvertieren",
    /* 89 */ u"Wähle",
    /* 90 */ u"Quellordner",
    /* 91 */ u"Ordner existiert nicht",
    /* 92 */ u"Zielordner",
    /* 93 */ u"Wählen Sie den Zielordner",
    /* 94 */ u"Überschreiben",
    /* 95 */ u"Die bisherigen Dateien werden durch die Konvertierung überschrieben!",
    /* 96 */
    u"Wenn Sie die bisherigen Dateien behalten wollen, sollten Sie zuvor eine Kopie anfertigen "
    u"oder die Option 'Dateinamen ... erweitern' benutzen.",
    /* 97 */ u"Dateien mit Ansel-Codierung werden nicht konvertiert!",
    /* 98 */
    u"Wunschgemäß werden Dateien mit der Codierung Ansel nicht berücksichtigt. Sie können diese "
    u"Einstellung mit der Option 'Dateien mit ANSEL-Kodierung auslassen' ggf. ändern.",
    /* 99 */ u"von",
    /* 100 */ u"*** Konvertierung abgeschlossen ***",
    /* 101 */ u"Keine Datei gesichert",
    /* 102 */ u"Eine Datei gesichert",
    /* 103 */ u"Zwei Dateien gesichert",
    /* 104 */ u"Drei Dateien gesichert",
    /* 105 */ u"Vier Dateien gesichert",
    /* 106 */ u"Fünf Dateien gesichert",
    /* 107 */ u"Sechs Dateien gesichert",
    /* 108 */ u"Sieben Dateien gesichert",
    /* 109 */ u"Acht Dateien gesichert",
    /* 110 */ u"Neun Dateien gesichert",
    /* 111 */ u"Zehn Dateien gesichert",
    /* 112 */ u"Dateien gesichert",
    /* 113 */ u"Datei '<VAR1>' geladen",
    /* 114 */ u"Datei als GEDCOM-Datei erkannt",
    /* 115 */ u"Kodierung nicht angegeben. ANSI angenommen und konvertiert",
    /* 116 */ u"Kodierung nicht angegeben. Datei wunschgemäß nicht bearbeitet",
    /* 117 */ u"Kodierung ANSEL erkannt ...",
    /* 118 */ u"... und konvertiert",
    /* 119 */ u"Kodierung ANSEL nicht bearbeitet",
    /* 120 */ u"Kodierung UNICODE erkannt und konvertiert",
    /* 121 */ u"Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich",
    /* 122 */ u"Kodierung ASCII erkannt und konvertiert",
    /* 123 */ u"Kodierung ANSI erkannt und konvertiert",
    /* 124 */ u"Kodierung WINDOWS als ANSI erkannt und konvertiert",
    /* 125 */ u"Kodierung IBMPC als ANSI erkannt und konvertiert",
    /* 126 */ u"Kodierung unbekannt (<VAR1>). ANSI angenommen und konvertiert",
    /* 127 */ u"Kodierung unbekannt. Datei wunschgemäß nicht bearbeitet",
    /* 128 */ u"Datei ist keine GEDCOM-Datei (Zeile '0 HEAD' fehlt)",
    /* 129 */ u"Zielpfad '<VAR1>' konnte nicht erzeugt werden.",
    /* 130 */ u"Datei '<VAR1>' gesichert",
    /* 131 */ u"Alle",
    /* 132 */ u"Vornamen",
    /* 133 */ u"Das Bild für die Nachkommenliste konnte nicht erzeugt werden.",
    /* 134 */ u"Das Bild für die Nachnamen konnte nicht erzeugt werden.",
    /* 135 */ u"Das Bild für die Vornamen konnte nicht erzeugt werden.",
    /* 136 */ u"Personenliste",
    /* 137 */ u"Beruf:",
    /* 138 */ u"in",
    /* 139 */ u"Partner:",
    /* 140 */ u"Kinder:",
    /* 141 */ u"Bemerkungen Person:",
    /* 142 */ u"Bemerkungen Beruf:",
    /* 143 */ u"Bemerkungen Geburt:",
    /* 144 */ u"Bemerkungen Taufe:",
    /* 145 */ u"Bemerkungen Tod:",
    /* 146 */ u"Bemerkungen Bestattung:",
    /* 147 */ u"Vater nicht angegeben",
    /* 148 */ u"Mutter nicht angegeben",
    /* 149 */ u"Im LOCATION_RECORD darf es das Kennzeichen <VAR1> nur einmal geben.",
    /* 150 */ u"Im LOCATION_RECORD ist die Angabe NAME erforderlich.",
    /* 151 */ u"Unter _AIDN ist das Kennzeichen TYPE zwingend erforderlich.",
    /* 152 */ u"Unter _AIDN darf es das Kennzeichen DATE nur einmal geben.",
    /* 153 */ u"Unter _AIDN darf es das Kennzeichen TYPE nur einmal geben.",
    /* 154 */ u"Unter _DMGD darf es das Kennzeichen DATE nur einmal geben.",
    /* 155 */ u"Unter _DMGD darf es das Kennzeichen TYPE nur einmal geben.",
    /* 156 */ u"Für den _LOC-Record fehlt ein abschließendes @.",
    /* 157 */ u"In der ASSOCIATION_STRUCTURE ist die Angabe RELA nur einmal zulässig.",
    /* 158 */ u"In der ASSOCIATION_STRUCTURE fehlt das Kennzeichen RELA.",
    /* 159 */ u"Im CHANGE_DATE ist die Angabe DATE nur einmal zulässig.",
    /* 160 */ u"Die Angabe zu <CHANGE_DATE> ist unzulässig.",
    /* 161 */ u"Im CHANGE_DATE ist unter DATE die Angabe TIME nur einmal zulässig.",
    /* 162 */ u"Im CHANGE_DATE ist die Angabe hinter TIME unzulässig.",
    /* 163 */ u"<CHANGE_DATE> (DATE) fehlt.",
    /* 164 */ u"Für den FAMC-Record fehlt ein abschließendes @.",
    /* 165 */ u"Unter FAMC darf es das Kennzeichen PEDI nur einmal geben.",
    /* 166 */ u"Der Text hinter PEDI ist unzulässig.",
    /* 167 */ u"Unter FAMC darf es das Kennzeichen STAT nur einmal geben.",
    /* 168 */ u"Der hinter AGE angegebene Text ist unzulässig.",
    /* 169 */ u"Im <EVENT_DETAIL> ist die Angabe TYPE nur einmal zulässig.",
    /* 170 */ u"Im <EVENT_DETAIL> ist die Angabe DATE nur einmal zulässig.",
    /* 171 */ u"Unter NAME darf es das Kennzeichen <VAR1> nur einmal geben.",
    /* 172 */ u"Unter TYPE darf es das Kennzeichen DATE nur einmal geben.",
    /* 173 */ u"Unter _FPOST darf es das Kennzeichen DATE nur einmal geben.",
    /* 174 */ u"Unter _POST darf es das Kennzeichen DATE nur einmal geben.",
    /* 175 */ u"Im <EVENT_DETAIL> ist die Angabe AGNC nur einmal zulässig.",
    /* 176 */ u"Im <EVENT_DETAIL> ist die Angabe RELI nur einmal zulässig.",
    /* 177 */ u"Im <EVENT_DETAIL> ist die Angabe CAUS nur einmal zulässig.",
    /* 178 */ u"Im <EVENT_DETAIL> ist die Angabe RESN nur einmal zulässig.",
    /* 179 */ u"Der Text hinter RESN ist unzulässig.",
    /* 180 */ u"Im <INDIVIDUAL_EVENT_DETAIL> ist die Angabe AGE nur einmal zulässig.",
    /* 181 */ u"Das Kennzeichen '<VAR1>' ist an dieser Stelle unzulässig.",
    /* 182 */ u"Hinter dem Kennzeichen RESI ist kein Text zulässig.",
    /* 183 */ u"Im <FAM_RECORD> ist die Angabe RESN nur einmal zulässig.",
    /* 184 */ u"Zeige alle",
    /* 185 */ u"Im <FAM_RECORD> ist die Angabe HUSB nur einmal zulässig.",
    /* 186 */ u"Für die Referenz auf den Mann fehlt ein abschließendes @.",
    /* 187 */ u"Im <FAM_RECORD> ist die Angabe WIFE nur einmal zulässig.",
    /* 188 */ u"Für die Referenz auf die Frau fehlt ein abschließendes @.",
    /* 189 */ u"Für die Referenz auf das Kind fehlt ein abschließendes @.",
    /* 190 */ u"Im <FAM_RECORD> ist die Angabe NCHI nur einmal zulässig.",
    /* 191 */ u"Für die Referenz auf den SUBMISSION_RECORD fehlt ein abschließendes @.",
    /* 192 */ u"Im <FAM_RECORD> ist die Angabe TYPE unter REFN nur einmal zulässig.",
    /* 193 */ u"Im <FAM_RECORD> ist die Angabe RIN nur einmal zulässig.",
    /* 194 */ u"Im <FAM_RECORD> ist die Angabe CHAN nur einmal zulässig.",
    /* 195 */ u"Das Kennzeichen '<VAR1>' ist in GEDCOM 5.5.1 unzulässig.",
    /* 196 */ u"Kalvora",
    /* 197 */ u"In der INDIVIDUAL_EVENT_STRUCTURE ist das Kennzeichen AGE nur einmal zulässig.",
    /* 198 */ u"Hinter dem Kennzeichen '<VAR1>' ist nur ein Y zulässig.",
    /* 199 */ u"Einstellungen",
    /* 200 */ u"Unter BIRT darf es das Kennzeichen FAMC nur einmal geben.",
    /* 201 */ u"Hinter dem Kennzeichen '<VAR1>' ist kein weiterer Text zulässig.",
    /* 202 */ u"Farben",
    /* 203 */ u"Unter ADOP darf es das Kennzeichen FAMC nur einmal geben.",
    /* 204 */ u"Angabe hinter ADOP unzulässig.",
    /* 205 */ u"Record",
    /* 206 */ u"Farbsatz",
    /* 207 */ u"Regular Expressions benutzen",
    /* 208 */ u"Der Text hinter SEX ist unzulässig.",
    /* 209 */ u"Suche:",
    /* 210 */ u"Für die Referenz auf '<VAR1>' fehlt ein abschließendes @.",
    /* 211 */ u"Im <INDIVIDUAL_RECORD> ist die Angabe '<VAR1>' nur einmal zulässig.",
    /* 212 */ u"Im <INDIVIDUAL_RECORD> ist die Angabe TYPE unter REFN nur einmal zulässig.",
    /* 213 */
    u"In der LDS_INDIVIDUAL_ORDINANCE ist hinter dem Kennzeichen '<VAR1>' kein weiterer Text "
    u"zulässig.",
    /* 214 */
    u"Unter '<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE nur einmal zulässig.",
    /* 215 */
    u"Unter '<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe TEMP nur einmal zulässig.",
    /* 216 */
    u"Unter '<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe PLAC nur einmal zulässig.",
    /* 217 */
    u"Unter '<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe STAT nur einmal zulässig.",
    /* 218 */
    u"Unter '<VAR2>'/'<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE nur einmal "
    u"zulässig.",
    /* 219 */
    u"Unter '<VAR2>'/'<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE erforderlich.",
    /* 220 */ u"Ersetze:",
    /* 221 */ u"Ersetze alle",
    /* 222 */ u"RegEx",
    /* 223 */ u"Suche",
    /* 224 */ u"Header-Informationen",
    /* 225 */
    u"Unter ENDL/'<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE nur einmal zulässig.",
    /* 226 */
    u"Unter ENDL/'<VAR1>' in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE erforderlich.",
    /* 227 */
    u"In der LDS_INDIVIDUAL_ORDINANCE ist hinter dem Kennzeichen SLGC kein weiterer Text zulässig.",
    /* 228 */ u"Zeichenkodierung:",
    /* 229 */ u"Übertragung (SUBN):",
    /* 230 */ u"Einreicher (SUBM):",
    /* 231 */
    u"Unter SLGC in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe FAMC nur einmal zulässig.",
    /* 232 */ u"Der FAMC-Referenz in der LDS_INDIVIDUAL_ORDINANCE fehlt ein abschließendes @.",
    /* 233 */ u"Sprache (LANG):",
    /* 234 */
    u"Unter SLGC/<VAR1> in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE nur einmal zulässig.",
    /* 235 */
    u"Unter SLGC/<VAR1> in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe DATE erforderlich.",
    /* 236 */
    u"Unter SLGC/<VAR1> in der LDS_INDIVIDUAL_ORDINANCE ist die Angabe FAMC erforderlich.",
    /* 237 */ u"In der PERSONAL_NAME_STRUCTURE ist die Angabe '<VAR1>' nur einmal zulässig.",
    /* 238 */ u"In der PLACE_STRUCTURE ist die Angabe '<VAR1>' nur einmal zulässig.",
    /* 239 */ u"In der <ADDRESS_STRUCTURE> ist die Angabe '<VAR1>' nur dreimal zulässig.",
    /* 240 */ u"Im REPOSITORY_RECORD ist das Kennzeichen '<VAR1>' nur einmal zulässig.",
    /* 241 */ u"Für den OBJE-Record fehlt ein abschließendes @.",
    /* 242 */ u"Im MULTIMEDIA_LINK ist die Angabe FILE nur einmal zulässig.",
    /* 243 */ u"Im MULTIMEDIA_LINK ist die Angabe FORM nur einmal zulässig.",
    /* 244 */ u"Datensatz <VAR1> wird nicht genutzt.",
    /* 245 */ u"<AUTOMATED_RECORD_ID> (RIN) darf es nur einmal geben.",
    /* 246 */ u"Für den NOTE-Record fehlt ein abschließendes @.",
    /* 247 */ u"Im <NOTE_RECORD> ist die Angabe CHAN nur einmal zulässig.",
    /* 248 */
    u"Zum Kennzeichen FONE in der <PERSONAL_NAME_STRUCTURE> ist die Angabe TYPE nur einmal "
    u"zulässig.",
    /* 249 */
    u"Zum Kennzeichen ROMN in der <PERSONAL_NAME_STRUCTURE> ist die Angabe TYPE nur einmal "
    u"zulässig.",
    /* 250 */ u"In der <PLACE_STRUCTURE> ist die Angabe TYPE unter FONE nur einmal zulässig.",
    /* 251 */ u"In der <PLACE_STRUCTURE> ist die Angabe TYPE unter ROMN nur einmal zulässig.",
    /* 252 */ u"In der <ADDRESS_STRUCTURE> ist die Angabe <VAR1> nur einmal zulässig.",
    /* 253 */ u"Für den SOUR-Record fehlt ein abschließendes @.",
    /* 254 */ u"<VAR1> nur einmal in der SOURCE_CITATION zulässig.",
    /* 255 */ u"QUAY nur einmal in der SOURCE_DESCRIPTION zulässig.",
    /* 256 */ u"Im SOURCE_RECORD ist hinter dem Kennzeichen DATA kein weiterer Text zulässig.",
    /* 257 */ u"GEDCOM (GEDC):",
    /* 258 */ u"Im SOURCE_RECORD unter EVEN ist die Angabe DATE nur einmal zulässig.",
    /* 259 */ u"Im SOURCE_RECORD unter EVEN ist die Angabe PLAC nur einmal zulässig.",
    /* 260 */ u"Im SOURCE_RECORD unter DATA ist die Angabe AGNC nur einmal zulässig.",
    /* 261 */ u"Im SOURCE_RECORD ist die Angabe <VAR1> nur einmal zulässig.",
    /* 262 */ u"Im SOURCE_RECORD ist die Angabe TYPE unter REFN nur einmal zulässig.",
    /* 263 */ u"Für den REPO-Record fehlt ein abschließendes @.",
    /* 264 */ u"Hinter REPO ist, außer der Referenz auf einen Record, kein Text erlaubt.",
    /* 265 */ u"In der SOURCE_REPOSITORY_CITATION ist die Angabe MEDI nur einmal zulässig.",
    /* 266 */ u"Für den FAMS-Record fehlt ein abschließendes @.",
    /* 267 */ u"Im SUBMISSION_RECORD ist die Angabe <VAR1> nur einmal zulässig.",
    /* 268 */ u"Im SUBMITTER_RECORD ist die Angabe <VAR1> nur einmal zulässig.",
    /* 269 */ u"Unter _LOC im _LOC_RECORD darf es das Kennzeichen TYPE nur einmal geben.",
    /* 270 */ u"Unter _LOC im _LOC_RECORD darf es das Kennzeichen DATE nur einmal geben.",
    /* 271 */ u"Unter _LOC im _LOC_RECORD ist das Kennzeichen TYPE zwingend erforderlich.",
    /* 272 */ u"Zu FILE im <MULTIMEDIA_LINK> fehlt die FORM-Angabe.",
    /* 273 */ u"Im <MULTIMEDIA_LINK> fehlt die Angabe 'FILE'.",
    /* 274 */ u"Im <MULTIMEDIA_FORMAT> fehlt die Angabe 'FORM'.",
    /* 275 */ u"Im <MULTIMEDIA_RECORD> fehlt die Angabe 'FILE'.",
    /* 276 */ u"In der <PERSONAL_NAME_STRUCTURE> fehlt zum Kennzeichen FONE die Angabe TYPE.",
    /* 277 */ u"In der <PERSONAL_NAME_STRUCTURE> fehlt zum Kennzeichen ROMN die Angabe TYPE.",
    /* 278 */ u"In der <PLACE_STRUCTURE> fehlt zum Kennzeichen FONE die Angabe TYPE.",
    /* 279 */ u"In der <PLACE_STRUCTURE> fehlt zum Kennzeichen ROMN die Angabe TYPE.",
    /* 280 */ u"In der <PLACE_STRUCTURE> fehlt zum Kennzeichen MAP die Angabe LATI.",
    /* 281 */ u"In der <PLACE_STRUCTURE> fehlt zum Kennzeichen MAP die Angabe LONG.",
    /* 282 */ u"Datensatz '<VAR1>' nicht vorhanden.",
    /* 283 */ u"Im <REPOSITORY_RECORD> fehlt <NAME_OF_REPOSITORY> (NAME).",
    /* 284 */ u"Im <SUBMITTER_RECORD> fehlt <SUBMITTER_NAME> (NAME).",
    /* 285 */ u"Im <LOCATION_RECORD> fehlt zum Kennzeichen MAP die Angabe LATI.",
    /* 286 */ u"Im <LOCATION_RECORD> fehlt zum Kennzeichen MAP die Angabe LONG.",
    /* 287 */ u"Unter _DMGD ist das Kennzeichen TYPE zwingend erforderlich.",
    /* 288 */ u"Individuelles Kennzeichen",
    /* 289 */ u"Fehlender Verweis",
    /* 290 */ u"Fehlerhafter Verweis",
    /* 291 */ u"Byte Order Mark",
    /* 292 */ u"UTF-8 Byte Order Mark: EFBBBF",
    /* 293 */ u"UTF-16 Byte Order Mark (big endian): FEFF",
    /* 294 */ u"UTF-16 Byte Order Mark (little endian): FFFE",
    /* 295 */ u"Datei ohne Byte Order Mark",
    /* 296 */ u"(Nur zur Info)",
    /* 297 */ u"Header (HEAD)",
    /* 298 */ u"Header vorhanden und erkannt",
    /* 299 */ u"Dateiende (TRLR)",
    /* 300 */ u"Dateiende vorhanden",
    /* 301 */ u"Exportierendes Programm (SOUR):",
    /* 302 */ u"Dateiende fehlt",
    /* 303 */ u"Link (<VAR1>)",
    /* 304 */ u"Record @<VAR1>@ nicht gefunden.",
    /* 305 */ u"Analyse abgebrochen",
    /* 306 */ u"Links (@xxx@)",
    /* 307 */ u"Alle Links weisen auf vorhandene Records",
    /* 308 */ u"Zeichenkodierung (CHAR)",
    /* 309 */ u"Zeichenkodierung ANSEL erkannt",
    /* 310 */ u"Zeichenkodierung UNICODE (UTF-16) erkannt",
    /* 311 */ u"Bemerkung (NOTE):",
    /* 312 */ u"Zeichenkodierung UTF-8 erkannt",
    /* 313 */ u"Zeichenkodierung ASCII erkannt",
    /* 314 */ u"Zeichenkodierung ANSI erkannt. Diese Kodierung ist unzulässig.",
    /* 315 */ u"Angabe der Zeichenkodierung unzulässig (<VAR1>)",
    /* 316 */ u"Record (@xxx@ SOUR)",
    /* 317 */ u"Alle SOUR-Records werden benutzt",
    /* 318 */ u"Record (<VAR1>)",
    /* 319 */ u"Record <VAR1> wird nicht benutzt.",
    /* 320 */ u"Programmname (SOUR)",
    /* 321 */ u"Programmname '<VAR1>' erkannt",
    /* 322 */ u"Angabe des exportierenden Programms fehlt",
    /* 323 */ u"Einreicher (SUBM)",
    /* 324 */ u"Submitter erkannt (<VAR1>)",
    /* 325 */ u"Angabe des Submitter-Records fehlt",
    /* 326 */ u"Im Header-Record ist zu <COPYRIGHT_SOURCE_DATA> keine Unterstruktur vorgesehen",
    /* 327 */ u"Angabe BINARY_OBJECT (BLOB) fehlt.",
    /* 328 */ u"Im MULTIMEDIA_RECORD ist die Angabe FORM nur einmal zulässig.",
    /* 329 */ u"Im MULTIMEDIA_RECORD ist die Angabe BLOB nur einmal zulässig.",
    /* 330 */ u"Im MULTIMEDIA_RECORD ist die Angabe OBJE nur einmal zulässig.",
    /* 331 */ u"Dem OBJE-Record fehlt die Referenzangabe.",
    /* 332 */
    u"In der ASSOCIATION_STRUCTURE ist die Angabe des RECORD_TYPE (TYPE) nur einmal zulässig.",
    /* 333 */
    u"In der ASSOCIATION_STRUCTURE ist die Angabe des RECORD_TYPE (TYPE) zwingend erforderlich.",
    /* 334 */ u"Alle SUBN-Records werden benutzt",
    /* 335 */ u"Record (@xxx@ _LOC)",
    /* 336 */ u"Datei (FILE):",
    /* 337 */ u"Verweise müssen in @-Zeichen eingeschlossen sein.",
    /* 338 */ u"Verweise müssen mit einem @-Zeichen beginnen.",
    /* 339 */ u"Verweise müssen mit einem @-Zeichen enden.",
    /* 340 */ u"Datumsangabe (DATE)",
    /* 341 */ u"Ziel (DEST):",
    /* 342 */ u"Copyright (COPR):",
    /* 343 */ u"Datum/Uhrzeit:",
    /* 344 */ u"Ort (PLAC):",
    /* 345 */ u"Weitere Funktionen über die rechte Maustaste erreichbar.",
    /* 346 */ u"Record (@xxx@ SUBM)",
    /* 347 */ u"Alle SUBM-Records werden benutzt",
    /* 348 */ u"Analyse mit xxxx Fehlern abgeschlossen.",
    /* 349 */ u"Alle _LOC-Records werden benutzt",
    /* 350 */ u"Analyse läuft",
    /* 351 */ u"Record (@xxx@ REPO)",
    /* 352 */ u"Alle REPO-Records werden benutzt",
    /* 353 */ u"Record (@xxx@ OBJE)",
    /* 354 */ u"Alle OBJE-Records werden benutzt",
    /* 355 */ u"@-Fehler",
    /* 356 */ u"@-Zeichen in Anwenderdaten nicht gedoppelt",
    /* 357 */ u"Ebenen-Fehler",
    /* 358 */ u"Ebenenstufe erhöht sich um mehr als 1.",
    /* 359 */ u"Record (@xxx@ FAM)",
    /* 360 */ u"Alle FAM-Records werden benutzt",
    /* 361 */ u"Record (@xxx@ NOTE)",
    /* 362 */ u"Alle NOTE-Records werden benutzt",
    /* 363 */ u"Kindverweis auf <VAR1> in INDI-Record <VAR2> nicht gefunden.",
    /* 364 */ u"Elternverweis auf <VAR1> in INDI-Record <VAR2> nicht gefunden.",
    /* 365 */ u"Kindverweis auf <VAR1> in FAM-Record <VAR2> nicht gefunden.",
    /* 366 */ u"Fehler in NOTE-Record ",
    /* 367 */ u"Fehler in SUBM-Record ",
    /* 368 */ u"Fehler in _LOC-Record ",
    /* 369 */ u"Fehler in SUBN-Record ",
    /* 370 */ u"Fehler in SOUR-Record ",
    /* 371 */ u"Fehler in REPO-Record ",
    /* 372 */ u"Fehler in OBJE-Record ",
    /* 373 */ u"Fehler in INDI-Record ",
    /* 374 */ u"Fehler in FAM-Record ",
    /* 375 */ u"Sortieren der Spalten über Mausklick jeweils im Spaltentitel möglich.",
    /* 376 */
    u"Individuelle Kennzeichen sind in GEDCOM erlaubt und beginnen mit einem Unterstrich. Jedes "
    u"Programm kann solche Kennzeichen selbst festlegen, daher ist ihre Bedeutung selten mehreren "
    u"Programmen bekannt. Beim Austausch der Daten gehen sie deshalb in der Regel verloren. Sie "
    u"können die betroffenen Daten hier beurteilen und sie, wo es nötig ist, nach dem Import im "
    u"anderen Programm von Hand erneut eingeben.",
    /* 377 */
    u"Im LDS_SPOUSE_SEALING ist hinter dem Kennzeichen '<VAR1>' kein weiterer Text zulässig.",
    /* 378 */ u"Unter '<VAR1>' im LDS_SPOUSE_SEALING ist die Angabe DATE nur einmal zulässig.",
    /* 379 */ u"Unter '<VAR1>' im LDS_SPOUSE_SEALING ist die Angabe TEMP nur einmal zulässig.",
    /* 380 */ u"Unter '<VAR1>' im LDS_SPOUSE_SEALING ist die Angabe PLAC nur einmal zulässig.",
    /* 381 */ u"Unter '<VAR1>' im LDS_SPOUSE_SEALING ist die Angabe STAT nur einmal zulässig.",
    /* 382 */ u"Unter SLGS/<VAR1> im LDS_SPOUSE_SEALING ist die Angabe DATE nur einmal zulässig.",
    /* 383 */ u"Unter SLGS/<VAR1> im LDS_SPOUSE_SEALING ist die Angabe DATE erforderlich.",
    /* 384 */ u"Analysen",
    /* 385 */ u"Hinweise",
    /* 386 */ u"Hilfe",
    /* 387 */ u"Kalvora - Header-Informationen",
    /* 388 */ u"Über ...",
    /* 389 */ u"Mein Dank geht an N. N.",
    /* 390 */
    u"Er hat mir freundlicherweise erlaubt,<CR>Texte aus seiner GEDCOM-Übersetzung<CR>für die "
    u"Infotexte zu nutzen.",
    /* 391 */ u"Zeichenkodierung nicht erkannt",
    /* 392 */ u"Bitte wählen Sie die korrekte Zeichenkodierung aus folgender Liste.",
    /* 393 */ u"UTF-8-Konvertierung",
    /* 394 */ u"Quellpfad:",
    /* 395 */ u"Zielpfad:",
    /* 396 */ u"Nur Dateien mit der Endung '.ged' berücksichtigen",
    /* 397 */ u"Dateien mit ANSEL-Kodierung auslassen",
    /* 398 */ u"GEDCOM-Header mit Hinweis auf Konvertierung versehen",
    /* 399 */ u"Dateinamen der konvertierten Datei um '_UTF-8' erweitern",
    /* 400 */ u"Unterordner berücksichtigen",
    /* 401 */ u"Dateien konvertieren",
    /* 402 */ u"Bei unbekannter Kodierung:",
    /* 403 */ u"'ISO Latin 1' (ANSI) verwenden",
    /* 404 */ u"Überspringen",
    /* 405 */ u"Protokoll",
    /* 406 */ u"Ablage",
    /* 407 */ u"Datei",
    /* 408 */ u"Bearbeiten",
    /* 409 */ u"Öffnen",
    /* 410 */ u"Sichern",
    /* 411 */ u"Sichern als",
    /* 412 */ u"Beenden",
    /* 413 */ u"Weitersuchen",
    /* 414 */ u"Ausschneiden",
    /* 415 */ u"Kopieren",
    /* 416 */ u"Einfügen",
    /* 417 */ u"Löschen",
    /* 418 */ u"Alles auswählen",
    /* 419 */ u"Zum Abbrechen ESC-Taste drücken",
    /* 420 */
    u"Ziehen Sie eine GEDCOM-Datei in dieses Fenster.<CR><CR>Alternativ können Sie auch eine "
    u"GEDCOM-Datei über den entsprechenden Menüpunkt öffnen.",
    /* 421 */ u"Sprache",
    /* 422 */ u"Unter <VAR1> darf FAMC nur einmal vorkommen.",
    /* 423 */ u"Elternverweis auf <VAR1> in FAM-Record <VAR2> nicht gefunden.",
    /* 424 */ u"Informationen zur aktuellen Datei",
    /* 425 */ u"Analyse der GEDCOM-Datei.",
    /* 426 */ u"Konvertierung von mehreren GEDCOM-Dateien.",
    /* 427 */ u"Liste aller Namen anzeigen.",
    /* 428 */ u"Suchen und Ersetzen.",
    /* 429 */
    u"Analyse nach GEDCOM-Standard 5.5 (veröffentlicht 1995). Aktuell ist GEDCOM 5.5.1 "
    u"(veröffentlicht 2019).",
    /* 430 */
    u"GEDCOM 5.5.1 (von November 2019) ist die jüngste veröffentlichte Fassung des "
    u"GEDCOM-Standards.",
    /* 431 */
    u"Die Zeichencodierung UTF-8 ist erst mit dem GEDCOM-Standard 5.5.1 als zugelassene Codierung "
    u"eingeführt worden.",
    /* 432 */ u"GEDCOM-Datei wurde nicht nach GEDCOM 5.5.1 erstellt!",
    /* 433 */
    u"Der Familien-Datensatz wird dazu benutzt, kirchliche und standesamtliche Ehen aufzuzeichnen, "
    u"sowie Paare, die durch gemeinsame Elternschaft entstehen. In einem FAM_RECORD darf nicht "
    u"mehr als ein Ehemann bzw. Vater (HUSB) und eine Ehefrau bzw. Mutter (WIFE) aufgefu\u0308hrt "
    u"werden.<CR>Ein Mann, der mehrmals verheiratet war, erscheint in mehreren FAM_RECORDs. Die "
    u"Struktur geht davon aus, dass der Ehemann (HUSB) ma\u0308nnlich und die Ehefrau (WIFE) "
    u"weiblich ist.<CR>Die bevorzugte Reihenfolge der Verweise auf die Kinder (CHIL) im "
    u"Familien-Datensatz ist chronologisch, geordnet nach den Geburtsdaten der Kinder.",
    /* 434 */
    u"Der Personendatensatz (INDIVIDUAL_RECORD) ist eine Sammlung von bekannten oder ermittelten "
    u"Fakten zu einer Person. Diese Fakten ko\u0308nnen aus verschiedenen Quellen stammen. Die "
    u"Form des Datensatzes erlaubt es, die Quelle jedes einzelnen Faktums zu dokumentieren.<CR>Die "
    u"Verbindungen der Abstammung werden durch Zeiger von der Person auf eine Familie hergestellt: "
    u"u\u0308ber FAMC auf die Familie, in der die Person ein Kind ist, oder u\u0308ber FAMS auf "
    u"die Familie, in der die Person Ehepartner oder Elternteil ist. Die Struktur "
    u"<<CHILD_TO_FAMILY_LINK>> entha\u0308lt den FAMC-Zeiger, den die Verbindung eines Kindes zu "
    u"seinen Eltern erfordert. Sie gibt außerdem an, ob diese Verbindung biologisch ist, auf einer "
    u"Adoption beruht oder durch eine Siegelung entstanden ist. Eine Person kann so als Kind und "
    u"als Ehepartner mit mehreren Familien verbunden sein.<CR>Ein FAMC-Zeiger innerhalb einer "
    u"Ereignisstruktur kann ein Kind mit der Familie verbinden, zu der es bei diesem Ereignis "
    u"geho\u0308rte, beispielsweise mit der Adoptivfamilie innerhalb einer Adoption. Die "
    u"leiblichen Eltern ko\u0308nnen dann durch einen weiteren FAMC-Zeiger innerhalb der Geburt "
    u"angegeben werden. So bleiben sowohl die Adoptiveltern als auch die leiblichen Eltern "
    u"erhalten, und jedes Ereignis zeigt auf die Familie, die zu diesem Zeitpunkt fu\u0308r das "
    u"Kind galt.",
    /* 435 */
    u"Eine Referenz auf eine Multimediadatei wurde zur Struktur hinzugefu\u0308gt. Es ko\u0308nnen "
    u"mehrere Referenzen angegeben werden, so dass mehrere Dateien unter einem gemeinsamen "
    u"Zusammenhang gruppiert und gemeinsam angezeigt werden. Um beispielsweise eine Tondatei und "
    u"ein Foto miteinander zu verbinden, wird jede der Dateien fu\u0308r sich referenziert und ihr "
    u"Format im untergeordneten FORM-Tag angegeben.",
    /* 436 */
    u"Bemerkungs-Datensätze enthalten Bemerkungen, die beliebig lang sein und in mehreren "
    u"Datensätzen benutzt werden können.",
    /* 437 */
    u"Das Quell-Archiv-Zitat (SOURCE_REPOSITORY_CITATION) wird innerhalb des Quell-Datensatzes "
    u"benutzt, um auf den Namen und die Adresse des Besitzers des Quelldokumentes hinzuweisen. "
    u"Formelle und informelle Namen des Archivs werden im REPOSITORY_RECORD gespeichert. "
    u"Informelle Archive sind beispielsweise der Besitzer eines unveröffentlichten Werkes, einer "
    u"seltenen veröffentlichten Quelle oder einer privaten Sammlung, etwa der Besitzer eines "
    u"Familienstammbuchs mit unveröffentlichten genealogischen Eintragungen, das nur in einem "
    u"Haushalt aufbewahrt wird. Bei formelleren Archiven, wie etwa der Family History Library, "
    u"sollte die Signatur der Quelle in diesem Archiv angegeben werden; sie wird in einem "
    u"untergeordneten CALN-Tag gespeichert. Systeme, die keine Archivnamen und -anschriften "
    u"verwalten, sollten in einer Notiz (NOTE_STRUCTURE) festhalten, wo die zitierte Information "
    u"im Archiv zu finden ist, damit ein Leser die Quelle dort auch ohne einen eigenen "
    u"Archiv-Datensatz wiederfinden und einsehen kann.",
    /* 438 */
    u"Quell-Datensa\u0308tze werden benutzt, um eine bibliografische Beschreibung der zitierten "
    u"Quelle zu liefern. (Siehe auch: <<SOURCE_CITATION>>-Unterstruktur, die einen Zeiger auf den "
    u"Quell-Datensatz entha\u0308lt.)",
    /* 439 */
    u"Der Verfasser-Datensatz (SUBMITTER_RECORD) identifiziert eine Person oder Organisation, die "
    u"die Informationen der GEDCOM-U\u0308bermittlung zusammengetragen hat. Es wird angenommen, "
    u"dass alle Datensa\u0308tze einer U\u0308bermittlung von dem im Kopfdatensatz genannten "
    u"Verfasser zusammengetragen wurden, es sei denn, einzelne Datensa\u0308tze verweisen "
    u"u\u0308ber den Tag SUBM ausdru\u0308cklich auf einen anderen Verfasser-Datensatz.",
    /* 440 */
    u"Das sendende System nutzt einen „Einreichungs-Datensatz“, um dem empfangenden System "
    u"Instruktionen und Informationen zu u\u0308bermitteln. TempleReady verarbeitet diese, um zu "
    u"bestimmen, zu welchem Tempel die freigegebenen Datensa\u0308tze weitergeleitet werden. Der "
    u"Einreichungs-Datensatz dient auch der Kommunikation zwischen Ancestral File und TempleReady. "
    u"Jede GEDCOM-U\u0308bermittlung muss genau einen Einreichungs-Datensatz enthalten. Mehrere "
    u"Einreichungen werden in getrennte GEDCOM-U\u0308bermittlungen aufgeteilt.",
    /* 441 */
    u"_LOC-Datensätze gehören nicht zum GEDCOM-Standard. Sie sind eine Erweiterung, die es "
    u"ermöglicht, zu Orten weitere Details (geografische Koordinaten, Postleitzahl, FOKO-Daten "
    u"etc.) hinzuzufügen. Insbesondere Programme mit einer Ortsverwaltung profitieren und machen "
    u"Gebrauch davon.",
    /* 442 */
    u"[ ANSEL | UTF-8 | UNICODE | ASCII ] (Zeichensatz) Ein kodierter Wert, der den Zeichensatz "
    u"entha\u0308lt, der fu\u0308r die Interpretation dieser Daten benutzt wird. Der bevorzugte "
    u"Zeichensatz ist zurzeit ANSEL, der ASCII als Teilmenge entha\u0308lt. UNICODE wird von den "
    u"meisten Betriebssystemen nicht unterstu\u0308tzt, daher werden in UNICODE geschriebene "
    u"Dateien fu\u0308r eine Weile nur eingeschra\u0308nkt austauschbar sein; am Ende bieten sie "
    u"jedoch die beno\u0308tigte Flexibilita\u0308t fu\u0308r die Zeichen vieler Sprachen. Siehe "
    u"Kapitel 3.<CR>Bemerkung: Der IBMPC-Zeichensatz ist nicht erlaubt. Dieser Zeichensatz kann "
    u"nicht korrekt verarbeitet werden, ohne die Codepage zu kennen, die der Absender benutzt hat.",
    /* 443 */
    u"(Name des empfangenden Systems) Der Name des Systems, welches die GEDCOM-Datei verarbeiten "
    u"soll. Der registrierte <RECEIVING_SYSTEM_NAME> fu\u0308r alle GEDCOM-Einreichungen an das "
    u"Family History Department (der HLT) muss einer der folgenden sein:<CR>'ANSTFILE' fu\u0308r "
    u"Einreichungen zu Ancestral File.<CR>'TempleReady' fu\u0308r Einreichungen zur Freigabe von "
    u"Tempelverordnungen.",
    /* 444 */
    u"Der Verfasser-Datensatz (SUBMITTER_RECORD) identifiziert eine Person oder Organisation, die "
    u"die Informationen der GEDCOM-U\u0308bermittlung zusammengetragen hat. Es wird angenommen, "
    u"dass alle Datensa\u0308tze einer U\u0308bermittlung von dem im Kopfdatensatz genannten "
    u"Verfasser zusammengetragen wurden, es sei denn, einzelne Datensa\u0308tze verweisen "
    u"u\u0308ber den Tag SUBM ausdru\u0308cklich auf einen anderen Verfasser-Datensatz.",
    /* 445 */
    u"Das sendende System nutzt einen 'Einreichungs-Datensatz', um dem empfangenden System "
    u"Instruktionen und Informationen zu u\u0308bermitteln. TempleReady verarbeitet diese, um zu "
    u"bestimmen, zu welchem Tempel die freigegebenen Datensa\u0308tze weitergeleitet werden.",
    /* 446 */
    u"(Dateiname) Der Name der GEDCOM-Datei. Wenn der Dateiname eine Erweiterung entha\u0308lt, "
    u"muss diese in der Form 'Dateiname.erw' angegeben werden.",
    /* 447 */ u"(U\u0308bertragung, Datum) Das Datum, an dem diese Datei erzeugt wurde.",
    /* 448 */
    u"(anerkannte System-Identifikation) Ein System-identifizierender Name, der durch den "
    u"GEDCOM-Registrierungsprozess vergeben wurde. Dieser Name muss eindeutig das Produkt von "
    u"anderen unterscheiden. Leerzeichen innerhalb des Namens mu\u0308ssen durch 0x5F (Unterstrich "
    u"_) ersetzt werden, so dass ein Wort gebildet wird.",
    /* 449 */
    u"(Vervielfa\u0308ltigungsrecht, GEDCOM-Datei) Eine Aussage, die dafu\u0308r beno\u0308tigt "
    u"wird, die Vervielfa\u0308ltigungsrechte des Verfassers der GEDCOM-Datei zu schu\u0308tzen.",
    /* 450 */ u"Versionsnummer des verwendeten GEDCOM-Standards.",
    /* 451 */
    u"(Sprache des Textes) Die menschliche Sprache, in der die Datei verfasst wurde. Sie wird "
    u"hauptsa\u0308chlich dafu\u0308r verwendet, sprachspezifische Sortierreihenfolgen und "
    u"phonetische Namensgleichheiten zu berechnen.",
    /* 452 */
    u"(Ortshierarchie) Dies zeigt die gesetzliche Gebietsstruktur (Gemeinde, Kreis, Bundesland "
    u"etc.), in einer Reihe von der niedrigsten zur ho\u0308chsten Gerichtsbarkeit. Die einzelnen "
    u"Ebenen werden durch Kommas getrennt; fehlt der Name einer Ebene, so wird ihr Komma dennoch "
    u"gesetzt. Kommt PLAC.FORM im Kopfdatensatz vor, so folgen alle nachfolgenden Ortsnamen dieser "
    u"Struktur, und jede Ebene wird durch ein Komma gekennzeichnet, unabha\u0308ngig davon, ob ihr "
    u"Name bekannt ist oder nicht. Ein PLAC.FORM unter einem Ereignis setzt die Form des "
    u"Kopfdatensatzes fu\u0308r diesen Datensatz außer Kraft. Dies ist ungewo\u0308hnlich und wird "
    u"nicht empfohlen; es sollte nur einem System dienen, das u\u0308ber eine u\u0308bergeordnete "
    u"Struktur seiner Ortsnamen verfu\u0308gt und diese fu\u0308r einzelne Ereignisse bewusst "
    u"anders festlegen muss, etwa weil ein Ort zu einer anderen Zeit zu einem anderen Gebiet "
    u"geho\u0308rte.",
    /* 453 */
    u"(GEDCOM-Inhaltsbeschreibung) Eine Notiz, die ein Benutzer eingibt, um den Inhalt einer Datei "
    u"zu beschreiben, wie beispielsweise „Vor- und Nachfahren von“, so dass der Empfa\u0308nger "
    u"eine Vorstellung davon bekommt, welche Daten enthalten sind.",
    /* 454 */ u"Analyse mit <VAR1> Fehlern abgeschlossen.",
    /* 455 */
    u"Die Adresszeilen beinhalten normalerweise den Adressaten und andere Straßen- und Ortsdaten, "
    u"so dass sie zusammen eine Adresse formen, um die Voraussetzungen fu\u0308r den Postversand "
    u"zu erfu\u0308llen.",
    /* 456 */
    u"(weitergeführter Text) Ein Indikator, dass weitere Daten zum übergeordneten Wert gehören.",
    /* 457 */
    u"(Adresszeile 1) Die erste Zeile der Adresse zur Indexierung. Dies ist der Wert der "
    u"korrespondierenden Zeile aus dem ADDR-Kennzeichen der Adress-Struktur.",
    /* 458 */
    u"(Adresszeile 2) Die zweite Zeile der Adresse zur Indexierung. Dies ist der Wert der "
    u"korrespondierenden Zeile aus dem ADDR-Kennzeichen der Adress-Struktur.",
    /* 459 */
    u"(Adresse, Stadt) Der Name einer Stadt in der Adresse. Isoliert zur Sortierung oder "
    u"Indexierung.",
    /* 460 */
    u"(Adresse, Staat) Der Name des Bundesstaates in der Adresse. Isoliert fu\u0308r Sortierung "
    u"und Indexierung.",
    /* 461 */
    u"(Adresse, Postleitzahl) Die Postleitzahl, wie sie von verschiedenen o\u0308rtlichen Systemen "
    u"zur Bearbeitung von Post genutzt wird. Isoliert zur Sortierung oder Indexierung.",
    /* 462 */
    u"(Adresse, Land) Der Name des der Adresse zugeho\u0308rigen Landes. Isoliert durch einige "
    u"Systeme zur Sortierung und Indexierung. Wird in den meisten Fa\u0308llen zur automatischen "
    u"Sortierung der Post genutzt.",
    /* 463 */ u"Eine Telefonnummer.",
    /* 464 */
    u"(Adresszeile 3) Die dritte Zeile der Adresse zur Indexierung. Dies ist der Wert der "
    u"korrespondierenden Zeile aus dem ADDR-Kennzeichen der Adress-Struktur.",
    /* 465 */
    u"(Adresse, Email) Eine Adresse fu\u0308r elektronische Post, die zur Kontaktaufnahme genutzt "
    u"werden kann, wie beispielsweise eine E-Mail-Adresse.",
    /* 466 */
    u"(Adresse, Fax) Eine Telefax-Telefonnummer, an die ein Faksimile gesendet werden kann.",
    /* 467 */ u"(Adresse, Webseite) Die Adresse der WWW-Seite.",
    /* 468 */ u"Die Konvertierung von ANSEL in UTF-8 dauert verhältnismäßig lange.",
    /* 469 */
    u"Im Header wird die Bemerkung 'Die Zeichenkodierung dieser GEDCOM-Datei wurde mit dem "
    u"Programm Kalvora in UTF-8 geändert.' hinzugefügt.",
    /* 470 */
    u"Der bisherige Dateiname wird um den Zusatz '_UTF-8' erweitert, die Endung bleibt "
    u"unverändert. So wird aus 'muster.ged' der Dateiname 'muster_UTF-8.ged'.",
    /* 471 */ u"Kalenderangabe unbekannt.",
    /* 472 */ u"Im HEADER_RECORD ist die Angabe '<VAR1>' nur einmal zulässig.",
    /* 473 */ u"Fehler in HEAD-Record",
    /* 474 */ u"Im HEADER_RECORD ist unter '<VAR1>' die Angabe '<VAR2>' nur einmal zulässig.",
    /* 475 */ u"Im HEADER_RECORD ist unter '<VAR1>' die Angabe '<VAR2>' nur dreimal zulässig.",
    /* 476 */ u"Die Angabe der GEDCOM-Version (VERS) fehlt.",
    /* 477 */ u"Die Angabe der GEDCOM-Form (FORM) fehlt.",
    /* 478 */ u"Im Header fehlt zu PLAC die PLACE_HIERARCHY (FORM)",
    /* 479 */ u"Im Header fehlt die Angabe zum Submitter (SUBM)",
    /* 480 */ u"Im Header fehlt die Angabe zur Zeichencodierung (CHAR)",
    /* 481 */ u"Im Header fehlen die Angaben zu GEDCOM-Version und -Form (GEDC)",
    /* 482 */
    u"Eine nicht offizielle GEDCOM-Version 5.5.5 wurde erkannt. Prüfung wird nach GEDCOM 5.5.1 "
    u"durchgeführt.",
    /* 483 */ u"Nicht unterstützte GEDCOM-Version. Prüfung wird nach GEDCOM 5.5.1 durchgeführt.",
    /* 484 */ u"Im FAM_RECORD ist unter '<VAR1>' die Angabe '<VAR2>' nur einmal zulässig.",
    /* 485 */ u"In der FAMILY_EVENT_STRUCTURE ist <VAR1> nur einmal zulässig.",
    /* 486 */ u"Im FAMILY_EVENT_DETAIL fehlt die Angabe zu AGE unter WIFE.",
    /* 487 */ u"Im FAMILY_EVENT_DETAIL fehlt die Angabe zu AGE unter HUSB.",
    /* 488 */ u"Zum Kennzeichen <VAR1> fehlt die Angabe der Himmelsrichtung.",
    /* 489 */ u"Angaben zum Breitengrad dürfen nicht größer als 90 sein.",
    /* 490 */ u"Zum Kennzeichen <VAR1> sind maximal 6 Nachkommastellen sinnvoll.",
    /* 491 */ u"Angaben zum Längengrad dürfen nicht größer als 180 sein.",
    /* 492 */
    u"Datumsangaben vor unserer Zeitrechnung (B.C.) dürfen nur die Jahresangabe enthalten.",
    /* 493 */ u"Das Kennzeichen '<VAR1>' ist in GEDCOM 5.5 unzulässig.",
    /* 494 */ u"Angabe FORM MULTIMEDIA_FORMAT fehlt",
    /* 495 */ u"Angabe FILE MULTIMEDIA_FILE_REFERENCE fehlt",
    /* 496 */ u"Fehler in Record ",
    /* 497 */ u"Hinweis zu individuellen Kennzeichen",
    /* 498 */ u"Hinweis zu Erweiterungen nach GEDCOM-L",
    /* 499 */
    u"GEDCOM-L ist der Zusammenschluss von Entwicklern namhafter Genealogieprogramme, die sich um "
    u"die Weiterentwicklung von GEDCOM bemühen.<CR><CR>In der dazu angelegten<CR>Mailingliste "
    u"https://example.org/gedcom-l/mailingliste<CR>diskutieren sie wünschenswerte Erweiterungen "
    u"sowie unklare Punkte der GEDCOM-Dokumentation und stimmen einen einheitlichen Export "
    u"ab.<CR><CR>Die Ergebnisse der gemeinsam erarbeiteten Beschlüsse tragen deutlich zu einem "
    u"problemfreieren Datenaustausch der Anwender bei und sind unter "
    u"https://example.org/gedcom-l/wiki dokumentiert.<CR><CR>Nachfolgend eine Liste der "
    u"beteiligten Programme (Stand 2021):",
    /* 500 */ u"Alle Zeilen mit individuellen Kennzeichen gemäß GEDCOM-L entfernen",
    /* 501 */ u"Alle Zeilen mit Kennzeichen '<VAR1>' entfernen",
    /* 502 */ u"Angabe zu AGE korrigieren (wenn möglich)",
    /* 503 */ u"Alle Angaben zu AGE korrigieren (wenn möglich)",
    /* 504 */ u"Änderung aller fehlerhaften Altersangaben!",
    /* 505 */
    u"Alle Zeilen mit Altersangaben, die nicht dem GEDCOM-Standard entsprechen, werden verändert. "
    u"Dazu werden Annahmen gemacht, die nicht zwingend korrekt sein müssen. Überprüfen Sie die "
    u"Änderungen zu AGE!",
    /* 506 */ u"Analyse automatisch starten",
    /* 507 */ u"Die Analyse wird sofort nach dem Laden einer GEDCOM-Datei gestartet.",
    /* 508 */ u"Angabe '<VAR1>' hinter MEDI nicht zulässig.",
    /* 509 */ u"Angabe '<VAR1>' hinter STAT (CHILD_LINKAGE_STATUS) nicht zulässig.",
    /* 510 */ u"Die Zeichenkodierung stimmt nicht mit der Angabe in HEAD.CHAR überein.",
    /* 511 */ u"Das Kennzeichen '<VAR1>' hat keinen Wert und keine Unterstruktur.",
    /* 512 */ u"Die Angabe zu <DATE_VALUE> ist unzulässig.",
    /* 513 */ u"Die Angabe zu <DATE_LDS_ORD> ist unzulässig.",
    /* 514 */ u"Die Angabe zu <PUBLICATION_DATE> ist unzulässig.",
    /* 515 */ u"Die Angabe zu <ENTRY_RECORDING_DATE> ist unzulässig.",
    /* 516 */ u"Die Angabe zu <DATE_PERIOD> ist unzulässig.",
    /* 517 */ u"Zum Kennzeichen '<VAR1>' wurden keine Daten angegeben.",
    /* 518 */ u"Fehlerbehandlung",
    /* 519 */ u"Fehler in der Routine",
    /* 520 */ u"Fehlermeldung",
    /* 521 */ u"unbekannter Fehler",
    /* 522 */
    u" an Position <VAR1> in der Fehlerbehandlung! Bitte unbedingt die Nummer des Fehlers an den "
    u"Entwickler melden!",
    /* 523 */
    u"Der Beginn eines neuen Datensatzes enthält eine Querverweis-ID, die nicht in @-Zeichen "
    u"eingeschlossen ist.",
    /* 524 */ u"Eine Querverweis-ID darf nicht mit @# beginnen.",
    /* 525 */
    u"Die Zeichen '!' und ':' sind in der Querverweis-ID für zukünftige Erweiterungen reserviert.",
    /* 526 */ u"Erweiterungen nach GEDCOM-L Addendum berücksichtigen.",
    /* 527 */ u"GEDCOM-Zeilen dürfen nicht mit Leerzeichen beginnen.",
    /* 528 */ u"Die Ebenennummer muss eine Zahl im Bereich 0-99 sein.",
    /* 529 */ u"Datensatz-ID mehrfach vorhanden",
    /* 530 */ u"_LOC-Record",
    /* 531 */ u"_LOC-Records sind im GEDCOM-L Addendum definiert.",
    /* 532 */ u"Unter _STAT darf es das Kennzeichen <VAR1> nur einmal geben.",
    /* 533 */ u"Im LOCATION_RECORD ist die Angabe _GOVTYPE nur einmal zulässig.",
    /* 534 */ u"HEAD-Record",
    /* 535 */ u"Im HEAD-Record sind unter NOTE nur CONT und CONC zulässig.",
    /* 536 */
    u"In der <ADDRESS_STRUCTURE> ist die Angabe '<VAR1>' nur zulässig, wenn eine ADDRESS_LINE "
    u"(ADDR) angegeben ist.",
    /* 537 */
    u"Die Angabe zu _GODP darf lediglich einen textlichen Hinweis auf den Paten enthalten. Für "
    u"Verweise auf andere Datensätze ist ASSO zu nutzen.",
    /* 538 */ u"Für die vorhandene Zeichencodierung UTF-8 fehlt das Byte Order Mark (BOM).",
    /* 539 */ u"Für die Kennzeichen FACT und IDNO ist eine TYPE-Angabe vorgeschrieben.",
    /* 540 */ u"Zum Kennzeichen _PRIM ist nur der Parameter 'Y' zulässig.",
    /* 541 */ u"Der Rufname muss Bestandteil von NAME oder GIVN sein.",
    /* 542 */ u"In der <PLACE_STRUCTURE> ist die Angabe DATE unter _POST nur einmal zulässig.",
    /* 543 */ u"In der <PLACE_STRUCTURE> ist die Angabe _MAIDENHEAD nur einmal zulässig.",
    /* 544 */ u"In der <PLACE_STRUCTURE> ist die Angabe _GOV nur einmal zulässig.",
    /* 545 */ u"In der <PLACE_STRUCTURE> ist die Angabe _LOC nur einmal zulässig.",
    /* 546 */ u"Allgemeiner Fehler",
    /* 547 */ u"Die Zeigerlänge von maximal 22 Zeichen wurde überschritten.",
    /* 548 */ u"Die Angabe zu HIERARCHICAL_RELATIONSHIP ist unzulässig.",
    /* 549 */ u"Die Angabe zu TYPE_OF_DEMOGRAPHICAL_DATA ist unzulässig.",
    /* 550 */ u"Checksumme der _UID fehlerhaft.",
    /* 551 */ u"Die _UID ist nicht 36 Zeichen lang.",
    /* 552 */ u"Analyse ohne Fehler beendet.",
    /* 553 */ u"Kalvora kann keine Ordner verarbeiten.",
    /* 554 */ u"Die Dateiendung lautet nicht '.ged'.",
    /* 555 */ u"Nur Ebene 0 färben",
    /* 556 */
    u"Im Hauptfenster werden nur GEDCOM-Zeilen der Ebene 0 eingefärbt. Alle anderen Zeilen haben "
    u"weißen Hintergrund.",
    /* 557 */ u"Bunt",
    /* 558 */ u"Stellt ein buntes Farbset ein.",
    /* 559 */ u"Grau",
    /* 560 */ u"Stellt ein graues Farbset ein.",
    /* 561 */ u"Das Kennzeichen <VAR1> erlaubt keine Unterstruktur.",
    /* 562 */ u"Neu laden",
    /* 563 */ u"Aktualisieren",
    /* 564 */ u"Es existiert eine neuere Sprachdatei.",
    /* 565 */
    u"Wenn Sie keine Änderungen an der Sprachdatei vorgenommen haben, sollten Sie die Sprachdatei "
    u"aktualisieren.",
    /* 566 */ u"Das Kennzeichen zur Festlegung des Datensatzes fehlt.",
    /* 567 */ u"GEDCOM-Zeile darf nicht mit Leerzeichen enden.",
    /* 568 */ u"GEDCOM-Wert darf nicht mit Leerzeichen beginnen.",
    /* 569 */ u"Die APPROVED_SYSTEM_ID darf keine Leerzeichen enthalten.",
    /* 570 */ u"Das Kennzeichen zur Festlegung des Datensatzes ist unbekannt.",
    /* 571 */ u"Leerzeichen am Zeilenende entfernen.",
    /* 572 */ u"Fehlerhafte Leerzeichen am Zeilenende überall entfernen.",
    /* 573 */
    u"Alle Zeilen mit dem Kennzeichen '<VAR1>' aus der GEDCOM-Datei entfernen (inkl. "
    u"Unterstruktur)",
    /* 574 */ u"Die GEDCOM-Zeile hat mehr als die zulässigen 255 Zeichen.",
    /* 575 */ u"Hinter dem Kennzeichen NOTE ist ein <SUBMITTER_TEXT> zwingend anzugeben.",
    /* 576 */ u"<VAR1>-Record ohne Unterstruktur ist nicht zulässig.",
    /* 577 */ u"Die Angabe zu <NAME_TEXT> ist leer.",
    /* 578 */ u"Die Angabe zu NAME darf maximal zwei / enthalten.",
    /* 579 */ u"Das Kennzeichen '<VAR1>' enthält unzulässige Zeichen.",
    /* 580 */ u"Elternverweis auf <VAR1> in FAM-Record <VAR2> nicht gefunden.",
    /* 581 */ u"Im <EVENT_DETAIL> ist die Angabe _WITN nur einmal zulässig.",
    /* 582 */ u"Die Angabe von _GODP unter <VAR1> ist nur einmal zulässig.",
    /* 583 */ u"Im MULTIMEDIA_LINK ist die Angabe <VAR1> nur einmal zulässig.",
    /* 584 */ u"Eine _UID ist nur auf Ebene 1 zulässig.",
    /* 585 */ u"PERSONAL_NAME_PIECES sind in der PERSONAL_NAME_STRUCTURE nur einmal zulässig.",
    /* 586 */ u"PERSONAL_NAME_PIECES sind unter <VAR1> nur einmal zulässig.",
    /* 587 */
    u"Diese Funktion dient dazu, die geladene GEDCOM-Datei zu anonymisieren, um sie zur "
    u"Fehleranalyse datenschutzkonform an Dritte weitergeben zu können. Die Struktur der Datei "
    u"bleibt dabei erhalten.",
    /* 588 */ u"Optionen",
    /* 589 */ u"Vornamen (NAME inkl. NPFX, GIVN, NICK, SPFX, NSFX und _RUFNAME)",
    /* 590 */ u"Nachnamen (NAME inkl. SURN)",
    /* 591 */ u"Datumsangaben (DATE)",
    /* 592 */ u"Bemerkungen und jeder andere freie Text (NOTE inkl. CONT und CONC)",
    /* 593 */ u"Beruf (OCCU)",
    /* 594 */ u"Dateinamen (OBJE.FILE, auch Tondateien)",
    /* 595 */ u"Nach",
    /* 596 */ u"Start",
    /* 597 */ u"Anonymisieren",
    /* 598 */ u"Datei existiert nicht oder Zugriff nicht möglich.",
    /* 599 */ u"Es ist nur ein Submission-Record (SUBN) zulässig.",
    /* 600 */ u"Es ist nur ein Submitter-Record (SUBM) zulässig.",
    /* 601 */ u"Die Zeile enthält ein unzulässiges Zeichen (ASCII-Wert: <VAR1>).",
    /* 602 */ u"Die Zeile enthält ein unzulässiges Tabulatorzeichen (ASCII-Wert: 9)",
    /* 603 */ u"Kodierung <VAR1> erkannt und konvertiert",
    /* 604 */ u"Byte-Order-Mark UTF-8 erkannt. Konvertierung nicht erforderlich",
    /* 605 */ u"Byte-Order-Mark UTF-16 erkannt und konvertiert",
    /* 606 */
    u"Kodierung nicht oder unbekannt angegeben. Inhalt als UTF-8 erkannt. Konvertierung nicht "
    u"erforderlich",
    /* 607 */ u"Kodierung der Datei '<VAR1>' nicht entscheidbar. <VAR2> angenommen und konvertiert",
    /* 608 */
    u"Kodierung der Datei '<VAR1>' nicht entscheidbar. Datei wunschgemäß nicht bearbeitet",
    /* 609 */ u"Datei '<VAR1>' nicht gelesen: <VAR2>",
    /* 610 */ u"Datei '<VAR1>' nicht gesichert: <VAR2>",
    /* 611 */ u"Datei '<VAR1>' übersprungen: Der Dateiname ist im System nicht darstellbar",
    /* 612 */ u"Datei '<VAR1>' nicht ersetzt: Die zurückgelesene Kopie weicht ab",
    /* 613 */ u"Datei '<VAR1>' ist bereits UTF-8 und bleibt unverändert",
    /* 614 */ u"Keine gewöhnliche Datei: <VAR1>",
    /* 615 */ u"Die Datei ist zu groß für die Konvertierung: <VAR1>",
    /* 616 */ u"Der Zielordner existiert nicht: <VAR1>",
    /* 617 */ u"Der Ordner kann nicht erzeugt werden (<VAR2>): <VAR1>",
    /* 618 */ u"Der Dateiname ist zu lang: <VAR1>",
    /* 619 */ u"Kein Dekodierer für <VAR1>",
    /* 620 */ u"Ordner '<VAR1>' übersprungen: <VAR2>",
    /* 621 */ u"Der Ordnername ist im System nicht darstellbar",
    /* 622 */ u"Der Ordner kann nicht gelesen werden (<VAR1>)",
    /* 623 */ u"<VAR1> Datei(en) konnten nicht konvertiert werden. Die Gründe stehen im Protokoll.",
    /* 624 */ u"Analyse angehalten: <VAR1> Fehler bis dahin.",
    /* 625 */ u"Angehalten: <VAR1> Fehler, ohne <VAR2>",
    /* 626 */
    u"Zeile <VAR1> konnte nicht durchsucht werden: Das Suchmuster braucht dort zu viele "
    u"Schritte. Die Suche hält in dieser Zeile an.",
    /* 627 */
    u"<VAR1> Zeilen konnten nicht durchsucht werden, die erste ist Zeile <VAR2>: Das Suchmuster "
    u"braucht dort zu viele Schritte. Die Liste zeigt nur die Fundstellen der übrigen Zeilen.",
    /* 628 */
    u"Es wurde keine Zeile verändert: Zeile <VAR1> konnte nicht durchsucht werden, das Suchmuster "
    u"braucht dort zu viele Schritte. Das Ersetzen hält in dieser Zeile an.",
    /* 629 */ u"<VAR1> Zeilen nicht durchsucht",
    /* 630 */ u"Der Vorgang konnte aus Speichermangel nicht abgeschlossen werden.",
    /* 631 */ u"Keine Berechtigung",
    /* 632 */ u"Kein freier Speicherplatz auf dem Datenträger",
    /* 633 */ u"Datei oder Ordner nicht gefunden",
    /* 634 */ u"Ist ein Ordner",
    /* 635 */ u"Der Name ist zu lang",
    /* 636 */ u"Das Dateisystem ist schreibgeschützt",
    /* 637 */ u"Die Datei ist zu groß",
    /* 638 */ u"Analyse angehalten: <VAR1> Hinweise bis dahin.",
    /* 639 */ u"Angehalten: <VAR1> Hinweise, ohne <VAR2>",
    /* 640 */ u"Mangel an Threads",
    /* 641 */
    u"Der Vorgang konnte nicht abgeschlossen werden, weil das System keinen weiteren Thread "
    u"starten konnte.",
    /* 642 */ u"Kalvora kann aus Speichermangel nicht starten: Es ist zu wenig Speicher frei.",
    /* 643 */ u"unvollständig, durchsucht bis Zeile <VAR1>",
    /* 644 */
    u"Die Suche wurde aufgegeben: <VAR1> Zeilen konnten nicht durchsucht werden, die erste ist "
    u"Zeile <VAR2>. Das Suchmuster braucht zu viele Schritte. Die Liste zeigt die bis dahin "
    u"gefundenen Fundstellen.",
    /* 645 */ u"Es wurde keine Zeile verändert: Das Ersetzen wurde abgebrochen.",
    /* 646 */ u"Es wurde keine Zeile verändert: Die Zeilen wurden während des Ersetzens geändert.",
    /* 647 */
    u"Die Suche wurde nach Zeile <VAR1> abgebrochen: Die Zeilen danach wurden nicht durchsucht. "
    u"Bis dahin konnten <VAR2> Zeilen nicht durchsucht werden, das Suchmuster braucht dort zu "
    u"viele Schritte. Die Liste zeigt die bis dahin gefundenen Fundstellen.",
    /* 648 */ u"Es wurde keine Zeile verändert: Der Speicher reichte für die Änderung nicht aus.",
    /* 649 */ u"<VAR1> Datei konvertieren",
    /* 650 */
    u"Es wurde nichts anonymisiert: Die Zeilen wurden geändert, während die Anonymisierung lief.",
    /* 651 */ u"Kontakte und Kennungen (EMAIL, PHON, FAX, WWW, _LINK, FSID)",
    /* 652 */ u"Die Datei hat gemischte Zeilenenden; in der Kopie endet jede Zeile mit <VAR1>.",
    /* 653 */ u"Es wurde 1 Leerzeile entfernt.",
    /* 654 */
    u"Eine Zeile kann nicht geleert werden: Eine GEDCOM-Datei hat keine Leerzeilen. Die "
    u"Zeile behält ihren Text.",
    /* 655 */ u"Fehler",
    /* 656 */ u"Analyse mit <VAR1> Fehler abgeschlossen.",
    /* 657 */ u"Analyse mit <VAR1> Hinweis abgeschlossen.",
    /* 658 */ u"Analyse angehalten: <VAR1> Fehler bis dahin.",
    /* 659 */ u"Angehalten: <VAR1> Fehler, ohne <VAR2>",
    /* 660 */ u"Analyse angehalten: <VAR1> Hinweis bis dahin.",
    /* 661 */ u"Angehalten: <VAR1> Hinweis, ohne <VAR2>",
    /* 662 */ u"Es wurde <VAR1> Zeile verändert.",
    /* 663 */ u"<VAR1> Zeile nicht durchsucht",
    /* 664 */ u"Fundstelle",
    /* 665 */
    u"Das Datum wurde nicht korrigiert: Zeile <VAR1> enthält nicht mehr das Datum, das die "
    u"Analyse dort gefunden hat. Die Zeile wurde seitdem geändert.",
    /* 666 */
    u"Die Voreinstellungen konnten nicht gesichert werden. Die bisherigen Voreinstellungen "
    u"bleiben erhalten.",
    /* 667 */
    u"Die Altersangabe wurde nicht korrigiert: Zeile <VAR1> enthält nicht mehr die Angabe zu "
    u"AGE, die die Analyse dort gefunden hat. Die Zeile wurde seitdem geändert.",
    /* 668 */
    u"<VAR1> Zeilen wurden nicht korrigiert: Sie wurden seit der Analyse geändert und enthalten "
    u"nicht mehr die Angaben, die die Analyse dort gefunden hat.",
    /* 669 */
    u"<VAR1> Zeile wurde nicht korrigiert: Sie wurde seit der Analyse geändert und enthält nicht "
    u"mehr die Angabe, die die Analyse dort gefunden hat.",
};

} // namespace

// Gives the text of entry n, so 19 gives "Suchen" and 57 gives "Fundstellen". The numbers written
// beside the literals are only labels that the compiler does not compare with the real positions,
// so they have to be kept in step by hand. A number outside the set gives a null string, which
// shows up as a missing text and not as a failure. The German language text is built through this
// function as well, so a new wording in the table reaches both that text and the table in force
// after LanguageStringsBelegen().
QString germanText(int n) {
    // Both bounds are needed because operator[] of std::array does not check its index. A negative
    // n would turn into a huge value in the cast to size_t, and n equal to kGermanTextCount lies
    // one past the last element. The largest number let through is therefore kGermanTextCount - 1.
    if (n < 0 || n >= kGermanTextCount)
        return QString();
    // The view points into literals that live as long as the program, so nothing is copied yet.
    // The array has exactly kGermanTextCount elements: one literal too many does not compile, but
    // one too few does, and then the last element is an empty view that comes out as an empty
    // text. The constant and the list therefore have to be changed together.
    const std::u16string_view text = kGermanTexts[size_t(n)];
    // The length is passed because fromUtf16 would otherwise search for a terminating zero, which
    // a string view does not promise. The call copies the characters, so the caller owns the
    // result. It takes U+FEFF at the very start of its input for a byte order mark and drops it;
    // the one in entry 26 follows "Die Zeichen " at index 12 and so stays in the text. Nothing is
    // normalised either: an umlaut stored as letter plus U+0308 remains two code units and does
    // not compare equal to the single letter.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Overwrites the entries 0 to kGermanTextCount - 1 of the caller's list in place and leaves any
// later entries as they are. Calling it again changes nothing further. It takes the texts straight
// from germanText(), so the two entries whose years germanTextWithYear() exchanges for the
// language text keep the years of the table here; the two German sets are meant to differ in those
// places.
void writeGermanTexts(QStringList& table) {
    // Lengthens a short list and never cuts a longer one; the added places hold empty strings. The
    // loop below writes by index, which does not extend a QStringList, so with an empty list the
    // first write would already be out of range without this step. It relies on kTextTableSize
    // being at least kGermanTextCount, a relation to keep when texts are added.
    if (table.size() < kTextTableSize)
        table.resize(kTextTableSize);
    // The loop ends at the number of German texts and not at the size of the list, because
    // germanText() gives an empty string past the set and would blank the entries behind it.
    // Writing through the non-const operator[] first detaches a list whose data is shared, so
    // another copy of the same list keeps its old texts.
    for (int n = 0; n < kGermanTextCount; ++n)
        table[n] = germanText(n);
}

} // namespace kvr::i18n

namespace VariablenUndMethoden {

// Puts the German texts into the table held by languageTable(), in three steps that depend on
// their order: take a copy of the current list, overwrite the German entries in it, hand the
// finished list back. The table in force is thus replaced by one call with a complete list and not
// changed entry by entry. The texts come from the compiled array, so no resource file is opened
// and no language text is parsed.
void LanguageStringsBelegen() {
    // The reference matters: a plain auto would copy the object, and the new list would end up in
    // that copy and not in the one currentText() asks through languageTable().
    auto& state = kvr::languageTable();
    // Starting from the current list and not from an empty one carries over the entries behind the
    // German set. The copy is cheap, since Qt shares the data until one side writes; the first
    // write in writeGermanTexts() then separates the two, so the list read here is not altered.
    // The result of LanguageStrings() is dereferenced without a check, so a list has to exist by
    // the time this runs.
    QStringList table = *state.LanguageStrings();
    // Whatever length the list had before, it now has at least kTextTableSize entries. A list that
    // was empty ends with the German texts at the front and empty strings in any places behind
    // them.
    kvr::i18n::writeGermanTexts(table);
    // This has to come last, because the move gives the list away and table must not be read
    // afterwards. Moving also avoids a second owner of the data. A QString that was fetched
    // through currentText() before this call is a value of its own and keeps its old wording, so a
    // text already on display changes only when it is fetched and set again.
    state.setLanguageStrings(std::move(table));
}

} // namespace VariablenUndMethoden
