#pragma once

namespace kvr {

/// Ends the process with code once the program's own end is done (the preferences written, the
/// windows gone, their stopped workers left to end by themselves): the temporary files of safe
/// writes such a worker still has in progress removed, standard output and error flushed, and
/// no destructor of a static object run, since a thread left to the end of the
/// process (a stopped build, a stopped load) may still use one (the workers, the date keys'
/// patterns).
[[noreturn]] void endProcess(int code);

} // namespace kvr
