#pragma once

#include <functional>

class App;

/// The program from its start to its end, as main() runs it: the application object, the end
/// signals, the start with room, the documents of the command line, the event loop (left out
/// when the end began at the start), then the preferences written and the windows gone.
/// started, when given, is called once the program has started, before the event loop (the
/// tests that end the program in a state of their choice). Ends the process with the exit code,
/// without the destructors of static objects, which threads left to the end of the process may
/// still use.
[[noreturn]] void runProgram(int argc, char** argv, const std::function<void(App&)>& started = {});
