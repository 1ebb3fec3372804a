#include "checks/GEDCOMStrukturen.h"

// clang-format off
const QStringView GEDCOMStrukturen::TagList551 =
    u"ABBR#ADDR#ADOP#ADR1#ADR2#ADR3#AFN#AGE#AGNC#ALIA#ANCE#ANCI#ANUL#ASSO#AUTH#BAPL#BAPM#BARM#BASM#"
    u"BIRT#BLES#BURI#CALN#CAST#CAUS#CENS#CENS#CHAN#CHAR#CHIL#CHR#CHRA#CITY#CONC#CONF#CONL#CONT#"
    u"COPR#CORP#CREM#CTRY#DATA#DATE#DEAT#DESC#DESI#DEST#DIV#DIVF#DSCR#EDUC#EMAIL#EMIG#ENDL#ENGA#"
    u"EVEN#FACT#FAMC#FAMC#FAMF#FAMS#FAX#FCOM#FILE#FONE#FONE#FORM#GEDC#GIVN#GRAD#HEAD#HUSB#IDNO#"
    u"IMMI#INDI#LANG#LATI#LONG#MAP#MARB#MARC#MARL#MARR#MARS#MEDI#NAME#NATI#NATU#NCHI#NICK#NMR#NOTE#"
    u"NPFX#NSFX#OBJE#OCCU#ORDI#ORDN#OTE#PAGE#PEDI#PHON#PLAC#POST#PROB#PROP#PUBL#QUAY#REFN#RELA#"
    u"RELI#REPO#RESI#RESN#RETI#RFN#RIN#ROLE#ROMN#SEX#SLGC#SLGS#SOUR#SPFX#SSN#STAE#STAT#SUBM#SUBN#"
    u"SURN#SURN#TEMP#TEXT#TIME#TITL#TRLR#TYPE#VERS#WIFE#WILL#WWW";

const QStringView GEDCOMStrukturen::TagList55 =
    u"ABBR#ADDR#ADOP#ADR1#ADR2#ADR3#AFN#AGE#AGNC#ALIA#ANCE#ANCI#ANUL#ASSO#AUTH#BAPL#BAPM#BARM#BASM#"
    u"BIRT#BLES#BLOB#BURI#CALN#CAST#CAUS#CENS#CENS#CHAN#CHAR#CHIL#CHR#CHRA#CITY#CONC#CONF#CONL#"
    u"CONT#COPR#CORP#CREM#CTRY#DATA#DATE#DEAT#DESC#DESI#DEST#DIV#DIVF#DSCR#EDUC#EMIG#ENDL#ENGA#"
    u"EVEN#FAMC#FAMC#FAMF#FAMS#FCOM#FILE#FONE#FORM#GEDC#GIVN#GRAD#HEAD#HUSB#IDNO#IMMI#INDI#LANG#"
    u"MARB#MARC#MARL#MARR#MARS#MEDI#NAME#NATI#NATU#NCHI#NICK#NMR#NOTE#NPFX#NSFX#OBJE#OCCU#ORDI#"
    u"ORDN#OTE#PAGE#PEDI#PHON#PLAC#POST#PROB#PROP#PUBL#QUAY#REFN#RELA#RELI#REPO#RESI#RESN#RETI#RFN#"
    u"RIN#ROLE#SEX#SLGC#SLGS#SOUR#SPFX#SSN#STAE#STAT#SUBM#SUBN#SURN#SURN#TEMP#TEXT#TIME#TITL#TRLR#"
    u"TYPE#VERS#WIFE#WILL";
// clang-format on

GEDCOMStrukturen::GEDCOMStrukturen(kvr::LineStore lines, kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(lines), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::GEDCOMStrukturen(std::shared_ptr<const kvr::LineTable> table,
                                   kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(table), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::GEDCOMStrukturen(kvr::WalkLines walk, kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(walk), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::~GEDCOMStrukturen() = default;
