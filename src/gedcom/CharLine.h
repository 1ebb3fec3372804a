#pragma once

#include <QStringView>

namespace kvr {

/// Whether line is a header's CHAR line: its second blank-separated field, after any leading
/// blanks and tabs, is CHAR in any case. "2 NAME Richard /Roe/" is none.
bool isCharLine(QStringView line);

} // namespace kvr
