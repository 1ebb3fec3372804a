#pragma once

#include "checks/GEDCOMStrukturen.h"
#include "findings/MessageSink.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stop_token>

namespace kvr::test {

/// Text table for header checks: entry n reads "n[<VAR1>]", the entries with two values
/// "n[<VAR1>/<VAR2>]"; the contexts read "HEAD" (473), "CHARSET" (308) and "HEADREC" (534),
/// the notices "N482" and "N483".
TextTable headerTexts();

/// A header message reduced to its text and line number: "472[SUBM]@5"; a message without a
/// line part keeps only its text ("479[]"), and a context other than "HEAD" comes first
/// ("CHARSET:314[]@4").
QStringList compactHeaderMessages(const QStringList& messages);

/// "0 HEAD", then body, then a trailer: the fixture of one header.
QString headerFixture(const QString& body);

/// One checker on a header fixture, with a sink that collects its messages.
template <typename Checker = GEDCOMStrukturen> class HeaderHarness {
public:
    explicit HeaderHarness(const QStringList& lines, CheckSettings settings = {true, 0},
                           std::stop_token stop = {})
        : sink(std::make_shared<MessageSink>(headerTexts())),
          checker(lines, settings, sink, std::move(stop)) {}

    QStringList compact() const { return compactHeaderMessages(sink->fetchFrom(0)); }

    std::shared_ptr<MessageSink> sink;
    Checker checker;
};

} // namespace kvr::test
