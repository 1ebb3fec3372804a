#pragma once

#include "checks/GEDCOMStrukturen.h"
#include "findings/MessageSink.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stop_token>

namespace kvr::test {

/// The context every harness passes to the checks.
inline const QString kContext = QStringLiteral("CTX");

/// The lines of a fixture written with "\n" between them.
QStringList fixtureLines(const QString& text);

/// A text table in which entry n reads "n[<VAR1>]", except the severities 63 "Fehler" and
/// 66 "Hinweis" and the line word 67 "Zeile".
TextTable markerTexts();

/// A message reduced to its text and line number: "181[DATE]@5".
QString compactMessage(const QString& message);
QStringList compactMessages(const QStringList& messages);

/// The lines of a file of the shared corpus (UTF-8).
QStringList corpusLines(const QString& relative);

/// One checker on a fixture, with a sink that collects its messages.
template <typename Checker = GEDCOMStrukturen> class CheckHarness {
public:
    explicit CheckHarness(const QStringList& lines, CheckSettings settings = {true, 0},
                          std::stop_token stop = {})
        : sink(std::make_shared<MessageSink>(markerTexts())),
          checker(lines, settings, sink, std::move(stop)) {}
    explicit CheckHarness(const QString& fixture, CheckSettings settings = {true, 0},
                          std::stop_token stop = {})
        : CheckHarness(fixtureLines(fixture), settings, std::move(stop)) {}

    QStringList messages() const { return sink->fetchFrom(0); }
    QStringList compact() const { return compactMessages(messages()); }

    std::shared_ptr<MessageSink> sink;
    Checker checker;
};

} // namespace kvr::test
