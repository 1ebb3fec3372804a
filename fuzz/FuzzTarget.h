#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A fuzz target is one file holding KVR_FUZZ_TARGET(name) { … } over data and size. In the
// fuzzer build the body is reached through LLVMFuzzerTestOneInput; in the replay program it is
// an entry of the table that the replay main looks up by name. Either way it runs through
// runInput, which fails the input on any error report the body did not accept.
namespace kvr::fuzz {

using Body = void (*)(const std::uint8_t* data, std::size_t size);

/// Sets up the process once: one QCoreApplication, the built-in texts, every special folder in
/// a temporary folder without a Desktop (so no flow log is written), and the report counter.
void initialize(int& argc, char** argv);

/// Runs body on one input and aborts when it made an error report it did not accept.
void runInput(Body body, const std::uint8_t* data, std::size_t size);

/// Error reports made since the current input began (any thread).
int reportsSoFar();
/// Lets the current input end with count error reports, each of whose flow-log entries holds
/// mark (the body has checked that they are the specified ones).
bool acceptReports(int count, const char* mark);

/// Prints what failed and aborts, which the fuzzer records as a crash.
[[noreturn]] void fail(const char* what);
inline void require(bool holds, const char* what) {
    if (!holds)
        fail(what);
}

/// Answers the encoding question with the row the input's last byte chooses; one value past the
/// rows means ANSEL, the next one cancels.
void answerQuestion(const QByteArray& bytes);

/// Adds a replay entry (the replay program's table).
bool registerTarget(const char* name, Body body);
/// The replay entry of that name, or null.
Body targetNamed(const char* name);

} // namespace kvr::fuzz

#ifdef KVR_FUZZ_REPLAY
#define KVR_FUZZ_TARGET(name)                                                                      \
    static void name##Body(const std::uint8_t* data, std::size_t size);                            \
    [[maybe_unused]] static const bool name##Registered =                                          \
        kvr::fuzz::registerTarget(#name, name##Body);                                              \
    static void name##Body(const std::uint8_t* data, std::size_t size)
#else
#define KVR_FUZZ_TARGET(name)                                                                      \
    static void name##Body(const std::uint8_t* data, std::size_t size);                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        kvr::fuzz::runInput(name##Body, data, size);                                               \
        return 0;                                                                                  \
    }                                                                                              \
    static void name##Body(const std::uint8_t* data, std::size_t size)
#endif
