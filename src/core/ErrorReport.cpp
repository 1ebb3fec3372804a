#include "core/ErrorReport.h"

#include "core/ModuleState.h"

namespace VariablenUndMethoden {

void Fehlerbehandlung(const QString& message, const QString& label, std::exception_ptr) {
    auto& state = State();
    std::lock_guard lock(state.reportMutex);
    state.Ablaufprotokoll.append(label + QStringLiteral(": ") + message);
}

} // namespace VariablenUndMethoden

namespace kvr {

void reportCurrentException(const QString& label) {
    const std::exception_ptr error = std::current_exception();
    QString message;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    VariablenUndMethoden::Fehlerbehandlung(message, label, error);
}

} // namespace kvr
