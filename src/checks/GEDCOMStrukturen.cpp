#include "checks/GEDCOMStrukturen.h"

#include "core/ErrorReport.h"
#include "core/QuotedText.h"
#include "core/TextHelpers.h"

// clang-format off
const QStringView GEDCOMStrukturen::TagList551 =
    u"ABBR#ADDR#ADOP#ADR1#ADR2#ADR3#AFN#AGE#AGNC#ALIA#ANCE#ANCI#ANUL#ASSO#AUTH#BAPL#BAPM#BARM#"
    u"BASM#BIRT#BLES#BURI#CALN#CAST#CAUS#CENS#CENS#CHAN#CHIL#CHR#CHRA#CITY#CONC#CONF#CONL#CONT#"
    u"COPR#CORP#CREM#CTRY#DATA#DATE#DEAT#DESC#DESI#DEST#DIV#DIVF#DSCR#EDUC#EMAIL#EMIG#ENDL#ENGA#"
    u"EVEN#FACT#FAMC#FAMC#FAMF#FAMS#FAX#FCOM#FILE#FONE#FONE#FORM#GIVN#GRAD#HEAD#HUSB#IDNO#IMMI#"
    u"INDI#LANG#LATI#LONG#MAP#MARB#MARC#MARL#MARR#MARS#MEDI#NAME#NATI#NATU#NCHI#NICK#NMR#NOTE#"
    u"NPFX#NSFX#OBJE#OCCU#ORDN#OTE#PAGE#PEDI#PHON#PLAC#POST#PROB#PROP#PUBL#QUAY#REFN#RELA#RELI#"
    u"REPO#RESI#RESN#RETI#RFN#RIN#ROLE#ROMN#SEX#SLGC#SLGS#SOUR#SPFX#SSN#STAE#STAT#SUBM#SURN#SURN#"
    u"TEMP#TEXT#TIME#TITL#TRLR#TYPE#VERS#WIFE#WILL#WWW";

const QStringView GEDCOMStrukturen::TagList55 =
    u"ABBR#ADDR#ADOP#ADR1#ADR2#ADR3#AFN#AGE#AGNC#ALIA#ANCE#ANCI#ANUL#ASSO#AUTH#BAPL#BAPM#BARM#"
    u"BASM#BIRT#BLES#BLOB#BURI#CALN#CAST#CAUS#CENS#CENS#CHAN#CHIL#CHR#CHRA#CITY#CONC#CONF#CONL#"
    u"CONT#COPR#CORP#CREM#CTRY#DATA#DATE#DEAT#DESC#DESI#DEST#DIV#DIVF#DSCR#EDUC#EMIG#ENDL#ENGA#"
    u"EVEN#FAMC#FAMC#FAMF#FAMS#FCOM#FILE#FONE#FORM#GIVN#GRAD#HEAD#HUSB#IDNO#IMMI#INDI#LANG#MARB#"
    u"MARC#MARL#MARR#MARS#MEDI#NAME#NATI#NATU#NCHI#NICK#NMR#NOTE#NPFX#NSFX#OBJE#OCCU#ORDN#OTE#"
    u"PAGE#PEDI#PHON#PLAC#POST#PROB#PROP#PUBL#QUAY#REFN#RELA#RELI#REPO#RESI#RESN#RETI#RFN#RIN#"
    u"ROLE#SEX#SLGC#SLGS#SOUR#SPFX#SSN#STAE#STAT#SUBM#SURN#SURN#TEMP#TEXT#TIME#TITL#TRLR#TYPE#"
    u"VERS#WIFE#WILL";
// clang-format on

GEDCOMStrukturen::GEDCOMStrukturen(kvr::LineStore lines, kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release),
      lines(std::move(lines)), lineCount(this->lines.size()),
      sink(sink ? std::move(sink) : std::make_shared<kvr::MessageSink>()), stop(std::move(stop)) {}

GEDCOMStrukturen::GEDCOMStrukturen(std::shared_ptr<const kvr::LineTable> table,
                                   kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release),
      lines(table->lines()), table(std::move(table)), lineCount(this->lines.size()),
      sink(sink ? std::move(sink) : std::make_shared<kvr::MessageSink>()), stop(std::move(stop)) {}

GEDCOMStrukturen::~GEDCOMStrukturen() = default;

void GEDCOMStrukturen::reportFailure(const QString& label) {
    failed = true;
    kvr::reportCurrentException(label);
}

QString GEDCOMStrukturen::text(qsizetype entry) const {
    return kvr::textAt(sink->texts(), entry);
}

void GEDCOMStrukturen::addMessageText(const QString& source, kvr::Severity severity, qint64 index,
                                      const QString& messageText, kvr::Repair repair) {
    if (stopRequested())
        return;
    sink->MeldungHinzu(source, severity, index + 1, messageText, kvr::MessageKind::Finding, repair);
}

void GEDCOMStrukturen::addMessage(const QString& source, kvr::Severity severity, qint64 index,
                                  qsizetype textEntry, const QString& var1, const QString& var2) {
    addMessageText(
        source, severity, index,
        kvr::FillVars(text(textEntry), kvr::quoteFileText(var1), kvr::quoteFileText(var2)));
}

void GEDCOMStrukturen::addRepairable(const QString& source, qint64 index, qsizetype textEntry,
                                     kvr::Repair repair) {
    addMessageText(source, kError, index,
                   kvr::FillVars(text(textEntry), kvr::quoteFileText(QString()),
                                 kvr::quoteFileText(QString())),
                   repair);
}

qint64 GEDCOMStrukturen::passOverDeeper(qint64 level, qint64 index) const {
    qint64 i = index;
    while (true) {
        const qint64 next = i + 1;
        if (next > lastIndex())
            return next;
        if (levelAt(next) <= level)
            return i;
        if (stopRequested())
            return pastEnd();
        i = next;
    }
}
