#include "analysis/run/AnalysisRun.h"
#include "analysis/run/RunChecks.h"
#include "checks/GEDCOMStrukturen.h"

namespace kvr {

RunChecks RunChecks::standard() {
    RunChecks checks;
    checks.header = [](AnalysisRun& run) {
        const std::unique_ptr<GEDCOMStrukturen> checker = checkerFor(run);
        checker->CheckHeader();
        markFailedCheck(run, *checker);
    };
    checks.records[int(RecordType::INDI)] = memberCheck(&GEDCOMStrukturen::CheckIndividualRecord);
    checks.records[int(RecordType::FAM)] = memberCheck(&GEDCOMStrukturen::CheckFamRecord);
    checks.records[int(RecordType::SUBN)] = memberCheck(&GEDCOMStrukturen::CheckSubmissionRecord);
    checks.records[int(RecordType::SUBM)] = memberCheck(&GEDCOMStrukturen::CheckSubmitterRecord);
    checks.records[int(RecordType::LOC)] = memberCheck(&GEDCOMStrukturen::Check_LOCRecord);
    checks.records[int(RecordType::REPO)] = memberCheck(&GEDCOMStrukturen::CheckRepositoryRecord);
    checks.records[int(RecordType::SOUR)] = memberCheck(&GEDCOMStrukturen::CheckSourceRecord);
    checks.records[int(RecordType::NOTE)] = memberCheck(&GEDCOMStrukturen::CheckNoteRecord);
    checks.records[int(RecordType::OBJE)] = [](AnalysisRun& run) {
        return memberCheck(run.GEDCOM551 ? &GEDCOMStrukturen::CheckObjeRecord
                                         : &GEDCOMStrukturen::CheckObjeRecord_5_5)(run);
    };
    return checks;
}

std::unique_ptr<GEDCOMStrukturen> RunChecks::checkerFor(AnalysisRun& run) {
    const CheckSettings settings{run.GEDCOM551, run.GEDCOM_L_Release};
    // Every checker of the run reads its one table, the results window's made before the start
    // too: the document's outline where the run reads the lines as given, so that none is made
    // for the window; else the table the run would make, made once, in parallel.
    run.lineTable();
    return std::make_unique<GEDCOMStrukturen>(run.walkLines(), settings, run.sink(),
                                              run.stopToken());
}

void RunChecks::markFailedCheck(AnalysisRun& run, const GEDCOMStrukturen& checker) {
    if (checker.hasFailed())
        run.markThreadFailed();
}

qint64 RunChecks::walkIndexOf(const GEDCOMStrukturen& checker, qint64 fileIndex) {
    return checker.walkIndex(fileIndex);
}

} // namespace kvr
