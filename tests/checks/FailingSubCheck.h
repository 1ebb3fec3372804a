#pragma once

#include "checks/GEDCOMStrukturen.h"

#include <QString>
#include <QStringView>

#include <stop_token>

namespace kvr::test {

/// A checker whose named sub-check fails at the chosen line (at any line when at is -1): it
/// returns 0 without a message, as a check does once its failure has gone to the error report,
/// or it throws. It can also stop the run after each fallback.
///
/// The names: "fallback", "leaf", "note", "change", "citation", "embedded", "link", "address",
/// "repository citation", "detail", "event", "status", "place"; "unconsumed" makes the event
/// detail at line at answer as a detail that consumed nothing.
class FailingSubCheck : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    QString failing;
    qint64 at = -1;
    bool throws = false;
    std::stop_source* stopAfterFallback = nullptr;

    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckNoSubStructure(const QString& context, qint64 level, const QString& tag,
                               qint64 index) override;
    qint64 CheckNoteStructure(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckChangeDateStructure(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckSourceCitationStructure(qint64 level, qint64 index, const QString& context,
                                        bool reportUnknownTags) override;
    qint64 CheckMultimediaRecord_5_5(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckMultimediaLink(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckAdressStructure(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckSourceRepositoryCitation(qint64 level, qint64 index,
                                         const QString& context) override;
    qint64 CheckEventDetail(qint64 level, qint64 index, const QString& context, bool isIndividual,
                            bool isFamily, const QString& eventTag) override;
    qint64 CheckFamilyEventStructure(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckStatusStrukture(qint64 level, qint64 index, const QString& context) override;
    qint64 CheckPlaceStructure(qint64 level, qint64 index, const QString& context) override;

private:
    bool fails(QStringView check, qint64 index) const;
};

/// A checker whose fallback throws.
class ThrowingFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override;
};

/// A checker that requests the run's stop after its first fallback.
class StoppingFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    std::stop_source* source = nullptr;
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override;
};

} // namespace kvr::test
